// A bridge sensor of force, pressure or torque (or a plain bridge its TEDS scales): the
// excitation turns the bridge's electrical value (V/V or mV/V) into volts, and the sensor's
// scaling, two points, a polynomial pair or a table, turns it into the physical quantity.
// Immutable; any thread.
#pragma once

#include "AiSensor.h"
#include "CustomScale.h"

namespace daqmxsim {

// Settings: the quantity's units (DAQmx_AI_Force_Units, _Pressure_Units, _Torque_Units or for
// a plain bridge _Bridge_Units),
// DAQmx_AI_Bridge_Cfg, _Excit_Src, _Excit_Val, _Bridge_NomResistance, _Bridge_ScaleType,
// _Bridge_ElectricalUnits, _Bridge_PhysicalUnits and the scale type's own values.
class ScaledBridge : public AiSensor {
  public:
    ScaledBridge(int32 measurementType, Settings settings);
    double toVolts(double quantity) const override;
    double fromVolts(double volts) const override;

    // The units attribute of a measurement type (DAQmx_AI_Force_Units for force).
    static int32 unitsAttribute(int32 measurementType);

  private:
    CustomScale electricalToPhysical() const;
    double voltsPerElectrical() const;

    CustomScale scale_;
};

}  // namespace daqmxsim
