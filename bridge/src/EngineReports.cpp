/*
 * Forwards events and warnings to the engine, converting narrow text on the way. The temporary
 * BSTR lives until the engine call returns and is then freed.
 */
#include "EngineReports.h"

#include <new>

#include "com/ComBstr.h"

namespace daqkitthunk::engine {
namespace {

CComBSTR wide(const std::string& text) {
    CComBSTR converted(text);
    // A null BSTR here means the allocation failed; throwing keeps the text from silently going
    // missing.
    if (!converted) throw std::bad_alloc();
    return converted;
}

}  // namespace

void postEvent(IAcqEngine* engine, LONG type, std::uint64_t sample) {
    engine->DaqEvent(type, -1, static_cast<LONGLONG>(sample), nullptr);
}

void postEvent(IAcqEngine* engine, LONG type, std::uint64_t sample, const std::string& message) {
    engine->DaqEvent(type, -1, static_cast<LONGLONG>(sample), wide(message));
}

void postWarning(IAcqEngine* engine, const std::string& message) {
    engine->WarningMessage(wide(message));
}

}  // namespace daqkitthunk::engine
