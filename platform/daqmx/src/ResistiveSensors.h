// Sensors measured as a resistance: a plain resistance, an RTD (Callendar-Van Dusen with the
// vendor's platinum types or custom A, B, C) and a thermistor (Steinhart-Hart), excited by a
// current (volts = I * R) or, for a thermistor, by a voltage over a reference resistor R1 in
// series. Immutable; any thread.
#pragma once

#include "AiSensor.h"

namespace daqmxsim {

// Settings: DAQmx_AI_Resistance_Units, _Resistance_Cfg, _Excit_Src, _Excit_Val.
class ResistanceSensor : public AiSensor {
  public:
    explicit ResistanceSensor(Settings settings);
    double toVolts(double ohms) const override;
    double fromVolts(double volts) const override;
};

// Settings: DAQmx_AI_Temp_Units, _RTD_Type, _RTD_R0, _RTD_A, _B, _C, _Resistance_Cfg,
// _Excit_Src, _Excit_Val. A vendor type sets A, B and C.
class Rtd : public AiSensor {
  public:
    explicit Rtd(Settings settings);
    double toVolts(double temperature) const override;
    double fromVolts(double volts) const override;
    // The resistance at `celsius`.
    double ohms(double celsius) const;
};

// Settings: DAQmx_AI_Temp_Units, _Thrmstr_A, _B, _C, _Resistance_Cfg, _Excit_Src, _Excit_Val,
// _Excit_VoltageOrCurrent, and _Thrmstr_R1 for voltage excitation.
class Thermistor : public AiSensor {
  public:
    explicit Thermistor(Settings settings);
    double toVolts(double temperature) const override;
    double fromVolts(double volts) const override;
    double ohms(double celsius) const;

  private:
    bool voltageExcited() const;
};

// The Callendar-Van Dusen coefficients A, B, C of an RTD type; nullptr for DAQmx_Val_Custom.
const double* rtdCoefficients(int32 type);

}  // namespace daqmxsim
