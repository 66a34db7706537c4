// What `vxdaq --version` prints: the versions of vxdaq and of the engine, and each registered
// adaptor with its module and the version data the module exports.
//
// Thread-safety: one thread at a time.
#pragma once

#include <string>

namespace vxdaq {

std::string versionReport();

}  // namespace vxdaq
