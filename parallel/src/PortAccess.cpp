/*
 * Forwards to the port-access library, adding the base address to register offsets and turning its
 * BOOL results into bool.
 */
#include "PortAccess.h"

int PortAccess::startDriver() const {
    return InitializeWinIoV2();
}

void PortAccess::shutdownDriver() const {
    ShutdownWinIo();
}

bool PortAccess::readPhysicalLong(DWORD address, DWORD& value) const {
    return GetPhysLong(address, &value) != FALSE;
}

bool PortAccess::readRegister(DWORD offset, BYTE& value) const {
    // The library fills a DWORD; value changes only on success.
    DWORD read = 0;
    if (!GetPortVal(baseAddress + offset, &read, 1)) return false;
    value = static_cast<BYTE>(read);
    return true;
}

bool PortAccess::writeRegister(DWORD offset, BYTE value) const {
    return SetPortVal(baseAddress + offset, value, 1) != FALSE;
}
