// A digital signal over simulated time (ns) as a counter sees it: its edges, counted and
// found by number. Implementations are values or read state guarded by the driver's lock.
#pragma once

#include <cstdint>
#include <optional>

namespace daqmxsim {

class DigitalWave {
  public:
    virtual ~DigitalWave() = default;
    // The rising (or falling) edges at or before `time`.
    virtual uint64_t edgesUpTo(int64_t time, bool rising) const = 0;
    // When edge number `n` (from 0) of that kind comes; nothing if it never does.
    virtual std::optional<int64_t> edgeTime(uint64_t n, bool rising) const = 0;
};

// The first edge of a kind after `time`, if there is one.
std::optional<int64_t> edgeAfter(const DigitalWave& wave, int64_t time, bool rising);

// A terminal that nothing drives: no edges at all.
class QuietWave : public DigitalWave {
  public:
    uint64_t edgesUpTo(int64_t, bool) const override { return 0; }
    std::optional<int64_t> edgeTime(uint64_t, bool) const override { return std::nullopt; }
};

}  // namespace daqmxsim
