// The streams of a task's clocked run: the input stream it acquires into, or the output buffer
// (made when first written, kept from one run to the next until the settings change) and the
// trigger a generation waits for; the engine it follows and the clock it shows to others.
// Holds the error a run stopped on. Part of its task, guarded
// by the simulator's lock.
#pragma once

#include <memory>
#include <optional>

#include "AiStream.h"
#include "AoStream.h"
#include "ClockFollower.h"
#include "NIDAQmx.h"
#include "TriggerWatch.h"

namespace daqmxsim {

class Driver;
class Task;

class TaskRun {
  public:
    AiStream* aiStream() { return aiStream_.get(); }
    // Kept by a read that renders without the simulator's lock, while the run may end.
    std::shared_ptr<const AiStream> sharedAiStream() const { return aiStream_; }
    AoStream* aoStream() { return aoStream_.get(); }
    AoStream& outputBuffer(const Task& task);
    void discardOutputBuffer() { aoStream_.reset(); }
    int32 error() const { return error_; }

    void begin(Driver& sim, Task& task);
    void sync(Driver& sim, const Task& task);
    // Starts a counter output that waits for its start trigger once the trigger has come.
    void triggerCounters(const Driver& sim, Task& task);
    // A warning when a finite run is cut short, or the error a generation stopped on.
    int32 stopStatus(const Task& task) const;
    // Whether the run has all its samples; throws the error it stopped on.
    bool done() const;
    // Leaves the outputs at their idle values and drops the streams.
    void end(Driver& sim, Task& task);

  private:
    void beginAi(Driver& sim, const Task& task);
    void beginAo(Driver& sim, Task& task);
    void beginCounters(Driver& sim, Task& task);
    // An arm start trigger needs a source; a pause trigger holds the edge count of an input
    // without a sample clock. Outputs have no pause trigger, nor an arm start trigger with a
    // start trigger.
    static void checkTriggers(const Task& task);
    void beginDigital(Driver& sim, Task& task);
    void endDigital(Driver& sim, Task& task);
    void triggerOutput(int64_t now, const Task& task);
    void checkUnderflow(Driver& sim, const Task& task);
    // Takes the clock of the engine the run follows, once that has started.
    void follow(const Task& task);
    // Shows this run's clock to the tasks that follow it; `end` once it stopped.
    void publish(const Task& task, std::optional<int64_t> end = std::nullopt);

    int32 error_ = 0;
    std::shared_ptr<AiStream> aiStream_;
    // Shared with the outputs, which keep the last generation's samples after it ended.
    std::shared_ptr<AoStream> aoStream_;
    std::optional<TriggerWatch> aoTrigger_;
    std::optional<ClockFollower> follower_;
    uint64_t clockSerial_ = 0;
};

// The buffer a continuous AI task gets when asked for fewer samples than its rate needs.
uint64_t defaultInputBuffer(double rate, uint64_t requested);

}  // namespace daqmxsim
