/*
 * Converts between bridge volts and a ratio or strain. The constructors check the settings first,
 * because the conversions divide by the excitation and the gage factor without looking at them
 * again. A bridge needs one factor in both directions, while a strain gage has a direct formula
 * only from ratio to strain, so the way back is solved numerically.
 */
#include "BridgeSensors.h"

#include <cmath>

#include "AiChannel.h"
#include "DaqError.h"

namespace daqmxsim {

namespace {

// The attribute must be present in the settings and hold a double. NaN fails the first comparison
// and infinity the second test, so both are refused along with zero and negative values.
void checkPositive(const AiSensor::Settings& s, int32 attribute, const char* property) {
    const double v = std::get<double>(s.at(attribute));
    if (v > 0 && std::isfinite(v)) return;
    throw DaqError(DAQmxErrorInvalidAttributeValue)
        .property(property)
        .requested(v)
        .hint("Minimum Value: greater than 0");
}

void checkBridge(const AiSensor::Settings& s) {
    checkChoice("DAQmx_AI_Excit_Src", std::get<int32>(s.at(DAQmx_AI_Excit_Src)),
                {DAQmx_Val_Internal, DAQmx_Val_External});
    checkPositive(s, DAQmx_AI_Excit_Val, "DAQmx_AI_Excit_Val");
    checkPositive(s, DAQmx_AI_Bridge_NomResistance, "DAQmx_AI_Bridge_NomResistance");
}

// The strain a ratio stays within: far beyond any gage's elastic range.
constexpr double kMaxRatio = 0.25;

}  // namespace

Bridge::Bridge(Settings settings)
    : AiSensor(DAQmx_Val_Bridge, DAQmx_AI_Bridge_Units, std::move(settings)) {
    // The parameter has been moved from and hides the accessor of the same name, hence `this->`.
    checkBridge(this->settings());
    checkChoice("DAQmx_AI_Bridge_Cfg", choice(DAQmx_AI_Bridge_Cfg),
                {DAQmx_Val_FullBridge, DAQmx_Val_HalfBridge, DAQmx_Val_QuarterBridge});
    checkChoice("DAQmx_AI_Bridge_Units", units(),
                {DAQmx_Val_VoltsPerVolt, DAQmx_Val_mVoltsPerVolt, DAQmx_Val_FromCustomScale,
                 DAQmx_Val_FromTEDS});
}

// Volts per unit of ratio. With 2.5 V excitation and mV/V units this is 0.0025, so a reading of 2
// mV/V is 0.005 V. A custom scale counts as V/V.
double Bridge::perRatio() const {
    const double excitation = number(DAQmx_AI_Excit_Val);
    // A TEDS gives a bridge's output in mV/V.
    const bool milli = units() == DAQmx_Val_mVoltsPerVolt || units() == DAQmx_Val_FromTEDS;
    return milli ? excitation * 1e-3 : excitation;
}

double Bridge::toVolts(double ratio) const {
    return ratio * perRatio();
}

double Bridge::fromVolts(double volts) const {
    return volts / perRatio();
}

StrainGage::StrainGage(Settings settings)
    : AiSensor(DAQmx_Val_Strain_Gage, DAQmx_AI_Strain_Units, std::move(settings)) {
    checkBridge(this->settings());
    checkChoice("DAQmx_AI_StrainGage_Cfg", choice(DAQmx_AI_StrainGage_Cfg),
                {DAQmx_Val_FullBridgeI, DAQmx_Val_FullBridgeII, DAQmx_Val_FullBridgeIII,
                 DAQmx_Val_HalfBridgeI, DAQmx_Val_HalfBridgeII, DAQmx_Val_QuarterBridgeI,
                 DAQmx_Val_QuarterBridgeII});
    checkPositive(this->settings(), DAQmx_AI_StrainGage_GageFactor,
                  "DAQmx_AI_StrainGage_GageFactor");
}

double StrainGage::strainOf(double vr) const {
    const double gf = number(DAQmx_AI_StrainGage_GageFactor);
    const double nu = number(DAQmx_AI_StrainGage_PoissonRatio);
    switch (choice(DAQmx_AI_StrainGage_Cfg)) {
        case DAQmx_Val_FullBridgeI:
            return -vr / gf;
        case DAQmx_Val_FullBridgeII:
            return -2 * vr / (gf * (nu + 1));
        case DAQmx_Val_FullBridgeIII:
            return -2 * vr / (gf * ((nu + 1) - vr * (nu - 1)));
        case DAQmx_Val_HalfBridgeI:
            return -4 * vr / (gf * ((1 + nu) - 2 * vr * (nu - 1)));
        case DAQmx_Val_HalfBridgeII:
            return -2 * vr / gf;
        default:  // quarter bridges
            return -4 * vr / (gf * (1 + 2 * vr));
    }
}

double StrainGage::toVolts(double strain) const {
    // Searches for the ratio whose strain matches. Within these bounds the quarter-bridge divisor
    // 1 + 2 * vr stays between 0.5 and 1.5, so the formula has no pole there.
    const double vr =
        solveMonotonic([this](double r) { return strainOf(r); }, strain, -kMaxRatio, kMaxRatio);
    // Undoes fromVolts in reverse order: scale by the excitation first, then add the unstrained
    // offset.
    return vr * number(DAQmx_AI_Excit_Val) + number(DAQmx_AI_Bridge_InitialVoltage);
}

double StrainGage::fromVolts(double volts) const {
    const double vr = (volts - number(DAQmx_AI_Bridge_InitialVoltage)) / number(DAQmx_AI_Excit_Val);
    return strainOf(vr);
}

}  // namespace daqmxsim
