#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "win32/Types.h"

namespace win32 {

// Outcomes of a wait.
inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
inline constexpr DWORD WAIT_TIMEOUT = 0x00000102;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// An object a thread can wait for (an event, a thread). Any thread may wait on it; each kind
// guards its own state.
class Waitable {
  public:
    virtual ~Waitable() = default;

  protected:
    Waitable() = default;
    Waitable(const Waitable&) = default;
    Waitable& operator=(const Waitable&) = default;

    // Waits on `changed` until `ready()` holds; false when `milliseconds` ran out first. A time-out
    // of 0 only looks: a timed wait on a condition variable sleeps for the timer slack even when
    // its deadline has passed, which would make every poll cost a tenth of a millisecond.
    template <class Predicate>
    static bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                          DWORD milliseconds, Predicate ready) {
        if (milliseconds == 0) {
            return ready();
        }
        if (milliseconds == INFINITE) {
            changed.wait(lock, ready);
            return true;
        }
        return changed.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
    }

  private:
    friend DWORD WaitForSingleObject(Waitable& object, DWORD milliseconds);

    // WAIT_OBJECT_0 when signalled, WAIT_TIMEOUT, or WAIT_FAILED for an empty handle.
    virtual DWORD waitFor(DWORD milliseconds) = 0;
};

// Waits at most `milliseconds` (or INFINITE) for the object to be signalled.
DWORD WaitForSingleObject(Waitable& object, DWORD milliseconds);

}  // namespace win32
