// One simulated standard parallel port: data (base), status (base + 1) and control (base + 2)
// registers behaving as the hardware does. Status bits 0 to 2 read as set and bits 3 to 7 follow
// the status pins; the control register keeps what was written, bits 0 to 3 showing the
// control pins; the data register reads back as written in output mode and shows the external
// data pins in input mode (the direction bit of the control register set). A loopback plug
// makes status and control pins follow the data pins, inverted where the hardware inverts.
// Writes to the status register are ignored, as the hardware ignores them.
// Not thread-safe; the library's lock guards it.
#pragma once

#include <cstdint>

#include "MachineDescription.h"

namespace winio {

class SimulatedPort {
  public:
    explicit SimulatedPort(PortDescription description);

    std::uint16_t base() const { return description_.base; }
    bool present() const { return description_.present; }
    bool holds(std::uint32_t address) const {
        return address >= description_.base && address - description_.base < 3;
    }
    // offset 0, 1 or 2
    std::uint8_t read(std::uint32_t offset) const;
    void write(std::uint32_t offset, std::uint8_t value);

  private:
    bool inputMode() const;
    bool dataPinLevel(int bit) const;
    std::uint8_t withWiredPins(std::uint8_t value, PortRegister reg) const;

    PortDescription description_;
    std::uint8_t data_ = 0;
    std::uint8_t control_;
};

}  // namespace winio
