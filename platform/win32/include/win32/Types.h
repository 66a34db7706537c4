#pragma once

#include <cstdint>

// The basic Win32 types the stand-in's functions are written in.
namespace win32 {

using DWORD = std::uint32_t;
using UINT = std::uint32_t;

// Wide characters are UTF-16 code units, as on Windows.
using WCHAR = char16_t;

// Identifies a loaded module (the main program or a shared library); null is no module.
using HMODULE = const void*;

// A time-out that never runs out.
inline constexpr DWORD INFINITE = 0xFFFFFFFF;

}  // namespace win32
