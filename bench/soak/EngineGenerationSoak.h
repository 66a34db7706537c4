#pragma once

#include <random>

#include "SoakTally.h"

namespace soak {

// Background generations as a user makes them: through the engine's user API and the adaptor
// module (orvandel.so, registered in a registry of this process's own), on Dev1's analog
// outputs. Sessions of a few runs, each session with its own channels, rate and engine buffer
// size, each run playing a queued block of random length that is stopped from another thread at
// a random time (or ends by itself). The soak's thread only.
class EngineGenerationSoak {
  public:
    EngineGenerationSoak(std::mt19937& source, SoakTally& into) : random(source), tally(into) {}

    void session(int runs);

  private:
    std::mt19937& random;
    SoakTally& tally;
};

}  // namespace soak
