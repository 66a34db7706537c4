// What the port-access library drives: the simulated machine or the real one. The library
// checks sizes and the 16-bit range before it calls; a backend refuses what it cannot reach by
// throwing AccessRefused. Used under the library's lock only.
#pragma once

#include <cstdint>

namespace winio {

class Backend {
  public:
    virtual ~Backend() = default;

    virtual std::uint32_t readPhysical(std::uint32_t address) = 0;
    // Throws AccessRefused unless address is a port register this backend may use.
    virtual void checkPort(std::uint32_t address) = 0;
    virtual std::uint8_t readPort(std::uint32_t address) = 0;
    virtual void writePort(std::uint32_t address, std::uint8_t value) = 0;
};

}  // namespace winio
