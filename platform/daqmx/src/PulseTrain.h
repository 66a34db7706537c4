// The output of a counter generating pulses: idle until the initial delay has passed, then
// pulses of a high and a low time in ticks of its timebase, a fixed number of them or without
// end until stopped. A change takes effect at the end of the pulse being generated, so the
// train is a list of segments. Guarded by the driver's lock (it belongs to a task).
#pragma once

#include <limits>
#include <vector>

#include "DigitalWave.h"

namespace daqmxsim {

struct PulseShape {
    uint64_t high = 1;  // ticks
    uint64_t low = 1;
    uint64_t period() const { return high + low; }
};

class PulseTrain : public DigitalWave {
  public:
    static constexpr uint64_t kEndless = std::numeric_limits<uint64_t>::max();

    // The first pulse starts `delay` ticks after `start`; `pulses` may be kEndless.
    PulseTrain(int64_t start, double timebase, uint64_t delay, PulseShape shape, bool idleHigh,
               uint64_t pulses);
    // A free-running clock of `rate` Hz at half duty, running since time 0.
    static PulseTrain clock(double rate);

    double timebase() const { return timebase_; }
    // When the first pulse starts, and the pulses per second it starts with.
    int64_t origin() const { return segments_.front().origin; }
    double rate() const {
        return timebase_ / static_cast<double>(segments_.front().shape.period());
    }
    void change(int64_t now, PulseShape shape);
    // The pulse after the first of the last segment has `shape`, as do those after it: a train
    // built pulse by pulse from a written buffer.
    void then(PulseShape shape);
    // A finite train that has ended generates `pulses` more of `shape`, the first `delay` ticks
    // after `at` (no earlier than its end).
    void restart(int64_t at, uint64_t delay, PulseShape shape, uint64_t pulses);
    void stop(int64_t now);
    // When the last pulse ends; nothing for an endless train.
    std::optional<int64_t> endTime() const;
    bool levelAt(int64_t time) const;
    // The pulses begun by `time`.
    uint64_t pulsesBegun(int64_t time) const;

    uint64_t edgesUpTo(int64_t time, bool rising) const override;
    std::optional<int64_t> edgeTime(uint64_t n, bool rising) const override;

  private:
    struct Segment {
        int64_t origin;  // ns at which its first pulse starts
        PulseShape shape;
        uint64_t firstPulse;  // number of its first pulse in the whole train
        int64_t end = std::numeric_limits<int64_t>::max();  // exclusive
    };

    int64_t nsOf(uint64_t ticks) const;
    // The most whole ticks that fit in `ns` (>= 0).
    uint64_t ticksIn(int64_t ns) const;
    // Tick offset within a pulse at which an edge of that kind comes.
    uint64_t offsetOf(const Segment& s, bool rising) const;
    // Edges of the kind in the segment at or before `time`.
    uint64_t segmentEdges(const Segment& s, int64_t time, bool rising) const;
    uint64_t pulsesLeft(const Segment& s) const;

    double timebase_;
    bool idleHigh_;
    uint64_t pulses_;
    std::vector<Segment> segments_;
};

}  // namespace daqmxsim
