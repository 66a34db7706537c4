// One run of a clocked AI task: which ticks of the sample clock have been acquired by the
// simulated time, where the start trigger fired, what has been read, and the rendering of the
// samples taken straight into the caller's array. Its bookkeeping is guarded by the simulator's
// lock. Rendering reads only what never changes after construction (and the code ramps' scratch,
// under its own lock), so a read may render a span it took after releasing the simulator's lock,
// unless a channel follows an AO output (see selfContained).
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "AiConversion.h"
#include "ClockRun.h"
#include "RampScans.h"
#include "StreamPosition.h"
#include "TriggerWatch.h"

namespace daqmxsim {

class AiStream {
  public:
    struct Config {
        double rate = 1000.0;
        bool finite = true;
        uint64_t total = 0;  // finite: samples per channel
        uint64_t bufferSize = 0;
        int64_t startTime = 0;       // ns
        uint64_t pretrigger = 0;     // samples kept before a reference trigger
        bool overwrite = false;      // unread samples are overwritten instead of stopping the run
        bool retriggerable = false;  // finite: `total` samples again at each later trigger
    };

    // With a `reference` trigger the acquisition holds `pretrigger` samples before it and ends
    // the rest of the total after it; nothing can be read before it fires.
    // `conversion` turns what it renders into volts and readings: the channels' as the run
    // started, since they cannot change while it runs.
    AiStream(Config config, std::vector<SampledChannel> channels, AiConversion conversion,
             TriggerWatch trigger, std::optional<TriggerWatch> reference = std::nullopt);

    void sync(int64_t now, bool unpaced);
    // The run takes another engine's clock, its first sample at tick clock.first.
    void follow(const ClockRun& clock);
    int64_t clockOrigin() const { return cfg_.startTime; }
    double clockRate() const { return cfg_.rate; }

    bool triggered() const { return triggerTick_.has_value() && (!reference_ || referenceFound_); }
    uint64_t triggerTick() const { return triggerTick_.value_or(0); }
    // The tick of the reference trigger once it fired: after the pretrigger samples.
    std::optional<uint64_t> referenceTick() const {
        if (!reference_ || !referenceFound_) return std::nullopt;
        return *triggerTick_ + cfg_.pretrigger;
    }
    uint64_t acquired() const { return acquired_; }
    // The simulated moment, in ns, at which the next sample to read was (or will be) taken.
    int64_t nextReadTime() const { return clock().timeOf(tickOf(read_)); }
    uint64_t available() const { return acquired_ > read_ ? acquired_ - read_ : 0; }
    uint64_t remaining() const { return cfg_.total > read_ ? cfg_.total - read_ : 0; }
    uint64_t readPosition() const { return read_; }
    // The sample a read starts at; throws for one before the first, one already overwritten,
    // or one relative to a reference trigger the task has not (yet) got.
    uint64_t startOf(const ReadPosition& at) const;
    void seek(uint64_t position) { read_ = position; }
    bool overflowed() const { return overflowed_; }
    // A retriggered acquisition goes on until the task stops.
    bool acquisitionComplete() const { return finite() && acquired_ >= cfg_.total; }
    bool finite() const { return cfg_.finite && !cfg_.retriggerable; }
    uint64_t bufferSize() const { return cfg_.bufferSize; }
    // The simulated moment at which `count` more samples per channel will have been acquired,
    // if the trigger has fired.
    std::optional<int64_t> timeWhenAvailable(uint64_t count) const;

    // Samples taken from the stream and not rendered yet: all that rendering them needs of the
    // run's bookkeeping, so that it stays right while the run moves on or ends.
    struct Span {
        uint64_t tick = 0;  // of the first scan
        uint64_t count = 0;
        int64_t startTime = 0;
        double rate = 0;
        // A retriggered run's span crosses records: the first tick of each further record it
        // reaches into, every `record` samples from the first.
        uint64_t firstRecordLeft = UINT64_MAX;  // samples of the first record in the span
        uint64_t record = UINT64_MAX;
        std::vector<uint64_t> laterTicks;
    };
    // Takes the next `count` samples per channel: they count as read from now on.
    Span take(uint64_t count);
    // Renders a span: by scan (interleaved) or by channel (each channel's run after the
    // other's, `count` apart). Needs no simulator's lock when the stream is self-contained.
    void render(const Span& span, double* out, bool byScan) const;
    // Takes and renders the next `count` samples per channel.
    void read(uint64_t count, double* out, bool byScan) { render(take(count), out, byScan); }
    const AiConversion& conversion() const { return conversion_; }
    // No channel renders another device's output, which only the simulator's lock guards.
    bool selfContained() const;

  private:
    ClockRun clock() const { return ClockRun::from(cfg_.startTime, cfg_.rate); }
    // The clock tick of sample `sample`, in the record (of a retriggered run) it belongs to.
    uint64_t tickOf(uint64_t sample) const;
    // Samples acquired by tick `ticks` of a retriggered run; finds the triggers of new records.
    uint64_t retriggeredBy(uint64_t ticks, bool unpaced);
    // Renders `count` samples of one record from `tick` on; by channel, `step` apart.
    void renderRun(const Span& span, uint64_t tick, uint64_t count, double* out, bool byScan,
                   size_t step) const;
    // Channel by channel: `count` samples from `tick` on, channel c's first at out[c * step].
    void renderChannels(const Span& span, uint64_t tick, uint64_t count, double* out, size_t step,
                        size_t stride) const;

    Config cfg_;
    std::vector<SampledChannel> channels_;
    AiConversion conversion_;
    TriggerWatch trigger_;
    std::optional<TriggerWatch> reference_;
    bool referenceFound_ = false;
    mutable std::mutex rampLock_;  // two reads of one task may render at once
    mutable std::optional<RampScans> rampScans_;
    std::optional<uint64_t> triggerTick_;
    std::vector<uint64_t> records_;  // a retriggered run's first ticks, from the second record on
    uint64_t acquired_ = 0;
    uint64_t read_ = 0;
    bool overflowed_ = false;
};

}  // namespace daqmxsim
