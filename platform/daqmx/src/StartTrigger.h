// The start trigger settings of a task, as the trigger attributes set them. A value type.
#pragma once

#include <string>

#include "NIDAQmx.h"

namespace daqmxsim {

struct StartTrigger {
    int32 type = DAQmx_Val_None;
    std::string digitalSource;  // terminal, "PFI0"
    int32 digitalEdge = DAQmx_Val_Rising;
    std::string analogSource;  // physical channel, "Dev1/ai0"
    int32 slope = DAQmx_Val_Rising;
    double level = 0.0;
    double hysteresis = 0.0;
    std::string windowSource;
    int32 windowWhen = DAQmx_Val_EnteringWin;
    double windowTop = 0.0;
    double windowBottom = 0.0;
    // Lines of the device as given ("port1/line2, port1/line4") and their pattern, one of
    // 0, 1, X (either), R, F, E (rising, falling, either edge) per line.
    std::string patternSource;
    std::string pattern;
    int32 patternWhen = DAQmx_Val_PatternMatches;
    // A finite run starts again at each trigger after it has all its samples.
    bool retriggerable = false;

    const std::string& analogChannel() const {
        return type == DAQmx_Val_AnlgWin ? windowSource : analogSource;
    }
};

}  // namespace daqmxsim
