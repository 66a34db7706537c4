/*
 * Passes an adaptor's digital I/O errors, warnings and property values on to the engine.
 */
#include "bridge/ThunkEngineDigitalIO.h"

#include "EngineReports.h"

namespace daqkitthunk {

ThunkEngineDigitalIO::ThunkEngineDigitalIO(IAcqEngine* engineObject, IAcqChildContainer* lines)
    : acqEngine(engineObject), children(lines), links(CComQIPtr<IPropContainer>(engineObject)) {}

void ThunkEngineDigitalIO::reportError(std::uint64_t sample, const std::string& message) {
    engine::postEvent(acqEngine, EVENT_ERROR, sample, message);
}

void ThunkEngineDigitalIO::reportWarning(const std::string& message) {
    engine::postWarning(acqEngine, message);
}

void ThunkEngineDigitalIO::setPropertyValue(const char* name, const daqkit::PropertyValue& value) {
    links.write(name, value);
}

}  // namespace daqkitthunk
