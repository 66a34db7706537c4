/*
 * Draws the figure from plotFigure() into a PNG through PLplot's global state, and parses the
 * picture's size. The order in writePlot() matters: the driver check and the figure come before
 * the temporary file exists, the device, file name, page and colours are set before plinit(), and
 * plend() finishes the file before commit() renames it. An exception before the commit leaves the
 * final path untouched.
 */
#include "vxdaq/PlotWriter.h"

#include <plplot/plplot.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <stdexcept>

#include "vxdaq/PendingFile.h"
#include "vxdaq/PlotFigure.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

constexpr const char* kDevice = "pngcairo";
// Colour map 0: background, axes, the figure's trace colours, trigger marks, the legend's
// see-through background.
const PLINT kRed[] = {255, 0, 31, 214, 44, 148, 255, 23, 140, 227, 127, 255};
// Entry i of the red, green, blue and alpha tables together makes colour i, so the four must
// change together and keep the same length.
const PLINT kGreen[] = {255, 0, 119, 39, 160, 103, 127, 190, 86, 119, 127, 255};
const PLINT kBlue[] = {255, 0, 180, 40, 44, 189, 14, 207, 75, 194, 127, 255};
const PLFLT kAlpha[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.6};
constexpr PLINT kAxisColour = 1;
constexpr PLINT kFirstTraceColour = 2;
constexpr PLINT kTriggerColour = kFirstTraceColour + PlotFigure::kTraceColours;
constexpr PLINT kLegendColour = kTriggerColour + 1;
// Ties the table to the figure's number of trace colours: 2 fixed entries, 8 traces, the trigger
// and the legend make 12. Adding a trace colour without its table entry stops the build.
static_assert(std::size(kRed) == kLegendColour + 1);

PLINT colourOf(const TraceLook& look) {
    return kFirstTraceColour + look.colour;
}
PLINT styleOf(const TraceLook& look) {
    // PLplot counts line styles from 1, the solid line, while looks count from 0.
    return 1 + look.style;
}

void requireDriver() {
    std::vector<const char*> menu(256), names(256);
    const char** menuAt = menu.data();
    const char** namesAt = names.data();
    int count = static_cast<int>(names.size());
    // count goes in as the room in both arrays and comes back as the number of file devices found.
    plgFileDevs(&menuAt, &namesAt, &count);
    for (int i = 0; i < count; ++i)
        if (std::string_view(names[static_cast<std::size_t>(i)]) == kDevice) return;
    throw std::runtime_error(
        "PLplot has no pngcairo driver; install the Debian package plplot-driver-cairo");
}

void drawLines(const PlotFigure& figure) {
    for (const PlotLine& line : figure.lines) {
        const TraceLook& look = figure.looks[line.channel];
        plcol0(colourOf(look));
        pllsty(styleOf(look));
        plline(static_cast<PLINT>(line.x.size()), line.x.data(), line.y.data());
    }
    // The style stays set in PLplot until changed, so it goes back to solid for whatever is drawn
    // next.
    pllsty(1);
}

void drawTriggers(const PlotFigure& figure) {
    plcol0(kTriggerColour);
    pllsty(2);
    // Each mark spans the full height of the value axis, whatever the traces do at that time.
    for (double x : figure.triggers) pljoin(x, figure.yLow, x, figure.yHigh);
    pllsty(1);
}

// Name i is shown with look i, so looks must hold at least as many entries as names.
void drawLegend(const std::vector<std::string>& names, const std::vector<TraceLook>& looks) {
    const std::size_t n = names.size();
    std::vector<PLINT> options(n, PL_LEGEND_LINE), textColours(n, kAxisColour), colours(n),
        styles(n);
    std::vector<PLFLT> widths(n, 1.0);
    std::vector<const char*> texts;
    for (std::size_t i = 0; i < n; ++i) {
        colours[i] = colourOf(looks[i]);
        styles[i] = styleOf(looks[i]);
        // Only pointers are stored; they stay valid because names is not changed before pllegend()
        // has used them.
        texts.push_back(names[i].c_str());
    }
    // pllegend() reports the legend's size through these; the values are not used.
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
    const PlotFigure figure = plotFigure(request, data);
    PendingFile file(request.path);
    plsdev(kDevice);
    plsfnam(file.temporaryPath().c_str());
    // The zeros leave the resolution and the page offsets at PLplot's defaults; only the size in
    // pixels is set.
    plspage(0, 0, request.width, request.height, 0, 0);
    plscmap0a(kRed, kGreen, kBlue, kAlpha, static_cast<PLINT>(std::size(kRed)));
    plinit();
    plcol0(kAxisColour);
    // The first 0 scales the two axes independently, as time and volts share no scale; the second
    // asks for a box with ticks and numbers.
    plenv(figure.xLow, figure.xHigh, figure.yLow, figure.yHigh, 0, 0);
    pllab(figure.xLabel.c_str(), "volts", request.title.c_str());
    // Later drawing covers earlier: the trigger marks lie over the traces, and the legend comes
    // last, its see-through background letting the traces below show.
    drawLines(figure);
    drawTriggers(figure);
    if (!request.names.empty()) drawLegend(request.names, figure.looks);
    plend();
    file.commit();
}

std::pair<int, int> parsePlotSize(const std::string& text) {
    const auto x = text.find('x');
    int width = 0, height = 0;
    const char* end = text.data() + text.size();
    bool ok = x != std::string::npos;
    // Without an "x" there is no position to split at, so the pointers below must not be formed.
    if (ok) {
        const auto w = std::from_chars(text.data(), text.data() + x, width);
        const auto h = std::from_chars(text.data() + x + 1, end, height);
        // Each number must fill its side completely: "800x600" gives 800 and 600, while "800 x600"
        // stops at the space and is refused. The lower limit also refuses negative sizes.
        ok = w.ec == std::errc() && w.ptr == text.data() + x && h.ec == std::errc() &&
             h.ptr == end && width >= 16 && height >= 16 && width <= 10000 && height <= 10000;
    }
    if (!ok)
        throw UsageError("--plot-size " + text + ": write WIDTHxHEIGHT, 16 to 10000 pixels each");
    return {width, height};
}

}  // namespace vxdaq
