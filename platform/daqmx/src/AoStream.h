// The output buffer of one clocked AO task and its generation over simulated time. Samples
// stay in the ring after they are generated (the ring holds more than the buffer), so AI
// channels wired back can read what was output a while ago. Guarded by the simulator's lock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ClockRun.h"
#include "DeviceModel.h"
#include "StreamPosition.h"

namespace daqmxsim {

// A value limited to a range; `warning` gets the driver's warning when it had to be.
double clip(double value, const VoltageRange& range, int32& warning);

class AoStream {
  public:
    struct Config {
        int channels = 1;
        double rate = 1000.0;
        bool finite = false;
        uint64_t total = 0;  // finite: samples per channel to generate
        uint64_t bufferSize = 0;
        bool regenerate = false;
        bool retriggerable = false;  // finite: the buffer again at each later trigger
    };

    explicit AoStream(Config config);

    // The generation starts; its first sample is taken at `firstSample` (ns) once the start
    // trigger has been seen.
    void start(int64_t startTime);
    void trigger(int64_t firstSample);
    // A retriggerable generation that has all its samples out starts again at `firstSample`.
    void retrigger(int64_t firstSample);
    bool retriggerable() const { return cfg_.retriggerable; }
    // When the generation under way has all its samples out.
    int64_t recordEnd() const { return clock_.timeOf(*clock_.first + cfg_.total); }
    // The generation takes another engine's clock: sample k at tick clock.first + k.
    void follow(const ClockRun& clock);
    bool triggered() const { return triggered_; }
    // The clock the generation runs on once triggered: its origin (ns), rate and first tick.
    int64_t clockOrigin() const { return clock_.origin; }
    double clockRate() const { return clock_.rate; }
    uint64_t firstTick() const { return *clock_.first; }
    // Brings the generated count up to `now`; notices a buffer that ran dry.
    void sync(int64_t now, bool unpaced);

    uint64_t written() const { return written_; }
    // Of the generation under way; all of them since the start counts those before it too.
    uint64_t generated() const { return generated_; }
    uint64_t totalGenerated() const { return records_ * cfg_.total + generated_; }
    bool ranDry() const { return ranDry_; }
    bool finished() const { return cfg_.finite && generated_ >= cfg_.total; }
    uint64_t bufferSize() const { return cfg_.bufferSize; }
    uint64_t space() const;
    // The sample a write starts at; throws for one before the first, one already generated, or
    // one past the samples written.
    uint64_t startOf(const WritePosition& at) const;
    // Writes up to `count` samples per channel from data (by scan or by channel, `stride`
    // apart) from sample `position` on, clipped to each channel's DAC range; returns how many
    // fitted: those that replace samples not generated yet, then those the free space takes.
    // `clipped` gets the warning for a clipped value.
    uint64_t write(uint64_t position, const double* data, uint64_t count, uint64_t stride,
                   bool byScan, const std::vector<VoltageRange>& ranges, int32& clipped);

    std::optional<double> valueAt(int channel, double time) const;
    std::optional<double> lastGenerated(int channel) const;
    int64_t startTime() const { return startTime_; }

  private:
    double sample(int channel, uint64_t index) const;
    // Ticks of the generation's clock by `time` (ns), counted from its first one, if that has
    // come.
    std::optional<uint64_t> ticksAt(int64_t time) const;

    Config cfg_;
    uint64_t capacity_;
    std::vector<double> ring_;
    uint64_t written_ = 0;
    uint64_t generated_ = 0;
    bool triggered_ = false;
    bool ranDry_ = false;
    int64_t startTime_ = 0;
    ClockRun clock_;
    uint64_t records_ = 0;  // generations a retriggered run has finished
};

}  // namespace daqmxsim
