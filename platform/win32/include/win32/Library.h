#pragma once

#include <string>

#include "win32/Types.h"

namespace win32 {

// A shared library loaded by LoadLibrary, unloaded by FreeLibrary or when the object goes. The
// loader counts loads, so loading a file twice gives two handles that each keep it loaded. Used
// by one thread at a time; GetProcAddress on a loaded library may be called from any thread.
class Library {
  public:
    Library() = default;
    ~Library();
    Library(Library&& other) noexcept;
    Library& operator=(Library&& other) noexcept;

    explicit operator bool() const { return handle_ != nullptr; }

    // The module, for GetModuleFileName and the module's string table; null when not loaded.
    HMODULE module() const;
    // Why loading failed; empty when it succeeded.
    const std::string& error() const { return error_; }

  private:
    friend Library LoadLibrary(const std::string& path);
    friend void* GetProcAddress(const Library& library, const char* name);
    friend bool FreeLibrary(Library& library);

    Library(void* handle, std::string error) : handle_(handle), error_(std::move(error)) {}

    void* handle_ = nullptr;
    std::string error_;
};

// Loads the library at `path`, resolving all of its symbols at once. On failure the result is
// empty and carries the loader's reason. Library loading shows no message boxes here, whatever
// the error mode.
Library LoadLibrary(const std::string& path);

// The address of the exported symbol `name`, or null when the library does not export it.
void* GetProcAddress(const Library& library, const char* name);

// Unloads the library; false when it was not loaded.
bool FreeLibrary(Library& library);

}  // namespace win32
