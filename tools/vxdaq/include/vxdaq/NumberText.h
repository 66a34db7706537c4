// Numbers as users write them on the command line: decimal, with or without an exponent, and
// optionally an SI prefix as a multiplier ("10k" is 10000, "1M" a million, "2.5m" 0.0025; n,
// u or µ, m, k, M and G), and the plain text vxdaq writes them back in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vxdaq {

// The number, or nothing when the text is not one or is not finite (nan, inf, 1e999).
std::optional<double> readNumber(std::string_view text);
// Whole numbers below 10^16 in digits ("9000000000000000"), others in the shortest text that
// reads back as the same double.
std::string plainNumber(double value);

}  // namespace vxdaq
