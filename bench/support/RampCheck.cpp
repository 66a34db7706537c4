/*
 * Turns voltages back into ramp indices and compares each scan with the index predicted from its
 * predecessor; the totals run on across start().
 */
#include "RampCheck.h"

#include <cmath>

#include "RampSystem.h"

namespace benchramp {

namespace {

std::int64_t indexOf(double value) {
    // Rounding absorbs floating-point error: -8.995 V gives 5.
    return std::llround((value - start) / step);
}

std::int64_t modPeriod(std::int64_t value) {
    // The C++ remainder can be negative; -1 becomes 17999 here.
    return ((value % period) + period) % period;
}

}  // namespace

void RampCheck::start() {
    expected = 0;
}

void RampCheck::check(const tagBUFFER& buffer) {
    const auto* points = static_cast<const double*>(buffer.ptr);
    // Leftover points short of a full scan are not checked.
    for (std::int32_t point = 0; point + channels <= buffer.ValidPoints; point += channels) {
        checkScan(points + point);
    }
}

void RampCheck::checkScan(const double* scan) {
    const std::int64_t index = indexOf(scan[0]);
    for (int channel = 1; channel < channels; ++channel) {
        if (modPeriod(indexOf(scan[channel]) - 1000 * channel) != index) {
            ++tornScans;
            break;
        }
    }
    // The nearer way round the ramp's period tells a skip from a repeat.
    const std::int64_t shift = modPeriod(index - expected);
    // With 5 expected, index 8 gives shift 3, so 3 lost; index 3 gives 17998, so 2 duplicated.
    if (shift != 0) {
        if (shift <= period / 2) {
            lostScans += static_cast<std::uint64_t>(shift);
        } else {
            duplicatedScans += static_cast<std::uint64_t>(period - shift);
        }
    }
    expected = modPeriod(index + 1);
    ++checkedScans;
}

}  // namespace benchramp
