/*
 * Carries port and memory accesses to the backend that start() chose. start() reads the settings,
 * then opens the hardware or builds and starts the simulated machine; running() hands that backend
 * to each access until shutdown() or a reset of the simulation. The public calls other than
 * instance() lock the mutex, and the private helpers count on it being held, because a thread
 * cannot lock a std::mutex twice.
 */
#include "PortDriver.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Failures.h"
#include "winio/WinIo.h"

namespace winio {
namespace {

MachineDescription describedMachine(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw StartRefused(WINIO_DRIVER_NOT_STARTED,
                           "WINIO_SIMULATION names " + path + ", which cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return parseMachineDescription(text.str());
    } catch (const std::invalid_argument& e) {
        throw StartRefused(WINIO_DRIVER_NOT_STARTED, path + ": " + e.what());
    }
}

}  // namespace

PortDriver& PortDriver::instance() {
    static PortDriver driver;
    return driver;
}

// Built at first need and then kept, so a changed WINIO_SIMULATION counts only after
// resetSimulation(). A machine put in by loadSimulation() takes the place of the file.
SimulatedMachine& PortDriver::machine(const Settings& settings) {
    if (!machine_)
        machine_.emplace(settings.simulationFile.empty()
                             ? defaultMachine()
                             : describedMachine(settings.simulationFile));
    return *machine_;
}

void PortDriver::start() {
    std::lock_guard lock(mutex_);
    if (active_ != Active::None) return;
    const Settings settings = Settings::fromEnvironment();
    if (settings.backend == Settings::BackendKind::Hardware) {
        hardware_ = HardwareBackend::open(settings.ioportsFile, settings.portDevice);
        // Set only once open() has returned, as below after the machine's start(); a throw leaves
        // the driver stopped and the next start() tries anew.
        active_ = Active::Hardware;
        return;
    }
    machine(settings).start();
    active_ = Active::Simulated;
}

void PortDriver::shutdown() {
    std::lock_guard lock(mutex_);
    hardware_.reset();
    active_ = Active::None;
}

Backend& PortDriver::running() {
    if (active_ == Active::Hardware) return *hardware_;
    if (active_ == Active::Simulated && machine_) return *machine_;
    throw AccessRefused("the port driver is not started (InitializeWinIoV2)");
}

void PortDriver::checkRange(std::uint32_t address, std::uint8_t size) {
    if (size != 1 && size != 2 && size != 4)
        throw AccessRefused("a port is read or written 1, 2 or 4 bytes at a time, not " +
                            std::to_string(size));
    // The first test keeps the sum from wrapping: 0xFFFFFFFF with size 2 would end at 0 and pass
    // the second.
    if (address > 0xFFFF || address + size - 1 > 0xFFFF)
        throw AccessRefused("port " + hex(address) + " (" + std::to_string(size) +
                            " bytes) lies outside the 16-bit I/O space");
}

std::uint32_t PortDriver::readPhysical(std::uint32_t address) {
    std::lock_guard lock(mutex_);
    return running().readPhysical(address);
}

std::uint32_t PortDriver::readPort(std::uint32_t address, std::uint8_t size) {
    std::lock_guard lock(mutex_);
    checkRange(address, size);
    Backend& backend = running();
    for (std::uint32_t i = 0; i < size; ++i) backend.checkPort(address + i);
    std::uint32_t value = 0;
    // The lowest address gives the lowest byte: 0x12 followed by 0x34 reads as 0x3412.
    for (std::uint32_t i = 0; i < size; ++i)
        value |= std::uint32_t{backend.readPort(address + i)} << (8 * i);
    return value;
}

void PortDriver::writePort(std::uint32_t address, std::uint32_t value, std::uint8_t size) {
    std::lock_guard lock(mutex_);
    checkRange(address, size);
    Backend& backend = running();
    // All bytes are checked before one is written. On the default machine two bytes at 0x37A are
    // refused because of 0x37B, and the control register keeps its value.
    for (std::uint32_t i = 0; i < size; ++i) backend.checkPort(address + i);
    for (std::uint32_t i = 0; i < size; ++i)
        backend.writePort(address + i, static_cast<std::uint8_t>(value >> (8 * i)));
}

void PortDriver::loadSimulation(const MachineDescription& description) {
    std::lock_guard lock(mutex_);
    machine_.emplace(description);
}

void PortDriver::resetSimulation() {
    std::lock_guard lock(mutex_);
    machine_.reset();
    // Left at Simulated, start() would return early and never build a new machine.
    if (active_ == Active::Simulated) active_ = Active::None;
}

}  // namespace winio
