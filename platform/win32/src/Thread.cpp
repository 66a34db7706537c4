/*
 * Runs a procedure on a std::thread that can start suspended, and lets others resume, wait for or
 * close it. The handle and the running thread share one State, whose phase goes from Suspended to
 * Running to Ended, or straight to Ended when the thread is discarded. After construction the
 * phase changes under the state's mutex, followed by a notification that wakes the waiting thread
 * and its waiters.
 */
#include "win32/Thread.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace win32 {

namespace {

enum class Phase { Suspended, Running, Ended };

Phase firstPhase(DWORD creationFlags) {
    if ((creationFlags & ~CREATE_SUSPENDED) != 0) {
        throw std::invalid_argument("CreateThread: unknown creation flags");
    }
    return (creationFlags & CREATE_SUSPENDED) != 0 ? Phase::Suspended : Phase::Running;
}

}  // namespace

struct Thread::State {
    explicit State(Procedure body, Phase first) : phase(first), procedure(std::move(body)) {}

    std::mutex mutex;
    std::condition_variable phaseChanged;
    Phase phase;
    DWORD exitCode = STILL_ACTIVE;
    Procedure procedure;
};

Thread::Thread(Procedure procedure, DWORD creationFlags) {
    if (!procedure) {
        throw std::invalid_argument("CreateThread: no thread procedure");
    }
    // Unknown flags throw here, before a thread exists. The new thread gets its own reference to
    // the state, so it can outlast the handle.
    state_ = std::make_shared<State>(std::move(procedure), firstPhase(creationFlags));
    thread_ = std::thread(&Thread::run, state_);
}

Thread::~Thread() {
    release();
}

Thread::Thread(Thread&&) noexcept = default;

Thread& Thread::operator=(Thread&& other) noexcept {
    if (this != &other) {
        // Assigning over a std::thread that is still joinable would end the program, so the old
        // thread is joined or detached first.
        release();
        state_ = std::move(other.state_);
        thread_ = std::move(other.thread_);
    }
    return *this;
}

void Thread::run(const std::shared_ptr<State>& state) {
    Procedure procedure;
    {
        std::unique_lock lock(state->mutex);
        // The condition also covers a resume that came before this wait began.
        state->phaseChanged.wait(lock, [&] { return state->phase != Phase::Suspended; });
        if (state->phase == Phase::Ended) {
            return;  // discarded before it ever ran
        }
        // Moved out so that it runs without the lock; otherwise waiters with a timeout and
        // GetExitCodeThread would block until it ended.
        procedure = std::move(state->procedure);
    }
    const DWORD exitCode = procedure();
    procedure = nullptr;  // what the procedure holds goes before the thread counts as ended
    std::lock_guard lock(state->mutex);
    state->exitCode = exitCode;
    state->phase = Phase::Ended;
    state->phaseChanged.notify_all();
}

DWORD Thread::waitFor(DWORD milliseconds) {
    // A local reference keeps the state alive should the handle be closed during the wait.
    const std::shared_ptr<State> state = state_;
    if (!state) {
        return WAIT_FAILED;
    }
    std::unique_lock lock(state->mutex);
    const bool ended = waitUntil(lock, state->phaseChanged, milliseconds,
                                 [&] { return state->phase == Phase::Ended; });
    return ended ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

bool Thread::isCallingThread() const {
    return thread_.get_id() == std::this_thread::get_id();
}

// Test and change happen under one lock, so a ResumeThread at the same moment either comes first
// or finds the thread ended. Needs a non-null state_.
bool Thread::discardIfSuspended(DWORD exitCode) {
    std::lock_guard lock(state_->mutex);
    if (state_->phase != Phase::Suspended) {
        return false;
    }
    state_->phase = Phase::Ended;
    state_->exitCode = exitCode;
    state_->phaseChanged.notify_all();
    return true;
}

void Thread::release() {
    if (!state_) {
        return;
    }
    // Without this, joining a suspended thread would wait for ever. A running one is left to
    // finish.
    discardIfSuspended(0);
    if (isCallingThread()) {
        thread_.detach();  // a thread cannot wait for itself; the shared state outlives us
    } else {
        thread_.join();
    }
    state_.reset();
}

// Answers the suspend count before the call: 1 if this call started the thread, 0 if it was
// running or ended, and 0xFFFFFFFF for a closed handle.
DWORD ResumeThread(Thread& thread) {
    if (!thread.state_) {
        return static_cast<DWORD>(-1);
    }
    std::lock_guard lock(thread.state_->mutex);
    if (thread.state_->phase != Phase::Suspended) {
        return 0;
    }
    thread.state_->phase = Phase::Running;
    thread.state_->phaseChanged.notify_all();
    return 1;
}

// Only a suspended thread is ended by force. A running one is waited for, keeps its own exit code,
// and the answer is false.
bool TerminateThread(Thread& thread, DWORD exitCode) {
    if (!thread.state_) {
        return false;
    }
    if (thread.discardIfSuspended(exitCode)) {
        return true;
    }
    if (!thread.isCallingThread()) {
        WaitForSingleObject(thread, INFINITE);
    }
    return false;
}

bool GetExitCodeThread(const Thread& thread, DWORD* exitCode) {
    if (!thread.state_ || exitCode == nullptr) {
        return false;
    }
    std::lock_guard lock(thread.state_->mutex);
    *exitCode = thread.state_->exitCode;
    return true;
}

void CloseHandle(Thread& thread) {
    if (!thread.state_) {
        return;
    }
    // Once the handle is gone nobody could resume a suspended thread, so it is ended; a running
    // one carries on detached.
    thread.discardIfSuspended(0);
    thread.thread_.detach();
    thread.state_.reset();
}

void Sleep(DWORD milliseconds) {
    if (milliseconds == 0) {
        std::this_thread::yield();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

}  // namespace win32
