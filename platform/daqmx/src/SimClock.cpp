/*
 * Simulated time is an origin plus the scaled real time since a matching real origin, or the
 * origin alone in manual mode.
 */
#include "SimClock.h"

namespace daqmxsim {

using std::chrono::duration_cast;
using std::chrono::nanoseconds;
using std::chrono::steady_clock;

SimClock::SimClock() : realOrigin_(steady_clock::now()) {}

int64_t SimClock::now() const {
    if (mode_ == Mode::Manual) return simOrigin_;
    auto real = duration_cast<nanoseconds>(steady_clock::now() - realOrigin_).count();
    return simOrigin_ + static_cast<int64_t>(static_cast<double>(real) * speed_);
}

void SimClock::rebase() {
    // Must run before mode or speed changes and before the real origin moves, so that the shown
    // time does not jump.
    simOrigin_ = now();
    realOrigin_ = steady_clock::now();
}

void SimClock::setMode(Mode mode) {
    rebase();
    mode_ = mode;
}

void SimClock::setSpeed(double factor) {
    rebase();
    speed_ = factor;
}

void SimClock::advance(int64_t step) {
    simOrigin_ += step;
}

SimClock::RealTime SimClock::realTimeAt(int64_t simTime) const {
    if (mode_ == Mode::Manual) return RealTime::max();
    auto ahead = static_cast<double>(simTime - now()) / speed_;
    if (ahead <= 0) return steady_clock::now();
    // More than an hour of real nanoseconds ahead counts as the far future.
    if (ahead > 3.6e12) return RealTime::max();
    return steady_clock::now() + nanoseconds(static_cast<int64_t>(ahead));
}

}  // namespace daqmxsim
