/*
 * Looks for the module's file name in a directory relative to the running program's own, and falls
 * back to the path given when the program's link cannot be read or no regular file is there.
 */
#include "vxdaq/ModuleLocation.h"

#include <filesystem>

#include "BuiltModules.h"

namespace vxdaq {

std::string moduleLocation(const std::string& builtPath) {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return builtPath;
    const auto installed = program.parent_path() / VXDAQ_INSTALLED_MODULE_DIR /
                           std::filesystem::path(builtPath).filename();
    return std::filesystem::is_regular_file(installed, ec) ? installed.lexically_normal().string()
                                                           : builtPath;
}

}  // namespace vxdaq
