#include "ClockFollower.h"

#include <algorithm>
#include <limits>

namespace daqmxsim {

std::optional<ClockRun> ClockFollower::lock(const Device& device) {
    const ClockRun* source = device.currentClock(engine_);
    if (locked() || !source || !source->first) return std::nullopt;
    if (mode_ == Mode::Reference && !source->reference) return std::nullopt;
    ClockRun clock = *source;
    if (mode_ == Mode::Reference) clock.first = source->reference;
    if (mode_ == Mode::Clock) {
        // The follower's first sample is the source's first tick after both started.
        clock.first = std::max(*source->first, source->tickAtOrAfter(armed_));
        if (clock.timeOf(*clock.first) > source->end) return std::nullopt;
        serial_ = source->serial;
        return clock;
    }
    const int64_t fired = source->timeOf(*clock.first);
    // A trigger that came before the follower was armed is missed, as on hardware.
    if (fired < armed_) return std::nullopt;
    serial_ = source->serial;
    clock.end = std::numeric_limits<int64_t>::max();
    if (source->rate == rate_) return clock;  // tick for tick with the source
    clock.origin = fired;
    clock.rate = rate_;
    clock.first = 0;
    return clock;
}

int64_t ClockFollower::end(const Device& device) const {
    if (mode_ != Mode::Clock || !locked()) return std::numeric_limits<int64_t>::max();
    if (const ClockRun* source = device.clock(engine_, serial_)) return source->end;
    // Two runs of the source have come since: its run ended before the current one began.
    const ClockRun* current = device.currentClock(engine_);
    return current ? current->origin : std::numeric_limits<int64_t>::max();
}

}  // namespace daqmxsim
