// The temperature sensor on a device's board ("Dev1/_boardTempSensor_vs_aignd"): 10 mV per
// degree Celsius, read in degrees Celsius. Immutable; any thread.
#pragma once

#include "AiSensor.h"

namespace daqmxsim {

// Settings: DAQmx_AI_Temp_Units.
class BoardTemperature : public AiSensor {
  public:
    explicit BoardTemperature(Settings settings)
        : AiSensor(DAQmx_Val_Temp_BuiltInSensor, DAQmx_AI_Temp_Units, std::move(settings)) {}
    double toVolts(double celsius) const override;
    double fromVolts(double volts) const override;
};

}  // namespace daqmxsim
