// Makes the watches that find when a task's triggers fire: on a terminal's digital edge, or on
// an analog condition of one of its channels or of an analog trigger input. Used under the
// simulator's lock for one call.
#pragma once

#include <vector>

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

  private:
    TriggerWatch analog(const StartTrigger& settings,
                        const std::vector<SampledChannel>& channels) const;

    Driver& sim_;
    const Task& task_;
};

}  // namespace daqmxsim
