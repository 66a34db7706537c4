/*
 * Stores the LPT bases as little-endian words in a byte array and assembles 32-bit reads from it.
 */
#include "BiosDataArea.h"

#include "Failures.h"

namespace winio {

BiosDataArea::BiosDataArea(const std::array<std::uint16_t, 3>& lptBases) {
    for (std::size_t k = 0; k < lptBases.size(); ++k) {
        bytes_[0x08 + 2 * k] = static_cast<std::uint8_t>(lptBases[k] & 0xFF);
        bytes_[0x09 + 2 * k] = static_cast<std::uint8_t>(lptBases[k] >> 8);
    }
}

std::uint32_t BiosDataArea::readLong(std::uint32_t address) const {
    // The lower bound is tested first because the subtraction would wrap below it. The last
    // address accepted is 0x4fc.
    if (address < kStart || address - kStart > kSize - 4)
        throw AccessRefused("physical address " + hex(address) +
                            " is outside the BIOS data area (0x400 to 0x4ff), the only memory "
                            "the port-access library reads");
    const std::uint32_t offset = address - kStart;
    std::uint32_t value = 0;
    // With LPT1 at 0x378 and LPT2 at 0x278, address 0x408 gives 0x02780378.
    for (std::uint32_t i = 0; i < 4; ++i) value |= std::uint32_t{bytes_[offset + i]} << (8 * i);
    return value;
}

}  // namespace winio
