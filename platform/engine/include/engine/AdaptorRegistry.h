// The engine's list of adaptors: adaptor names and the ProgIDs of their adaptor classes, kept
// in the registry under HKEY_LOCAL_MACHINE\SOFTWARE\daqstack\Engine\Adaptors (one value per
// adaptor: name = ProgID). Registering an adaptor module through the engine registers its
// classes and adds its adaptor to the list.
//
// Thread-safety: any thread (the registry is).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace daqengine {

class AdaptorRegistry {
  public:
    // Runs the module's DllRegisterServer, finds its adaptor class (one that answers
    // IvxAdaptor, preferring the classes in the adaptor category) and lists it under its short
    // user-type name in lower case, all as one change of the registry, so that another
    // process's unregistration comes wholly before or after. Answers that name; throws
    // EngineError on failure.
    static std::string registerModule(const std::string& modulePath);
    // Drops the module's adaptors from the list and runs its DllUnregisterServer; throws
    // EngineError when the registry cannot be written. Both are one change of the registry.
    static void unregisterModule(const std::string& modulePath);
    static void add(const std::string& name, const std::string& progId);
    static void remove(const std::string& name);
    // Pairs of adaptor name and ProgID, in name order.
    static std::vector<std::pair<std::string, std::string>> adaptors();
    // The listed name and ProgID of an adaptor (name compared without case); throws when it
    // is not listed.
    static std::pair<std::string, std::string> find(const std::string& name);
};

}  // namespace daqengine
