// The driver's standard message of a status code. Stateless; any thread.
#pragma once

#include <string>

#include "NIDAQmx.h"

namespace daqmxsim {

std::string errorText(int32 status);

}  // namespace daqmxsim
