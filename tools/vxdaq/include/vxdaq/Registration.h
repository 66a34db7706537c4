// `vxdaq register` and `vxdaq unregister`: the adaptor modules built with vxdaq (orvandel.so,
// pellmark.so), or the modules named, entered in or removed from the user's registry (the COM
// stand-in's default location, or $DAQCOM_REGISTRY). Registering again changes nothing.
//
// Thread-safety: any thread (the registry file is locked per change).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vxdaq {

// The adaptor modules built beside vxdaq that exist on disk.
std::vector<std::string> builtModules();

// Pairs of module path and the adaptor name it is listed under; EngineError on failure.
std::vector<std::pair<std::string, std::string>> registerModules(
    const std::vector<std::string>& modules);
void unregisterModules(const std::vector<std::string>& modules);

}  // namespace vxdaq
