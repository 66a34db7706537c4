#pragma once

#include <cstdint>
#include <vector>

namespace soak {

// The simulator's counts of calls failed by injection: all of them, and those of each driver
// function the adaptor calls. A failed DAQmxClearTask the adaptor answers by clearing the task
// again rather than with an error.
struct FaultCounts {
    std::uint64_t all = 0;
    std::uint64_t clear = 0;
    std::vector<std::uint64_t> perFunction;  // in the order of functions()

    static FaultCounts now();
    static const std::vector<const char*>& functions();
    FaultCounts operator-(const FaultCounts& earlier) const;
};

}  // namespace soak
