/*
 * Decides at each checked call whether to fail it, first by the random rate and then by the rules
 * in the order they were added. A hit is counted under the function's name and leaves as an
 * exception, so one check raises at most one fault.
 */
#include "FaultInjector.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "daqmxsim/Simulator.h"

#include "DaqError.h"
#include "PhysicalChannel.h"

namespace daqmxsim {

namespace {

[[noreturn]] void raise(int32 status, const char* origin) {
    switch (status) {
        case DAQmxSim_Fault_ThrowOutOfRange:
            throw std::out_of_range("vector::_M_range_check (injected)");
        case DAQmxSim_Fault_ThrowBadAlloc:
            throw std::bad_alloc();
        case DAQmxSim_Fault_ThrowUnknown:
            // Throws a plain integer, which handlers for std::exception do not catch.
            throw status;
        default:
            throw DaqError(status).hint(origin);
    }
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
    // The random generator keeps its state here; setRandom is what restarts its sequence.
    rules_.clear();
    rate_ = 0.0;
    fired_.clear();
}

uint64_t FaultInjector::firedCount(std::string_view function) const {
    uint64_t count = 0;
    for (const auto& [name, times] : fired_) {
        if (function.empty() || name == function) count += times;
    }
    return count;
}

void FaultInjector::fire(std::string_view function, int32 status, const char* origin) {
    auto entry = std::find_if(fired_.begin(), fired_.end(),
                              [&](const auto& counted) { return counted.first == function; });
    if (entry == fired_.end()) {
        fired_.emplace_back(std::string(function), 1);
    } else {
        ++entry->second;
    }
    raise(status, origin);
}

void FaultInjector::check(std::string_view function,
                          std::initializer_list<std::string_view> targets) {
    if (rules_.empty() && rate_ == 0.0) return;
    // The draw lies in [0, 1), so a rate of 1 fails each such call. Calls with targets make no
    // draw, which keeps a seeded sequence independent of them.
    if (targets.size() == 0 && rate_ > 0.0 &&
        std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < rate_)
        fire(function, randomStatus_, "Random fault injected by the simulator");
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
        // Targeted rules match just the checks that pass targets, and untargeted rules just those
        // that pass none.
        if (it->function != function || it->target.empty() != (targets.size() == 0)) continue;
        bool hit = it->target.empty() ||
                   std::any_of(targets.begin(), targets.end(),
                               [&](std::string_view t) { return sameName(t, it->target); });
        if (!hit) continue;
        // Copied first, because the erase below destroys the rule. The loop does not go on with
        // the dead iterator, since fire throws. A count of 2 drops to 1, then to 0 and is removed
        // on the second hit.
        int32 status = it->status;
        if (--it->remaining <= 0) rules_.erase(it);
        fire(function, status, "Fault injected by the simulator");
    }
}

}  // namespace daqmxsim
