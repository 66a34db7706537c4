#pragma once

#include <cstdint>

namespace soak {

// The simulator's count of calls failed by injection, all of them and those of DAQmxClearTask,
// whose failure the adaptor answers by clearing the task again rather than with an error.
struct FaultCounts {
    std::uint64_t all = 0;
    std::uint64_t clear = 0;

    static FaultCounts now();
    FaultCounts operator-(const FaultCounts& earlier) const {
        return {all - earlier.all, clear - earlier.clear};
    }
};

}  // namespace soak
