// The port-access library as the adaptor uses it: the driver's start and shutdown, the BIOS
// words, and the three registers of one port at its base address (data at base, status at
// base + 1, control at base + 2), a byte at a time. The adaptor's object has no base.
// Used on the engine's thread; the library guards itself.
#pragma once

#include "winio/WinIo.h"

class PortAccess {
  public:
    PortAccess() = default;

    void setBase(DWORD base) { baseAddress = base; }

    // The library's start code: 0, or the code of the failure.
    int startDriver() const;
    void shutdownDriver() const;
    bool readPhysicalLong(DWORD address, DWORD& value) const;

    // offset 0, 1 or 2 from the base; false when the library refuses the access.
    bool readRegister(DWORD offset, BYTE& value) const;
    bool writeRegister(DWORD offset, BYTE value) const;

  private:
    DWORD baseAddress = 0;
};
