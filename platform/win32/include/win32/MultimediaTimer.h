#pragma once

#include "win32/Types.h"

// The multimedia timer's resolution. Callers that need fine timer periods raise the resolution
// with timeBeginPeriod and give it back with a matching timeEndPeriod; the bookkeeping is one per
// process, guarded by a mutex, and any thread may call these.
namespace win32 {

using MMRESULT = UINT;

inline constexpr MMRESULT TIMERR_NOERROR = 0;
inline constexpr MMRESULT TIMERR_NOCANDO = 97;

struct TIMECAPS {
    UINT wPeriodMin;  // milliseconds
    UINT wPeriodMax;  // milliseconds
};

// Fills the supported period range; TIMERR_NOCANDO for a null `caps` or a `size` too small.
MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size);

// Requests a resolution of `period` ms; TIMERR_NOCANDO outside the supported range.
MMRESULT timeBeginPeriod(UINT period);

// Ends one earlier timeBeginPeriod of the same period; TIMERR_NOCANDO when none is outstanding.
MMRESULT timeEndPeriod(UINT period);

// The finest period requested and not yet ended, in ms; 0 when none is in force.
UINT activeTimerPeriod();

}  // namespace win32
