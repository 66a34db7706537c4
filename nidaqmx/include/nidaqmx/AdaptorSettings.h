#pragma once

#include <string>

namespace nidaqmxadaptor {

// Product settings of the adaptor, read from the [Adaptor] section of the adaptor INI file
// (adaptorIniPath()). The file is read at every call, as the device settings are, so an edited
// file takes effect without a restart. A missing file, key or value gives the default. Any
// thread.

// The address that hardware-error messages ask users to write to: key "supportEmail", default
// defaultSupportEmailAddress.
std::string supportEmailAddress();

// The web page that lists the supported devices, named when a device cannot be opened because
// the adaptor does not know it: key "supportedHardwarePage", default
// defaultSupportedHardwareAddress.
std::string supportedHardwareAddress();

inline constexpr const char* defaultSupportEmailAddress = "support@quorvane.com";
inline constexpr const char* defaultSupportedHardwareAddress =
    "https://www.quorvane.com/velmora/supported-hardware";

}  // namespace nidaqmxadaptor
