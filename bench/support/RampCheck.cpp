/*
 * Walks the points scan by scan, comparing channel 0 with a running expected ramp index and the
 * other channels with channel 0, and adds up gaps, repeats and disagreements.
 */
#include "RampCheck.h"

namespace benchramp {

void RampCheck::start(std::int64_t firstIndex) {
    expected = ramp.wrap(firstIndex);
}

void RampCheck::check(const tagBUFFER& buffer) {
    check(static_cast<const double*>(buffer.ptr), static_cast<std::size_t>(buffer.ValidPoints));
}

void RampCheck::check(const double* points, std::size_t count) {
    const auto width = static_cast<std::size_t>(channels);
    // Points left over after the last whole scan are not checked.
    for (std::size_t point = 0; point + width <= count; point += width) {
        checkScan(points + point);
    }
}

bool RampCheck::sound() const {
    return lostScans == 0 && duplicatedScans == 0 && tornScans == 0;
}

void RampCheck::checkScan(const double* scan) {
    const std::int64_t index = ramp.index(scan[0]);
    for (int channel = 1; channel < channels; ++channel) {
        // Channel c runs 1000 c indices ahead, so taking that off must give channel 0's index. A
        // torn scan counts once, however many channels differ.
        if (ramp.wrap(ramp.index(scan[channel]) - 1000 * channel) != index) {
            ++tornScans;
            break;
        }
    }
    // The nearer way round the ramp's period tells a skip from a repeat.
    const std::int64_t shift = ramp.wrap(index - expected);
    // With a period of 18000 and 5 expected, index 8 gives a shift of 3, so 3 scans lost; index 3
    // gives 17998, so 2 repeated.
    if (shift != 0) {
        if (shift <= ramp.period / 2) {
            lostScans += static_cast<std::uint64_t>(shift);
        } else {
            duplicatedScans += static_cast<std::uint64_t>(ramp.period - shift);
        }
    }
    expected = ramp.wrap(index + 1);
    ++checkedScans;
}

}  // namespace benchramp
