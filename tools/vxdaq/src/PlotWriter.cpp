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
// Colour map 0: background, axes, eight trace colours, trigger marks.
const PLINT kRed[] = {255, 0, 31, 214, 44, 148, 255, 23, 140, 227, 127};
const PLINT kGreen[] = {255, 0, 119, 39, 160, 103, 127, 190, 86, 119, 127};
const PLINT kBlue[] = {255, 0, 180, 40, 44, 189, 14, 207, 75, 194, 127};
constexpr PLINT kAxisColour = 1;
constexpr PLINT kTriggerColour = 10;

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

// Each bin becomes a vertical stroke from its lowest to its highest value.
void drawTrace(const MinMaxDecimator& data, std::size_t channel, double period) {
    std::vector<PLFLT> x, y;
    for (std::size_t bin = 0; bin < data.binCount(); ++bin) {
        const double t = static_cast<double>(bin * data.binWidth()) * period;
        x.insert(x.end(), {t, t});
        y.insert(y.end(), {data.low(bin, channel), data.high(bin, channel)});
    }
    plcol0(2 + static_cast<PLINT>(channel % kTraceColours));
    plline(static_cast<PLINT>(x.size()), x.data(), y.data());
}

void drawLegend(const std::vector<std::string>& names) {
    const std::size_t n = names.size();
    std::vector<PLINT> options(n, PL_LEGEND_LINE), textColours(n, kAxisColour), colours(n),
        styles(n, 1);
    std::vector<PLFLT> widths(n, 1.0);
    std::vector<const char*> texts;
    for (std::size_t i = 0; i < n; ++i) {
        colours[i] = 2 + static_cast<PLINT>(i % kTraceColours);
        texts.push_back(names[i].c_str());
    }
    PLFLT legendWidth = 0, legendHeight = 0;
    pllegend(&legendWidth, &legendHeight, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
             PL_POSITION_RIGHT | PL_POSITION_TOP | PL_POSITION_INSIDE, 0.01, 0.01, 0.08, 0,
             kAxisColour, 1, 0, 0, static_cast<PLINT>(n), options.data(), 1.0, 0.8, 2.0, 0.0,
             textColours.data(), texts.data(), nullptr, nullptr, nullptr, nullptr, colours.data(),
             styles.data(), widths.data(), nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

void writePlot(const PlotRequest& request, const MinMaxDecimator& data) {
    requireDriver();
    PendingFile file(request.path);
    const double period = 1.0 / request.sampleRate;
    const double duration = std::max(static_cast<double>(data.scans()) * period, period);
    const auto [low, high] = valueRange(data);

    plsdev(kDevice);
    plsfnam(file.temporaryPath().c_str());
    plspage(0, 0, request.width, request.height, 0, 0);
    plscmap0(kRed, kGreen, kBlue, 11);
    plinit();
    plcol0(kAxisColour);
    plenv(0, duration, low, high, 0, 0);
    pllab("time (s)", "volts", request.title.c_str());
    for (std::size_t c = 0; c < data.channels(); ++c) drawTrace(data, c, period);
    plcol0(kTriggerColour);
    pllsty(2);
    for (double t : request.triggerTimes) pljoin(t, low, t, high);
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
