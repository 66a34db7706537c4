/*
 * Builds the driver's channel, port and terminal names from a device name and number or from an
 * engine terminal code.
 */
#include "nidaqmx/mxNaming.h"

namespace nidaqmxadaptor {

namespace {

std::string numbered(const std::string& device, const char* suffix, int number) {
    return device + suffix + std::to_string(number);
}

}  // namespace

std::string aiChannelName(const std::string& device, int number) {
    return numbered(device, "/ai", number);
}

std::string aoChannelName(const std::string& device, int number) {
    return numbered(device, "/ao", number);
}

std::string portName(const std::string& device, int number) {
    return numbered(device, "/port", number);
}

std::string terminalName(std::int32_t code) {
    if (code >= 1 && code <= 10) {
        return "PFI" + std::to_string(code - 1);
    }
    // Codes 11 to 26 give RTSI0 to RTSI15.
    if (code >= 11 && code <= 26) {
        return "RTSI" + std::to_string(code - 11);
    }
    // The PFI numbers go on after the RTSI block: 27 gives PFI10, 32 gives PFI15.
    if (code >= 27 && code <= 32) {
        return "PFI" + std::to_string(code - 27 + 10);
    }
    // Code 0 also ends here.
    return "OnboardClock";
}

}  // namespace nidaqmxadaptor
