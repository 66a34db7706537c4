// The parallel ports Linux lists in /proc/ioports: lines such as "  0378-037a : parport0" give
// the register ranges each parport driver claimed. Other lines, ranges outside the 16-bit I/O
// space and the zeroed ranges an unprivileged reader is shown are left out.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace winio {

struct ParportRange {
    int number;  // N of parportN
    std::uint16_t first;
    std::uint16_t last;
};

std::vector<ParportRange> parseIoPorts(std::string_view text);

// The base (lowest claimed address) of parport0, parport1 and parport2 as LPT1 to LPT3; 0 for
// a port that is not listed.
std::array<std::uint16_t, 3> lptBases(const std::vector<ParportRange>& ranges);

}  // namespace winio
