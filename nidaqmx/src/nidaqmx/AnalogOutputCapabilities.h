#pragma once

#include <vector>

#include "kit/IAnalogOutputInfo.h"
#include "kit/IDeviceInfo.h"
#include "kit/IPropFactory.h"

namespace nidaqmxadaptor {

// What the engine offers for a device's analog output object, decided once per device from its
// INI section, NI-DAQmx device attributes and a throw-away probe task with one channel. Also
// stores the device's output quirks in its record, where the tasks read them. Any NI-DAQmx
// failure (but the resolution query) ends the fill and is thrown. Engine's thread only.
void fillAnalogOutputInfo(daqkit::IDeviceInfo& device, daqkit::IAnalogOutputInfo& info,
                          daqkit::IPropFactory& factory);

// The device's "maxAOSampleRate" list (element k - 1: the highest rate for k channels), or the
// single rate 500 Hz when its section has none.
std::vector<double> maxAOSampleRates(daqkit::IDeviceInfo& device);

}  // namespace nidaqmxadaptor
