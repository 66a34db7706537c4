// What an acquisition file records besides its samples. Plain values, one thread at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vxdaq {

struct ChannelInfo {
    std::string name;
    long hwChannel = 0;
    double rangeLow = 0;
    double rangeHigh = 0;
    std::string units;
};

struct TriggerMark {
    double time = 0;          // seconds since the run started
    std::int64_t sample = 0;  // the row of the file where the trigger's window begins
};

struct AcquisitionInfo {
    std::string adaptor;
    std::string device;
    std::string product;
    std::string driverVersion;
    std::string inputType;
    std::string startTime;  // ISO 8601, UTC
    double sampleRate = 0;
    double requestedRate = 0;  // as asked; sampleRate is what the device runs at
    std::optional<std::pair<double, double>> requestedRange;  // every channel's, when asked
    // A recording of a generation: the output's range, and the one asked for when asked.
    std::optional<std::pair<double, double>> outputRange, requestedOutputRange;
    std::vector<ChannelInfo> channels;
    std::uint64_t scansPerTrigger = 0;  // rows of each trigger's window; 0 for one window
    std::uint64_t expectedScans = 0;    // of the whole run; 0 when not known
};

}  // namespace vxdaq
