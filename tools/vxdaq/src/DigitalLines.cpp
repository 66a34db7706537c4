/*
 * Turns two texts the user writes into numbers: a port with lines, such as port0/line2:5, and the
 * value to put on lines. A number read here must reach the end of its piece of text, so trailing
 * characters are refused. Refusals are UsageErrors that quote the text given.
 */
#include "vxdaq/DigitalLines.h"

#include <charconv>
#include <string>

#include "vxdaq/ChannelList.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

[[noreturn]] void refuse(std::string_view text, const std::string& why) {
    throw UsageError("invalid lines '" + std::string(text) + "': " + why);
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
    // Without a slash the list of lines stays empty, which DigitalSession takes as the whole port.
    if (slash == std::string_view::npos) return selection;
    const std::string_view lines = text.substr(slash + 1);
    if (lines.rfind("line", 0) != 0) refuse(text, "write portP/lineA[:B] or portP");
    // The list parser's own error is replaced, so that the message quotes the whole selection.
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
    // An unsigned parse takes no minus sign and reports overflow beyond 64 bits: 0x1F gives 31 and
    // 0b101 gives 5, while -1, 0x and 12a are refused.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        throw UsageError("'" + std::string(text) + "' is not a value (decimal, 0x... or 0b...)");
    return value;
}

}  // namespace vxdaq
