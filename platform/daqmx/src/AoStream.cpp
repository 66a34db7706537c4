/*
 * Holds a task's samples in a ring of interleaved scans and works out from simulated time how many
 * have been output. Writes advance written_, while sync() derives generated_ from the ticks of
 * clock_, once trigger() or follow() has set that clock. Positions are absolute sample counts,
 * reduced modulo capacity_ only where the ring is touched. startOf() has to vet a position before
 * write(), which relies on one no greater than written_. Loopback reads through valueAt() use the
 * clock directly and do not wait for sync().
 */
#include "AoStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "DaqError.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace daqmxsim {

namespace {

// Generated samples stay readable for loopback this long after they are output.
constexpr uint64_t kMinHistory = 65536;
constexpr uint64_t kMaxHistory = uint64_t{1} << 20;

}  // namespace

// NaN fails both comparisons and passes unchanged. A value inside the range leaves warning alone,
// so one set by an earlier value of the block survives.
double clip(double value, const VoltageRange& range, int32& warning) {
    if (value > range.high) {
        warning = DAQmxWarningSampValCoercedToMax;
        return range.high;
    }
    if (value < range.low) {
        warning = DAQmxWarningSampValCoercedToMin;
        return range.low;
    }
    return value;
}

// A regenerating ring is exactly the buffer, at least one sample, so that it can wrap. Otherwise
// history is added: a buffer of 1000 gets 1000 + 65536 = 66536 samples per channel, one of 2000000
// gets 2000000 + 1048576.
AoStream::AoStream(Config config)
    : cfg_(config),
      capacity_(cfg_.regenerate
                    ? std::max<uint64_t>(cfg_.bufferSize, 1)
                    : cfg_.bufferSize + std::clamp(cfg_.bufferSize, kMinHistory, kMaxHistory)),
      ring_(capacity_ * static_cast<uint64_t>(cfg_.channels), 0.0),
      clock_(ClockRun::from(0, cfg_.rate)) {}

void AoStream::start(int64_t startTime) {
    startTime_ = startTime;
}

void AoStream::trigger(int64_t firstSample) {
    triggered_ = true;
    clock_ = ClockRun::from(firstSample, cfg_.rate);
}

// written_ stays as it is, so the same samples go out again from index 0.
void AoStream::retrigger(int64_t firstSample) {
    ++records_;
    generated_ = 0;
    clock_ = ClockRun::from(firstSample, cfg_.rate);
}

// The other clock may have no first tick yet; tick 0 then stands in, because ticksAt()
// dereferences first.
void AoStream::follow(const ClockRun& clock) {
    triggered_ = true;
    clock_ = ClockRun::from(clock.origin, clock.rate);
    clock_.first = clock.first.value_or(0);
}

// With a first tick of 3, tick 10 gives 7. The early return also keeps the unsigned subtraction
// from wrapping.
std::optional<uint64_t> AoStream::ticksAt(int64_t time) const {
    const uint64_t tick = clock_.tickAt(time);
    if (time < clock_.origin || tick < *clock_.first) return std::nullopt;
    return tick - *clock_.first;
}

void AoStream::sync(int64_t now, bool unpaced) {
    if (!triggered_ || ranDry_) return;
    uint64_t limit = cfg_.finite ? cfg_.total : UINT64_MAX;
    if (unpaced) {
        generated_ = std::min(written_, limit);
        return;
    }
    auto ticks = ticksAt(now);
    if (!ticks) return;
    uint64_t target = std::min(*ticks, limit);
    // With 500 written and 600 due, generated_ stops at 500 and ranDry_ makes later syncs return
    // at once. A finite run with all its samples written does not get here, as target is already
    // capped at the total.
    if (!cfg_.regenerate && target > written_) {
        generated_ = written_;
        ranDry_ = true;
        return;
    }
    // generated_ must not go back when now is earlier than in a previous sync.
    generated_ = std::max(generated_, target);
}

// With 800 written, 300 generated and a buffer of 1000, 500 are queued and 500 more fit.
// Regeneration can take generated_ past written_; the min then makes queued 0 instead of letting
// it wrap.
uint64_t AoStream::space() const {
    uint64_t queued = written_ - std::min(written_, generated_);
    return cfg_.bufferSize > queued ? cfg_.bufferSize - queued : 0;
}

