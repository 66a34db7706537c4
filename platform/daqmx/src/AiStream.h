// One run of a clocked AI task: which ticks of the sample clock have been acquired by the
// simulated time, where the start trigger fired, what has been read, and the rendering of the
// next samples straight into the caller's array. Guarded by the simulator's lock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ClockRun.h"
#include "RampScans.h"
#include "TriggerWatch.h"

namespace daqmxsim {

class AiStream {
  public:
    struct Config {
        double rate = 1000.0;
        bool finite = true;
        uint64_t total = 0;  // finite: samples per channel
        uint64_t bufferSize = 0;
        int64_t startTime = 0;    // ns
        uint64_t pretrigger = 0;  // samples kept before a reference trigger
    };

    // With a `reference` trigger the acquisition holds `pretrigger` samples before it and ends
    // the rest of the total after it; nothing can be read before it fires.
    AiStream(Config config, std::vector<SampledChannel> channels, TriggerWatch trigger,
             std::optional<TriggerWatch> reference = std::nullopt);

    void sync(int64_t now, bool unpaced);
    // The run takes another engine's clock, its first sample at tick clock.first.
    void follow(const ClockRun& clock);
    int64_t clockOrigin() const { return cfg_.startTime; }
    double clockRate() const { return cfg_.rate; }

    bool triggered() const { return triggerTick_.has_value() && (!reference_ || referenceFound_); }
    uint64_t triggerTick() const { return triggerTick_.value_or(0); }
    uint64_t acquired() const { return acquired_; }
    // The simulated moment, in ns, at which the next sample to read was (or will be) taken.
    int64_t nextReadTime() const { return clock().timeOf(triggerTick_.value_or(0) + read_); }
    uint64_t available() const { return acquired_ - read_; }
    uint64_t remaining() const { return cfg_.total - read_; }
    bool overflowed() const { return overflowed_; }
    bool acquisitionComplete() const { return cfg_.finite && acquired_ >= cfg_.total; }
    bool finite() const { return cfg_.finite; }
    uint64_t bufferSize() const { return cfg_.bufferSize; }
    // The simulated moment at which `count` more samples per channel will have been acquired,
    // if the trigger has fired.
    std::optional<int64_t> timeWhenAvailable(uint64_t count) const;

    // Renders the next `count` samples per channel: by scan (interleaved) or by channel (each
    // channel's run after the other's, `count` apart).
    void read(uint64_t count, double* out, bool byScan);

  private:
    ClockRun clock() const { return ClockRun::from(cfg_.startTime, cfg_.rate); }
    // Channel by channel: `count` samples from `tick` on, channel c's first at out[c * step].
    void renderChannels(uint64_t tick, uint64_t count, double* out, size_t step, size_t stride);

    Config cfg_;
    std::vector<SampledChannel> channels_;
    TriggerWatch trigger_;
    std::optional<TriggerWatch> reference_;
    bool referenceFound_ = false;
    std::optional<RampScans> rampScans_;
    std::optional<uint64_t> triggerTick_;
    uint64_t acquired_ = 0;
    uint64_t read_ = 0;
    bool overflowed_ = false;
};

}  // namespace daqmxsim
