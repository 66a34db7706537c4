// What a counter input channel measures of the signals on its terminals since it was armed:
// a state that exists at every moment (an edge count, an encoder position) or a run of
// measurements, each complete at the edge that ends it (a period, a pulse). Durations are
// counted in ticks of the counter's timebase, as the hardware does. Built for one use from the
// waves its terminals carry at that moment; never changes them.
#pragma once

#include <memory>
#include <optional>

#include "CounterChannel.h"
#include "DigitalWave.h"

namespace daqmxsim {

// Frequency and duty cycle, high and low time or ticks; or one value in `first`.
struct CounterSample {
    double first = 0;
    double second = 0;
};

struct CounterInputs {
    std::shared_ptr<const DigitalWave> main;    // the measured terminal, or encoder A
    std::shared_ptr<const DigitalWave> second;  // two-edge second terminal, encoder B, reset
    std::shared_ptr<const DigitalWave> third;   // encoder Z
    int direction = 1;                          // an encoder turning backwards: -1
    std::shared_ptr<const DigitalWave> pause;   // an edge count holds while it is at its level
    bool pauseHigh = true;
};

class CounterMeasure {
  public:
    CounterMeasure(const CounterChannel& channel, double timebase, int64_t armed,
                   CounterInputs inputs);

    // A count or position, which the channel has at any moment.
    bool continuous() const;
    CounterSample at(int64_t time) const;
    // Measurements complete at or before `time`.
    uint64_t completedBy(int64_t time) const;
    // Measurements that began before `time`.
    uint64_t startedBefore(int64_t time) const;
    // When measurement `k` completes, if it ever does.
    std::optional<int64_t> completion(uint64_t k) const;
    // Measurement k, which must be complete.
    CounterSample measurement(uint64_t k) const;

  private:
    struct Span {
        int64_t begin, middle, end;
    };
    // The edge that starts measurements, and the wave it is on.
    bool startRising() const;
    bool risingOf(int32 id) const;
    const DigitalWave& wave() const { return *inputs_.main; }
    const DigitalWave& secondWave() const { return *inputs_.second; }
    std::optional<int64_t> startEdge(uint64_t k) const;
    // The k-th measured span: begin and end (and the opposite edge between for pulses).
    std::optional<Span> span(uint64_t k) const;
    std::optional<int64_t> anyEdge(uint64_t m) const;
    uint64_t anyEdgesUpTo(int64_t time) const;
    double ticks(int64_t ns) const;
    double duration(int64_t ns, int32 unitsId) const;
    double count(int64_t time) const;
    double position(int64_t time) const;

    const CounterChannel& ch_;
    double timebase_;
    int64_t armed_;
    CounterInputs inputs_;
    uint64_t before_ = 0;  // starting edges before the counter was armed
};

}  // namespace daqmxsim