namespace {

// One range for every channel: the common case, checked without a branch per value.
bool sameForAll(const std::vector<VoltageRange>& ranges) {
    for (const VoltageRange& range : ranges)
        if (range.low != ranges.front().low || range.high != ranges.front().high) return false;
    return true;
}

bool anyOutside(const double* values, uint64_t count, const VoltageRange& range) {
    uint64_t i = 0;
    bool any = false;
#ifdef __SSE2__
    // Eight values a step without a branch, into four accumulators so that no step waits for
    // the one before; NaN compares as inside, as clip() lets it through.
    const __m128d low = _mm_set1_pd(range.low);
    const __m128d high = _mm_set1_pd(range.high);
    const auto outside = [&](uint64_t at) {
        const __m128d pair = _mm_loadu_pd(values + at);
        return _mm_or_pd(_mm_cmplt_pd(pair, low), _mm_cmpgt_pd(pair, high));
    };
    __m128d a = _mm_setzero_pd();
    __m128d b = a;
    __m128d c = a;
    __m128d d = a;
    for (; i + 8 <= count; i += 8) {
        a = _mm_or_pd(a, outside(i));
        b = _mm_or_pd(b, outside(i + 2));
        c = _mm_or_pd(c, outside(i + 4));
        d = _mm_or_pd(d, outside(i + 6));
    }
    any = _mm_movemask_pd(_mm_or_pd(_mm_or_pd(a, b), _mm_or_pd(c, d))) != 0;
#endif
    for (; i < count; ++i) any |= values[i] < range.low || values[i] > range.high;
    return any;
}

}  // namespace

uint64_t AoStream::startOf(const WritePosition& at) const {
    const int64_t base =
        at.relativeTo == DAQmx_Val_CurrWritePos ? static_cast<int64_t>(written_) : 0;
    const uint64_t start = samplePosition(base, at.offset, DAQmxErrorNegativeWriteSampleNumber);
    // Regeneration reads the buffer again and again, so there a sample already generated may still
    // be replaced.
    if (!cfg_.regenerate && start < generated_)
        throw DaqError(DAQmxErrorSamplesNoLongerWriteable)
            .hint("Sample Requested: " + std::to_string(start))
            .hint("Samples Generated: " + std::to_string(generated_));
    // Starting exactly at written_ appends; anything beyond would leave a gap of samples nobody
    // wrote.
    if (start > written_)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_Write_Offset")
            .requested(std::to_string(at.offset))
            .hint("Samples Written: " + std::to_string(written_));
    return start;
}

uint64_t AoStream::write(uint64_t position, const double* data, uint64_t count, uint64_t stride,
                         bool byScan, const std::vector<VoltageRange>& ranges, int32& clipped) {
    // With 1000 written, position 900, count 300 and space for 150, 100 samples are replaced and
    // 150 appended, so n is 250 and written_ becomes 1150.
    const uint64_t replaced = std::min(count, written_ - position);
    const uint64_t n = replaced + std::min(count - replaced, space());
    const auto channels = static_cast<uint64_t>(cfg_.channels);
    if (byScan && sameForAll(ranges)) {
        // Scans go into the ring in at most two runs; values are clipped only where needed.
        for (uint64_t done = 0; done < n;) {
            const uint64_t slot = (position + done) % capacity_;
            const uint64_t run = std::min(n - done, capacity_ - slot);
            double* to = &ring_[slot * channels];
            const double* from = data + done * channels;
            // The caller's values are the ones still in the cache.
            const bool clipping = anyOutside(from, run * channels, ranges.front());
            std::memcpy(to, from, run * channels * sizeof(double));
            if (clipping)
                for (uint64_t i = 0; i < run * channels; ++i)
                    to[i] = clip(to[i], ranges.front(), clipped);
            done += run;
        }
        written_ = std::max(written_, position + n);
        return n;
    }
    for (uint64_t i = 0; i < n; ++i) {
        double* slot = &ring_[((position + i) % capacity_) * channels];
        for (uint64_t c = 0; c < channels; ++c)
            slot[c] =
                clip(byScan ? data[i * channels + c] : data[c * stride + i], ranges[c], clipped);
    }
    written_ = std::max(written_, position + n);
    return n;
}

// Regeneration wraps at what was written: index 250 of 100 samples reads sample 50. Otherwise an
// index already overwritten gives the oldest sample still kept.
double AoStream::sample(int channel, uint64_t index) const {
    if (cfg_.regenerate)
        index %= std::min(written_, capacity_);
    else if (index + capacity_ < written_)
        index = written_ - capacity_;
    return ring_[(index % capacity_) * static_cast<uint64_t>(cfg_.channels) + channel];
}

std::optional<double> AoStream::valueAt(int channel, double time) const {
    if (!triggered_ || written_ == 0) return std::nullopt;
    // Between the generations of a retriggered run the output holds the last sample.
    if (records_ > 0 && std::llround(time * 1e9) < clock_.origin)
        return sample(channel, cfg_.total - 1);
    // Sample k is on the output from tick k on; after the last written one the output holds.
    // To the nanosecond, an input's time of tick k of a shared clock is that tick's here.
    auto ticks = ticksAt(std::llround(time * 1e9));
    if (!ticks) return std::nullopt;
    const uint64_t index = *ticks;
    uint64_t last = cfg_.regenerate ? index : std::min(index, written_ - 1);
    if (cfg_.finite) last = std::min(last, cfg_.total - 1);
    return sample(channel, last);
}

std::optional<double> AoStream::lastGenerated(int channel) const {
    if (generated_ == 0) return std::nullopt;
    return sample(channel, generated_ - 1);
}

}  // namespace daqmxsim
