// The figure the plot draws, read before drawing: the time unit suits the capture, a trigger at
// the first scan lies inside the axes, trigger windows are lines of their own, and every
// channel of many keeps a look of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "vxdaq/PlotFigure.h"

namespace vxdaq {
namespace {

MinMaxDecimator ramps(std::size_t channels, std::size_t scans) {
    MinMaxDecimator data(channels, 4096);
    std::vector<double> values;
    for (std::size_t s = 0; s < scans; ++s)
        for (std::size_t c = 0; c < channels; ++c)
            values.push_back(static_cast<double>(s) + static_cast<double>(c) / 10);
    data.add(values.data(), scans);
    return data;
}

TEST(PlotFigureTest, TheTimeAxisSuitsTheCapture) {
    struct Case {
        std::size_t scans;
        double rate;
        const char* label;
        double xHigh;
    };
    for (const Case& c : {Case{20000, 10000, "time (s)", 2}, Case{5000, 10000, "time (ms)", 500},
                          Case{250, 1e6, "time (\u00b5s)", 250}}) {
        PlotRequest request;
        request.sampleRate = c.rate;
        const PlotFigure figure = plotFigure(request, ramps(1, c.scans));
        EXPECT_EQ(figure.xLabel, c.label) << c.scans;
        EXPECT_DOUBLE_EQ(figure.xHigh, c.xHigh) << c.scans;
        // The last bin's first scan, within the last hundredth of the axis.
        EXPECT_LT(figure.lines.at(0).x.back(), c.xHigh) << c.scans;
        EXPECT_GT(figure.lines.at(0).x.back(), c.xHigh * 0.99) << c.scans;
    }
}

TEST(PlotFigureTest, TriggerWindowsAreLinesOfTheirOwnAndTheFirstTriggerIsInside) {
    PlotRequest request;
    request.sampleRate = 1000;
    request.windowScans = 100;
    request.triggerTimes = {0, 0.1, 0.2};
    const PlotFigure figure = plotFigure(request, ramps(2, 300));
    EXPECT_LT(figure.xLow, 0);
    EXPECT_EQ(figure.triggers, (std::vector<double>{0, 100, 200}));  // ms
    ASSERT_EQ(figure.lines.size(), 6u);
    for (std::size_t i = 0; i < figure.lines.size(); ++i) {
        const PlotLine& line = figure.lines[i];
        const double window = static_cast<double>(i % 3) * 100;
        EXPECT_EQ(line.channel, i / 3);
        EXPECT_DOUBLE_EQ(line.x.front(), window) << i;
        EXPECT_DOUBLE_EQ(line.x.back(), window + 99) << i;
        EXPECT_DOUBLE_EQ(line.y.front(), window + static_cast<double>(line.channel) / 10) << i;
    }
    // 5 % of the values' span below and above them.
    EXPECT_DOUBLE_EQ(figure.yLow, -299.1 * 0.05);
    EXPECT_DOUBLE_EQ(figure.yHigh, 299.1 * 1.05);
}

TEST(PlotFigureTest, ManyChannelsKeepALookEach) {
    PlotRequest request;
    request.sampleRate = 1000;
    const std::size_t channels = 20;
    const PlotFigure figure = plotFigure(request, ramps(channels, 10));
    ASSERT_EQ(figure.looks.size(), channels);
    std::set<std::pair<int, int>> seen;
    for (const TraceLook& look : figure.looks) {
        EXPECT_LT(look.colour, PlotFigure::kTraceColours);
        EXPECT_LT(look.style, PlotFigure::kLineStyles);
        seen.insert({look.colour, look.style});
    }
    EXPECT_EQ(seen.size(), channels);
    // Neighbours differ in colour, the first thing an eye tells apart.
    for (std::size_t c = 1; c < channels; ++c)
        EXPECT_NE(figure.looks[c].colour, figure.looks[c - 1].colour) << c;
}

}  // namespace
}  // namespace vxdaq
