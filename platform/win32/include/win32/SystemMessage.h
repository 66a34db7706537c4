#pragma once

#include <string>

#include "win32/Types.h"

namespace win32 {

// The system's text for a message id: a Win32 error code, or an HRESULT given by its 32-bit
// value (0x8007xxxx wraps Win32 error xxxx). Empty for a code the system has no text for, where
// FormatMessage fails. The texts carry no line end. Any thread may call it.
std::u16string FormatMessage(DWORD messageId);

}  // namespace win32
