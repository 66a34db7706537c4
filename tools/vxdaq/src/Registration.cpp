/*
 * Turns module paths into registry changes and finds the modules the build made. Registering
 * checks every path, notes which adaptors are listed, then registers in order and undoes its
 * additions if the engine refuses one. Unregistering works path by path without such an undo.
 */
#include "vxdaq/Registration.h"

#include <filesystem>
#include <set>

#include "BuiltModules.h"
#include "engine/AdaptorRegistry.h"
#include "engine/EngineError.h"
#include "vxdaq/ModuleLocation.h"

namespace vxdaq {
namespace {

// Filled in by the build: the adaptor modules it makes, separated by ';'.
constexpr const char* kBuiltModules = VXDAQ_BUILT_MODULES;

// Also drops "." and ".." by text alone, without following links: from /w, "a/../m.so" becomes
// "/w/m.so". If the path cannot be made absolute it is used as given.
std::string absolute(const std::string& path) {
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

void requireFile(const std::string& path) {
    if (!std::filesystem::is_regular_file(path))
        throw daqengine::EngineError("no adaptor module at " + path);
}

std::set<std::string> listedNames() {
    std::set<std::string> names;
    for (const auto& entry : daqengine::AdaptorRegistry::adaptors()) names.insert(entry.first);
    return names;
}

// A refused module in a list leaves the registry as it was: the modules this call listed anew
// are removed again, those listed before stay.
void takeBack(const std::vector<std::pair<std::string, std::string>>& registered,
              const std::set<std::string>& before) {
    // A name in `before` was listed already, so removing it would lose an entry this call did not
    // add.
    for (const auto& [path, name] : registered)
        if (!before.contains(name)) daqengine::AdaptorRegistry::unregisterModule(path);
}

}  // namespace

std::vector<std::string> builtModules() {
    std::vector<std::string> modules;
    std::string_view rest = kBuiltModules;
    while (!rest.empty()) {
        const auto semicolon = rest.find(';');
        const std::string path = moduleLocation(std::string(rest.substr(0, semicolon)));
        // An entry without a file is left out, so a partial build gives a shorter list instead of
        // an error.
        if (!path.empty() && std::filesystem::is_regular_file(path)) modules.push_back(path);
        // The last entry has no semicolon after it; substr with npos has already taken it whole.
        if (semicolon == std::string_view::npos) break;
        rest = rest.substr(semicolon + 1);
    }
    return modules;
}

std::vector<std::pair<std::string, std::string>> registerModules(
    const std::vector<std::string>& modules) {
    // All files are checked before the registry is touched, so a mistyped path in the list changes
    // nothing.
    std::vector<std::string> paths;
    for (const auto& module : modules) {
        paths.push_back(absolute(module));
        requireFile(paths.back());
    }
    // Must be taken before the first registration, or takeBack could not tell new adaptors from
    // old.
    const auto before = listedNames();
    std::vector<std::pair<std::string, std::string>> registered;
    try {
        for (const auto& path : paths)
            registered.emplace_back(path, daqengine::AdaptorRegistry::registerModule(path));
    } catch (const daqengine::EngineError&) {
        takeBack(registered, before);
        throw;
    }
    return registered;
}

void unregisterModules(const std::vector<std::string>& modules) {
    // A missing file stops the loop here with the earlier modules already removed.
    for (const auto& module : modules) {
        const std::string path = absolute(module);
        requireFile(path);
        daqengine::AdaptorRegistry::unregisterModule(path);
    }
}

}  // namespace vxdaq
