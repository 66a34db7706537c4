/*
 * Reaches real parallel-port registers through a device file in which the offset is the port
 * number. Opening reads the kernel's port list first and the device second; the ranges found then
 * decide which addresses may be used, and also fill the BIOS data area. Failures while opening
 * become StartRefused with a start code, later ones AccessRefused.
 */
#include "HardwareBackend.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Failures.h"
#include "winio/WinIo.h"

namespace winio {
namespace {

std::string portList(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw StartRefused(WINIO_DRIVER_NOT_FOUND,
                           "the kernel's list of I/O ports, " + path + ", cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ioFailure(ssize_t result) {
    // A result of 0 means end of file and sets no errno, so errno is read only for a negative
    // result.
    return result < 0 ? std::strerror(errno) : "the device ended";
}

int openDevice(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) return fd;
    // Saved at once, because building the message may change errno before the tests below.
    const int error = errno;
    const std::string why = path + ": " + std::strerror(error);
    if (error == EACCES || error == EPERM)
        throw StartRefused(WINIO_NO_CONNECTION, "no right to reach the I/O ports (" + why +
                                                    "); run as root or with CAP_SYS_RAWIO");
    if (error == ENOENT)
        throw StartRefused(WINIO_DRIVER_NOT_FOUND,
                           "the kernel offers no port access here (" + why + ")");
    throw StartRefused(WINIO_DRIVER_NOT_STARTED, "the I/O ports cannot be opened (" + why + ")");
}

}  // namespace

std::unique_ptr<HardwareBackend> HardwareBackend::open(const std::string& ioportsPath,
                                                       const std::string& devicePath) {
    // Read before the device is opened, so a failure here leaves no descriptor to close. An empty
    // list is no failure: the backend starts and refuses each port.
    auto ranges = parseIoPorts(portList(ioportsPath));
    const int device = openDevice(devicePath);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<HardwareBackend>(
        new HardwareBackend(device, devicePath, std::move(ranges)));
}

HardwareBackend::HardwareBackend(int device, std::string devicePath,
                                 std::vector<ParportRange> ranges)
    : device_(device),
      devicePath_(std::move(devicePath)),
      ranges_(std::move(ranges)),
      bios_(lptBases(ranges_)) {}

HardwareBackend::~HardwareBackend() {
    ::close(device_);
}

std::uint32_t HardwareBackend::readPhysical(std::uint32_t address) {
    return bios_.readLong(address);
}

void HardwareBackend::checkPort(std::uint32_t address) {
    // Both ends count: the range 0x378 to 0x37a lets 0x37a through and refuses 0x37b.
    for (const auto& range : ranges_)
        if (address >= range.first && address <= range.last) return;
    throw AccessRefused(hex(address) +
                        " is not a register of a parallel port the kernel lists in /proc/ioports");
}

std::uint8_t HardwareBackend::readPort(std::uint32_t address) {
    // Checked before the device is touched, since even reading a register can disturb some
    // hardware.
    checkPort(address);
    std::uint8_t value = 0;
    const ssize_t result = ::pread(device_, &value, 1, static_cast<off_t>(address));
    if (result != 1)
        throw AccessRefused("reading port " + hex(address) + " from " + devicePath_ +
                            " failed: " + ioFailure(result));
    return value;
}

void HardwareBackend::writePort(std::uint32_t address, std::uint8_t value) {
    checkPort(address);
    const ssize_t result = ::pwrite(device_, &value, 1, static_cast<off_t>(address));
    if (result != 1)
        throw AccessRefused("writing port " + hex(address) + " to " + devicePath_ +
                            " failed: " + ioFailure(result));
}

}  // namespace winio
