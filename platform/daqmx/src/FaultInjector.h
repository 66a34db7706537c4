// Faults that tests ask for: the next N calls of a driver function (optionally about one device
// or task) answer a chosen status, or every call fails at a rate. Guarded by the simulator's
// lock.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "NIDAQmx.h"

namespace daqmxsim {

class FaultInjector {
  public:
    void inject(std::string function, std::string target, int32 count, int32 status);
    void setRandom(double rate, uint32_t seed, int32 status);
    void clear();

    // Throws the injected status when a fault for this call is due. `targets` are the task's
    // name and device names (empty for a call about neither); untargeted faults and random
    // failures are checked with no targets.
    void check(std::string_view function, std::initializer_list<std::string_view> targets);
    // Calls of `function` (every function when empty) that failed by injection since the last
    // clear.
    uint64_t firedCount(std::string_view function) const;

  private:
    [[noreturn]] void fire(std::string_view function, int32 status, const char* origin);

    struct Rule {
        std::string function, target;
        int32 remaining, status;
    };
    std::vector<Rule> rules_;
    double rate_ = 0.0;
    int32 randomStatus_ = 0;
    std::mt19937 rng_;
    std::vector<std::pair<std::string, uint64_t>> fired_;  // per function
};

}  // namespace daqmxsim
