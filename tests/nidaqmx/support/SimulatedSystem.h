#pragma once

#include <string>

namespace nidaqmxtest {

// Replaces the simulated driver's system with the one described in JSON; throws with the
// driver's reason when it cannot.
void loadSystem(const std::string& json);

// A system of one PCI-6221 named Dev1 (M Series: AI with convert clock, AO, DIO, PFI and RTSI
// terminals).
void loadSingleDeviceSystem();

}  // namespace nidaqmxtest
