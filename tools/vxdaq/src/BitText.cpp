/*
 * Converts between bits held one per byte, as 0 or 1, and two outside forms: text of 0 and 1
 * characters, and packed bytes whose highest bit comes first.
 */
#include "vxdaq/BitText.h"

#include <cctype>

#include "vxdaq/UsageError.h"

namespace vxdaq {

std::vector<std::uint8_t> bitsFromText(std::string_view text) {
    std::vector<std::uint8_t> bits;
    bits.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Whitespace is skipped, so line breaks and the newline that bitsToText adds are accepted;
        // anything else throws with its offset.
        if (c == '0' || c == '1')
            bits.push_back(static_cast<std::uint8_t>(c - '0'));
        else if (!std::isspace(static_cast<unsigned char>(c)))
            throw UsageError("the input holds '" + std::string(1, c) + "' at offset " +
                             std::to_string(i) + "; bits are 0 and 1 (or use --bytes)");
    }
    return bits;
}

std::vector<std::uint8_t> bitsFromBytes(std::string_view bytes) {
    std::vector<std::uint8_t> bits;
    bits.reserve(bytes.size() * 8);
    for (const char c : bytes)
        for (int b = 7; b >= 0; --b) bits.push_back((static_cast<unsigned char>(c) >> b) & 1u);
    return bits;
}

std::string bitsToText(const std::vector<std::uint8_t>& bits) {
    std::string text;
    text.reserve(bits.size() + 1);
    for (const auto bit : bits) text.push_back(bit ? '1' : '0');
    text.push_back('\n');
    return text;
}

std::string bitsToBytes(const std::vector<std::uint8_t>& bits) {
    // Rounds up, so 10 bits take (10 + 7) / 8 = 2 bytes, and the unused low bits of the last byte
    // stay 0. Bit 9 lands in byte 1 under the mask 0x80 >> 1 = 0x40.
    std::string bytes((bits.size() + 7) / 8, '\0');
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i]) bytes[i / 8] = static_cast<char>(bytes[i / 8] | (0x80 >> (i % 8)));
    return bytes;
}

}  // namespace vxdaq
