#pragma once

#include <cstdint>
#include <string>

namespace benchramp {

// The ramp the benchmark system puts on every AI channel of Dev1 (a PCIe-6351): channel c shows
// sample index (i + 1000 c) mod period, from `start` volts in steps of `step`.
inline constexpr double start = -9.0;
inline constexpr double step = 0.001;
inline constexpr std::int64_t period = 18000;

// Loads Dev1 with ramps on ai0 to ai15 and the clock mode ("realtime", "unpaced", ...), with
// more devices and wiring when given (entries of the system description's "devices" and
// "wiring" lists, without the brackets); throws std::runtime_error when the simulator refuses.
void loadRampSystem(const std::string& clockMode, const std::string& moreDevices = {},
                    const std::string& wiring = {});

}  // namespace benchramp
