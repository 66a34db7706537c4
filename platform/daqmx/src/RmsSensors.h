// Sensors of a multimeter's RMS measurements: volts as they are, and amperes through its own
// shunt (volts = I * R). A read answers the RMS of the signal over its samples, see
// AiConversion. Immutable; any thread.
#pragma once

#include "AiSensor.h"

namespace daqmxsim {

bool isRms(int32 measurementType);

// Settings: DAQmx_AI_Voltage_Units.
class VoltageRms : public AiSensor {
  public:
    explicit VoltageRms(Settings settings);
    double toVolts(double volts) const override { return volts; }
    double fromVolts(double volts) const override { return volts; }
};

// Settings: DAQmx_AI_Current_Units, _CurrentShunt_Loc, _CurrentShunt_Resistance.
class CurrentRms : public AiSensor {
  public:
    // The multimeter's own shunt, the one a current RMS channel always uses.
    static constexpr double kShuntOhms = 1.0;
    explicit CurrentRms(Settings settings);
    double toVolts(double amperes) const override { return amperes * kShuntOhms; }
    double fromVolts(double volts) const override { return volts / kShuntOhms; }
};

}  // namespace daqmxsim
