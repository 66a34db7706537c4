#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace benchramp {

// A ramp on every AI channel of the benchmark devices: channel c shows sample index
// (i + 1000 c) mod period, from `start` volts in steps of `step`.
struct Ramp {
    double start;
    double step;
    std::int64_t period;
    bool inCodes;  // counts the converter codes of a 16-bit -10 to 10 V range

    // The ramp index a sample shows, and an index brought into [0, period).
    std::int64_t index(double value) const;
    std::int64_t wrap(std::int64_t index) const;
};

// Millivolt steps, the same on any range and resolution.
inline constexpr Ramp voltRamp{-9.0, 0.001, 18000, false};
// Converter codes, which the simulated driver renders fastest: its bare reads are quickest there.
inline constexpr Ramp codeRamp{-10.0, 20.0 / 65536, 65536, true};

struct RampDevice {
    std::string name;
    std::string productType;
    int channels;  // ai0 to ai(channels - 1) carry the ramp
};

// Loads the devices with the ramp on their channels and the clock mode ("realtime", "unpaced",
// ...), with more devices and wiring when given (entries of the system description's "devices"
// and "wiring" lists, without the brackets); throws std::runtime_error when the simulator
// refuses.
void loadRampSystem(const std::string& clockMode, const std::vector<RampDevice>& devices,
                    const Ramp& ramp, const std::string& moreDevices = {},
                    const std::string& wiring = {});

// Dev1, a PCIe-6351 with the volt ramp on ai0 to ai15, and the rest as above.
void loadRampSystem(const std::string& clockMode, const std::string& moreDevices = {},
                    const std::string& wiring = {});

}  // namespace benchramp
