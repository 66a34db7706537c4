// One run of a timing engine's sample clock as other tasks see it through the device's
// internal terminals: tick k comes at origin + k / rate, the first sample (the start trigger)
// at tick `first` once the run has one, and no tick comes after `end`. A value type.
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

    int64_t timeOf(uint64_t tick) const {
        return origin +
               static_cast<int64_t>(std::llround(static_cast<long double>(tick) * 1e9L / rate));
    }
    // The first tick at or after `time`.
    uint64_t tickAtOrAfter(int64_t time) const {
        if (time <= origin) return 0;
        return static_cast<uint64_t>(
            std::ceil(static_cast<long double>(time - origin) * rate / 1e9L - 1e-7L));
    }
};

}  // namespace daqmxsim
