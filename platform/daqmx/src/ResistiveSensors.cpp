/*
 * Turns resistances and temperatures into the voltage an excited sensor shows, and back. Each
 * constructor hands its settings to AiSensor and then checks them, so the conversions read them
 * without checking again. A temperature goes through Celsius and ohms to volts; on the way back
 * the RTD curve is solved numerically, while the thermistor equation gives the temperature
 * directly.
 */
#include "ResistiveSensors.h"

#include <cmath>

#include "AiChannel.h"
#include "DaqError.h"

namespace daqmxsim {

namespace {

// NaN fails the first comparison and infinity the second, so both are refused along with zero and
// negative values.
void checkPositive(double value, const char* property) {
    if (value > 0 && std::isfinite(value)) return;
    throw DaqError(DAQmxErrorInvalidAttributeValue)
        .property(property)
        .requested(value)
        .hint("Minimum Value: greater than 0");
}

// The settings must be present with these types: at() and std::get would otherwise throw their own
// exceptions, not a DaqError.
void checkExcitation(const AiSensor::Settings& s) {
    checkChoice("DAQmx_AI_Resistance_Cfg", std::get<int32>(s.at(DAQmx_AI_Resistance_Cfg)),
                {DAQmx_Val_2Wire, DAQmx_Val_3Wire, DAQmx_Val_4Wire});
    checkChoice("DAQmx_AI_Excit_Src", std::get<int32>(s.at(DAQmx_AI_Excit_Src)),
                {DAQmx_Val_Internal, DAQmx_Val_External});
    checkPositive(std::get<double>(s.at(DAQmx_AI_Excit_Val)), "DAQmx_AI_Excit_Val");
}

struct RtdType {
    int32 type;
    double abc[3];
};

constexpr RtdType kRtdTypes[] = {
    {DAQmx_Val_Pt3750, {3.81e-3, -6.02e-7, -6.0e-12}},
    {DAQmx_Val_Pt3851, {3.9083e-3, -5.775e-7, -4.183e-12}},
    {DAQmx_Val_Pt3911, {3.9692e-3, -5.8495e-7, -4.233e-12}},
    {DAQmx_Val_Pt3916, {3.9739e-3, -5.870e-7, -4.4e-12}},
    {DAQmx_Val_Pt3920, {3.9787e-3, -5.8686e-7, -4.167e-12}},
    {DAQmx_Val_Pt3928, {3.9888e-3, -5.915e-7, -3.85e-12}},
};

}  // namespace

const double* rtdCoefficients(int32 type) {
    for (const auto& t : kRtdTypes)
        if (t.type == type) return t.abc;
    return nullptr;
}

ResistanceSensor::ResistanceSensor(Settings settings)
    : AiSensor(DAQmx_Val_Resistance, DAQmx_AI_Resistance_Units, std::move(settings)) {
    // The parameter has been moved into the base, so the stored settings are the ones to check.
    checkExcitation(this->settings());
}

double ResistanceSensor::toVolts(double ohms) const {
    return ohms * number(DAQmx_AI_Excit_Val);
}

double ResistanceSensor::fromVolts(double volts) const {
    return volts / number(DAQmx_AI_Excit_Val);
}

Rtd::Rtd(Settings settings)
    : AiSensor(DAQmx_Val_Temp_RTD, DAQmx_AI_Temp_Units, std::move(settings)) {
    checkExcitation(this->settings());
    // Taken from the table, so a row added there is accepted here too.
    std::vector<int32> types{DAQmx_Val_Custom};
    for (const auto& t : kRtdTypes) types.push_back(t.type);
    checkChoice("DAQmx_AI_RTD_Type", choice(DAQmx_AI_RTD_Type), types);
    checkPositive(number(DAQmx_AI_RTD_R0), "DAQmx_AI_RTD_R0");
}

double Rtd::ohms(double t) const {
    const double a = number(DAQmx_AI_RTD_A), b = number(DAQmx_AI_RTD_B);
    // The C term counts only below 0 °C and vanishes at 0, so the curve has no jump there. With R0
    // = 100 and Pt3851, 100 °C gives 100 * (1 + 0.39083 - 0.005775) = 138.5055 ohms.
    const double c = t < 0 ? number(DAQmx_AI_RTD_C) : 0.0;
    return number(DAQmx_AI_RTD_R0) * (1 + a * t + b * t * t + c * (t - 100) * t * t * t);
}

double Rtd::toVolts(double temperature) const {
    return ohms(toCelsius(temperature, units())) * number(DAQmx_AI_Excit_Val);
}

double Rtd::fromVolts(double volts) const {
    const double r = volts / number(DAQmx_AI_Excit_Val);
    // The search runs in Celsius from -200 to 850; only its result is put into the channel's
    // units.
    return fromCelsius(solveMonotonic([this](double t) { return ohms(t); }, r, -200.0, 850.0),
                       units());
}

Thermistor::Thermistor(Settings settings)
    : AiSensor(DAQmx_Val_Temp_Thrmstr, DAQmx_AI_Temp_Units, std::move(settings)) {
    checkExcitation(this->settings());
    // R1 enters only the divider formulas, so it is not checked for current excitation.
    if (voltageExcited()) checkPositive(number(DAQmx_AI_Thrmstr_R1), "DAQmx_AI_Thrmstr_R1");
}

bool Thermistor::voltageExcited() const {
    return choice(DAQmx_AI_Excit_VoltageOrCurrent) == DAQmx_Val_Voltage;
}

// Steinhart-Hart: 1/T = A + B ln R + C (ln R)^3, T in kelvins; solved for ln R.
double Thermistor::ohms(double celsius) const {
    const double a = number(DAQmx_AI_Thrmstr_A), b = number(DAQmx_AI_Thrmstr_B);
    const double c = number(DAQmx_AI_Thrmstr_C);
    const double inverse = 1.0 / (celsius + 273.15);
    auto f = [&](double lnR) { return a + b * lnR + c * lnR * lnR * lnR; };
    // The unknown is ln R, sought between -10 and 40, and exp turns it into a positive resistance.
    return std::exp(solveMonotonic(f, inverse, -10.0, 40.0));
}

double Thermistor::toVolts(double temperature) const {
    const double r = ohms(toCelsius(temperature, units()));
    const double excitation = number(DAQmx_AI_Excit_Val);
    // Voltage excitation forms a divider: 2.5 V with r equal to R1 gives 1.25 V.
    return voltageExcited() ? excitation * r / (r + number(DAQmx_AI_Thrmstr_R1)) : excitation * r;
}

double Thermistor::fromVolts(double volts) const {
    const double excitation = number(DAQmx_AI_Excit_Val);
    // The divider solved for r: with R1 = 10000, 1.25 V out of 2.5 V gives 10000 * 1.25 / 1.25 =
    // 10000 ohms.
    const double r = voltageExcited() ? number(DAQmx_AI_Thrmstr_R1) * volts / (excitation - volts)
                                      : volts / excitation;
    const double lnR = std::log(r);
    const double kelvins = 1.0 / (number(DAQmx_AI_Thrmstr_A) + number(DAQmx_AI_Thrmstr_B) * lnR +
                                  number(DAQmx_AI_Thrmstr_C) * lnR * lnR * lnR);
    return fromCelsius(kelvins - 273.15, units());
}

}  // namespace daqmxsim
