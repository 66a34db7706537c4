/*
 * Checks a bridge sensor's settings once, at construction, and then converts between volts and the
 * physical quantity. The constructor first builds scale_ from the settings of the chosen scale
 * type and then checks the units, bridge, excitation and resistance, so a setting that fails a
 * check ends in a DaqError and no sensor exists. toVolts runs the scale backwards and multiplies
 * by the excitation; fromVolts undoes these steps in the opposite order. Both rely on the
 * constructor's checks and repeat none of them.
 */
#include "ScaledBridge.h"

#include <cmath>

#include "AiChannel.h"
#include "DaqError.h"

namespace daqmxsim {

namespace {

// Used for the sensor's own units and for the physical units of its scaling, so both accept the
// same list. The lists are static, which keeps the returned reference valid after the call.
const std::vector<int32>& unitsOf(int32 measurementType) {
    static const std::vector<int32> force{DAQmx_Val_Newtons, DAQmx_Val_Pounds,
                                          DAQmx_Val_KilogramForce, DAQmx_Val_FromCustomScale,
                                          DAQmx_Val_FromTEDS};
    static const std::vector<int32> pressure{DAQmx_Val_Pascals, DAQmx_Val_PoundsPerSquareInch,
                                             DAQmx_Val_Bar, DAQmx_Val_FromCustomScale,
                                             DAQmx_Val_FromTEDS};
    static const std::vector<int32> torque{DAQmx_Val_NewtonMeters,    DAQmx_Val_InchOunces,
                                           DAQmx_Val_InchPounds,      DAQmx_Val_FootPounds,
                                           DAQmx_Val_FromCustomScale, DAQmx_Val_FromTEDS};
    // A bridge of no named quantity scales only as its TEDS says.
    static const std::vector<int32> fromTeds{DAQmx_Val_FromTEDS, DAQmx_Val_FromCustomScale};
    return measurementType == DAQmx_Val_Force_Bridge      ? force
           : measurementType == DAQmx_Val_Pressure_Bridge ? pressure
           : measurementType == DAQmx_Val_Torque_Bridge   ? torque
                                                          : fromTeds;
}

// A table's values must rise or fall throughout to invert.
void checkMonotonic(const std::vector<double>& values, const char* property) {
    if (values.size() < 2)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property(property)
            .hint("Minimum Number of Values: 2");
    // The first pair sets the direction and each later pair must follow it. With 1, 3, 2 the first
    // step rises, then 2 after 3 falls, so the error names index 2. Equal neighbours are refused
    // too, because one value would then stand for two on the other side.
    const bool rising = values[1] > values[0];
    for (size_t i = 1; i < values.size(); ++i)
        if (values[i] == values[i - 1] || (values[i] > values[i - 1]) != rising)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property(property)
                .hint("Index: " + std::to_string(i))
                .hint("The values must rise or fall throughout.");
}

void checkDistinct(double first, double second, const char* property) {
    // Equal values would make the line flat or vertical, with no inverse. The finite test is
    // needed as well, since NaN compares unequal to everything and would pass the first condition.
    if (first != second && std::isfinite(first) && std::isfinite(second)) return;
    throw DaqError(DAQmxErrorInvalidAttributeValue)
        .property(property)
        .requested(second)
        .hint("The two points must differ in both values.");
}

void checkCoefficients(const std::vector<double>& values, const char* property) {
    if (!values.empty()) return;
    throw DaqError(DAQmxErrorInvalidAttributeValue)
        .property(property)
        .hint("Minimum Number of Coefficients: 1");
}

}  // namespace

// A type that is none of the three named quantities counts as a plain bridge, in step with the
// last case of unitsOf.
int32 ScaledBridge::unitsAttribute(int32 measurementType) {
    return measurementType == DAQmx_Val_Force_Bridge      ? DAQmx_AI_Force_Units
           : measurementType == DAQmx_Val_Pressure_Bridge ? DAQmx_AI_Pressure_Units
           : measurementType == DAQmx_Val_Torque_Bridge   ? DAQmx_AI_Torque_Units
                                                          : DAQmx_AI_Bridge_Units;
}

// The settings move into the AiSensor base, which is initialised before scale_, so
// electricalToPhysical can already read them through the base's accessors. It must not touch
// scale_, which does not exist until it returns.
ScaledBridge::ScaledBridge(int32 measurementType, Settings settings)
    : AiSensor(measurementType, unitsAttribute(measurementType), std::move(settings)),
      scale_(electricalToPhysical()) {
    checkChoice(sensorAttributeName(unitsAttribute(measurementType)), units(),
                unitsOf(measurementType));
    checkChoice("DAQmx_AI_Bridge_Cfg", choice(DAQmx_AI_Bridge_Cfg),
                {DAQmx_Val_FullBridge, DAQmx_Val_HalfBridge, DAQmx_Val_QuarterBridge});
    checkChoice("DAQmx_AI_Excit_Src", choice(DAQmx_AI_Excit_Src),
                {DAQmx_Val_Internal, DAQmx_Val_External});
    checkChoice("DAQmx_AI_Bridge_ElectricalUnits", choice(DAQmx_AI_Bridge_ElectricalUnits),
                {DAQmx_Val_VoltsPerVolt, DAQmx_Val_mVoltsPerVolt});
    checkChoice("DAQmx_AI_Bridge_PhysicalUnits", choice(DAQmx_AI_Bridge_PhysicalUnits),
                unitsOf(measurementType));
    for (int32 positive : {DAQmx_AI_Excit_Val, DAQmx_AI_Bridge_NomResistance}) {
        const double v = number(positive);
        // Written as a negated comparison so that NaN fails too. The excitation is a divisor in
        // fromVolts, so zero must not get through.
        if (!(v > 0) || !std::isfinite(v))
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property(sensorAttributeName(positive))
                .requested(v)
                .hint("Minimum Value: greater than 0");
    }
}

CustomScale ScaledBridge::electricalToPhysical() const {
    // Hands out a copy of a list setting. The setting must hold a vector of doubles, as std::get
    // throws for another type.
    const auto list = [this](int32 id) { return std::get<std::vector<double>>(settings().at(id)); };
    const int32 type = choice(DAQmx_AI_Bridge_ScaleType);
    checkChoice("DAQmx_AI_Bridge_ScaleType", type,
                {DAQmx_Val_TwoPointLinear, DAQmx_Val_Polynomial, DAQmx_Val_Table});
    // Both directions come from the settings, so neither coefficient list may be empty.
    if (type == DAQmx_Val_Polynomial) {
        checkCoefficients(list(DAQmx_AI_Bridge_Poly_ForwardCoeff),
                          "DAQmx_AI_Bridge_Poly_ForwardCoeff");
        checkCoefficients(list(DAQmx_AI_Bridge_Poly_ReverseCoeff),
                          "DAQmx_AI_Bridge_Poly_ReverseCoeff");
        return CustomScale::polynomial(list(DAQmx_AI_Bridge_Poly_ForwardCoeff),
                                       list(DAQmx_AI_Bridge_Poly_ReverseCoeff));
    }
    if (type == DAQmx_Val_Table) {
        const auto electrical = list(DAQmx_AI_Bridge_Table_ElectricalVals);
        const auto physical = list(DAQmx_AI_Bridge_Table_PhysicalVals);
        // Both columns must be monotonic because the table is used both ways: fromVolts looks up
        // electrical values and toVolts physical ones. The sizes are compared afterwards, as each
        // electrical value needs its physical partner.
        checkMonotonic(electrical, "DAQmx_AI_Bridge_Table_ElectricalVals");
        checkMonotonic(physical, "DAQmx_AI_Bridge_Table_PhysicalVals");
        if (electrical.size() != physical.size())
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("DAQmx_AI_Bridge_Table_PhysicalVals")
                .hint("Electrical Values: " + std::to_string(electrical.size()))
                .hint("Physical Values: " + std::to_string(physical.size()));
        return CustomScale::table(electrical, physical);
    }
    const double e1 = number(DAQmx_AI_Bridge_TwoPointLin_First_ElectricalVal);
    const double e2 = number(DAQmx_AI_Bridge_TwoPointLin_Second_ElectricalVal);
    const double p1 = number(DAQmx_AI_Bridge_TwoPointLin_First_PhysicalVal);
    const double p2 = number(DAQmx_AI_Bridge_TwoPointLin_Second_PhysicalVal);
    // Both axes are checked, since the line is used from electrical to physical and back.
    checkDistinct(e1, e2, "DAQmx_AI_Bridge_TwoPointLin_Second_ElectricalVal");
    checkDistinct(p1, p2, "DAQmx_AI_Bridge_TwoPointLin_Second_PhysicalVal");
    return CustomScale::map(e1, e2, p1, p2);
}

// The volts that one unit of the electrical value stands for: at 10 V excitation, 10 for V/V and
// 0.01 for mV/V.
double ScaledBridge::voltsPerElectrical() const {
    const double excitation = number(DAQmx_AI_Excit_Val);
    return choice(DAQmx_AI_Bridge_ElectricalUnits) == DAQmx_Val_mVoltsPerVolt ? excitation * 1e-3
                                                                              : excitation;
}

// For example, with the points 0 mV/V at 0 N and 2 mV/V at 100 N and 10 V excitation, 50 N is 1
// mV/V, which times 0.01 gives 0.01 V.
double ScaledBridge::toVolts(double quantity) const {
    return scale_.toPreScaled(quantity) * voltsPerElectrical();
}

// Dividing comes first because scale_ takes the electrical value, not volts.
double ScaledBridge::fromVolts(double volts) const {
    return scale_.toScaled(volts / voltsPerElectrical());
}

}  // namespace daqmxsim
