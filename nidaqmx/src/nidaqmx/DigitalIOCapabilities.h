#pragma once

#include "kit/IDeviceInfo.h"
#include "kit/IDigitalIOInfo.h"
#include "kit/IPropFactory.h"

namespace nidaqmxadaptor {

// Describes a device's digital I/O subsystem: its ports come from the device's section of the
// adaptor INI file alone ("digitalPortSize": lines of port 0, 1, ...; "digitalPortCap": the
// direction capability of each), without a task or a probe; then the properties "HasCachedTask"
// and "IsSimulated". The device record gets the simulated flag and the product category. A
// section without the keys describes no ports. A capability list shorter than the size list, or
// a size outside 1 to 32 lines, is thrown as an AdaptorException naming the device and the keys.
// Runs on the engine's thread, once per device info.
void fillDigitalIOCapabilities(daqkit::IDeviceInfo& device, daqkit::IDigitalIOInfo& info,
                               daqkit::IPropFactory& props);

}  // namespace nidaqmxadaptor
