// The simulation clock that paces every timed task: real time (optionally sped up or slowed
// down), a manual clock that only moves when told, or unpaced (samples are there as soon as
// they are read). Guarded by the simulator's lock; not thread-safe on its own.
#pragma once

#include <chrono>
#include <cstdint>

namespace daqmxsim {

class SimClock {
  public:
    enum class Mode { RealTime, Manual, Unpaced };
    using RealTime = std::chrono::steady_clock::time_point;

    SimClock();

    // Simulated nanoseconds since the library loaded.
    int64_t now() const;
    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    void setSpeed(double factor);
    void advance(int64_t nanoseconds);
    // The real moment at which the clock will show `simTime` (real-time mode), or the far
    // future when the clock does not run by itself.
    RealTime realTimeAt(int64_t simTime) const;

  private:
    void rebase();

    Mode mode_ = Mode::RealTime;
    double speed_ = 1.0;
    RealTime realOrigin_;
    int64_t simOrigin_ = 0;
};

}  // namespace daqmxsim
