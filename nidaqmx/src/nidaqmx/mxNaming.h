#pragma once

#include <cstdint>
#include <string>

namespace nidaqmxadaptor {

// Physical channel and terminal names as NI-DAQmx spells them. Pure functions: any thread.

// "Dev1" and 3 give "Dev1/ai3".
std::string aiChannelName(const std::string& device, int number);
// "Dev1" and 0 give "Dev1/ao0".
std::string aoChannelName(const std::string& device, int number);
// "Dev1" and 1 give "Dev1/port1".
std::string portName(const std::string& device, int number);

// The NI terminal of an engine terminal code: 1 to 10 are PFI0 to PFI9, 11 to 26 RTSI0 to RTSI15,
// 27 to 32 PFI10 to PFI15; every other code selects the onboard clock.
std::string terminalName(std::int32_t code);

}  // namespace nidaqmxadaptor
