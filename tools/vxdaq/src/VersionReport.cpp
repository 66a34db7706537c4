/*
 * Builds the version text, one line for each adaptor in the registry. adaptorLine asks the engine
 * for the adaptor's module path, and moduleVersion loads that module to read the strings it
 * exports. Problems with an adaptor or its module become part of its line, so the rest of the
 * report still appears.
 */
#include "VersionReport.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>

#include "engine/AdaptorRegistry.h"
#include "engine/DaqObject.h"
#include "engine/EngineError.h"

namespace vxdaq {
namespace {

// unique_ptr calls this only for a non-null handle, so a failed dlopen is never closed.
struct Closer {
    void operator()(void* handle) const { dlclose(handle); }
};

// "7.11.0.584 (Aug 16 2010)" from the module's NAME_version and NAME_build_date.
std::string moduleVersion(const std::string& path) {
    std::unique_ptr<void, Closer> module(dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL));
    if (!module) return "cannot be read: " + std::string(dlerror());
    // The symbol names come from the file name: "/opt/demo.so" is searched for "demo_version" and
    // "demo_build_date".
    const std::string stem = std::filesystem::path(path).stem().string();
    // dlsym gives the address of the exported pointer variable, hence the extra level of
    // indirection.
    const auto* version =
        static_cast<const char* const*>(dlsym(module.get(), (stem + "_version").c_str()));
    const auto* date =
        static_cast<const char* const*>(dlsym(module.get(), (stem + "_build_date").c_str()));
    if (!version) return "states no version";
    // The text is copied into a string before `module` closes the library that holds it. The date
    // is optional.
    return std::string(*version) + (date ? " (" + std::string(*date) + ")" : "");
}

std::string adaptorLine(const std::string& name) {
    try {
        for (const auto& [field, value] : daqengine::adaptorInfo(name))
            if (field == "adaptordllname" && value.kind() == daqengine::Value::Kind::Text)
                return "adaptor " + name + ": " + value.text() + " " + moduleVersion(value.text());
        return "adaptor " + name + ": its module is not named";
    } catch (const daqengine::EngineError& e) {
        return "adaptor " + name + ": cannot be activated: " + e.what();
    }
}

}  // namespace

std::string versionReport() {
    std::string text = "vxdaq " VXDAQ_VERSION "\nengine " VXDAQ_VERSION "\n";
    for (const auto& [name, progId] : daqengine::AdaptorRegistry::adaptors())
        text += adaptorLine(name) + "\n";
    return text;
}

}  // namespace vxdaq
