#pragma once

#include <string>

#include "win32/Types.h"

// Finding the loaded module (the main program or a shared library) that holds some code or data,
// and the file it was loaded from. Any thread may call these; the dynamic loader guards its list.
namespace win32 {

// The module that contains `address` (a function or a static object), or null when the address
// lies in no loaded module. A module finds its own handle from the address of one of its own
// functions.
HMODULE GetModuleHandleFromAddress(const void* address);

// The full path of the module's file; empty for a null handle. A module handle stays valid
// while the module is loaded.
std::string GetModuleFileName(HMODULE module);

}  // namespace win32
