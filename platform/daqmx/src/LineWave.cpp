#include "LineWave.h"

namespace daqmxsim {

uint64_t LineWave::edgesUpTo(int64_t time, bool rising) const {
    uint64_t n = 0;
    for (const auto& edge : edges_) {
        if (edge.time > time) break;
        if (edge.level == rising) ++n;
    }
    return n;
}

std::optional<int64_t> LineWave::edgeTime(uint64_t n, bool rising) const {
    for (const auto& edge : edges_)
        if (edge.level == rising && n-- == 0) return edge.time;
    return std::nullopt;
}

}  // namespace daqmxsim
