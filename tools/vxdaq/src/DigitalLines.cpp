#include "vxdaq/DigitalLines.h"

#include <charconv>

#include "EngineStep.h"
#include "engine/DigitalIO.h"
#include "engine/EngineError.h"
#include "vxdaq/ChannelList.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

using daqengine::DigitalIO;
constexpr std::size_t kMostLines = 64;

[[noreturn]] void refuse(std::string_view text, const std::string& why) {
    throw UsageError("invalid lines '" + std::string(text) + "': " + why);
}

// Every line of the port, from the device's "portids" and "portlinemasks".
std::vector<long> portLines(const DigitalIO& dio, long port) {
    const auto ids = dio.hardwareInfo("portids").numbers();
    const auto masks = dio.hardwareInfo("portlinemasks").numbers();
    for (std::size_t i = 0; i < ids.size() && i < masks.size(); ++i) {
        if (static_cast<long>(ids[i]) != port) continue;
        std::vector<long> lines;
        const auto mask = static_cast<std::uint64_t>(masks[i]);
        for (long bit = 0; bit < 64; ++bit)
            if (mask >> bit & 1u) lines.push_back(bit);
        return lines;
    }
    throw UsageError("the device has no port " + std::to_string(port));
}

std::vector<long> linesOf(const DigitalIO& dio, const LineSelection& selection) {
    auto lines = selection.lines.empty() ? portLines(dio, selection.port) : selection.lines;
    if (lines.size() > kMostLines) throw UsageError("at most 64 lines at a time");
    return lines;
}

std::uint64_t valueOf(DigitalIO& dio) {
    std::vector<bool> bits;
    engineStep("reading", [&] { bits = dio.getValue(); });
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < bits.size(); ++k)
        if (bits[k]) value |= std::uint64_t{1} << k;
    return value;
}

}  // namespace

LineSelection parseLines(std::string_view text) {
    if (text.rfind("port", 0) != 0) refuse(text, "write portP/lineA[:B] or portP");
    const auto slash = text.find('/');
    const std::string_view port =
        text.substr(4, slash == std::string_view::npos ? slash : slash - 4);
    LineSelection selection;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), selection.port);
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || selection.port < 0)
        refuse(text, "'" + std::string(port) + "' is not a port number");
    if (slash == std::string_view::npos) return selection;
    const std::string_view lines = text.substr(slash + 1);
    if (lines.rfind("line", 0) != 0) refuse(text, "write portP/lineA[:B] or portP");
    try {
        selection.lines = parseChannelList(lines.substr(4));
    } catch (const UsageError&) {
        refuse(text, "'" + std::string(lines.substr(4)) + "' is not a line or a range of lines");
    }
    return selection;
}

std::uint64_t parseLineValue(std::string_view text) {
    int base = 10;
    std::string_view digits = text;
    if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) {
        base = 16;
        digits = text.substr(2);
    } else if (text.rfind("0b", 0) == 0 || text.rfind("0B", 0) == 0) {
        base = 2;
        digits = text.substr(2);
    }
    std::uint64_t value = 0;
    const auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        throw UsageError("'" + std::string(text) + "' is not a value (decimal, 0x... or 0b...)");
    return value;
}

std::uint64_t readLines(const std::string& adaptor, const std::string& device,
                        const LineSelection& selection) {
    DigitalIO dio(adaptor, device);
    const auto lines = linesOf(dio, selection);
    engineStep("the lines", [&] { dio.addLines(lines, selection.port, DigitalIO::Direction::In); });
    return valueOf(dio);
}

std::uint64_t writeLines(const std::string& adaptor, const std::string& device,
                         const LineSelection& selection, std::uint64_t value) {
    DigitalIO dio(adaptor, device);
    const auto lines = linesOf(dio, selection);
    if (lines.size() < 64 && value >> lines.size() != 0)
        throw UsageError(std::to_string(value) + " does not fit in " +
                         std::to_string(lines.size()) + " lines");
    engineStep("the lines",
               [&] { dio.addLines(lines, selection.port, DigitalIO::Direction::Out); });
    std::vector<bool> bits;
    for (std::size_t k = 0; k < lines.size(); ++k) bits.push_back(value >> k & 1u);
    engineStep("writing", [&] { dio.putValue(bits); });
    return valueOf(dio);
}

}  // namespace vxdaq
