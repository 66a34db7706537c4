// The clocked run of a digital task: the sample clock it runs on (its own, or the one of the
// engine it follows, tick for tick), the samples a DI task has read, and the pattern a DO task
// generates from its buffer (again and again when regeneration is allowed, else holding the
// last sample). Publishes its clock as the "di" or "do" engine's. Part of its task, guarded by
// the driver's lock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ClockFollower.h"
#include "ClockRun.h"
#include "Device.h"

namespace daqmxsim {

class DigitalRun {
  public:
    struct Config {
        bool output = false;
        size_t channels = 1;
        double rate = 1000;
        bool finite = true;
        uint64_t total = 0;
        bool regenerate = true;
    };

    // The samples written and not yet started, by scan: one word per channel.
    std::vector<uint32_t>& buffer() { return buffer_; }
    // `follower`: the engine whose clock the run takes, if not its own.
    void begin(Device& device, const Config& config, int64_t now,
               std::optional<ClockFollower> follower);
    void end(Device& device, int64_t now);
    bool active() const { return active_; }
    const Config& config() const { return cfg_; }

    // Locks on to the clock it follows once that runs; false while it waits.
    bool follow(const Device& device);
    // Samples per channel complete at `now`: ticks since the first, up to the total.
    uint64_t completed(int64_t now) const;
    // When `samples` per channel will be complete, once the run's clock has its first tick.
    std::optional<int64_t> timeWhenCompleted(uint64_t samples) const;
    int64_t timeOf(uint64_t sample) const { return clock_.timeOf(*clock_.first + sample); }
    double rate() const { return clock_.rate; }
    // The sample of a DO task under way at `time` (nothing before the first).
    std::optional<uint64_t> sampleAt(int64_t time) const;
    uint32_t output(size_t channel, uint64_t sample) const;
    uint64_t& samplesRead() { return read_; }
    uint64_t samplesRead() const { return read_; }

  private:
    void publish(Device& device, std::optional<int64_t> end) const;

    Config cfg_;
    bool active_ = false;
    ClockRun clock_;
    std::optional<ClockFollower> follower_;
    std::vector<uint32_t> buffer_;
    uint64_t read_ = 0;
};

}  // namespace daqmxsim
