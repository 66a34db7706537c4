/*
 * Keeps the state of one run of a task's counters and turns output settings into pulse trains.
 * begin() resets the run and either calls trigger() at once or leaves it to a later call, which
 * builds the trains the first time and restarts them after that. trains_ and serials_ hold entries
 * for output channels alone, in channel order, so walks over the channels count outputs
 * separately. Each start and end is also published on the device as a clock, so other engines can
 * run on the pulses.
 */
#include "CounterRun.h"

#include <algorithm>
#include <cmath>

#include "PhysicalChannel.h"

namespace daqmxsim {

void CounterRun::begin(const std::vector<CounterChannel>& channels, Device& device, int64_t now,
                       uint64_t pulses, bool triggered, bool retriggerable) {
    armed_ = now;
    read_ = 0;
    pulses_ = pulses;
    // Trains of the previous run stay visible until here. They must go before trigger(), which
    // takes existing trains as a sign of a retrigger.
    trains_.clear();
    serials_.clear();
    waiting_ = triggered;
    retriggerable_ = retriggerable;
    if (!triggered) trigger(channels, device, now);
}

void CounterRun::trigger(const std::vector<CounterChannel>& channels, Device& device, int64_t at) {
    waiting_ = false;
    // For outputs and inputs alike the trigger's own time counts, not the time at which it was
    // noticed.
    countingFrom_ = at;
    const bool again = !trains_.empty();
    size_t t = 0;
    for (const auto& ch : channels) {
        if (!ch.output()) continue;
        PulseSpec spec = pulseSpecOf(ch, device.model());
        if (again) {
            PulseTrain& train = *trains_[t++];
            // The train keeps its timebase, so the delay is converted: 200 ticks at 20 MHz become
            // 1000 at 100 MHz. The clock's serial stays the same as well.
            train.restart(at,
                          static_cast<uint64_t>(std::llround(static_cast<double>(spec.delay) *
                                                             train.timebase() / spec.timebase)),
                          shapeOn(train.timebase(), spec), pulses_);
            continue;
        }
        // The number of trains built so far is the index of this output among the written pulses.
        trains_.push_back(trainOf(ch, trains_.size(), device, at));
        serials_.push_back(device.nextClockSerial());
    }
    if (!trains_.empty()) publish(channels, device, std::nullopt);
}

void CounterRun::end(const std::vector<CounterChannel>& channels, Device& device, int64_t now) {
    // Trains are stopped but not removed, since counter inputs may still look at what they
    // generated.
    for (auto& train : trains_) train->stop(now);
    if (!trains_.empty()) publish(channels, device, now);
}

void CounterRun::publish(const std::vector<CounterChannel>& channels, Device& device,
                         std::optional<int64_t> end) const {
    size_t t = 0;
    for (const auto& ch : channels) {
        if (!ch.output() || t >= trains_.size()) continue;
        const PulseTrain& train = *trains_[t];
        ClockRun run;
        run.serial = serials_[t++];
        run.origin = train.origin();
        run.rate = train.rate();
        // The first pulse is tick 0 of the clock, known from the start.
        run.first = 0;
        if (end) run.end = *end;
        device.publishClock("ctr" + std::to_string(ch.counter()), run);
    }
}

const PulseTrain* CounterRun::outputOf(const std::vector<CounterChannel>& channels,
                                       int counter) const {
    size_t t = 0;
    for (const auto& ch : channels) {
        if (!ch.output()) continue;
        // The size check matters while outputs wait for their first trigger: the channels are
        // there but no trains yet.
        if (ch.counter() == counter && t < trains_.size()) return trains_[t].get();
        ++t;
    }
    return nullptr;
}

const PulseTrain* CounterRun::outputOn(const std::vector<CounterChannel>& channels,
                                       const std::string& terminal) const {
    size_t t = 0;
    for (const auto& ch : channels) {
        if (!ch.output()) continue;
        if (sameName(ch.textOf(DAQmx_CO_Pulse_Term), terminal) && t < trains_.size())
            return trains_[t].get();
        ++t;
    }
    return nullptr;
}

std::unique_ptr<PulseTrain> CounterRun::trainOf(const CounterChannel& channel, size_t output,
                                                const Device& device, int64_t at) const {
    const PulseSpec spec = pulseSpecOf(channel, device.model());
    // Delay and idle level come from the channel's settings even when pulses were written; the
    // writes replace the pulse shape.
    const auto* written =
        output < written_.size() && !written_[output].empty() ? &written_[output] : nullptr;
    const PulseShape first = written ? shapeOn(spec.timebase, written->front()) : spec.shape;
    auto train =
        std::make_unique<PulseTrain>(at, spec.timebase, spec.delay, first, spec.idleHigh, pulses_);
    if (!written) return train;
    // With 5 pulses written and 3 to generate, the first is already in the train and two more are
    // queued; the rest are dropped.
    const size_t n = static_cast<size_t>(std::min<uint64_t>(written->size(), pulses_));
    for (size_t k = 1; k < n; ++k) train->then(shapeOn(train->timebase(), (*written)[k]));
    return train;
}

PulseShape CounterRun::shapeOn(double timebase, const PulseSpec& spec) {
    const double scale = timebase / spec.timebase;
    auto ticks = [&](uint64_t t) {
        // A level lasts at least one tick: 100 ticks at 20 MHz become 500 at 100 MHz, but a time
        // that rounds to 0 becomes 1.
        return std::max<uint64_t>(
            1, static_cast<uint64_t>(std::llround(static_cast<double>(t) * scale)));
    };
    return {ticks(spec.shape.high), ticks(spec.shape.low)};
}

void CounterRun::change(size_t channel, int64_t now, const PulseSpec& spec) {
    if (channel >= trains_.size()) return;
    // The train keeps the timebase it started with.
    PulseTrain& train = *trains_[channel];
    train.change(now, shapeOn(train.timebase(), spec));
}

std::optional<int64_t> CounterRun::retriggerableSince(int64_t now) const {
    if (!retriggerable_ || waiting_ || trains_.empty()) return std::nullopt;
    int64_t since = 0;
    for (const auto& train : trains_) {
        auto end = train->endTime();
        if (!end || *end > now) return std::nullopt;
        // All outputs must have ended, so ends at 500 and 800 give 800: an earlier trigger would
        // fall into a generation.
        since = std::max(since, *end);
    }
    return since;
}

bool CounterRun::finished(int64_t now) const {
    // A retriggerable run never finishes by itself, as another trigger may follow. A run without
    // trains that is not waiting passes the loop and counts as finished.
    if (waiting_ || retriggerable_) return false;
    for (const auto& train : trains_) {
        auto end = train->endTime();
        if (!end || *end > now) return false;
    }
    return true;
}

uint64_t CounterRun::pulsesBegun(size_t channel, int64_t now) const {
    return channel < trains_.size() ? trains_[channel]->pulsesBegun(now) : 0;
}

}  // namespace daqmxsim
