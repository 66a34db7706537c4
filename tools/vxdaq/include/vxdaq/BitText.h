// Bits as users hand them over: text of 0 and 1 characters (white space ignored), or bytes,
// each giving eight bits, the most significant first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vxdaq {

// UsageError naming the first character that is neither a bit nor white space.
std::vector<std::uint8_t> bitsFromText(std::string_view text);
std::vector<std::uint8_t> bitsFromBytes(std::string_view bytes);
// "0110...\n".
std::string bitsToText(const std::vector<std::uint8_t>& bits);
// Eight bits a byte, the most significant first; a last partial byte is padded with zeros.
std::string bitsToBytes(const std::vector<std::uint8_t>& bits);

}  // namespace vxdaq
