/*
 * Finds the next edge of a signal from the count of those past.
 */
#include "DigitalWave.h"

namespace daqmxsim {

std::optional<int64_t> edgeAfter(const DigitalWave& wave, int64_t time, bool rising) {
    // Edges are numbered from 0, so the count up to `time` is the number of the next one: after
    // edges 0, 1 and 2 the count is 3, and edge 3 is asked for. An edge exactly at `time` counts
    // as past.
    return wave.edgeTime(wave.edgesUpTo(time, rising), rising);
}

}  // namespace daqmxsim
