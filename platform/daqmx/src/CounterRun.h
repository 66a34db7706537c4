// The run of a task's counters: when they were armed, how far its reads have come, and the
// pulse trains its outputs generate, at once or from a start trigger. A train outlives the run (a
// counter input still sees what it generated) until the next start. Part of its task, guarded by
// the driver's lock.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "CounterChannel.h"
#include "PulseSpec.h"
#include "PulseTrain.h"

namespace daqmxsim {

class CounterRun {
  public:
    // Arms the inputs, or starts a train per output of `pulses` pulses (PulseTrain::kEndless);
    // `triggered` outputs wait for trigger() instead. Each output's pulses are a clock
    // ("ctr0") the device's other engines may run on.
    void begin(const std::vector<CounterChannel>& channels, Device& device, int64_t now,
               uint64_t pulses, bool triggered, bool retriggerable = false);
    // Outputs that wait for their start trigger, inputs for their arm start trigger.
    bool waiting() const { return waiting_; }
    // When the inputs began to count: at the start or at their arm start trigger; while they
    // wait, after `now`.
    int64_t countingFrom(int64_t now) const { return waiting_ ? now + 1 : countingFrom_; }
    // When a retriggerable output's generation ended and a trigger after that starts it again;
    // nothing while it generates or when it cannot be triggered again.
    std::optional<int64_t> retriggerableSince(int64_t now) const;
    // The trigger came at `at`: the outputs start their trains (again), the inputs count.
    void trigger(const std::vector<CounterChannel>& channels, Device& device, int64_t at);
    void end(const std::vector<CounterChannel>& channels, Device& device, int64_t now);
    int64_t armed() const { return armed_; }
    uint64_t& samplesRead() { return read_; }

    // What the task's output on that counter, or on that terminal ("/Dev1/PFI12"), generates.
    const PulseTrain* outputOf(const std::vector<CounterChannel>& channels, int counter) const;
    const PulseTrain* outputOn(const std::vector<CounterChannel>& channels,
                               const std::string& terminal) const;
    // The pulses a write gave before the start, by output channel (each the first of those it
    // generates); empty for a channel that generates the pulse its settings give.
    void setWritten(std::vector<std::vector<PulseSpec>> pulses) { written_ = std::move(pulses); }
    // A new pulse for a running output channel, from the end of the pulse under way.
    void change(size_t channel, int64_t now, const PulseSpec& spec);
    // A finite generation has put out its last pulse.
    bool finished(int64_t now) const;
    // The pulses an output has begun.
    uint64_t pulsesBegun(size_t channel, int64_t now) const;

  private:
    // A pulse of `spec` in ticks of `timebase`.
    static PulseShape shapeOn(double timebase, const PulseSpec& spec);
    // A train of the channel's pulses from `at`: those written, then its settings' pulse.
    std::unique_ptr<PulseTrain> trainOf(const CounterChannel& channel, size_t output,
                                        const Device& device, int64_t at) const;
    void publish(const std::vector<CounterChannel>& channels, Device& device,
                 std::optional<int64_t> end) const;

    std::vector<std::unique_ptr<PulseTrain>> trains_;
    std::vector<std::vector<PulseSpec>> written_;
    std::vector<uint64_t>
        serials_;  // of the clocks the trains publish  // by channel, outputs only
    int64_t armed_ = 0;
    int64_t countingFrom_ = 0;
    uint64_t read_ = 0;
    uint64_t pulses_ = 0;  // of each train
    bool waiting_ = false;
    bool retriggerable_ = false;
};

}  // namespace daqmxsim
