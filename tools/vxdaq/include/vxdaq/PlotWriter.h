// A PNG of an acquisition, the figure PlotFigure works out (one trace per channel against time,
// volts upwards, a dashed line at every trigger), with a see-through legend of the channel
// names; drawn with PLplot's cairo driver from the min/max summary, so its cost does not grow
// with the acquisition.
//
// Thread-safety: PLplot keeps global state; one plot at a time per process.
#pragma once

#include <cstdint>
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
    std::uint64_t windowScans = 0;     // scans of each trigger's window; 0 for one window
};

// std::runtime_error when the driver is missing or the file cannot be written.
void writePlot(const PlotRequest& request, const MinMaxDecimator& data);

// Reads "WIDTHxHEIGHT" (each 16 to 10000 pixels); UsageError otherwise.
std::pair<int, int> parsePlotSize(const std::string& text);

}  // namespace vxdaq
