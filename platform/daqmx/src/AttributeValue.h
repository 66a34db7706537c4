// The value of one driver attribute, of the attribute's type (a bool travels as a uInt32, a
// bool32). A value type; any thread.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "NIDAQmx.h"

namespace daqmxsim {

using AttributeValue = std::variant<int32, uInt32, uInt64, double, std::string, std::vector<int32>,
                                    std::vector<uInt32>, std::vector<double>>;

}  // namespace daqmxsim
