// `vxdaq dio`: lines of one port as users write them ("port0/line0:7", "port1/line3",
// "port0" for every line of the port), and the values written to them: numbers whose bit k is
// the k-th line listed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vxdaq {

struct LineSelection {
    long port = 0;
    std::vector<long> lines;  // empty: every line of the port
};

// UsageError naming what cannot be read.
LineSelection parseLines(std::string_view text);
// Decimal, 0x hexadecimal or 0b binary; UsageError otherwise.
std::uint64_t parseLineValue(std::string_view text);

}  // namespace vxdaq
