// Process-wide state of the pellmark module: its handle (for its string table and file path),
// the adaptor name the first adaptor object fills in, and the device name of every port.
// The adaptor name is written once, by the adaptor object under its lock, before any device
// exists; afterwards any thread may read it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "parallel/ParallelIds.h"
#include "win32/Types.h"

namespace pellmark {

inline constexpr std::u16string_view kDeviceName = u"PC Parallel Port Hardware";

win32::HMODULE moduleHandle();
// The text of message id from the module's string table.
std::u16string moduleString(std::uint16_t id);
// Empty until the first adaptor object names it.
std::u16string& adaptorName();

}  // namespace pellmark
