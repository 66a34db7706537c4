/*
 * Turns the edges on a counter's terminals into readings, with times in nanoseconds. The
 * constructor fills in absent waves and totals the starting edges before arming, and the numbering
 * of measurements builds on that total. Two paths part from there: at() derives a count or
 * position from the edges since arming or the last reset, while span() finds the edges of the k-th
 * measurement and measurement() turns their distances into ticks and then units. completedBy() and
 * completion() tell a caller which k may be measured.
 */
#include "CounterMeasure.h"

#include <cmath>
#include <numbers>

#include "PulseTrain.h"

namespace daqmxsim {

namespace {

// Both ends are included, hence the total up to from - 1: with edges at 10, 20 and 30, the range
// 10 to 20 gives 2 - 0 = 2.
uint64_t edgesIn(const DigitalWave& wave, int64_t from, int64_t to, bool rising) {
    // A reset at the very moment asked about puts `from` one past `to`. A range running further
    // backwards would wrap the unsigned difference.
    if (to < from) return 0;
    return wave.edgesUpTo(to, rising) - wave.edgesUpTo(from - 1, rising);
}

// The level of a wave at `time`: that of its last edge by then; before any edge, the opposite
// of its first.
bool levelAt(const DigitalWave& wave, int64_t time) {
    const uint64_t rises = wave.edgesUpTo(time, true), falls = wave.edgesUpTo(time, false);
    // If the first edge still to come is a fall, the wave is high until then. A wave with no edges
    // at all counts as low.
    if (rises == 0 && falls == 0) {
        auto fall = wave.edgeTime(0, false), rise = wave.edgeTime(0, true);
        return fall && (!rise || *fall < *rise);
    }
    if (rises == 0 || falls == 0) return falls == 0;
    return *wave.edgeTime(rises - 1, true) > *wave.edgeTime(falls - 1, false);
}

// The edges of `wave` from `from` to `to` while `pause` is not at the level that pauses.
uint64_t unpausedEdges(const DigitalWave& wave, int64_t from, int64_t to, bool rising,
                       const DigitalWave& pause, bool pauseHigh) {
    // Walks from one change of `pause` to the next and adds up the stretches that count. With
    // pauseHigh, a range of 0 to 100 and a pause that rises at 40 and falls at 70, the edges in 0
    // to 39 and in 70 to 100 are counted.
    uint64_t n = 0;
    bool high = levelAt(pause, from);
    for (int64_t t = from; t <= to;) {
        auto up = edgeAfter(pause, t, true), down = edgeAfter(pause, t, false);
        const int64_t next = std::min(up.value_or(INT64_MAX), down.value_or(INT64_MAX));
        // The stretch stops at next - 1, so an edge at the very moment the pause level changes
        // falls under the new level.
        if (high != pauseHigh) n += edgesIn(wave, t, std::min(to, next - 1), rising);
        if (next > to) break;
        high = up && *up == next;
        t = next;
    }
    return n;
}

// A new measurement type with a starting edge needs a case here; otherwise startRising() takes the
// 0 to mean rising.
int32 startingEdgeId(int32 type) {
    switch (type) {
        case DAQmx_Val_Freq:
            return DAQmx_CI_Freq_StartingEdge;
        case DAQmx_Val_Period:
            return DAQmx_CI_Period_StartingEdge;
        case DAQmx_Val_PulseWidth:
            return DAQmx_CI_PulseWidth_StartingEdge;
        case DAQmx_Val_SemiPeriod:
            return DAQmx_CI_SemiPeriod_StartingEdge;
        case DAQmx_Val_TwoEdgeSep:
            return DAQmx_CI_TwoEdgeSep_FirstEdge;
        case DAQmx_Val_PulseFrequency:
            return DAQmx_CI_Pulse_Freq_StartEdge;
        case DAQmx_Val_PulseTime:
            return DAQmx_CI_Pulse_Time_StartEdge;
        case DAQmx_Val_PulseTicks:
            return DAQmx_CI_Pulse_Ticks_StartEdge;
        case DAQmx_Val_DutyCycle:
            return DAQmx_CI_DutyCycle_StartingEdge;
        case DAQmx_Val_CountEdges:
            return DAQmx_CI_CountEdges_ActiveEdge;
        default:
            return 0;  // encoders decode both edges
    }
}

}  // namespace

// The channel is held by reference and must outlive this object.
CounterMeasure::CounterMeasure(const CounterChannel& channel, double timebase, int64_t armed,
                               CounterInputs inputs)
    : ch_(channel), timebase_(timebase), armed_(armed), inputs_(std::move(inputs)) {
    // Stands in for absent waves so that wave() and secondWave() can dereference without a test.
    // `pause` is left null, which count() reads as no pausing.
    auto quiet = std::make_shared<QuietWave>();
    for (auto* w : {&inputs_.main, &inputs_.second, &inputs_.third})
        if (!*w) *w = quiet;
    // Must follow the loop, as wave() dereferences `main`. An edge at exactly `armed_` is not in
    // this total, so it starts measurement 0.
    before_ = wave().edgesUpTo(armed_ - 1, startRising());
}

bool CounterMeasure::risingOf(int32 id) const {
    return ch_.enumOf(id) == DAQmx_Val_Rising;
}

bool CounterMeasure::startRising() const {
    int32 id = startingEdgeId(ch_.type());
    return id == 0 || risingOf(id);
}

bool CounterMeasure::continuous() const {
    int32 t = ch_.type();
    return t == DAQmx_Val_CountEdges || t == DAQmx_Val_Position_AngEncoder ||
           t == DAQmx_Val_Position_LinEncoder;
}

// Edge numbers begin at 0: with 5 starting edges before arming, k = 0 asks for edge 5, the sixth
// of the wave.
std::optional<int64_t> CounterMeasure::startEdge(uint64_t k) const {
    return wave().edgeTime(before_ + k, startRising());
}

// Numbers the edges of both directions from the first starting edge on: even m are starting edges,
// odd m the opposite ones between them. This relies on the two kinds alternating.
std::optional<int64_t> CounterMeasure::anyEdge(uint64_t m) const {
    auto first = startEdge(0);
    if (!first || m % 2 == 0) return m % 2 == 0 ? startEdge(m / 2) : first;
    // Skips the opposite edges up to the first starting edge. For m = 3 the result is number
    // others + 1, the second opposite edge after that start.
    uint64_t others = wave().edgesUpTo(*first, !startRising());
    return wave().edgeTime(others + m / 2, !startRising());
}

// Keeps to the numbering of anyEdge(): with starts at 10 and 30 and an opposite edge at 20, time
// 30 gives 2 + 1 = 3.
uint64_t CounterMeasure::anyEdgesUpTo(int64_t time) const {
    auto first = startEdge(0);
    if (!first || *first > time) return 0;
    const bool r = startRising();
    return wave().edgesUpTo(time, r) - before_ + wave().edgesUpTo(time, !r) -
           wave().edgesUpTo(*first, !r);
}

std::optional<CounterMeasure::Span> CounterMeasure::span(uint64_t k) const {
    const bool r = startRising();
    const int32 type = ch_.type();
    auto begin = type == DAQmx_Val_SemiPeriod ? anyEdge(k) : startEdge(k);
    if (!begin) return std::nullopt;
    // `middle` begins as `begin`, so for types bounded by two edges the final test hangs on `end`
    // alone.
    std::optional<int64_t> middle = *begin, end;
    if (type == DAQmx_Val_Freq || type == DAQmx_Val_Period) {
        end = startEdge(k + 1);
    } else if (type == DAQmx_Val_SemiPeriod) {
        end = anyEdge(k + 1);
    } else if (type == DAQmx_Val_PulseWidth) {
        end = edgeAfter(wave(), *begin, !r);
    } else if (type == DAQmx_Val_TwoEdgeSep) {
        end = edgeAfter(secondWave(), *begin, risingOf(DAQmx_CI_TwoEdgeSep_SecondEdge));
    } else {
        // A pulse needs three edges: its start, the opposite edge, and the next start that closes
        // it.
        middle = edgeAfter(wave(), *begin, !r);
        if (middle) end = edgeAfter(wave(), *middle, r);
    }
    if (!middle || !end) return std::nullopt;
    return Span{*begin, *middle, *end};
}

uint64_t CounterMeasure::completedBy(int64_t time) const {
    const bool r = startRising();
    const int32 type = ch_.type();
    if (type == DAQmx_Val_SemiPeriod) {
        uint64_t edges = anyEdgesUpTo(time);
        // n edges enclose n - 1 semi-periods.
        return edges > 0 ? edges - 1 : 0;
    }
    if (type == DAQmx_Val_PulseWidth || type == DAQmx_Val_TwoEdgeSep) {
        const bool width = type == DAQmx_Val_PulseWidth;
        const DigitalWave& ender = width ? wave() : secondWave();
        const bool endRising = width ? !r : risingOf(DAQmx_CI_TwoEdgeSep_SecondEdge);
        uint64_t ends = ender.edgesUpTo(time, endRising);
        if (ends == 0) return 0;
        auto last = ender.edgeTime(ends - 1, endRising);
        // Every start before the latest ending edge has found its end. With starts at 10 and 30,
        // ends at 20 and 40 and time 35, the latest end is 20 and one start precedes it.
        uint64_t starts = wave().edgesUpTo(*last - 1, r);
        return starts > before_ ? starts - before_ : 0;
    }
    uint64_t starts = wave().edgesUpTo(time, r);
    // The latest start is still open: 5 starts in total, 2 of them before arming, give 5 - 2 - 1 =
    // 2. The comparison keeps the unsigned result from wrapping.
    return starts > before_ + 1 ? starts - before_ - 1 : 0;
}

uint64_t CounterMeasure::startedBefore(int64_t time) const {
    // On a semi-period channel each edge, of either direction, begins a measurement.
    if (ch_.type() == DAQmx_Val_SemiPeriod) return anyEdgesUpTo(time - 1);
    uint64_t starts = wave().edgesUpTo(time - 1, startRising());
    return starts > before_ ? starts - before_ : 0;
}

std::optional<int64_t> CounterMeasure::completion(uint64_t k) const {
    auto s = span(k);
    if (!s) return std::nullopt;
    return s->end;
}

// At 100 MHz, 1234 ns is 123.4 ticks and gives 123. The minimum of 1 keeps the division in the
// frequency case finite.
double CounterMeasure::ticks(int64_t ns) const {
    return std::max(1.0, std::round(static_cast<double>(ns) * timebase_ / 1e9));
}

// Seconds are computed from whole ticks, so they carry the same rounding: 123 ticks at 100 MHz
// give 1.23 microseconds.
double CounterMeasure::duration(int64_t ns, int32 unitsId) const {
    double t = ticks(ns);
    return ch_.enumOf(unitsId) == DAQmx_Val_Ticks ? t : t / timebase_;
}

CounterSample CounterMeasure::measurement(uint64_t k) const {
    const Span s = *span(k);
    switch (ch_.type()) {
        case DAQmx_Val_Freq: {
            double t = ticks(s.end - s.begin);
            return {ch_.enumOf(DAQmx_CI_Freq_Units) == DAQmx_Val_Ticks ? t : timebase_ / t};
        }
        case DAQmx_Val_Period:
            return {duration(s.end - s.begin, DAQmx_CI_Period_Units)};
        case DAQmx_Val_PulseWidth:
            return {duration(s.end - s.begin, DAQmx_CI_PulseWidth_Units)};
        case DAQmx_Val_SemiPeriod:
            return {duration(s.end - s.begin, DAQmx_CI_SemiPeriod_Units)};
        case DAQmx_Val_TwoEdgeSep:
            return {duration(s.end - s.begin, DAQmx_CI_TwoEdgeSep_Units)};
        default:
            break;
    }
    // A pulse: its high and low part, whichever comes first.
    double first = ticks(s.middle - s.begin), second = ticks(s.end - s.middle);
    // A rising start puts the high part first, a falling one the low part.
    double high = startRising() ? first : second, low = startRising() ? second : first;
    switch (ch_.type()) {
        case DAQmx_Val_PulseFrequency:
            // At 1 MHz, 300 high and 700 low ticks give 1000 Hz and a duty cycle of 0.3.
            return {timebase_ / (high + low), high / (high + low)};
        case DAQmx_Val_PulseTime:
            return {high / timebase_, low / timebase_};
        case DAQmx_Val_DutyCycle:
            return {high / (high + low)};
        default:
            return {high, low};
    }
}

double CounterMeasure::count(int64_t time) const {
    const bool r = startRising();
    int64_t from = armed_;
    double base = ch_.countOf(DAQmx_CI_CountEdges_InitialCnt);
    // has() comes first because countOf() throws for a setting the channel was not given.
    if (ch_.has(DAQmx_CI_CountEdges_CountReset_Enable) &&
        ch_.countOf(DAQmx_CI_CountEdges_CountReset_Enable)) {
        const bool resetRising = risingOf(DAQmx_CI_CountEdges_CountReset_ActiveEdge);
        uint64_t resets = secondWave().edgesUpTo(time, resetRising);
        auto last = resets > 0 ? secondWave().edgeTime(resets - 1, resetRising) : std::nullopt;
        // A reset from before arming is ignored, and the initial count stays the base.
        if (last && *last >= armed_) {
            // An edge in the same nanosecond as the reset is not counted.
            from = *last + 1;
            base = ch_.countOf(DAQmx_CI_CountEdges_CountReset_ResetCount);
        }
    }
    const auto n = static_cast<int64_t>(
        inputs_.pause ? unpausedEdges(wave(), from, time, r, *inputs_.pause, inputs_.pauseHigh)
                      : edgesIn(wave(), from, time, r));
    const int64_t dir = ch_.enumOf(DAQmx_CI_CountEdges_Dir) == DAQmx_Val_CountDown ? -1 : 1;
    // Wraps like a 32-bit register: counting down one edge from 0 gives 4294967295.
    return static_cast<double>(static_cast<uint32_t>(static_cast<int64_t>(base) + dir * n));
}

double CounterMeasure::position(int64_t time) const {
    const bool angular = ch_.type() == DAQmx_Val_Position_AngEncoder;
    const int32 decoding = ch_.enumOf(DAQmx_CI_Encoder_DecodingType);
    double base = angular ? ch_.realOf(DAQmx_CI_AngEncoder_InitialAngle)
                          : ch_.realOf(DAQmx_CI_LinEncoder_InitialPos);
    int64_t from = armed_;
    if (ch_.countOf(DAQmx_CI_Encoder_ZIndexEnable)) {
        uint64_t indexes = inputs_.third->edgesUpTo(time, true);
        auto last = indexes > 0 ? inputs_.third->edgeTime(indexes - 1, true) : std::nullopt;
        // As with the count reset, only an index since arming replaces the base, and counting
        // resumes just after it.
        if (last && *last >= armed_) {
            from = *last + 1;
            base = ch_.realOf(DAQmx_CI_Encoder_ZIndexVal);
        }
    }
    const DigitalWave& a = wave();
    const DigitalWave& b = secondWave();
    double counts = static_cast<double>(edgesIn(a, from, time, true));
    // X1 counts the rises of A, X2 both edges of A, X4 both edges of A and B; `perPulse` brings
    // them back to whole pulses.
    double perPulse = 1;
    if (decoding == DAQmx_Val_X2 || decoding == DAQmx_Val_X4) {
        counts += static_cast<double>(edgesIn(a, from, time, false));
        perPulse = 2;
    }
    if (decoding == DAQmx_Val_X4) {
        counts += static_cast<double>(edgesIn(b, from, time, true) + edgesIn(b, from, time, false));
        perPulse = 4;
    }
    counts *= inputs_.direction;
    const int32 units = ch_.enumOf(angular ? DAQmx_CI_AngEncoder_Units : DAQmx_CI_LinEncoder_Units);
    if (units == DAQmx_Val_Ticks) return base + counts;
    if (!angular) return base + counts * ch_.realOf(DAQmx_CI_LinEncoder_DistPerPulse) / perPulse;
    const double turn = units == DAQmx_Val_Radians ? 2 * std::numbers::pi : 360.0;
    // With X4, 24 pulses per turn and degrees, 48 counts give 48 * 360 / (4 * 24) = 180.
    return base + counts * turn / (perPulse * ch_.countOf(DAQmx_CI_AngEncoder_PulsesPerRev));
}

// Meant for channels where continuous() holds; any type but an edge count is read as an encoder.
CounterSample CounterMeasure::at(int64_t time) const {
    if (ch_.type() == DAQmx_Val_CountEdges) return {count(time)};
    return {position(time)};
}

}  // namespace daqmxsim
