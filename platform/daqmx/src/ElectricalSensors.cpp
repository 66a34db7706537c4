/*
 * Converts between a sensor's reading and the volts at the input for currents through a shunt and
 * for voltages measured with excitation. The constructors check the settings, among them the value
 * that fromVolts() divides by, so the conversions need no checks of their own. In each class
 * toVolts() and fromVolts() use the same factor and undo each other.
 */
#include "ElectricalSensors.h"

#include <cmath>

#include "AiChannel.h"
#include "DaqError.h"

namespace daqmxsim {

ShuntCurrent::ShuntCurrent(Settings settings)
    : AiSensor(DAQmx_Val_Current, DAQmx_AI_Current_Units, std::move(settings)) {
    // None of the simulated devices has a shunt of its own.
    checkChoice("DAQmx_AI_CurrentShunt_Loc", choice(DAQmx_AI_CurrentShunt_Loc),
                {DAQmx_Val_External});
    const double r = number(DAQmx_AI_CurrentShunt_Resistance);
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    // Zero would make fromVolts() divide by zero.
    if (!(r > 0) || !std::isfinite(r))
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_AI_CurrentShunt_Resistance")
            .requested(r)
            .hint("Minimum Value: greater than 0");
}

// Ohm's law: 0.02 A through 249 ohms gives 4.98 V, and fromVolts() turns 4.98 V back into 0.02 A.
double ShuntCurrent::toVolts(double amperes) const {
    return amperes * number(DAQmx_AI_CurrentShunt_Resistance);
}

double ShuntCurrent::fromVolts(double volts) const {
    return volts / number(DAQmx_AI_CurrentShunt_Resistance);
}

ExcitedVoltage::ExcitedVoltage(Settings settings)
    : AiSensor(DAQmx_Val_Voltage_CustomWithExcitation, DAQmx_AI_Voltage_Units,
               std::move(settings)) {
    checkChoice(
        "DAQmx_AI_Bridge_Cfg", choice(DAQmx_AI_Bridge_Cfg),
        {DAQmx_Val_FullBridge, DAQmx_Val_HalfBridge, DAQmx_Val_QuarterBridge, DAQmx_Val_NoBridge});
    checkChoice("DAQmx_AI_Excit_Src", choice(DAQmx_AI_Excit_Src),
                {DAQmx_Val_Internal, DAQmx_Val_External, DAQmx_Val_None});
    // When the excitation does not scale the reading the divisor is 1, so the excitation value is
    // not checked in that case. NaN fails the comparison too.
    if (!(divisor() > 0))
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_AI_Excit_Val")
            .requested(number(DAQmx_AI_Excit_Val))
            .hint("Minimum Value: greater than 0");
}

// The setting must be present and held as a uInt32; otherwise the lookup throws. Any nonzero value
// turns scaling on.
double ExcitedVoltage::divisor() const {
    const bool scales = std::get<uInt32>(settings().at(DAQmx_AI_Excit_UseForScaling)) != 0;
    return scales ? number(DAQmx_AI_Excit_Val) : 1.0;
}

// With scaling on and 2.5 V of excitation, a reading of 0.002 V/V stands for 0.005 V. With scaling
// off, the reading is the voltage itself.
double ExcitedVoltage::toVolts(double reading) const {
    return reading * divisor();
}

double ExcitedVoltage::fromVolts(double volts) const {
    return volts / divisor();
}

}  // namespace daqmxsim
