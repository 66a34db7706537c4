/*
 * Wraps dlopen handles in a move-only owner. Assignment, destruction and explicit unloading all go
 * through FreeLibrary, which empties the handle, so each load is closed once.
 */
#include "win32/Library.h"

#include <dlfcn.h>

#include <utility>

namespace win32 {

Library::~Library() {
    FreeLibrary(*this);
}

Library::Library(Library&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

Library& Library::operator=(Library&& other) noexcept {
    if (this != &other) {
        FreeLibrary(*this);
        handle_ = std::exchange(other.handle_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

HMODULE Library::module() const {
    // The link map, not the dlopen handle, identifies the module, matching what
    // GetModuleHandleFromAddress returns.
    void* map = nullptr;
    if (handle_ == nullptr || dlinfo(handle_, RTLD_DI_LINKMAP, &map) != 0) {
        return nullptr;
    }
    return map;
}

Library LoadLibrary(const std::string& path) {
    if (path.empty()) {
        // dlopen would hand out the main program instead.
        return Library(nullptr, "LoadLibrary: empty path");
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // Read once into a variable, since dlerror clears the message it returns.
        const char* reason = dlerror();
        return Library(nullptr, reason != nullptr ? reason : "LoadLibrary: cannot load " + path);
    }
    return Library(handle, {});
}

void* GetProcAddress(const Library& library, const char* name) {
    // A null handle must not reach dlsym, which could take it as a request to search the default
    // scope.
    if (library.handle_ == nullptr || name == nullptr) {
        return nullptr;
    }
    return dlsym(library.handle_, name);
}

bool FreeLibrary(Library& library) {
    void* handle = std::exchange(library.handle_, nullptr);
    return handle != nullptr && dlclose(handle) == 0;
}

}  // namespace win32
