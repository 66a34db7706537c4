#pragma once

#include <string>

namespace nidaqmxadaptor {

// The warning for a SampleRate that the hardware changed, both rates with two decimals. Any
// thread.
std::string sampleRateWarning(double requested, double actual);

}  // namespace nidaqmxadaptor
