// The machine's own parallel ports through the kernel's /dev/port (Linux, root or
// CAP_SYS_RAWIO). Only the register ranges that /proc/ioports lists for a parport driver are
// reached; every other address is refused, so nothing else on the bus is touched. The BIOS data
// area is made up from the same list instead of read from physical memory.
// Not thread-safe; the library's lock guards it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Backend.h"
#include "BiosDataArea.h"
#include "IoPortsTable.h"

namespace winio {

class HardwareBackend final : public Backend {
  public:
    // Throws StartRefused: WINIO_DRIVER_NOT_FOUND when the port list or the device is missing,
    // WINIO_NO_CONNECTION without the right to open the device.
    static std::unique_ptr<HardwareBackend> open(const std::string& ioportsPath,
                                                 const std::string& devicePath);
    ~HardwareBackend() override;
    HardwareBackend(const HardwareBackend&) = delete;
    HardwareBackend& operator=(const HardwareBackend&) = delete;

    std::uint32_t readPhysical(std::uint32_t address) override;
    void checkPort(std::uint32_t address) override;
    std::uint8_t readPort(std::uint32_t address) override;
    void writePort(std::uint32_t address, std::uint8_t value) override;

  private:
    HardwareBackend(int device, std::string devicePath, std::vector<ParportRange> ranges);

    const int device_;
    const std::string devicePath_;
    const std::vector<ParportRange> ranges_;
    const BiosDataArea bios_;
};

}  // namespace winio
