// Where each C Series module of a system sits: the CompactDAQ chassis its description names and
// the slot in it. Runs while a system loads, under the driver's lock.
#pragma once

#include <memory>
#include <vector>

#include "Device.h"
#include "SystemDescription.h"

namespace daqmxsim {

// The most slots a chassis has (the largest CompactDAQ chassis).
constexpr uInt32 kChassisSlots = 14;

// Places the devices (in the order of the description's) in their chassis: in the slot a module
// names, or else in the lowest one free. Throws DaqError(DAQmxErrorInvalidAttributeValue)
// naming the JSON path of a chassis that is no chassis of the system, or a slot taken twice.
void placeModules(std::vector<std::unique_ptr<Device>>& devices, const SystemDescription& system);

}  // namespace daqmxsim
