#include "FaultInjector.h"

#include <algorithm>

#include "DaqError.h"
#include "PhysicalChannel.h"

namespace daqmxsim {

namespace {

bool sameName(const std::string& a, const std::string& b) {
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

void FaultInjector::check(const std::string& function, const std::vector<std::string>& targets) {
    if (targets.empty() && rate_ > 0.0 &&
        std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < rate_)
        throw DaqError(randomStatus_).hint("Random fault injected by the simulator");
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
        if (it->function != function || (it->target.empty() != targets.empty())) continue;
        bool hit = it->target.empty() ||
                   std::any_of(targets.begin(), targets.end(),
                               [&](const std::string& t) { return sameName(t, it->target); });
        if (!hit) continue;
        int32 status = it->status;
        if (--it->remaining <= 0) rules_.erase(it);
        throw DaqError(status).hint("Fault injected by the simulator");
    }
}

}  // namespace daqmxsim
