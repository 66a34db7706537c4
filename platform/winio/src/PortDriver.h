// The process-wide state of the port-access library: whether the driver runs and on which
// backend, and the simulated machine, which outlives driver restarts. Every call takes the one
// mutex, so any thread may call; accesses of several bytes happen as a whole.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "HardwareBackend.h"
#include "MachineDescription.h"
#include "Settings.h"
#include "SimulatedMachine.h"

namespace winio {

class PortDriver {
  public:
    static PortDriver& instance();

    // Throws StartRefused with the start code.
    void start();
    void shutdown();
    // These throw AccessRefused.
    std::uint32_t readPhysical(std::uint32_t address);
    std::uint32_t readPort(std::uint32_t address, std::uint8_t size);
    void writePort(std::uint32_t address, std::uint32_t value, std::uint8_t size);

    void loadSimulation(const MachineDescription& description);
    void resetSimulation();

  private:
    enum class Active { None, Simulated, Hardware };

    PortDriver() = default;
    Backend& running();
    SimulatedMachine& machine(const Settings& settings);
    static void checkRange(std::uint32_t address, std::uint8_t size);

    std::mutex mutex_;
    std::optional<SimulatedMachine> machine_;
    std::unique_ptr<HardwareBackend> hardware_;
    Active active_ = Active::None;
};

}  // namespace winio
