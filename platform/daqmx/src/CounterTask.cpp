/*
 * Runs the counters of a task without triggers: begin() records the arming time, resets the read
 * position and starts a pulse train per output channel, and end() stops those trains. The lookups,
 * change() and the progress queries all rely on trains_ holding outputs alone, in channel order.
 */
#include "CounterTask.h"

#include <algorithm>
#include <cmath>

#include "PhysicalChannel.h"

namespace daqmxsim {

void CounterTask::begin(const DeviceModel& model, int64_t now, uint64_t pulses) {
    armed_ = now;
    read_ = 0;
    // Trains of the last run are kept until this point, so a lookup after end() still finds them.
    trains_.clear();
    for (const auto& ch : channels_) {
        if (!ch.output()) continue;
        PulseSpec spec = pulseSpecOf(ch, model);
        trains_.push_back(std::make_unique<PulseTrain>(now, spec.timebase, spec.delay, spec.shape,
                                                       spec.idleHigh, pulses));
    }
}

void CounterTask::end(int64_t now) {
    for (auto& train : trains_) train->stop(now);
}

const PulseTrain* CounterTask::outputOf(int counter) const {
    size_t t = 0;
    for (const auto& ch : channels_) {
        if (!ch.output()) continue;
        if (ch.counter() == counter && t < trains_.size()) return trains_[t].get();
        // Counts outputs alone, to stay in step with trains_; input channels are skipped above.
        ++t;
    }
    return nullptr;
}

const PulseTrain* CounterTask::outputOn(const std::string& terminal) const {
    size_t t = 0;
    for (const auto& ch : channels_) {
        if (!ch.output()) continue;
        if (sameName(ch.textOf(DAQmx_CO_Pulse_Term), terminal) && t < trains_.size())
            return trains_[t].get();
        ++t;
    }
    return nullptr;
}

void CounterTask::change(size_t channel, int64_t now, const PulseSpec& spec) {
    // Before the first begin() there are no trains, and the change is dropped.
    if (channel >= trains_.size()) return;
    // The train keeps the timebase it started with.
    PulseTrain& train = *trains_[channel];
    const double scale = train.timebase() / spec.timebase;
    auto ticks = [&](uint64_t t) {
        // A pulse of 100 ticks at 20 MHz becomes 500 at 100 MHz; rounding to 0 is raised to 1 so
        // that neither level vanishes.
        return std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(t * scale)));
    };
    train.change(now, {ticks(spec.shape.high), ticks(spec.shape.low)});
}

bool CounterTask::finished(int64_t now) const {
    for (const auto& train : trains_) {
        auto end = train->endTime();
        // An output with no end time keeps the whole task unfinished; without outputs the result
        // is true.
        if (!end || *end > now) return false;
    }
    return true;
}

uint64_t CounterTask::pulsesBegun(size_t channel, int64_t now) const {
    return channel < trains_.size() ? trains_[channel]->pulsesBegun(now) : 0;
}

}  // namespace daqmxsim
