// The shared libraries loaded by activation and registration, by path. A module stays loaded
// until unloadUnused finds that its DllCanUnloadNow answers S_OK (a module without one stays).
// Thread-safe (one recursive mutex: a module's static initialisers may activate classes).
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "com/Activation.h"

namespace daqcom {

class ModuleCache {
  public:
    static ModuleCache& instance();

    // The exported symbol of the module at path, loading the module on first use. Null on
    // failure, with hr CO_E_DLLNOTFOUND (no load) or CO_E_ERRORINDLL (no such export) and error
    // saying why.
    void* symbol(const std::string& path, const char* name, HRESULT& hr, std::string& error);
    void unloadUnused();

  private:
    struct Module {
        void* handle = nullptr;
        LPFNCANUNLOADNOW canUnloadNow = nullptr;
    };

    std::recursive_mutex mutex_;
    std::map<std::string, Module> modules_;
};

}  // namespace daqcom
