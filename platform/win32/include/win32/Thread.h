#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "win32/Wait.h"

namespace win32 {

// Creation flag: the thread does not run until ResumeThread.
inline constexpr DWORD CREATE_SUSPENDED = 0x00000004;

// Exit code of a thread that has not ended.
inline constexpr DWORD STILL_ACTIVE = 259;

// A thread (CreateThread) and its handle. It is signalled, for WaitForSingleObject, once the
// thread has ended; waiting on it with a time-out is the join with a time-out.
//
// The owner's thread creates, resumes, terminates, closes and destroys it; any thread may wait on
// it or read its exit code. A mutex in the shared state guards the phase and exit code.
//
// A thread cannot be ended safely while it runs, so TerminateThread only discards a thread that
// has never run; on a running thread it waits for the thread to end and reports failure, so the
// owner may free what the thread uses once the call returns. Destroying the object waits for a
// running thread (a thread never resumed is discarded first), so nothing outlives its owner.
class Thread final : public Waitable {
  public:
    using Procedure = std::function<DWORD()>;

    Thread() = default;
    // Starts `procedure` on a new thread; with CREATE_SUSPENDED it waits for ResumeThread.
    // The procedure must not throw: as with CreateThread, an escaping exception ends the process.
    // Throws std::invalid_argument for other flags or an empty procedure, and std::system_error
    // when no thread can be created.
    Thread(Procedure procedure, DWORD creationFlags);
    ~Thread() override;
    Thread(Thread&&) noexcept;
    Thread& operator=(Thread&&) noexcept;

    explicit operator bool() const { return state_ != nullptr; }

  private:
    friend DWORD ResumeThread(Thread& thread);
    friend bool TerminateThread(Thread& thread, DWORD exitCode);
    friend bool GetExitCodeThread(const Thread& thread, DWORD* exitCode);
    friend void CloseHandle(Thread& thread);

    struct State;

    static void run(const std::shared_ptr<State>& state);
    DWORD waitFor(DWORD milliseconds) override;
    bool isCallingThread() const;
    bool discardIfSuspended(DWORD exitCode);
    void release();

    std::shared_ptr<State> state_;
    std::thread thread_;
};

// Lets a suspended thread run. Answers the previous suspend count: 1 when it was suspended,
// 0 when it had already run, (DWORD)-1 for an invalid handle.
DWORD ResumeThread(Thread& thread);

// A thread that has never run is discarded (its procedure never runs) with `exitCode`: true.
// A running thread is not killed: the call waits until it has ended and answers false, as does
// a thread that had already ended, the calling thread itself (without waiting) and an invalid
// handle.
bool TerminateThread(Thread& thread, DWORD exitCode);

// The procedure's result, the code given to TerminateThread, or STILL_ACTIVE; false for an
// invalid handle or a null `exitCode`.
bool GetExitCodeThread(const Thread& thread, DWORD* exitCode);

// Closes the handle and lets the thread run on by itself; a thread that was never resumed can
// no longer be and is discarded.
void CloseHandle(Thread& thread);

// Suspends the calling thread for `milliseconds`; 0 gives up the rest of its time slice.
void Sleep(DWORD milliseconds);

}  // namespace win32
