// Makes the watches that find when a task's triggers fire: on a terminal's digital edge, or on
// an analog condition of one of its channels or of an analog trigger input. Used under the
// simulator's lock for one call.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ClockFollower.h"
#include "DeviceTerminals.h"
#include "StartTrigger.h"
#include "TriggerWatch.h"

namespace daqmxsim {

class Driver;
class Task;

class TaskTriggers {
  public:
    TaskTriggers(Driver& sim, const Task& task) : sim_(sim), task_(task) {}

    // `channels`: the task's AI channels as its stream samples them.
    TriggerWatch watch(const StartTrigger& settings,
                       const std::vector<SampledChannel>& channels) const;
    TriggerWatch digital(const StartTrigger& settings) const;
    // A run clocked or started by another engine of the device follows it; armed at `armed`
    // (ns) with a clock of `rate`.
    std::optional<ClockFollower> follower(int64_t armed, double rate) const;
    // The rate of a clock that is a timebase of the device, else `rate`.
    double clockRate(double rate) const;

  private:
    // The engine whose run drives `terminal`, and with which of its signals: an engine's or
    // counter's own terminal, or a PFI or RTSI line connected to one or that another task
    // exports one of its signals to.
    struct EngineSignal {
        std::string engine;  // "ai", "ctr0"
        std::string signal;  // "StartTrigger", "SampleClock", ...; empty for a counter's output
    };
    std::optional<EngineSignal> drivingSignal(const std::string& terminal) const;
    TriggerWatch analog(const StartTrigger& settings,
                        const std::vector<SampledChannel>& channels) const;

    Driver& sim_;
    const Task& task_;
};

}  // namespace daqmxsim
