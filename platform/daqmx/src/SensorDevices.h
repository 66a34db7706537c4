// The devices made for sensors (thermocouple, bridge and universal modules) and which
// measurement types a device takes. Immutable; any thread.
#pragma once

#include <vector>

#include "DeviceModel.h"

namespace daqmxsim {

// PXIe-4353 (thermocouples), PXIe-4331 (bridges), NI 9211 (thermocouples), NI 9219 (universal).
std::vector<DeviceModel> sensorDeviceModels();

// Whether the device's AI channels take a measurement type: the model's list, or for a
// multifunction device the types that are volts through external excitation or a shunt
// (current, resistance, RTD, thermistor, thermocouple, strain gage, voltage with excitation).
bool measures(const DeviceModel& model, int32 measurementType);

}  // namespace daqmxsim
