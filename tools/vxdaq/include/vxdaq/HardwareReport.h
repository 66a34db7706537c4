// What `vxdaq hwinfo` shows, gathered through the engine as JSON and rendered either as JSON
// or as aligned tables: the listed adaptors; one adaptor's devices with product, subsystems
// and constructors; one device's hardware description per subsystem, with the input types,
// trigger types, clock sources and trigger terminals (PFI, RTSI) its objects offer.
//
// Thread-safety: one thread at a time.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vxdaq {

nlohmann::ordered_json adaptorsReport();
// UsageError when the adaptor is not listed, EngineError when it cannot be activated.
nlohmann::ordered_json devicesReport(const std::string& adaptor);
// The device's ID as the adaptor lists it (the name compared without case); UsageError when
// the adaptor lists no such device, so that no command opens a device hwinfo would refuse.
std::string listedDevice(const std::string& adaptor, const std::string& device);
// UsageError when the adaptor has no such device. A subsystem whose object cannot be opened is
// described by {"error": the engine's text}, so the others are still shown.
nlohmann::ordered_json deviceReport(const std::string& adaptor, const std::string& device);
// "subsystem: text" of each subsystem the report could not describe.
std::vector<std::string> reportErrors(const nlohmann::ordered_json& device);

std::string renderAdaptors(const nlohmann::ordered_json& report);
std::string renderDevices(const nlohmann::ordered_json& report);
std::string renderDevice(const nlohmann::ordered_json& report);

}  // namespace vxdaq
