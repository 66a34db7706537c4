// The BIOS data area (physical 0x400 to 0x4ff) as far as the port-access library shows it:
// zeros except the words at 0x408, 0x40a and 0x40c, the base addresses of LPT1 to LPT3 (0 for
// an empty slot). No other physical memory is reachable. A value type; its owner guards it.
#pragma once

#include <array>
#include <cstdint>

namespace winio {

class BiosDataArea {
  public:
    static constexpr std::uint32_t kStart = 0x400;
    static constexpr std::uint32_t kSize = 0x100;

    explicit BiosDataArea(const std::array<std::uint16_t, 3>& lptBases);

    // The 32-bit little-endian value at address; throws AccessRefused outside the area.
    std::uint32_t readLong(std::uint32_t address) const;

  private:
    std::array<std::uint8_t, kSize> bytes_{};
};

}  // namespace winio
