// Making a task's AI channels of any measurement: the list parsed and named, each channel
// checked against its device, all or nothing. Used inside a driver call, under its lock.
#pragma once

#include "ApiCall.h"

namespace daqmxsim {

// Adds a channel per physical channel of `list`, reading as `reading` says (its limits are in
// the units it reads); the task keeps none of them when one fails.
void addAiChannels(ApiCall& call, Task& task, const char* list, const char* names,
                   int32 terminalConfig, const AiReading& reading);

// The reading of a sensor (none: volts) in `units`, through the named custom scale when the
// units are DAQmx_Val_FromCustomScale (DAQmxErrorCustomScaleDoesNotExist for none of that name).
AiReading readingWithScale(ApiCall& call, std::shared_ptr<const AiSensor> sensor, int32 units,
                           const char* customScaleName, double min, double max);

// The settings of how a sensor is excited, added to `more`.
AiSensor::Settings excitation(int32 source, double value, int32 voltageOrCurrent,
                              AiSensor::Settings more);
// The settings of a current through a shunt (DAQmx_Val_Default: the external one).
AiSensor::Settings shuntCurrent(int32 units, int32 shuntLocation, double shuntResistance);

}  // namespace daqmxsim
