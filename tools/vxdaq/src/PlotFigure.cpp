/*
 * Turns a decimated capture into plot-ready numbers without drawing anything: the time unit, the
 * axis ranges, the lines of each channel, the trigger positions and a look per channel. The unit
 * is chosen first, because its perSecond factor scales the x values computed after it.
 */
#include "vxdaq/PlotFigure.h"

#include <algorithm>
#include <limits>

namespace vxdaq {
namespace {

// Seconds, milliseconds or microseconds, whichever suits the capture's length.
void chooseTimeUnit(PlotFigure& figure, double seconds) {
    // A capture of 2000 scans at 1 MHz lasts 0.002 s, so it is shown in milliseconds and its axis
    // ends at 2.
    if (seconds < 1e-3) {
        figure.perSecond = 1e6;
        figure.xLabel = "time (\u00b5s)";
    } else if (seconds < 1) {
        figure.perSecond = 1e3;
        figure.xLabel = "time (ms)";
    } else {
        figure.perSecond = 1;
        figure.xLabel = "time (s)";
    }
}

void chooseValueRange(PlotFigure& figure, const MinMaxDecimator& data) {
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (std::size_t bin = 0; bin < data.binCount(); ++bin)
        for (std::size_t c = 0; c < data.channels(); ++c) {
            low = std::min(low, data.low(bin, c));
            high = std::max(high, data.high(bin, c));
        }
    // Without bins low is still infinity and high minus infinity, so the figure keeps its default
    // range.
    if (!(low <= high)) return;
    // Values from 0 to 10 give an axis from -0.5 to 10.5. A flat trace has no height to take 5 %
    // of, so it gets 1 on either side; otherwise the axis would have no extent.
    const double margin = high > low ? (high - low) * 0.05 : 1.0;
    figure.yLow = low - margin;
    figure.yHigh = high + margin;
}

// A new trigger's window starts a line of its own.
void addTraces(PlotFigure& figure, const MinMaxDecimator& data, double period,
               std::uint64_t windowScans) {
    for (std::size_t channel = 0; channel < data.channels(); ++channel) {
        PlotLine line{channel, {}, {}};
        std::uint64_t window = 0;
        for (std::size_t bin = 0; bin < data.binCount(); ++bin) {
            const std::uint64_t first = bin * data.binWidth();
            // A bin belongs to the window of its first scan: with windows of 100 scans and bins of
            // 10, bin 10 starts at scan 100 and opens window 1. A windowScans of 0 means no
            // splitting, and is tested first to avoid dividing by zero.
            if (windowScans > 0 && first / windowScans != window) {
                if (!line.x.empty()) figure.lines.push_back(std::move(line));
                line = PlotLine{channel, {}, {}};
                window = first / windowScans;
            }
            const double t = static_cast<double>(first) * period;
            // Two points at one time draw a vertical stroke from the bin's low to its high, so a
            // short peak stays visible however wide the bin is.
            line.x.insert(line.x.end(), {t, t});
            line.y.insert(line.y.end(), {data.low(bin, channel), data.high(bin, channel)});
        }
        if (!line.x.empty()) figure.lines.push_back(std::move(line));
    }
}

}  // namespace

TraceLook traceLook(std::size_t channel) {
    // The colours are used up before the line style changes: with 8 colours, channel 9 has colour
    // 1 again, and 9 / 8 = 1 moves it to the next style.
    return {static_cast<int>(channel % PlotFigure::kTraceColours),
            static_cast<int>(channel / PlotFigure::kTraceColours % PlotFigure::kLineStyles)};
}

PlotFigure plotFigure(const PlotRequest& request, const MinMaxDecimator& data) {
    PlotFigure figure;
    // Counting at least one scan keeps the time axis from having no width when the capture is
    // empty.
    const double seconds = std::max(static_cast<double>(data.scans()), 1.0) / request.sampleRate;
    chooseTimeUnit(figure, seconds);
    // A little room before 0, where a trigger at the first scan is marked.
    figure.xHigh = seconds * figure.perSecond;
    figure.xLow = -figure.xHigh * 0.01;
    chooseValueRange(figure, data);
    // The period passed is in the axis unit, not in seconds, so a scan's index times it is its x
    // value.
    addTraces(figure, data, figure.perSecond / request.sampleRate, request.windowScans);
    for (double t : request.triggerTimes) figure.triggers.push_back(t * figure.perSecond);
    for (std::size_t c = 0; c < data.channels(); ++c) figure.looks.push_back(traceLook(c));
    return figure;
}

}  // namespace vxdaq
