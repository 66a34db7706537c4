// The device models the simulator knows, by product type. Immutable after first use; any
// thread.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "DeviceModel.h"

namespace daqmxsim {

// Ranges from -h to h, for each half width h.
std::vector<VoltageRange> bipolar(std::initializer_list<double> halfWidths);

// The model of a product type, or nullptr when the catalogue does not know it.
const DeviceModel* findDeviceModel(const std::string& productType);

// The model for a device of a product type nobody knows: a modest multifunction device.
DeviceModel unknownDeviceModel(const std::string& productType);

}  // namespace daqmxsim
