#pragma once

#include <random>

#include "SoakTally.h"

namespace soak {

// Background acquisitions of the ramp system's Dev1 through the adaptor's analog input
// subsystem: sessions of a few runs, each session with its own channels, rate and engine buffer
// size, each run continuous or finite and stopped from another thread at a random time (or
// ending by itself). Every buffer is checked scan by scan as the engine gets it. The soak's
// thread only.
class AcquisitionSoak {
  public:
    AcquisitionSoak(std::mt19937& source, SoakTally& into) : random(source), tally(into) {}

    // One session of `runs` runs.
    void session(int runs);

  private:
    std::mt19937& random;
    SoakTally& tally;
};

}  // namespace soak
