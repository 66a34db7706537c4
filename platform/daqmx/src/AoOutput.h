// The voltage one AO channel of a device puts out over time: a history of on-demand values and
// clocked generations, each from the moment it took the output, so that AI channels wired to
// it read what was output at every tick, also when they read late. Guarded by the simulator's
// lock.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "Signal.h"

namespace daqmxsim {

class AoStream;

class AoOutput : public AnalogSource {
  public:
    double valueAt(double time) const override;
    double valueNow(int64_t now) const { return valueAt(static_cast<double>(now) * 1e-9); }
    // An on-demand write or the value left behind when a generation ends.
    void set(double value, int64_t now);
    // A generation (this output is its `channel`) takes the output from `now` on; before its
    // first sample the output holds what it had.
    void attach(std::shared_ptr<const AoStream> stream, int channel, int64_t now);

  private:
    struct Segment {
        double from;  // s
        double value = 0.0;
        std::shared_ptr<const AoStream> stream;  // none: `value` holds
        int channel = 0;
    };
    void add(Segment segment);

    std::deque<Segment> history_{Segment{-1e300, 0.0, nullptr, 0}};
};

}  // namespace daqmxsim
