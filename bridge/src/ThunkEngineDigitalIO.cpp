#include "bridge/ThunkEngineDigitalIO.h"

#include "EnginePropertyValue.h"
#include "com/ComBstr.h"

namespace daqkitthunk {

namespace {

constexpr LONG errorEvent = 3;

CComBSTR wide(const std::string& text) {
    return CComBSTR(text.c_str());
}

}  // namespace

ThunkEngineDigitalIO::ThunkEngineDigitalIO(IAcqEngine* engineObject, IAcqChildContainer* lines)
    : acqEngine(engineObject), properties(engineObject), children(lines) {}

void ThunkEngineDigitalIO::reportError(std::uint64_t sample, const std::string& message) {
    acqEngine->DaqEvent(errorEvent, -1, static_cast<LONGLONG>(sample), wide(message));
}

void ThunkEngineDigitalIO::reportWarning(const std::string& message) {
    acqEngine->WarningMessage(wide(message));
}

void ThunkEngineDigitalIO::setPropertyValue(const char* name, const daqkit::PropertyValue& value) {
    engine::writePropertyValue(properties, name, value);
}

}  // namespace daqkitthunk
