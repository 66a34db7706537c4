#pragma once

#include <random>

#include "SoakTally.h"

namespace soak {

// Background generations on Dev1's analog outputs through the adaptor's analog output
// subsystem: sessions of a few runs, each session with its own channels, rate and engine buffer
// size, each run playing a queued block of random length that is stopped from another thread at
// a random time (or ends by itself) while the engine's status is polled. The soak's thread only.
class GenerationSoak {
  public:
    GenerationSoak(std::mt19937& source, SoakTally& into) : random(source), tally(into) {}

    void session(int runs);

  private:
    std::mt19937& random;
    SoakTally& tally;
};

}  // namespace soak
