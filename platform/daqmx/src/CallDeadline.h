// When a call that waits for samples or buffer space gives up, and when it looks again. Free
// functions, used inside a driver call under the driver's lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "Driver.h"

namespace daqmxsim {

using CallClock = std::chrono::steady_clock;

// The moment a time-out in seconds runs out: never for a negative one (the vendor's
// DAQmx_Val_WaitInfinitely) or one beyond any real wait. NaN is refused.
CallClock::time_point deadlineAfter(double timeout);

// When to look again for what comes at the simulated moment `due` (ns), if known: then, else
// soon; at the latest at the deadline. On the manual clock only a notification (the clock
// moved, a task changed) or the deadline wakes the caller.
CallClock::time_point wakeTime(Driver& driver, std::optional<int64_t> due,
                               CallClock::time_point deadline);

}  // namespace daqmxsim
