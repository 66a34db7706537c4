#include "TriggerWatch.h"

#include <cmath>

#include "ClockRun.h"

namespace daqmxsim {

namespace {

constexpr size_t kBlock = 256;

uint64_t firstTickAtOrAfter(int64_t start, double rate, int64_t time) {
    return ClockRun::from(start, rate).tickAtOrAfter(time);
}

}  // namespace

TriggerWatch::TriggerWatch(TriggerSource source, const Device* lineDevice, int port, int line,
                           bool rising)
    : kind_(Kind::Digital),
      source_(std::move(source)),
      lineDevice_(lineDevice),
      port_(port),
      line_(line),
      rising_(rising) {}

TriggerWatch TriggerWatch::never() {
    TriggerSource source;
    source.kind = TriggerSource::Kind::Never;
    return TriggerWatch(source, nullptr, 0, 0, true);
}

TriggerWatch TriggerWatch::engine(const Device& device, std::string engine, std::string signal) {
    TriggerWatch watch;
    watch.kind_ = Kind::Engine;
    watch.lineDevice_ = &device;
    watch.engine_ = std::move(engine);
    watch.signal_ = std::move(signal);
    return watch;
}

TriggerWatch::TriggerWatch(const StartTrigger& settings, SampledChannel channel)
    : kind_(Kind::Analog), settings_(settings), channel_(std::move(channel)) {}

std::optional<uint64_t> TriggerWatch::find(int64_t start, double rate, uint64_t upTo) {
    switch (kind_) {
        case Kind::Immediate:
            return 0;
        case Kind::Digital:
            return findEdge(start, rate, start);
        case Kind::Engine:
            return findEngine(start, rate);
        case Kind::Analog:
            return findAnalog(start, rate, upTo);
    }
    return std::nullopt;
}

std::optional<uint64_t> TriggerWatch::findAgain(int64_t start, double rate, uint64_t from,
                                                uint64_t upTo) {
    switch (kind_) {
        case Kind::Immediate:
            return from;
        case Kind::Digital:
            // A pulse after the start comes once.
            if (source_.kind == TriggerSource::Kind::Pulse) return std::nullopt;
            return findEdge(start, rate, ClockRun::from(start, rate).timeOf(from));
        case Kind::Engine:
            return std::nullopt;  // once a run of the engine
        case Kind::Analog:
            if (searched_ < from) {
                searched_ = from;
                armed_ = false;
            }
            return findAnalog(start, rate, upTo);
    }
    return std::nullopt;
}

std::optional<uint64_t> TriggerWatch::findEdge(int64_t start, double rate, int64_t from) const {
    using SourceKind = TriggerSource::Kind;
    if (source_.kind == SourceKind::Never) return std::nullopt;
    if (source_.kind == SourceKind::Pulse) {
        double after = rising_ ? source_.delay : source_.delay + source_.width;
        return firstTickAtOrAfter(start, rate, start + static_cast<int64_t>(after * 1e9));
    }
    if (!lineDevice_) return std::nullopt;
    for (const auto& edge : lineDevice_->lineEdges(port_, line_))
        if (edge.time >= from && edge.level == rising_)
            return firstTickAtOrAfter(start, rate, edge.time);
    return std::nullopt;
}

std::optional<uint64_t> TriggerWatch::findEngine(int64_t start, double rate) const {
    const ClockRun* run = lineDevice_->currentClock(engine_);
    if (!run || !run->first) return std::nullopt;
    std::optional<int64_t> fired;
    if (signal_ == "StartTrigger") {
        fired = run->timeOf(*run->first);
    } else if (signal_ == "ReferenceTrigger") {
        if (run->reference) fired = run->timeOf(*run->reference);
    } else {
        // A clock that stopped as the watch began has no tick for it.
        const int64_t tick = run->timeOf(std::max(*run->first, run->tickAtOrAfter(start)));
        if (tick < run->end) fired = tick;
    }
    // A signal that came before the watching run started is missed, as on hardware.
    if (!fired || *fired < start) return std::nullopt;
    return firstTickAtOrAfter(start, rate, *fired);
}

// Firing needs an earlier sample that armed the trigger. Rising through 1.0 with hysteresis 0.2,
// the samples 0.9, 1.1, 0.7, 1.0 fire at the last, since 0.7 is the first at or below 0.8.
bool TriggerWatch::meets(double v) {
    const auto& s = settings_;
    bool armedNow, fires;
    if (s.type == DAQmx_Val_AnlgWin) {
        bool inside = v >= s.windowBottom && v <= s.windowTop;
        bool entering = s.windowWhen == DAQmx_Val_EnteringWin;
        armedNow = entering ? !inside : inside;
        fires = entering ? inside : !inside;
    } else if (s.slope == DAQmx_Val_Rising) {
        armedNow = s.hysteresis > 0 ? v <= s.level - s.hysteresis : v < s.level;
        fires = v >= s.level;
    } else {
        armedNow = s.hysteresis > 0 ? v >= s.level + s.hysteresis : v > s.level;
        fires = v <= s.level;
    }
    if (armed_ && fires) return true;
    if (armedNow) armed_ = true;
    return false;
}

std::optional<uint64_t> TriggerWatch::findAnalog(int64_t start, double rate, uint64_t upTo) {
    double values[kBlock];
    const double startSeconds = static_cast<double>(start) * 1e-9;
    // For upTo 600 a new search renders 256, 256 and 88 samples; a later call goes on from 600.
    while (searched_ < upTo) {
        size_t n = static_cast<size_t>(std::min<uint64_t>(kBlock, upTo - searched_));
        SampleGrid grid{searched_,
                        startSeconds + static_cast<double>(searched_) / rate + channel_.offset,
                        1.0 / rate};
        renderSignal(channel_.signal, channel_.loopback, channel_.quantizer, grid, n, values, 1);
        for (size_t i = 0; i < n; ++i)
            if (meets(values[i])) return searched_ + i;
        searched_ += n;
    }
    return std::nullopt;
}

}  // namespace daqmxsim
