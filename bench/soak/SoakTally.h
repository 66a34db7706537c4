#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "RunFaults.h"

namespace soak {

// What one run showed.
struct RunOutcome {
    bool started = false;
    FaultCounts faults;
    std::uint64_t errors = 0;  // error events, and a refused start
    bool stopArrived = false;
    bool stoppedByUser = false;
    double stopSeconds = 0.0;
    std::uint64_t samples = 0;
    std::uint64_t lost = 0;
    std::uint64_t duplicated = 0;
    std::uint64_t torn = 0;
    bool stopCountRight = true;
    std::string firstError;
    std::string counts;  // what was asked for and what came, for a run whose counts disagree
    // Ended by itself without an error but short of what it was asked for.
    bool incomplete = false;
};

// What the soak saw over the runs of one kind (acquisitions or generations). Kept by the
// soak's main thread only.
struct SoakTally {
    std::uint64_t runs = 0;
    std::uint64_t refusedStarts = 0;  // start() threw
    std::uint64_t samples = 0;        // data points delivered (acquisition) or played (generation)
    std::uint64_t lost = 0;           // in runs without a reported error
    std::uint64_t duplicated = 0;     // in runs without a reported error
    std::uint64_t lostNearErrors = 0;
    std::uint64_t duplicatedNearErrors = 0;
    std::uint64_t torn = 0;
    std::uint64_t wrongStopCounts = 0;  // the stop event's count disagrees with what arrived
    std::uint64_t incompleteRuns = 0;
    std::uint64_t faultsInjected = 0;  // over the whole phase, setting up included
    std::uint64_t faultsInRuns = 0;
    std::uint64_t faultsUnreportedByDesign = 0;
    std::uint64_t faultedRuns = 0;
    std::uint64_t faultedRunsWithoutError = 0;               // a fault the engine never heard of
    std::map<std::string, std::uint64_t> unreportedFaults;   // by function, in those runs
    std::map<std::string, std::uint64_t> faultsNotReported;  // by design, by function
    std::vector<std::string> unexplainedErrors;              // the first few
    std::vector<std::string> disagreeingCounts;              // the first few
    std::uint64_t errorsReported = 0;
    std::uint64_t errorsWithoutFault = 0;  // runs with an error but no injected fault
    std::uint64_t missingStops = 0;        // no stop event within 30 s
    std::uint64_t extraStops = 0;
    std::uint64_t stopsOver11s = 0;
    double longestStopSeconds = 0.0;

    void add(const RunOutcome& run);
    void print(const char* kind) const;
};

}  // namespace soak
