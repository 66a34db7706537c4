#pragma once

#include <cstdint>
#include <vector>

namespace soak {

// The simulator's counts of calls failed by injection: all of them, and those of each driver
// function the adaptor calls.
struct FaultCounts {
    std::uint64_t all = 0;
    std::vector<std::uint64_t> perFunction;  // in the order of functions()

    static FaultCounts now();
    static const std::vector<const char*>& functions();
    // A failure of these the adaptor does not report, by design: a task it could not clear is
    // cleared again before the next one; the convert-rate probe answers "supported" to any
    // failure but the one that says otherwise; a device without the idle-output attribute keeps
    // its own behaviour; a generated count that cannot be read at a run's end gives way to the
    // last count known (a failure meanwhile ends the run with its own error).
    static bool unreportedByDesign(const char* function);
    // Faults the engine must hear of.
    std::uint64_t reportable() const;
    FaultCounts operator-(const FaultCounts& earlier) const;
};

}  // namespace soak
