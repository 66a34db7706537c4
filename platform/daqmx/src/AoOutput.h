// The voltage one AO channel of a device puts out over time: the last on-demand value (with
// the moment it changed) or, while a clocked generation runs, that generation's samples. AI
// channels wired to it read it back. Guarded by the simulator's lock.
#pragma once

#include <cstdint>

#include "Signal.h"

namespace daqmxsim {

class AoStream;

class AoOutput : public AnalogSource {
  public:
    double valueAt(double time) const override;
    double valueNow(int64_t now) const { return valueAt(static_cast<double>(now) * 1e-9); }
    // An on-demand write or the value left behind when a generation ends.
    void set(double value, int64_t now);
    void attach(const AoStream* stream, int channel);
    void detach(const AoStream* stream);

  private:
    double before_ = 0.0;
    double value_ = 0.0;
    double changedAt_ = 0.0;
    const AoStream* stream_ = nullptr;
    int streamChannel_ = 0;
};

}  // namespace daqmxsim
