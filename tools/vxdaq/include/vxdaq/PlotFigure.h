// What the plot of an acquisition shows, worked out before anything is drawn: the axes, one
// line per channel and trigger window (a window is never joined to the next), the trigger marks
// and the legend, each trace with a colour of its own and, past the colours, a line style too.
// A value type.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "vxdaq/MinMaxDecimator.h"
#include "vxdaq/PlotWriter.h"

namespace vxdaq {

// One of kTraceColours colours and, past them, one of kLineStyles line styles.
struct TraceLook {
    int colour = 0;
    int style = 0;
    bool operator==(const TraceLook&) const = default;
};

struct PlotLine {
    std::size_t channel = 0;
    std::vector<double> x, y;  // each bin a vertical stroke from its lowest to its highest value
};

struct PlotFigure {
    static constexpr int kTraceColours = 8;
    static constexpr int kLineStyles = 8;

    std::string xLabel;    // "time (s)", "time (ms)" or "time (µs)"
    double perSecond = 1;  // x units per second
    double xLow = 0, xHigh = 1, yLow = -1, yHigh = 1;
    std::vector<PlotLine> lines;
    std::vector<double> triggers;  // x of each trigger mark
    std::vector<TraceLook> looks;  // per channel, as the legend shows it
};

TraceLook traceLook(std::size_t channel);
PlotFigure plotFigure(const PlotRequest& request, const MinMaxDecimator& data);

}  // namespace vxdaq
