#include "CallDeadline.h"

#include <algorithm>
#include <cmath>

#include "DaqError.h"

namespace daqmxsim {

namespace {

// How often a waiting call looks again when it cannot tell when its samples come.
constexpr auto kPoll = std::chrono::milliseconds(1);

}  // namespace

CallClock::time_point deadlineAfter(double timeout) {
    if (std::isnan(timeout))
        throw DaqError(DAQmxErrorInvalidAttributeValue).property("timeout").requested("NaN");
    if (timeout < 0 || timeout > 1e7) return CallClock::time_point::max();
    return CallClock::now() + std::chrono::nanoseconds(static_cast<int64_t>(timeout * 1e9));
}

CallClock::time_point wakeTime(Driver& driver, std::optional<int64_t> due,
                               CallClock::time_point deadline) {
    if (driver.clock().mode() == SimClock::Mode::Manual) return deadline;
    return std::min(deadline, due ? driver.clock().realTimeAt(*due) : CallClock::now() + kPoll);
}

}  // namespace daqmxsim
