#pragma once

#include <cstdint>

#include "DelayedStop.h"
#include "EngineEventLog.h"
#include "RunFaults.h"
#include "SoakTally.h"

namespace soak {

// One run's books on a test engine's event log: what stood when the run began, and what its
// stop, the injected faults and the reported errors added by its end. The soak's thread only.
template <class Engine>
class RunBooks {
  public:
    explicit RunBooks(Engine& watched)
        : engine(watched), faultsBefore(FaultCounts::now()), errorsBefore(count(Kind::error)) {}

    // After the stopper's join: how the run stopped, and any stop beyond the one it was due.
    void closeStop(const DelayedStop& stopper, std::uint64_t& stopsSeen, RunOutcome& outcome,
                   SoakTally& tally) const {
        outcome.stoppedByUser = stopper.stoppedIt();
        outcome.stopSeconds = stopper.stopSeconds();
        outcome.stopArrived = engine.waitFor(Kind::stop, stopsSeen + 1);
        const std::uint64_t stops = count(Kind::stop);
        tally.extraStops += stops > stopsSeen + 1 ? stops - stopsSeen - 1 : 0;
        stopsSeen = stops;
    }

    // The faults injected and the errors reported since the run began.
    void closeFaults(RunOutcome& outcome) const {
        outcome.faults = FaultCounts::now() - faultsBefore;
        const auto errors = engine.events(Kind::error);
        outcome.errors += errors.size() - errorsBefore;
        if (outcome.firstError.empty() && errors.size() > errorsBefore) {
            outcome.firstError = errors[errorsBefore].message;
        }
    }

  private:
    using Kind = daqtest::EngineEvent::Kind;

    std::uint64_t count(Kind kind) const { return engine.events(kind).size(); }

    Engine& engine;
    const FaultCounts faultsBefore;
    const std::uint64_t errorsBefore;
};

}  // namespace soak
