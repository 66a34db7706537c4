/*
 * Offers the one PortDriver as C functions that report failure by return value. Accesses run
 * inside guarded(), which turns an exception into FALSE and keeps its text for lastError();
 * InitializeWinIoV2() does likewise with start codes. The winiosim functions let exceptions
 * through to their caller.
 */
#include "winio/WinIo.h"

#include <cstdio>
#include <exception>
#include <new>

#include "Failures.h"
#include "PortDriver.h"
#include "winio/LastError.h"
#include "winio/Simulation.h"

namespace {

// Kept per thread, so a failure elsewhere does not replace it. Success does not clear it: the text
// has meaning only right after a failed call.
thread_local std::string lastErrorText;

// Runs an access; a refusal or any other failure becomes FALSE with its reason kept.
template <class Access>
BOOL guarded(Access access) {
    try {
        access();
        return TRUE;
    } catch (const std::exception& e) {
        lastErrorText = e.what();
    }
    return FALSE;
}

BOOL noPlace() {
    lastErrorText = "no place for the value was given";
    return FALSE;
}

}  // namespace

extern "C" int InitializeWinIoV2() {
    try {
        winio::PortDriver::instance().start();
        return WINIO_STARTED;
    } catch (const winio::StartRefused& e) {
        lastErrorText = e.what();
        if (e.reported) std::fprintf(stderr, "winio: %s\n", e.what());
        return e.code;
    } catch (const std::exception& e) {
        lastErrorText = e.what();
        return WINIO_START_FAILED;
    }
}

extern "C" void ShutdownWinIo() {
    winio::PortDriver::instance().shutdown();
}

extern "C" BOOL GetPhysLong(DWORD physAddr, DWORD* physVal) {
    if (!physVal) return noPlace();
    // On a refusal nothing is assigned, and the caller's variable keeps its value.
    return guarded([&] { *physVal = winio::PortDriver::instance().readPhysical(physAddr); });
}

extern "C" BOOL GetPortVal(DWORD portAddr, DWORD* portVal, BYTE size) {
    if (!portVal) return noPlace();
    return guarded([&] { *portVal = winio::PortDriver::instance().readPort(portAddr, size); });
}

extern "C" BOOL SetPortVal(DWORD portAddr, DWORD portVal, BYTE size) {
    return guarded([&] { winio::PortDriver::instance().writePort(portAddr, portVal, size); });
}

namespace winio {

std::string lastError() {
    return lastErrorText;
}

}  // namespace winio

namespace winiosim {

void loadSimulation(std::string_view description) {
    // Parsing comes before the driver's own call, so a faulty description throws while the current
    // machine is still in place.
    winio::PortDriver::instance().loadSimulation(winio::parseMachineDescription(description));
}

void resetSimulation() {
    winio::PortDriver::instance().resetSimulation();
}

}  // namespace winiosim
