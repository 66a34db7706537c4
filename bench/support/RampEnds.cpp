/*
 * Checks a block by channel 0 of its first and last scans and carries the next expected index from
 * call to call.
 */
#include "RampEnds.h"

namespace benchramp {

bool RampEnds::follow(const double* points, std::size_t scans) {
    if (scans == 0) return sound;
    const std::int64_t first = ramp.wrap(ramp.index(points[0]));
    const std::int64_t last = ramp.wrap(ramp.index(points[(scans - 1) * channels]));
    const auto length = static_cast<std::int64_t>(scans);
    // With next at 10, a block of 5 scans must begin at 10 and end at 14; one failure keeps the
    // result false.
    sound = sound && first == next && ramp.wrap(first + length - 1) == last;
    next = ramp.wrap(last + 1);
    return sound;
}

}  // namespace benchramp
