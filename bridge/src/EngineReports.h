// Events and warnings posted to an engine object on behalf of the adaptor: the kit's narrow
// texts become BSTRs for the one engine call. Any thread; no state.
#pragma once

#include <cstdint>
#include <string>

#include "engine/EngineInterfaces.h"

namespace daqkitthunk::engine {

// Engine event of that type (EVENT_STOP, EVENT_TRIGGER, EVENT_ERROR, EVENT_MESSAGE) at the
// sample, time -1, without a message.
void postEvent(IAcqEngine* engine, LONG type, std::uint64_t sample);
void postEvent(IAcqEngine* engine, LONG type, std::uint64_t sample, const std::string& message);
void postWarning(IAcqEngine* engine, const std::string& message);

}  // namespace daqkitthunk::engine
