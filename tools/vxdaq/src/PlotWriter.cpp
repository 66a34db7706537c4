#include "vxdaq/PlotWriter.h"

#include <plplot/plplot.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "vxdaq/PendingFile.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

constexpr const char* kDevice = "pngcairo";
constexpr int kTraceColours = 8;
constexpr int kLineStyles = 8;
// Colour map 0: background, axes, eight trace colours, trigger marks, the legend's see-through
// background.
const PLINT kRed[] = {255, 0, 31, 214, 44, 148, 255, 23, 140, 227, 127, 255};
const PLINT kGreen[] = {255, 0, 119, 39, 160, 103, 127, 190, 86, 119, 127, 255};
const PLINT kBlue[] = {255, 0, 180, 40, 44, 189, 14, 207, 75, 194, 127, 255};
const PLFLT kAlpha[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.6};
constexpr PLINT kAxisColour = 1;
constexpr PLINT kTriggerColour = 10;
constexpr PLINT kLegendColour = 11;

// Channel c: one of the colours, and past them a line style of its own.
PLINT colourOf(std::size_t channel) {
    return 2 + static_cast<PLINT>(channel % kTraceColours);
}
PLINT styleOf(std::size_t channel) {
    return 1 + static_cast<PLINT>(channel / kTraceColours % kLineStyles);
}

// Seconds, milliseconds or microseconds, whichever suits the capture's length.
struct TimeUnit {
    double perSecond;
    const char* label;
};
TimeUnit timeUnit(double duration) {
    if (duration < 1e-3) return {1e6, "time (\u00b5s)"};
    if (duration < 1) return {1e3, "time (ms)"};
    return {1, "time (s)"};
}

void requireDriver() {
    std::vector<const char*> menu(256), names(256);
    const char** menuAt = menu.data();
    const char** namesAt = names.data();
    int count = static_cast<int>(names.size());
    plgFileDevs(&menuAt, &namesAt, &count);
    for (int i = 0; i < count; ++i)
        if (std::string_view(names[static_cast<std::size_t>(i)]) == kDevice) return;
    throw std::runtime_error(
        "PLplot has no pngcairo driver; install the Debian package plplot-driver-cairo");
}

std::pair<double, double> valueRange(const MinMaxDecimator& data) {
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (std::size_t bin = 0; bin < data.binCount(); ++bin)
        for (std::size_t c = 0; c < data.channels(); ++c) {
            low = std::min(low, data.low(bin, c));
            high = std::max(high, data.high(bin, c));
        }
    if (!(low <= high)) return {-1, 1};
    const double margin = high > low ? (high - low) * 0.05 : 1.0;
    return {low - margin, high + margin};
}

// Each bin becomes a vertical stroke from its lowest to its highest value; a new trigger's
// window starts a line of its own.
void drawTrace(const MinMaxDecimator& data, std::size_t channel, double period,
               std::uint64_t windowScans) {
    plcol0(colourOf(channel));
    pllsty(styleOf(channel));
    std::vector<PLFLT> x, y;
    const auto flush = [&] {
        if (!x.empty()) plline(static_cast<PLINT>(x.size()), x.data(), y.data());
        x.clear();
        y.clear();
    };
    std::uint64_t window = 0;
    for (std::size_t bin = 0; bin < data.binCount(); ++bin) {
        const std::uint64_t first = bin * data.binWidth();
        if (windowScans > 0 && first / windowScans != window) {
            flush();
            window = first / windowScans;
        }
        const double t = static_cast<double>(first) * period;
        x.insert(x.end(), {t, t});
        y.insert(y.end(), {data.low(bin, channel), data.high(bin, channel)});
    }
    flush();
    pllsty(1);
}

void drawLegend(const std::vector<std::string>& names) {
    const std::size_t n = names.size();
    std::vector<PLINT> options(n, PL_LEGEND_LINE), textColours(n, kAxisColour), colours(n),
        styles(n);
    std::vector<PLFLT> widths(n, 1.0);
    std::vector<const char*> texts;
    for (std::size_t i = 0; i < n; ++i) {
        colours[i] = colourOf(i);
        styles[i] = styleOf(i);
        texts.push_back(names[i].c_str());
    }
    PLFLT legendWidth = 0, legendHeight = 0;
    pllegend(&legendWidth, &legendHeight, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
             PL_POSITION_RIGHT | PL_POSITION_TOP | PL_POSITION_INSIDE, 0.01, 0.01, 0.08,
             kLegendColour, kAxisColour, 1, 0, 0, static_cast<PLINT>(n), options.data(), 1.0, 0.8,
             2.0, 0.0, textColours.data(), texts.data(), nullptr, nullptr, nullptr, nullptr,
             colours.data(), styles.data(), widths.data(), nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

void writePlot(const PlotRequest& request, const MinMaxDecimator& data) {
    requireDriver();
    PendingFile file(request.path);
    const double seconds = std::max(static_cast<double>(data.scans()), 1.0) / request.sampleRate;
    const TimeUnit unit = timeUnit(seconds);
    const double period = unit.perSecond / request.sampleRate;
    const double duration = seconds * unit.perSecond;
    const auto [low, high] = valueRange(data);

    plsdev(kDevice);
    plsfnam(file.temporaryPath().c_str());
    plspage(0, 0, request.width, request.height, 0, 0);
    plscmap0a(kRed, kGreen, kBlue, kAlpha, 12);
    plinit();
    plcol0(kAxisColour);
    // A little room before 0, where a trigger at the first scan is marked.
    plenv(-duration * 0.01, duration, low, high, 0, 0);
    pllab(unit.label, "volts", request.title.c_str());
    for (std::size_t c = 0; c < data.channels(); ++c)
        drawTrace(data, c, period, request.windowScans);
    plcol0(kTriggerColour);
    pllsty(2);
    for (double t : request.triggerTimes) pljoin(t * unit.perSecond, low, t * unit.perSecond, high);
    pllsty(1);
    if (!request.names.empty()) drawLegend(request.names);
    plend();
    file.commit();
}

std::pair<int, int> parsePlotSize(const std::string& text) {
    const auto x = text.find('x');
    int width = 0, height = 0;
    const char* end = text.data() + text.size();
    bool ok = x != std::string::npos;
    if (ok) {
        const auto w = std::from_chars(text.data(), text.data() + x, width);
        const auto h = std::from_chars(text.data() + x + 1, end, height);
        ok = w.ec == std::errc() && w.ptr == text.data() + x && h.ec == std::errc() &&
             h.ptr == end && width >= 16 && height >= 16 && width <= 10000 && height <= 10000;
    }
    if (!ok)
        throw UsageError("--plot-size " + text + ": write WIDTHxHEIGHT, 16 to 10000 pixels each");
    return {width, height};
}

}  // namespace vxdaq
