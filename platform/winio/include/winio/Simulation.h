// Control of the simulated machine behind the port-access library, for tests and tools. The
// machine is described in JSON (the README gives the keys); without a description loaded here,
// the first start reads the file named by WINIO_SIMULATION, or makes the default machine (LPT1
// at 0x378). A machine keeps its register contents across driver restarts.
//
// Any thread may call; the library's lock guards the machine.
#pragma once

#include <string_view>

#include "winio/WinIo.h"

namespace winiosim {

// Replaces the simulated machine at once, registers and start-failure count included; a started
// driver stays started. Throws std::invalid_argument with the reason when the description is
// malformed, and keeps the machine it had.
WINIO_API void loadSimulation(std::string_view description);
// Forgets the machine and stops a driver running on it; the next start makes a machine from
// the settings again.
WINIO_API void resetSimulation();

}  // namespace winiosim
