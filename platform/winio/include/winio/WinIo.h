// The port-access library the parallel-port adaptor drives its registers through: a driver that
// is started once, byte-wide (or 2- and 4-byte) reads and writes of I/O ports, and 32-bit reads
// of the BIOS data area where the firmware lists the LPT base addresses.
//
// Behind the calls is either a simulated machine (the default) or, on Linux and only when
// WINIO_BACKEND=hardware is set, the machine's own parallel ports through /dev/port. The
// settings are described in the README; winio/Simulation.h controls the simulated machine and
// winio/LastError.h tells why the last call of a thread failed.
//
// Any thread may call; one lock in the library serialises every call.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using DWORD = std::uint32_t;
using BOOL = int;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define WINIO_API __attribute__((visibility("default")))

// What InitializeWinIoV2 answers.
enum WinIoStartCode : int {
    WINIO_STARTED = 0,
    WINIO_START_FAILED = 1,             // no more precise reason
    WINIO_DRIVER_NOT_STARTED = 2,       // the driver could not be started
    WINIO_DRIVER_NOT_FOUND = 3,         // the driver could not be located
    WINIO_DRIVER_NOT_COPIED = 4,        // the driver could not be installed
    WINIO_DRIVER_START_UNEXPECTED = 5,  // the driver did not start as expected
    WINIO_NO_CONNECTION = 6,            // the driver could not be reached (no right to do so)
    WINIO_IN_USE = 7,                   // the driver is held by another user
};

extern "C" {
// Starts the driver: WINIO_STARTED, or one of the codes above. Starting a started driver
// answers WINIO_STARTED and changes nothing.
WINIO_API int InitializeWinIoV2();
// Stops the driver; every access fails until the next start. Harmless when not started.
WINIO_API void ShutdownWinIo();
// The 32-bit little-endian value at physical address physAddr.
WINIO_API BOOL GetPhysLong(DWORD physAddr, DWORD* physVal);
// size bytes (1, 2 or 4) from consecutive ports from portAddr on, the first in the low byte.
WINIO_API BOOL GetPortVal(DWORD portAddr, DWORD* portVal, BYTE size);
// Writes the low size bytes of portVal to consecutive ports; all of them or none.
WINIO_API BOOL SetPortVal(DWORD portAddr, DWORD portVal, BYTE size);
}
