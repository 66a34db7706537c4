// A run that takes its start or its sample clock from another timing engine of its device
// (ai/StartTrigger, ao/SampleClock, a counter's output, ...): it finds the source's run that
// starts after it was armed and gives the clock it then runs on. Part of a task's run, guarded
// by the simulator's lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ClockRun.h"
#include "Device.h"

namespace daqmxsim {

class ClockFollower {
  public:
    // Started by the source's start or reference trigger, or clocked by its sample clock.
    enum class Mode { Trigger, Reference, Clock };
    // `engine` is the source's ("ai", "ctr0"); `armed` (ns) when the follower started, at
    // `rate` of its own.
    ClockFollower(std::string engine, Mode mode, int64_t armed, double rate)
        : engine_(std::move(engine)), mode_(mode), armed_(armed), rate_(rate) {}

    // The follower's clock once the source gives it its first tick; nothing before.
    std::optional<ClockRun> lock(const Device& device);
    bool locked() const { return serial_ != 0; }
    // A clock follower has no ticks after its source stopped.
    int64_t end(const Device& device) const;

  private:
    std::string engine_;
    Mode mode_;
    int64_t armed_;
    double rate_;
    uint64_t serial_ = 0;  // of the source's run, once locked
};

}  // namespace daqmxsim
