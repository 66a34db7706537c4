// Code ramps of all channels of a task rendered interleaved by scan. Written channel by channel
// at the scan stride, every store of an interleaved read lands on another cache line; here
// each scan is written whole, so a read runs at the speed of its stores. Every value is exactly
// the one the per-channel rendering gives for that channel and tick. Owned by one AI stream and
// guarded by that stream's ramp lock, since reads render without the simulator's lock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "TriggerWatch.h"

namespace daqmxsim {

class RampScans {
  public:
    // Only when every channel counts converter codes and wraps within its code range, the
    // case that keeps every value an exact sum.
    static std::optional<RampScans> of(const std::vector<SampledChannel>& channels);

    // Writes `count` scans starting at `firstTick` to out[0 .. count * channels).
    void render(uint64_t firstTick, uint64_t count, double* out);

  private:
    RampScans() = default;

    // Scans from the current codes until the first lane wraps, at most `limit`.
    uint64_t runLength(uint64_t limit) const;
    void renderRun(uint64_t scans, double* out);
    void advance(uint64_t scans);

    // One entry per channel, in task order; kept apart so the scan loop runs over plain arrays.
    std::vector<double> low_, lsb_;
    std::vector<uint64_t> period_, offset_;
    // Reused by every read: each channel's current code, and a pass's first code as a double.
    std::vector<uint64_t> codes_;
    std::vector<double> counts_;
};

}  // namespace daqmxsim
