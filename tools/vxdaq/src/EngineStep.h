// One step of configuring or using an engine object; a refusal names what the user asked for.
#pragma once

#include <string>

#include "engine/EngineError.h"

namespace vxdaq {

template <class Step>
void engineStep(const std::string& what, Step step) {
    try {
        step();
    } catch (const daqengine::EngineError& e) {
        throw daqengine::EngineError(what + ": " + e.what());
    }
}

}  // namespace vxdaq
