// The error the engine's user API throws: a message fit to show the user.
#pragma once

#include <stdexcept>
#include <string>

namespace daqengine {

class EngineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace daqengine
