/*
 * Answers when edges come, how many have passed and what the level is by arithmetic on a list of
 * segments, without stepping through pulses. Each segment counts ticks from its own origin, and
 * nsOf() and ticksIn() convert between ticks and nanoseconds. change(), then(), restart() and
 * stop() edit the end of the list, keeping segments in time order with firstPulse running on, so
 * that pulsesLeft() can share one total among them.
 */
#include "PulseTrain.h"

#include <algorithm>
#include <cmath>

namespace daqmxsim {

PulseTrain::PulseTrain(int64_t start, double timebase, uint64_t delay, PulseShape shape,
                       bool idleHigh, uint64_t pulses)
    : timebase_(timebase), idleHigh_(idleHigh), pulses_(pulses) {
    segments_.push_back({start + nsOf(delay), shape, 0});
}

// Two ticks make a period, so 1000 Hz counts a 2000 Hz timebase.
PulseTrain PulseTrain::clock(double rate) {
    return PulseTrain(0, 2 * rate, 0, {1, 1}, false, kEndless);
}

int64_t PulseTrain::nsOf(uint64_t ticks) const {
    return std::llround(static_cast<long double>(ticks) * 1e9L / timebase_);
}

uint64_t PulseTrain::ticksIn(int64_t ns) const {
    // Compared unrounded to an int64, so that far-off times do not overflow.
    auto exact = [&](uint64_t ticks) {
        return std::roundl(static_cast<long double>(ticks) * 1e9L / timebase_);
    };
    const auto limit = static_cast<long double>(ns);
    // The estimate can be off because tick times are rounded: at 3 MHz tick 1 falls at 333 ns, yet
    // 333 ns is 0.999 ticks. The loops correct it to match nsOf().
    auto k = static_cast<uint64_t>(std::floor(limit * timebase_ / 1e9L));
    while (exact(k + 1) <= limit) ++k;
    while (k > 0 && exact(k) > limit) --k;
    return k;
}

uint64_t PulseTrain::offsetOf(const Segment& s, bool rising) const {
    // The pulse leaves the idle level first and returns to it after its active phase.
    uint64_t active = idleHigh_ ? s.shape.low : s.shape.high;
    // Idle low puts the rising edge at 0 and the falling edge after the high time; idle high swaps
    // them.
    return rising != idleHigh_ ? 0 : active;
}

uint64_t PulseTrain::pulsesLeft(const Segment& s) const {
    return pulses_ == kEndless ? kEndless : pulses_ - std::min(pulses_, s.firstPulse);
}

uint64_t PulseTrain::segmentEdges(const Segment& s, int64_t time, bool rising) const {
    int64_t last = std::min(time, s.end - 1);
    if (last < s.origin) return 0;
    uint64_t k = ticksIn(last - s.origin);
    uint64_t offset = offsetOf(s, rising);
    if (k < offset) return 0;
    // With high 2 and low 3, falling edges come at ticks 2, 7 and 12, so k = 12 gives 10 / 5 + 1 =
    // 3.
    return std::min((k - offset) / s.shape.period() + 1, pulsesLeft(s));
}

uint64_t PulseTrain::edgesUpTo(int64_t time, bool rising) const {
    uint64_t n = 0;
    for (const auto& s : segments_) n += segmentEdges(s, time, rising);
    return n;
}

std::optional<int64_t> PulseTrain::edgeTime(uint64_t n, bool rising) const {
    for (const auto& s : segments_) {
        // An open endless segment holds every remaining edge, so counting up to the largest time
        // is skipped.
        const bool endless =
            s.end == std::numeric_limits<int64_t>::max() && pulsesLeft(s) == kEndless;
        uint64_t inSegment =
            endless ? kEndless : segmentEdges(s, std::numeric_limits<int64_t>::max(), rising);
        if (n < inSegment) return s.origin + nsOf(n * s.shape.period() + offsetOf(s, rising));
        // n counts from 0 and becomes an index into the next segment.
        n -= inSegment;
    }
    return std::nullopt;
}

void PulseTrain::change(int64_t now, PulseShape shape) {
    Segment& last = segments_.back();
    if (last.end != std::numeric_limits<int64_t>::max()) return;  // stopped
    // The segment hasn't begun, so its shape is replaced. A second change before the same boundary
    // also lands here, and the later shape wins.
    if (now < last.origin) {
        last.shape = shape;
        return;
    }
    // With a period of 10 ticks, a change at tick 23 gives next = 3 and a boundary at tick 30.
    uint64_t next = ticksIn(now - last.origin) / last.shape.period() + 1;
    if (next >= pulsesLeft(last)) return;  // the last pulse is under way
    int64_t boundary = last.origin + nsOf(next * last.shape.period());
    last.end = boundary;
    segments_.push_back({boundary, shape, last.firstPulse + next});
}

void PulseTrain::then(PulseShape shape) {
    Segment& last = segments_.back();
    // Cuts the last segment to a single pulse.
    const int64_t boundary = last.origin + nsOf(last.shape.period());
    last.end = boundary;
    segments_.push_back({boundary, shape, last.firstPulse + 1});
}

void PulseTrain::restart(int64_t at, uint64_t delay, PulseShape shape, uint64_t pulses) {
    Segment& last = segments_.back();
    // The old segment must be closed before pulses_ grows, or it would generate the added pulses
    // itself. After 5 pulses, 3 more make a total of 8 with the new segment starting at number 5.
    last.end = std::min(last.end, endTime().value_or(last.end));
    const uint64_t done = pulses_;
    pulses_ += pulses;
    segments_.push_back({at + nsOf(delay), shape, done});
}

void PulseTrain::stop(int64_t now) {
    while (segments_.size() > 1 && segments_.back().origin >= now) segments_.pop_back();
    // The first segment stays even if it starts later than now, since origin() needs it; its end
    // then precedes its origin and it yields no edges.
    segments_.back().end = std::min(segments_.back().end, now);
}

std::optional<int64_t> PulseTrain::endTime() const {
    const Segment& last = segments_.back();
    if (last.end != std::numeric_limits<int64_t>::max()) return last.end;
    if (pulses_ == kEndless) return std::nullopt;
    // Reached for a finite train still open; a stopped one has returned its stop time above.
    return last.origin + nsOf(pulsesLeft(last) * last.shape.period());
}

bool PulseTrain::levelAt(int64_t time) const {
    for (auto s = segments_.rbegin(); s != segments_.rend(); ++s) {
        // Times in no segment, such as the delay before a restart, fall through to the idle level.
        if (time < s->origin || time >= s->end) continue;
        uint64_t k = ticksIn(time - s->origin);
        if (k / s->shape.period() >= pulsesLeft(*s)) return idleHigh_;
        uint64_t active = idleHigh_ ? s->shape.low : s->shape.high;
        // Idle low with high 2 and low 3: tick 6 is tick 1 of its pulse, below 2, so high.
        return (k % s->shape.period() < active) != idleHigh_;
    }
    return idleHigh_;
}

uint64_t PulseTrain::pulsesBegun(int64_t time) const {
    uint64_t n = 0;
    for (const auto& s : segments_) {
        int64_t last = std::min(time, s.end - 1);
        // A pulse counts from its first tick, hence the + 1.
        if (last >= s.origin)
            n += std::min(ticksIn(last - s.origin) / s.shape.period() + 1, pulsesLeft(s));
    }
    return n;
}

}  // namespace daqmxsim
