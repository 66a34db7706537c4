#pragma once

#include <cstddef>
#include <cstdint>

#include "RampSystem.h"
#include "engine/EngineRecords.h"

namespace benchramp {

// Checks the buffers of one acquisition of the ramp, point by point and in the order the engine
// gets them: every scan must follow the one before. A scan out of step counts the scans it
// skipped as lost, or those it repeated as duplicated, and the check goes on from it.
// One thread at a time (the acquisition's worker); start() between acquisitions, with the ramp
// index of the first scan expected.
class RampCheck {
  public:
    explicit RampCheck(int channelCount, const Ramp& shown = voltRamp)
        : channels(channelCount), ramp(shown) {}

    void start(std::int64_t firstIndex = 0);
    void check(const tagBUFFER& buffer);
    void check(const double* points, std::size_t count);

    std::uint64_t scans() const { return checkedScans; }
    std::uint64_t lost() const { return lostScans; }
    std::uint64_t duplicated() const { return duplicatedScans; }
    // Scans whose channels disagree among themselves (a torn scan).
    std::uint64_t torn() const { return tornScans; }
    // Nothing lost, duplicated or torn.
    bool sound() const;

  private:
    void checkScan(const double* scan);

    int channels;
    Ramp ramp;
    std::int64_t expected = 0;  // ramp index of channel 0 in the next scan
    std::uint64_t checkedScans = 0;
    std::uint64_t lostScans = 0;
    std::uint64_t duplicatedScans = 0;
    std::uint64_t tornScans = 0;
};

}  // namespace benchramp
