// A simulated PC as the port-access library sees it: a BIOS data area listing the LPT slots,
// the parallel ports at their bases, and the start failures it was asked to show.
// Not thread-safe; the library's lock guards it.
#pragma once

#include <vector>

#include "Backend.h"
#include "BiosDataArea.h"
#include "MachineDescription.h"
#include "SimulatedPort.h"

namespace winio {

class SimulatedMachine final : public Backend {
  public:
    explicit SimulatedMachine(const MachineDescription& description);

    // Throws StartRefused while starts are to fail.
    void start();

    std::uint32_t readPhysical(std::uint32_t address) override;
    void checkPort(std::uint32_t address) override;
    std::uint8_t readPort(std::uint32_t address) override;
    void writePort(std::uint32_t address, std::uint8_t value) override;

  private:
    SimulatedPort& portAt(std::uint32_t address);

    BiosDataArea bios_;
    std::vector<SimulatedPort> ports_;
    StartFailures failures_;
};

}  // namespace winio
