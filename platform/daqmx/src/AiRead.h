// The AI read that the double, binary and raw reads share: samples as the volts at the device's
// input (a sensor channel's rounded to its codes), logged when the task logs. Used inside a
// driver call, under the driver's lock (which waits release).
#pragma once

#include "ApiCall.h"

namespace daqmxsim {

// `read` counts what was read, also when the read fails part way.
int32 readAiVolts(ApiCall& call, TaskHandle handle, int32 count, double timeout, bool byScan,
                  double* out, uInt32 arraySize, int32* read);

}  // namespace daqmxsim
