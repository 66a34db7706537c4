// Wheatstone bridges excited by a voltage: a bridge read as its output ratio (V/V or mV/V), and
// a strain gage in one of the quarter, half or full bridge configurations, whose strain gives
// the ratio Vr = (output - initial bridge voltage) / excitation through the configuration's
// formula. Immutable; any thread.
#pragma once

#include "AiSensor.h"

namespace daqmxsim {

// Settings: DAQmx_AI_Bridge_Units, _Bridge_Cfg, _Excit_Src, _Excit_Val, _Bridge_NomResistance.
class Bridge : public AiSensor {
  public:
    explicit Bridge(Settings settings);
    double toVolts(double ratio) const override;
    double fromVolts(double volts) const override;

  private:
    double perRatio() const;
};

// Settings: DAQmx_AI_Strain_Units, _StrainGage_Cfg, _Excit_Src, _Excit_Val,
// _StrainGage_GageFactor, _Bridge_InitialVoltage, _Bridge_NomResistance,
// _StrainGage_PoissonRatio, _Lead_Wire_Resistance.
class StrainGage : public AiSensor {
  public:
    explicit StrainGage(Settings settings);
    double toVolts(double strain) const override;
    double fromVolts(double volts) const override;
    // The strain of a bridge ratio, as the configuration's formula gives it.
    double strainOf(double vr) const;
};

}  // namespace daqmxsim
