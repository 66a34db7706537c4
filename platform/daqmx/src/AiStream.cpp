/*
 * Keeps the bookkeeping of one clocked acquisition and renders the samples read from it. sync
 * moves the run forward: it looks for the start trigger, then the reference trigger, and then
 * raises the acquired count. A read checks its position with startOf, takes a span, which advances
 * the read position, and renders that span. Sample numbers count from the first sample kept, and
 * tickOf maps them to clock ticks, through the list of records when the run is retriggerable.
 */
#include "AiStream.h"

#include <algorithm>
#include <string>

#include "DaqError.h"

namespace daqmxsim {

namespace {

// With no clock pacing the run there is no current tick to search up to, so trigger searches stop
// at this one, 1,048,576.
constexpr uint64_t kUnpacedSearch = 1u << 20;
// Scans rendered per pass of an interleaved read, so that a pass over all channels stays in the
// first-level cache: about 16 KiB of samples.
constexpr uint64_t kBlockSamples = 2048;

}  // namespace

// The ramps are made from the member channels_, as the parameter has been moved from by then; this
// relies on channels_ being declared before rampScans_.
AiStream::AiStream(Config config, std::vector<SampledChannel> channels, AiConversion conversion,
                   TriggerWatch trigger, std::optional<TriggerWatch> reference)
    : cfg_(config),
      channels_(std::move(channels)),
      conversion_(std::move(conversion)),
      trigger_(std::move(trigger)),
      reference_(std::move(reference)),
      rampScans_(RampScans::of(channels_)) {}

void AiStream::sync(int64_t now, bool unpaced) {
    if (!triggerTick_) {
        uint64_t upTo = unpaced ? kUnpacedSearch : clock().tickAt(now);
        // A tick once found is kept, so later calls skip the search. Without one nothing counts as
        // acquired.
        triggerTick_ = trigger_.find(cfg_.startTime, cfg_.rate, upTo);
        if (!triggerTick_) return;
    }
    if (reference_ && !referenceFound_) {
        uint64_t upTo = unpaced ? kUnpacedSearch : clock().tickAt(now);
        auto tick = reference_->find(cfg_.startTime, cfg_.rate, upTo);
        if (!tick || *tick >= upTo) return;
        // A trigger before the pre-trigger samples are in counts once they are.
        const uint64_t at = std::max(*tick, *triggerTick_ + cfg_.pretrigger);
        // With 100 pre-trigger samples and a start at tick 0, a reference at tick 250 moves sample
        // 0 to tick 150. One at tick 40 counts at 100, leaving sample 0 at tick 0.
        triggerTick_ = at - cfg_.pretrigger;
        referenceFound_ = true;
    }
    uint64_t acquired;
    if (cfg_.retriggerable) {
        acquired = retriggeredBy(unpaced ? kUnpacedSearch : clock().tickAt(now), unpaced);
    } else if (unpaced) {
        // An unpaced run is always one full buffer ahead of the reader, so it cannot overflow.
        acquired = read_ + cfg_.bufferSize;
    } else {
        uint64_t ticks = clock().tickAt(now);
        acquired = ticks > *triggerTick_ ? ticks - *triggerTick_ : 0;
    }
    if (finite()) acquired = std::min(acquired, cfg_.total);
    // The count never falls, even when a seek moves the read position back.
    acquired_ = std::max(acquired_, acquired);
    // A buffer that is exactly full is still fine; one more unread sample sets the flag, and sync
    // never clears it.
    if (!cfg_.overwrite && available() > cfg_.bufferSize) overflowed_ = true;
}

uint64_t AiStream::tickOf(uint64_t sample) const {
    const uint64_t first = triggerTick_.value_or(0);
    if (!cfg_.retriggerable || cfg_.total == 0 || sample < cfg_.total) return first + sample;
    const uint64_t record = sample / cfg_.total;
    // With 100 samples per record and a second record starting at tick 250, sample 130 is in
    // record 1 and at tick 280. A record whose trigger is not found yet falls back to the first
    // tick.
    const uint64_t start = record <= records_.size() ? records_[record - 1] : first;
    return start + sample % cfg_.total;
}

uint64_t AiStream::retriggeredBy(uint64_t ticks, bool unpaced) {
    const uint64_t total = std::max<uint64_t>(cfg_.total, 1);
    while (true) {
        const uint64_t last = records_.empty() ? *triggerTick_ : records_.back();
        const uint64_t done = records_.size() * total;
        // Inside the newest record: one earlier record of 100 and a start at tick 250 give 100 +
        // 40 = 140 samples at tick 290.
        if (ticks < last + total) return done + (ticks > last ? ticks - last : 0);
        // Unpaced, a run hands out one record at a time as it is read.
        if (unpaced && done + total > read_ + cfg_.bufferSize) return done + total;
        // The search starts where the last record ends, so triggers during a record are ignored.
        auto next = trigger_.findAgain(cfg_.startTime, cfg_.rate, last + total, ticks);
        // A trigger at or past the limit is not stored; a later call finds it again.
        if (!next || *next >= ticks) return done + total;
        records_.push_back(*next);
    }
}

void AiStream::follow(const ClockRun& clock) {
    cfg_.startTime = clock.origin;
    cfg_.rate = clock.rate;
    // Having a tick set here keeps sync from searching for a start trigger of its own.
    triggerTick_ = clock.first.value_or(0);
}

uint64_t AiStream::startOf(const ReadPosition& at) const {
    // Other origins count from sample 0. That includes the first pre-trigger sample, because sync
    // has moved sample 0 there.
    int64_t base = 0;
    if (at.relativeTo == DAQmx_Val_CurrReadPos) base = static_cast<int64_t>(read_);
    if (at.relativeTo == DAQmx_Val_MostRecentSamp) base = static_cast<int64_t>(acquired_);
    if (at.relativeTo == DAQmx_Val_RefTrig || at.relativeTo == DAQmx_Val_FirstPretrigSamp) {
        if (!reference_) throw DaqError(DAQmxErrorNoRefTrigConfigured);
        if (!acquisitionComplete()) throw DaqError(DAQmxErrorCannotReadRelativeToRefTrigUntilDone);
        if (at.relativeTo == DAQmx_Val_RefTrig) base = static_cast<int64_t>(cfg_.pretrigger);
    }
    const uint64_t start = samplePosition(base, at.offset, DAQmxErrorNegativeReadSampleNumber);
    // With 5000 acquired and a buffer of 1000, sample 4000 is the oldest that can be read and 3999
    // throws.
    if (acquired_ > start + cfg_.bufferSize)
        throw DaqError(DAQmxErrorSamplesNoLongerAvailable)
            .hint("Sample Requested: " + std::to_string(start))
            .hint("Oldest Sample in the Buffer: " + std::to_string(acquired_ - cfg_.bufferSize));
    return start;
}

std::optional<int64_t> AiStream::timeWhenAvailable(uint64_t count) const {
    if (!triggerTick_ || (reference_ && !referenceFound_)) return std::nullopt;
    if (cfg_.retriggerable) {
        // Only when the last one's record has come.
        const uint64_t last = read_ + count - 1;
        // A count of 0 at position 0 wraps `last` around, but the test for 0 comes first and
        // returns before it is used.
        if (count == 0 || last / std::max<uint64_t>(cfg_.total, 1) > records_.size())
            return std::nullopt;
        // The moment is one tick after the last sample's own, as in the plain case below.
        return clock().timeOf(tickOf(last) + 1);
    }
    return clock().timeOf(*triggerTick_ + read_ + count);
}

AiStream::Span AiStream::take(uint64_t count) {
    Span span;
    // The tick must be looked up before read_ advances, or the span would start after its own
    // samples.
    span.tick = tickOf(read_);
    span.count = count;
    span.startTime = cfg_.startTime;
    span.rate = cfg_.rate;
    if (cfg_.retriggerable) {
        span.record = std::max<uint64_t>(cfg_.total, 1);
        // At position 130 in records of 100, 70 samples are left. A span of 200 then enters
        // further records at samples 200 and 300.
        span.firstRecordLeft = span.record - read_ % span.record;
        for (uint64_t s = read_ + span.firstRecordLeft; s < read_ + count; s += span.record)
            span.laterTicks.push_back(tickOf(s));
    }
    read_ += count;
    return span;
}

bool AiStream::selfContained() const {
    return std::none_of(channels_.begin(), channels_.end(),
                        [](const SampledChannel& ch) { return ch.loopback != nullptr; });
}

void AiStream::render(const Span& span, double* out, bool byScan) const {
    const size_t n = channels_.size();
    // A retriggered run renders record by record.
    uint64_t done = 0;
    for (size_t r = 0; done < span.count; ++r) {
        // Outside retriggered runs this is UINT64_MAX, so the first pass renders the whole span.
        const uint64_t left = r == 0 ? span.firstRecordLeft : span.record;
        const uint64_t run = std::min(span.count - done, left);
        const uint64_t tick = r == 0 ? span.tick : span.laterTicks[r - 1];
        // By channel, the step stays the whole span's count, so each record's piece lands behind
        // the previous one within its channel.
        renderRun(span, tick, run, byScan ? out + done * n : out + done, byScan, span.count);
        done += run;
    }
}

void AiStream::renderRun(const Span& span, uint64_t tick, uint64_t count, double* out, bool byScan,
                         size_t step) const {
    const size_t n = channels_.size();
    if (!byScan) {
        renderChannels(span, tick, count, out, step, 1);
    } else if (rampScans_) {
        // The ramps write to scratch space shared by all reads of this stream, so only one may
        // render them at a time.
        std::lock_guard<std::mutex> lock(rampLock_);
        rampScans_->render(tick, count, out);
    } else {
        // Eight channels give blocks of 256 scans; more than 2048 channels still get one scan per
        // block.
        const uint64_t block = std::max<uint64_t>(1, kBlockSamples / n);
        for (uint64_t done = 0; done < count; done += block)
            renderChannels(span, tick + done, std::min(block, count - done), out + done * n, 1, n);
    }
}

void AiStream::renderChannels(const Span& span, uint64_t tick, uint64_t count, double* out,
                              size_t step, size_t stride) const {
    const double period = 1.0 / span.rate;
    const double first =
        static_cast<double>(span.startTime) * 1e-9 + static_cast<double>(tick) * period;
    for (size_t c = 0; c < channels_.size(); ++c) {
        const auto& ch = channels_[c];
        // The channel's offset shifts only its time in seconds; the tick is the same for the whole
        // scan.
        SampleGrid grid{tick, first + ch.offset, period};
        renderSignal(ch.signal, ch.loopback, ch.quantizer, grid, count, out + c * step, stride);
    }
}

}  // namespace daqmxsim
