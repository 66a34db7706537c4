#pragma once

#include "win32/Types.h"

namespace win32 {

// Error-mode flags.
inline constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
inline constexpr UINT SEM_NOGPFAULTERRORBOX = 0x0002;
inline constexpr UINT SEM_NOALIGNMENTFAULTEXCEPT = 0x0004;
inline constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;

// Sets the process-wide error mode and answers the previous one. Any thread may call it; the
// mode is one atomic word. Nothing here shows message boxes, so the mode is kept for callers that
// save and restore it around a load.
UINT SetErrorMode(UINT mode);
UINT GetErrorMode();

// Puts an error mode in force for a scope and restores the previous one after it.
class ScopedErrorMode {
  public:
    explicit ScopedErrorMode(UINT mode) : previous_(SetErrorMode(mode)) {}
    ~ScopedErrorMode() { SetErrorMode(previous_); }
    ScopedErrorMode(const ScopedErrorMode&) = delete;
    ScopedErrorMode& operator=(const ScopedErrorMode&) = delete;

  private:
    UINT previous_;
};

}  // namespace win32
