/*
 * Passes a digital I/O object's errors, warnings and property writes on to its engine object.
 */
#include "bridge/ThunkEngineDigitalIO.h"

#include "EnginePropertyValue.h"
#include "EngineReports.h"

namespace daqkitthunk {

ThunkEngineDigitalIO::ThunkEngineDigitalIO(IAcqEngine* engineObject, IAcqChildContainer* lines)
    : acqEngine(engineObject), properties(engineObject), children(lines) {}

// An error is posted as an event tied to a sample number, whereas reportWarning below takes a
// message alone.
void ThunkEngineDigitalIO::reportError(std::uint64_t sample, const std::string& message) {
    engine::postEvent(acqEngine, EVENT_ERROR, sample, message);
}

void ThunkEngineDigitalIO::reportWarning(const std::string& message) {
    engine::postWarning(acqEngine, message);
}

void ThunkEngineDigitalIO::setPropertyValue(const char* name, const daqkit::PropertyValue& value) {
    engine::writePropertyValue(properties, name, value);
}

}  // namespace daqkitthunk
