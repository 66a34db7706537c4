/*
 * Loads shared libraries on demand and looks up their exports, keeping each handle for later calls
 * with the same path. unloadUnused sweeps the same map and closes the modules that agree to go.
 */
#include "ModuleCache.h"

#include <dlfcn.h>

namespace daqcom {

ModuleCache& ModuleCache::instance() {
    static ModuleCache cache;
    return cache;
}

void* ModuleCache::symbol(const std::string& path, const char* name, HRESULT& hr,
                          std::string& error) {
    std::lock_guard lock(mutex_);
    auto it = modules_.find(path);
    if (it == modules_.end()) {
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // Read at once, since a later dl call would replace the message.
            const char* reason = dlerror();
            hr = CO_E_DLLNOTFOUND;
            error = "cannot load '" + path + "': " + (reason ? reason : "unknown reason");
            return nullptr;
        }
        // Looked up once, at load; a null result is kept and makes unloadUnused skip the module.
        const auto canUnloadNow =
            reinterpret_cast<LPFNCANUNLOADNOW>(dlsym(handle, "DllCanUnloadNow"));
        it = modules_.emplace(path, Module{handle, canUnloadNow}).first;
    }
    void* found = dlsym(it->second.handle, name);
    if (!found) {
        hr = CO_E_ERRORINDLL;
        error = "'" + path + "' exports no " + name;
    }
    return found;
}

void ModuleCache::unloadUnused() {
    std::lock_guard lock(mutex_);
    for (auto it = modules_.begin(); it != modules_.end();) {
        const Module& m = it->second;
        if (m.canUnloadNow && m.canUnloadNow() == S_OK) {
            // m refers into the map, so the handle is closed before erase destroys the entry.
            dlclose(m.handle);
            it = modules_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace daqcom
