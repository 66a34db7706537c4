// The text of the engine error a user API call throws, for cases that check refusals.
#pragma once

#include <functional>
#include <string>

#include "engine/EngineError.h"

namespace daqtest {

// What action throws as daqengine::EngineError, or "" when it throws nothing.
inline std::string engineErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const daqengine::EngineError& e) {
        return e.what();
    }
    return "";
}

}  // namespace daqtest
