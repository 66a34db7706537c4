#include "FaultInjector.h"

#include <algorithm>

#include "DaqError.h"
#include "PhysicalChannel.h"

namespace daqmxsim {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

void FaultInjector::inject(std::string function, std::string target, int32 count, int32 status) {
    rules_.push_back({std::move(function), std::move(target), count, status});
}

void FaultInjector::setRandom(double rate, uint32_t seed, int32 status) {
    rate_ = rate;
    randomStatus_ = status;
    rng_.seed(seed);
}

void FaultInjector::clear() {
    rules_.clear();
    rate_ = 0.0;
}

void FaultInjector::check(std::string_view function,
                          std::initializer_list<std::string_view> targets) {
    if (rules_.empty() && rate_ == 0.0) return;
    if (targets.size() == 0 && rate_ > 0.0 &&
        std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < rate_)
        throw DaqError(randomStatus_).hint("Random fault injected by the simulator");
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
        if (it->function != function || it->target.empty() != (targets.size() == 0)) continue;
        bool hit = it->target.empty() ||
                   std::any_of(targets.begin(), targets.end(),
                               [&](std::string_view t) { return sameName(t, it->target); });
        if (!hit) continue;
        int32 status = it->status;
        if (--it->remaining <= 0) rules_.erase(it);
        throw DaqError(status).hint("Fault injected by the simulator");
    }
}

}  // namespace daqmxsim
