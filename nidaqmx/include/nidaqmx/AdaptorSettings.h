#pragma once

#include <string>

namespace nidaqmxadaptor {

// Product settings of the adaptor, read from the [Adaptor] section of the adaptor INI file
// (adaptorIniPath()). The file is read at every call, as the device settings are, so an edited
// file takes effect without a restart. Any thread.

// The address that hardware-error messages ask users to write to: key "supportEmail", default
// defaultSupportEmailAddress.
std::string supportEmailAddress();

inline constexpr const char* defaultSupportEmailAddress = "support@quorvane.com";

}  // namespace nidaqmxadaptor
