// The voltage one AO channel of a device puts out over time: the last on-demand value (with
// the moment it changed) or, while a clocked generation runs, that generation's samples; the
// samples of the last generation stay, for inputs that read the times it ran after it ended.
// AI channels wired to it read it back. Guarded by the simulator's lock.
#pragma once

#include <cstdint>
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
    void attach(const AoStream* stream, int channel);
    // The generation (this output is its `channel`) ended at `now`, after set() took the value
    // it left: its samples answer for the times before that.
    void retire(std::shared_ptr<const AoStream> stream, int channel, int64_t now);

  private:
    double before_ = 0.0;
    double value_ = 0.0;
    double changedAt_ = 0.0;
    const AoStream* stream_ = nullptr;
    int streamChannel_ = 0;
    std::shared_ptr<const AoStream> past_;
    int pastChannel_ = 0;
    double pastEnd_ = 0.0;
};

}  // namespace daqmxsim
