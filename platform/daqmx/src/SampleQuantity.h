// The rules of a task's sample quantity: finite or continuous, and how many samples a finite
// task takes. Stateless; any thread.
#pragma once

#include "NIDAQmx.h"

namespace daqmxsim {

// Throws DAQmxErrorInvalidAttributeValue for another mode, or a finite count out of range.
void checkSampleQuantity(int32 sampleMode, uInt64 samplesPerChannel);

}  // namespace daqmxsim
