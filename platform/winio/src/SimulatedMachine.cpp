/*
 * Answers accesses from ports and a BIOS data area built out of one description. Port calls find
 * their port through portAt(), which throws for an address that no present port holds, so
 * checkPort() needs only the lookup. start() is separate from the accesses and does nothing but
 * use up the described failures.
 */
#include "SimulatedMachine.h"

#include "Failures.h"

namespace winio {

SimulatedMachine::SimulatedMachine(const MachineDescription& description)
    : bios_(description.lpt), failures_(description.startFailures) {
    for (const auto& port : description.ports) ports_.emplace_back(port);
}

void SimulatedMachine::start() {
    if (failures_.count == 0) return;
    // A count of 2 refuses two starts and lets the third through; a negative count is never
    // changed and refuses them all.
    if (failures_.count > 0) --failures_.count;
    throw StartRefused(failures_.code,
                       "the simulated driver start fails with code " +
                           std::to_string(failures_.code) + ", as its description asks",
                       false);
}

std::uint32_t SimulatedMachine::readPhysical(std::uint32_t address) {
    return bios_.readLong(address);
}

SimulatedPort& SimulatedMachine::portAt(std::uint32_t address) {
    for (auto& port : ports_) {
        if (!port.holds(address)) continue;
        if (!port.present())
            throw AccessRefused("nothing answers at " + hex(address) + ": the port at " +
                                hex(port.base()) + " is listed but not present");
        return port;
    }
    throw AccessRefused(hex(address) + " is not a port of this machine");
}

void SimulatedMachine::checkPort(std::uint32_t address) {
    portAt(address);
}

std::uint8_t SimulatedMachine::readPort(std::uint32_t address) {
    SimulatedPort& port = portAt(address);
    // holds() has matched the address, so the offset is 0, 1 or 2.
    return port.read(address - port.base());
}

void SimulatedMachine::writePort(std::uint32_t address, std::uint8_t value) {
    SimulatedPort& port = portAt(address);
    port.write(address - port.base(), value);
}

}  // namespace winio
