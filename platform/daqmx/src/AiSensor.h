// A sensor an AI channel measures through (thermocouple, RTD, shunt, ...): how the quantity the
// signal gives becomes the volts at the device's input, and back. Immutable once made; any
// thread.
#pragma once

#include "NIDAQmx.h"

namespace daqmxsim {

class AiSensor {
  public:
    virtual ~AiSensor() = default;
    virtual int32 measurementType() const = 0;  // DAQmx_AI_MeasType: DAQmx_Val_Temp_TC, ...
    virtual int32 units() const = 0;            // of the quantity, before a custom scale
    virtual double toVolts(double quantity) const = 0;
    virtual double fromVolts(double volts) const = 0;
};

}  // namespace daqmxsim
