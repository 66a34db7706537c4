/*
 * Finds the file this code was loaded from and derives its folder and its .ini path from that path
 * by text alone.
 */
#include "nidaqmx/AdaptorModule.h"

#include "win32/Module.h"

namespace nidaqmxadaptor {

std::string adaptorModulePath() {
    // The function's own address picks the module that contains it, which need not be the main
    // program.
    const win32::HMODULE module =
        win32::GetModuleHandleFromAddress(reinterpret_cast<const void*>(&adaptorModulePath));
    return win32::GetModuleFileName(module);
}

std::string adaptorModuleFolder() {
    const std::string path = adaptorModulePath();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string adaptorIniPath() {
    const std::string path = adaptorModulePath();
    if (path.empty()) {
        return path;
    }
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot in a folder name is no extension: "/v1.2/adaptor" becomes "/v1.2/adaptor.ini".
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".ini";
}

}  // namespace nidaqmxadaptor
