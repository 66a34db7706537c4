#pragma once

#include <cstdint>
#include <string>

#include "kit/Range.h"

namespace nidaqmxadaptor {

// An analog start trigger on one of the task's own channels, as
// mxAITask::configureAnalogStartTrigger applies it. A plain record filled and used by one
// thread.
struct AnalogTriggerConfig {
    // Physical channel of the trigger channel, "Dev1/ai0".
    std::string source;
    // Engine TriggerCondition: 10 AboveHighLevel, 11 BelowLowLevel, 12 InsideRegion,
    // 13 LowHysteresis, 14 HighHysteresis.
    std::int32_t condition = 0;
    // TriggerConditionValue: a single value v gives [v, v].
    daqkit::Range levels{0.0, 0.0};
};

}  // namespace nidaqmxadaptor
