/*
 * Expands a list such as 0:2,5 into the channel numbers 0, 1, 2 and 5, in the order written, and
 * throws UsageError for malformed, backward or repeated entries.
 */
#include "vxdaq/ChannelList.h"

#include <charconv>
#include <set>
#include <string>

#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

// Also limits how many ids a single range can expand to.
constexpr long kLargestId = 1 << 20;

[[noreturn]] void refuse(std::string_view text, std::string_view why) {
    throw UsageError("invalid channel list '" + std::string(text) + "': " + std::string(why));
}

long parseId(std::string_view whole, std::string_view part) {
    long id = -1;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
    // from_chars stops at the first character it can't use, so the end test refuses 3x; -1 and a
    // value too large for long fail here too.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size() || id < 0 ||
        id > kLargestId)
        refuse(whole, "'" + std::string(part) + "' is not a channel number");
    return id;
}

}  // namespace

std::vector<long> parseChannelList(std::string_view text) {
    std::vector<long> ids;
    std::set<long> seen;
    std::string_view rest = text;
    while (true) {
        const auto comma = rest.find(',');
        // Without a comma, npos makes substr take all that remains. An empty item, as in 1,,2 or
        // after a trailing comma, reaches parseId and is refused.
        const std::string_view item = rest.substr(0, comma);
        const auto colon = item.find(':');
        const long first = parseId(text, item.substr(0, colon));
        const long last =
            colon == std::string_view::npos ? first : parseId(text, item.substr(colon + 1));
        if (last < first) refuse(text, "the range " + std::string(item) + " runs backwards");
        for (long id = first; id <= last; ++id) {
            if (!seen.insert(id).second)
                refuse(text, "channel " + std::to_string(id) + " is listed twice");
            ids.push_back(id);
        }
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    return ids;
}

}  // namespace vxdaq
