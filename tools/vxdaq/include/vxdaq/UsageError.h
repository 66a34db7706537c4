// A command line that asks for something impossible: shown as one line, with exit code 2.
#pragma once

#include <stdexcept>

namespace vxdaq {

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace vxdaq
