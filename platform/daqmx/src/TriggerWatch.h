// Finds the sample clock tick at which a start trigger fires: at once, at the edge of a
// trigger terminal (a pulse after the start or a digital line a test toggles), with a signal of
// another timing engine, or at the first sample of an AI channel that meets an analog edge or
// window condition. Keeps its search
// position between calls. Guarded by the simulator's lock.
#pragma once

#include <cstdint>
#include <optional>

#include "Device.h"
#include "Signal.h"
#include "StartTrigger.h"

namespace daqmxsim {

// One AI channel as a stream samples it.
struct SampledChannel {
    SignalSpec signal;
    const AnalogSource* loopback = nullptr;
    Quantizer quantizer{{-10, 10}, 16};
    double offset = 0.0;  // seconds after the tick at which this channel is sampled
};

class TriggerWatch {
  public:
    // No trigger: fires at tick 0.
    TriggerWatch() = default;
    // A digital edge on a terminal driven by `source`; `lineDevice` owns the line it names.
    TriggerWatch(TriggerSource source, const Device* lineDevice, int port, int line, bool rising);
    // Never fires: the run's first tick comes from elsewhere.
    static TriggerWatch never();
    // With the `signal` ("StartTrigger", "ReferenceTrigger"; any other is a clock, whose first
    // tick counts) of the run of `engine` ("ao", "ctr0") on `device`.
    static TriggerWatch engine(const Device& device, std::string engine, std::string signal);
    // An analog edge or window condition on a sampled channel.
    TriggerWatch(const StartTrigger& settings, SampledChannel channel);

    // The tick at which the trigger fires, if it has fired by tick `upTo` (exclusive) of a
    // clock of `rate` that started at `start` (ns).
    std::optional<uint64_t> find(int64_t start, double rate, uint64_t upTo);
    // The next time the trigger fires at or after tick `from`, for a run that is retriggered:
    // an edge seen while the run acquired does not count.
    std::optional<uint64_t> findAgain(int64_t start, double rate, uint64_t from, uint64_t upTo);

  private:
    enum class Kind { Immediate, Digital, Engine, Analog };
    // The first edge at or after `from` (ns).
    std::optional<uint64_t> findEdge(int64_t start, double rate, int64_t from) const;
    std::optional<uint64_t> findAnalog(int64_t start, double rate, uint64_t upTo);
    std::optional<uint64_t> findEngine(int64_t start, double rate) const;
    bool meets(double value);

    Kind kind_ = Kind::Immediate;
    TriggerSource source_;
    const Device* lineDevice_ = nullptr;  // Digital: owns the line; Engine: runs the engine
    int port_ = 0, line_ = 0;
    std::string engine_, signal_;
    bool rising_ = true;
    StartTrigger settings_;
    SampledChannel channel_;
    uint64_t searched_ = 0;
    bool armed_ = false;
};

}  // namespace daqmxsim
