// The extended error information of the calling thread's last failed call. Thread-local, so
// every thread sees its own.
#pragma once

#include <string>

namespace daqmxsim {

void recordExtendedError(std::string text);
const std::string& extendedError();

}  // namespace daqmxsim
