// A PNG of an acquisition: one trace per channel against time in seconds, volts upwards, a
// legend with the channel names and a dashed line at every trigger, drawn with PLplot's cairo
// driver from the min/max summary, so its cost does not grow with the acquisition.
//
// Thread-safety: PLplot keeps global state; one plot at a time per process.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "vxdaq/MinMaxDecimator.h"

namespace vxdaq {

struct PlotRequest {
    std::filesystem::path path;
    int width = 1200;
    int height = 800;
    std::string title;
    double sampleRate = 1;
    std::vector<std::string> names;    // one per channel of the summary
    std::vector<double> triggerTimes;  // seconds from the first scan
};

// std::runtime_error when the driver is missing or the file cannot be written.
void writePlot(const PlotRequest& request, const MinMaxDecimator& data);

// Reads "WIDTHxHEIGHT" (each 16 to 10000 pixels); UsageError otherwise.
std::pair<int, int> parsePlotSize(const std::string& text);

}  // namespace vxdaq
