/*
 * Picks the parport ranges out of the kernel's port list and derives the three LPT bases from
 * them. The text is cut into lines, each line is split at its colon into a hexadecimal range and a
 * name, and lines that do not fit are skipped without an error.
 */
#include "IoPortsTable.h"

#include <charconv>
#include <string>

namespace winio {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool hexNumber(std::string_view text, unsigned long& value) {
    // from_chars stops at the first character that is no digit, so the end is compared as well:
    // "0378 x" is refused instead of passing as 0x378.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// N of a name "parportN", or -1.
int parportNumber(std::string_view name) {
    constexpr std::string_view prefix = "parport";
    if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size()) return -1;
    int number = 0;
    const auto digits = name.substr(prefix.size());
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), number, 10);
    return error == std::errc() && end == digits.data() + digits.size() ? number : -1;
}

// The line "  0378-037a : parport0" gives number 0, first 0x378 and last 0x37a. range is written
// only on success.
bool parseLine(std::string_view line, ParportRange& range) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    const auto span = trimmed(line.substr(0, colon));
    const auto dash = span.find('-');
    unsigned long first = 0;
    unsigned long last = 0;
    if (dash == std::string_view::npos || !hexNumber(span.substr(0, dash), first) ||
        !hexNumber(span.substr(dash + 1), last))
        return false;
    const int number = parportNumber(trimmed(line.substr(colon + 1)));
    // The upper limit makes the casts below lossless, and refusing a first address of 0 keeps 0
    // free to mean "no port" in lptBases.
    if (number < 0 || first == 0 || last < first || last > 0xFFFF) return false;
    range = {number, static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(last)};
    return true;
}

}  // namespace

std::vector<ParportRange> parseIoPorts(std::string_view text) {
    std::vector<ParportRange> ranges;
    while (!text.empty()) {
        const auto end = text.find('\n');
        ParportRange range{};
        if (parseLine(text.substr(0, end), range)) ranges.push_back(range);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return ranges;
}

std::array<std::uint16_t, 3> lptBases(const std::vector<ParportRange>& ranges) {
    std::array<std::uint16_t, 3> bases{0, 0, 0};
    for (const auto& range : ranges) {
        // Ports from parport3 on have no LPT slot, though their ranges stay in the list.
        if (range.number > 2) continue;
        auto& base = bases[static_cast<std::size_t>(range.number)];
        // A port may claim several ranges in any order: 0x778 and 0x378 for parport0 give the base
        // 0x378.
        if (base == 0 || range.first < base) base = range.first;
    }
    return bases;
}

}  // namespace winio
