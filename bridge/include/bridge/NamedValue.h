// A named value of an enumerated engine setting (a clock source, a trigger condition), as the
// information thunks keep it and publish it.
#pragma once

#include <string>

namespace daqkitthunk {

struct NamedValue {
    std::string name;  // at most 99 characters
    int value;
};

}  // namespace daqkitthunk
