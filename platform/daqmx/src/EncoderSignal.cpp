/*
 * Describes each encoder phase as an endless pulse train on a common timebase of quarter cycles,
 * so the phases keep their offsets at any speed.
 */
#include "EncoderSignal.h"

#include <cmath>

#include "PulseTrain.h"

namespace daqmxsim {

std::shared_ptr<const DigitalWave> EncoderSignal::waveOn(const std::string& terminal) const {
    // An encoder at rest has no edges, so its terminals look the same as undriven ones.
    if (cyclesPerSecond == 0) return nullptr;
    // Timebase ticks are quarter cycles; phase A rises at each whole cycle.
    const double quarters = 4 * std::fabs(cyclesPerSecond);
    // The timebase has no sign, so the direction lives in this delay alone. At 100 cycles/s there
    // are 400 ticks/s: forwards B comes one tick (2.5 ms) after A, backwards three ticks after,
    // which is one tick before A's next rise.
    const uint64_t bDelay = cyclesPerSecond > 0 ? 1 : 3;
    if (terminal == a)
        return std::make_shared<PulseTrain>(0, quarters, 0, PulseShape{2, 2}, false,
                                            PulseTrain::kEndless);
    if (terminal == b)
        return std::make_shared<PulseTrain>(0, quarters, bDelay, PulseShape{2, 2}, false,
                                            PulseTrain::kEndless);
    // The two parts of the shape add up to one index period: with an index every 2 cycles they are
    // 1 and 7, or 8 ticks. The test for 0 also keeps the subtraction from wrapping around.
    if (terminal == z && cyclesPerIndex > 0)
        return std::make_shared<PulseTrain>(0, quarters, 4 * cyclesPerIndex,
                                            PulseShape{1, 4 * cyclesPerIndex - 1}, false,
                                            PulseTrain::kEndless);
    return nullptr;
}

}  // namespace daqmxsim
