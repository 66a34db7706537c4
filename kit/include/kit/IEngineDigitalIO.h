#pragma once

#include <cstdint>
#include <string>

#include "kit/PropertyValue.h"

namespace daqkit {

// The engine digital I/O object as the adaptor sees it. Owned by the bridge's device object;
// used on the engine's thread until the adaptor's close() begins.
class IEngineDigitalIO {
  public:
    virtual void reportError(std::uint64_t sample, const std::string& message) = 0;
    virtual void reportWarning(const std::string& message) = 0;
    virtual void setPropertyValue(const char* name, const PropertyValue& value) = 0;
    virtual ~IEngineDigitalIO() = default;
};

}  // namespace daqkit
