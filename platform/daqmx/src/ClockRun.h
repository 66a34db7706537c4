// One run of a timing engine's sample clock as other tasks see it through the device's
// internal terminals: tick k comes at origin + k / rate, the first sample (the start trigger)
// at tick `first` once the run has one, its reference trigger at tick `reference` once it fired,
// and no tick comes after `end`. A value type.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace daqmxsim {

struct ClockRun {
    uint64_t serial = 0;  // tells one run of the engine from the next
    int64_t origin = 0;   // ns
    double rate = 1000.0;
    std::optional<uint64_t> first;  // nothing while the run waits for its start trigger
    int64_t end = std::numeric_limits<int64_t>::max();
    std::optional<uint64_t> reference;

    // A running clock whose first sample is its first tick.
    static ClockRun from(int64_t origin, double rate) {
        ClockRun run;
        run.origin = origin;
        run.rate = rate;
        run.first = 0;
        return run;
    }

    int64_t timeOf(uint64_t tick) const {
        return origin +
               static_cast<int64_t>(std::llround(static_cast<long double>(tick) * 1e9L / rate));
    }
    // The last tick that has come by `time` (0 before the origin). Every stream counts its
    // samples with this, so that tasks on one clock agree to the nanosecond timeOf() gives.
    uint64_t tickAt(int64_t time) const {
        if (time <= origin) return 0;
        auto tick = static_cast<uint64_t>(static_cast<long double>(time - origin) * rate / 1e9L);
        while (timeOf(tick + 1) <= time) ++tick;
        while (tick > 0 && timeOf(tick) > time) --tick;
        return tick;
    }
    // The first tick at or after `time`.
    uint64_t tickAtOrAfter(int64_t time) const {
        const uint64_t tick = tickAt(time);
        return time <= timeOf(tick) ? tick : tick + 1;
    }
};

}  // namespace daqmxsim
