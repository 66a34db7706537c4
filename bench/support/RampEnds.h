#pragma once

#include <cstddef>
#include <cstdint>

#include "RampSystem.h"

namespace benchramp {

// Follows blocks of ramp scans by their ends alone, cheap enough for a timed loop: a block's
// first scan must follow the previous block's last, and its last scan lie as many scans on as
// the block is long, so a lost or repeated scan anywhere in the block shifts them. The first
// block of each acquisition must start at ramp index 0. One thread at a time.
class RampEnds {
  public:
    RampEnds(int channelCount, const Ramp& shown)
        : channels(static_cast<std::size_t>(channelCount)), ramp(shown) {}

    // False once any block was out of step.
    bool follow(const double* points, std::size_t scans);
    // A new acquisition starts, at ramp index 0.
    void restart() { next = 0; }
    bool inStep() const { return sound; }

  private:
    std::size_t channels;
    Ramp ramp;
    std::int64_t next = 0;
    bool sound = true;
};

}  // namespace benchramp
