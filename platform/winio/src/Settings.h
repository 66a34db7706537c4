// The library's own settings, read from the environment at every driver start:
//   WINIO_BACKEND     "simulated" (default) or "hardware"
//   WINIO_SIMULATION  a JSON machine description for the simulated backend
//   WINIO_IOPORTS     where the hardware backend finds the port list (default /proc/ioports)
//   WINIO_PORT_DEVICE the hardware backend's port device (default /dev/port)
#pragma once

#include <string>

namespace winio {

struct Settings {
    enum class BackendKind { Simulated, Hardware };

    BackendKind backend = BackendKind::Simulated;
    std::string simulationFile;
    std::string ioportsFile = "/proc/ioports";
    std::string portDevice = "/dev/port";

    // Throws StartRefused for a backend name it does not know.
    static Settings fromEnvironment();
};

}  // namespace winio
