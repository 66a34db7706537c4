// Thermocouples: the ITS-90 reference functions of types B, E, J, K, N, R, S and T, and a
// thermocouple channel's sensor, whose volts are the EMF of the measured junction less that of
// the cold junction. Immutable; any thread.
#pragma once

#include "AiSensor.h"

namespace daqmxsim {

// The EMF in volts of a thermocouple type at `celsius`, from the reference polynomials (and
// type K's exponential term), held at the ends of the type's range;
// DAQmxErrorInvalidAttributeValue for a type the driver does not know.
double thermocoupleVolts(int32 type, double celsius);
// The temperature of an EMF: the reference function solved, within the type's range.
double thermocoupleCelsius(int32 type, double volts);

class Thermocouple : public AiSensor {
  public:
    // Settings: DAQmx_AI_Temp_Units, _Thrmcpl_Type, _Thrmcpl_CJCSrc, _Thrmcpl_CJCVal.
    explicit Thermocouple(Settings settings);
    double toVolts(double temperature) const override;
    double fromVolts(double volts) const override;

  private:
    // A built-in cold junction sits at the room temperature the simulation assumes, 25 C.
    double coldJunction() const;
};

}  // namespace daqmxsim
