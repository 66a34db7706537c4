#include "DigitalRun.h"

#include <algorithm>

namespace daqmxsim {

void DigitalRun::begin(Device& device, const Config& config, int64_t now,
                       std::optional<ClockFollower> follower) {
    cfg_ = config;
    active_ = true;
    read_ = 0;
    clock_ = ClockRun{};
    clock_.serial = device.nextClockSerial();
    clock_.origin = now;
    clock_.rate = config.rate;
    follower_ = std::move(follower);
    if (!follower_) clock_.first = 0;
    publish(device, std::nullopt);
}

void DigitalRun::end(Device& device, int64_t now) {
    if (!active_) return;
    publish(device, now);
    active_ = false;
}

void DigitalRun::publish(Device& device, std::optional<int64_t> end) const {
    if (follower_) return;  // a follower's ticks are its source's
    ClockRun run = clock_;
    if (end) run.end = *end;
    device.publishClock(cfg_.output ? "do" : "di", run);
}

bool DigitalRun::follow(const Device& device) {
    if (!follower_) return true;
    if (follower_->locked()) return true;
    auto clock = follower_->lock(device);
    if (!clock) return false;
    clock_ = *clock;
    return true;
}

uint64_t DigitalRun::completed(int64_t now) const {
    if (!clock_.first) return 0;
    const uint64_t ticks = clock_.tickAt(now);
    uint64_t done = ticks > *clock_.first ? ticks - *clock_.first : 0;
    return cfg_.finite ? std::min(done, cfg_.total) : done;
}

std::optional<int64_t> DigitalRun::timeWhenCompleted(uint64_t samples) const {
    if (!clock_.first) return std::nullopt;
    return timeOf(samples);
}

std::optional<uint64_t> DigitalRun::sampleAt(int64_t time) const {
    if (!active_ || !clock_.first || time < timeOf(0)) return std::nullopt;
    return clock_.tickAt(time) - *clock_.first;
}

uint32_t DigitalRun::output(size_t channel, uint64_t sample) const {
    const uint64_t written = buffer_.size() / cfg_.channels;
    if (written == 0) return 0;
    if (cfg_.finite) sample = std::min(sample, cfg_.total - 1);
    const uint64_t at = cfg_.regenerate ? sample % written : std::min(sample, written - 1);
    return buffer_[at * cfg_.channels + channel];
}

}  // namespace daqmxsim
