// Sensors whose quantity is electrical: a current through a shunt resistor (volts = I * R), and
// a voltage measured with excitation, divided by the excitation when it scales the reading.
// Immutable; any thread.
#pragma once

#include "AiSensor.h"

namespace daqmxsim {

// Settings: DAQmx_AI_Current_Units, _CurrentShunt_Loc, _CurrentShunt_Resistance.
class ShuntCurrent : public AiSensor {
  public:
    explicit ShuntCurrent(Settings settings);
    double toVolts(double amperes) const override;
    double fromVolts(double volts) const override;
};

// Settings: DAQmx_AI_Voltage_Units, _Bridge_Cfg, _Excit_Src, _Excit_Val, _Excit_UseForScaling.
class ExcitedVoltage : public AiSensor {
  public:
    explicit ExcitedVoltage(Settings settings);
    double toVolts(double reading) const override;
    double fromVolts(double volts) const override;

  private:
    double divisor() const;
};

}  // namespace daqmxsim
