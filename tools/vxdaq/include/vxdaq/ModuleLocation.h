// Where vxdaq finds a module it was built with: in the installation's module folder when it runs
// installed (lib/daqstack beside its bin folder holds the module), else where the build made it.
//
// Thread-safety: any thread (reads the file system only).
#pragma once

#include <string>

namespace vxdaq {

// The installed copy of the module the build made at `builtPath`, when there is one next to the
// running program's installation; `builtPath` otherwise.
std::string moduleLocation(const std::string& builtPath);

}  // namespace vxdaq
