// The engine's digital I/O object as the adaptor sees it: error and warning reports and named
// property writes ("HasCachedTask"). Created and owned by the digital I/O device object; the
// engine references are held from construction to destruction. Used on the engine's thread,
// except the property writes, which any thread may make (see PropertyLinks).
#pragma once

#include <cstdint>
#include <string>

#include "bridge/PropertyLinks.h"
#include "com/ComPtr.h"
#include "engine/EngineInterfaces.h"
#include "kit/IEngineDigitalIO.h"

namespace daqkitthunk {

class ThunkEngineDigitalIO : public daqkit::IEngineDigitalIO {
  public:
    // The device's property container is the engine object's own (IPropContainer of engineObject).
    ThunkEngineDigitalIO(IAcqEngine* engineObject, IAcqChildContainer* lines);

    // Engine event 3 (error) at the sample, with the message.
    void reportError(std::uint64_t sample, const std::string& message) override;
    void reportWarning(const std::string& message) override;
    // Converted to the property's current type (long, double or logical); engine refusals are
    // not reported.
    void setPropertyValue(const char* name, const daqkit::PropertyValue& value) override;

  private:
    CComPtr<IAcqEngine> acqEngine;
    CComPtr<IAcqChildContainer> children;
    PropertyLinks links;
};

}  // namespace daqkitthunk
