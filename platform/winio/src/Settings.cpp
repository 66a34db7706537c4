/*
 * Builds the settings from environment variables, treating an empty one as unset, and refuses an
 * unknown backend name.
 */
#include "Settings.h"

#include <cstdlib>

#include "Failures.h"
#include "winio/WinIo.h"

namespace winio {
namespace {

std::string variable(const char* name, std::string fallback = {}) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

}  // namespace

Settings Settings::fromEnvironment() {
    Settings settings;
    const std::string backend = variable("WINIO_BACKEND", "simulated");
    // The comparison is exact, so "Hardware" with a capital is refused too.
    if (backend == "hardware")
        settings.backend = BackendKind::Hardware;
    else if (backend != "simulated")
        throw StartRefused(WINIO_DRIVER_NOT_STARTED,
                           "WINIO_BACKEND must be \"simulated\" or "
                           "\"hardware\", not \"" +
                               backend + "\"");
    settings.simulationFile = variable("WINIO_SIMULATION");
    // The member's initial value serves as the fallback, which keeps the default path in one
    // place.
    settings.ioportsFile = variable("WINIO_IOPORTS", settings.ioportsFile);
    settings.portDevice = variable("WINIO_PORT_DEVICE", settings.portDevice);
    return settings;
}

}  // namespace winio
