/*
 * Works out register reads from two stored bytes, data and control, and the described outside
 * levels. Wired pins are computed at each read, so a data write or a change of direction shows in
 * status and control at once.
 */
#include "SimulatedPort.h"

#include <utility>

namespace winio {

// control_ reads description_, which must therefore stay declared before it.
SimulatedPort::SimulatedPort(PortDescription description)
    : description_(std::move(description)), control_(description_.control) {}

bool SimulatedPort::inputMode() const {
    return (control_ >> description_.directionBit) & 1;
}

bool SimulatedPort::dataPinLevel(int bit) const {
    const std::uint8_t driven = inputMode() ? description_.externalData : data_;
    return (driven >> bit) & 1;
}

std::uint8_t SimulatedPort::withWiredPins(std::uint8_t value, PortRegister reg) const {
    for (const auto& wire : description_.loopback) {
        if (wire.to.reg != reg) continue;
        // An inverted pin shows the opposite level: a high data bit wired to Pin11 clears status
        // bit 7.
        const bool bitSet = dataPinLevel(wire.dataBit) != wire.to.inverted;
        const auto mask = static_cast<std::uint8_t>(1u << wire.to.bit);
        value = static_cast<std::uint8_t>(bitSet ? (value | mask) : (value & ~mask));
    }
    return value;
}

std::uint8_t SimulatedPort::read(std::uint32_t offset) const {
    switch (offset) {
        case 0:
            return inputMode() ? description_.externalData : data_;
        case 1:
            return withWiredPins(static_cast<std::uint8_t>((description_.status & 0xF8) | 0x07),
                                 PortRegister::Status);
        default:
            // Wiring alters only the value returned; control_ keeps the written bits, and
            // inputMode() goes by those.
            return withWiredPins(control_, PortRegister::Control);
    }
}

void SimulatedPort::write(std::uint32_t offset, std::uint8_t value) {
    if (offset == 0) data_ = value;
    if (offset == 2) control_ = value;
}

}  // namespace winio
