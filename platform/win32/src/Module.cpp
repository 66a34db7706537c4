/*
 * Uses the dynamic loader's link_map pointer as the module handle. Address lookup produces it and
 * GetModuleFileName reads the file name from it, so the handle must not outlive the module.
 */
#include "win32/Module.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <system_error>

namespace win32 {

namespace {

std::string mainProgramPath() {
    std::error_code error;
    // The link names the running executable; failure gives an empty path.
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

}  // namespace

HMODULE GetModuleHandleFromAddress(const void* address) {
    Dl_info info;
    void* map = nullptr;
    if (address == nullptr || dladdr1(address, &info, &map, RTLD_DL_LINKMAP) == 0) {
        return nullptr;
    }
    return map;
}

std::string GetModuleFileName(HMODULE module) {
    if (module == nullptr) {
        return {};
    }
    const char* name = static_cast<const link_map*>(module)->l_name;
    if (name == nullptr || *name == '\0') {
        return mainProgramPath();  // the loader keeps no name for the main program
    }
    std::error_code error;
    // A relative name is resolved against the current directory at the time of this call, then "."
    // and ".." are folded as text.
    const std::filesystem::path path = std::filesystem::absolute(name, error);
    return error ? std::string() : path.lexically_normal().string();
}

}  // namespace win32
