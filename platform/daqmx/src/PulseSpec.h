// What a counter output channel generates, in ticks of the timebase it counts: worked out from
// its settings when the task starts or a write changes the pulse. Stateless; any thread.
#pragma once

#include <optional>
#include <string>

#include "CounterChannel.h"
#include "PulseTrain.h"

namespace daqmxsim {

struct PulseSpec {
    double timebase = 0;
    uint64_t delay = 0;  // ticks
    PulseShape shape;
    bool idleHigh = false;
};

// The rate of an internal timebase terminal ("/Dev1/100MHzTimebase"); nothing for another.
std::optional<double> timebaseRate(const std::string& terminal);
// The onboard timebases of the device's counters, fastest first.
std::vector<double> counterTimebases(const DeviceModel& model);

// Throws DAQmxErrorInvalidAttributeValue for a pulse the counter cannot make.
PulseSpec pulseSpecOf(const CounterChannel& channel, const DeviceModel& model);
// The pulse given as frequency and duty cycle, or as high and low time, in ticks of the
// timebase the driver picks for it; `delay` seconds too.
PulseSpec timedPulse(const DeviceModel& model, double high, double low, double delay,
                     const char* property);

}  // namespace daqmxsim
