// One step of configuring or using an engine object; a refusal names what the user asked for.
// A refused configuration is a command line that cannot work (UsageError); a failure while
// using the object stays an EngineError.
#pragma once

#include <string>

#include "engine/EngineError.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {

template <class Step>
void engineStep(const std::string& what, Step step) {
    try {
        step();
    } catch (const daqengine::EngineError& e) {
        throw daqengine::EngineError(what + ": " + e.what());
    }
}

template <class Step>
void configureStep(const std::string& what, Step step) {
    try {
        step();
    } catch (const daqengine::EngineError& e) {
        throw UsageError(what + ": " + e.what());
    }
}

}  // namespace vxdaq
