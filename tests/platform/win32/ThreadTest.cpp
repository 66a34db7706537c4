/*
 * Checks the life of a Thread handle from creation through resuming, waiting and terminating to
 * closing or destruction. The Worker fixture supplies a procedure that sets running and then
 * blocks on release, so a test can hold the thread at a known point, act on it and let it go.
 * Destroying the handle of a running thread waits for that thread, so something must set release
 * first or the test hangs.
 */
#include "win32/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

#include "win32/Event.h"

namespace win32 {
namespace {

// Milliseconds allowed for something that should not happen, or for keeping a thread busy. Waits
// for a thread to get somewhere use INFINITE, so a slow machine does not fail them.
constexpr DWORD shortWait = 20;

// A worker procedure that records that it ran and ends only when released.
struct Worker : ::testing::Test {
    Thread::Procedure procedure(DWORD exitCode = 7) {
        // The lambda keeps a pointer to the fixture, so its thread must have ended before the
        // fixture is destroyed.
        return [this, exitCode] {
            runs.fetch_add(1);
            // Set after the count, so whoever has seen running also sees runs raised.
            SetEvent(running);
            WaitForSingleObject(release, INFINITE);
            return exitCode;
        };
    }

    DWORD exitCodeOf(const Thread& thread) {
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeThread(thread, &code));
        return code;
    }

    std::atomic<int> runs{0};
    Event running{EventReset::Manual};
    // Manual reset keeps the event set, so a release given before the worker reaches its wait is
    // not lost.
    Event release{EventReset::Manual};
};

TEST_F(Worker, SuspendedThreadRunsOnlyOnceResumed) {
    Thread thread(procedure(), CREATE_SUSPENDED);
    EXPECT_EQ(WaitForSingleObject(running, shortWait), WAIT_TIMEOUT);
    EXPECT_EQ(runs.load(), 0);
    EXPECT_EQ(exitCodeOf(thread), STILL_ACTIVE);

    // The result is the suspend count before the call: 1 for a thread created suspended, 0 once it
    // runs.
    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(running, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(ResumeThread(thread), 0u);
    SetEvent(release);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(exitCodeOf(thread), 7u);
}

TEST_F(Worker, ThreadWithoutFlagsRunsAtOnce) {
    Thread thread(procedure(), 0);
    EXPECT_EQ(WaitForSingleObject(running, INFINITE), WAIT_OBJECT_0);
    SetEvent(release);
}

TEST_F(Worker, JoinTimesOutWhileTheThreadRunsAndSucceedsAfterwards) {
    Thread thread(procedure(), 0);
    EXPECT_EQ(WaitForSingleObject(thread, shortWait), WAIT_TIMEOUT);
    EXPECT_EQ(exitCodeOf(thread), STILL_ACTIVE);
    SetEvent(release);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);  // stays signalled
}

TEST_F(Worker, TerminatingANeverRunThreadDiscardsIt) {
    Thread thread(procedure(), CREATE_SUSPENDED);
    EXPECT_TRUE(TerminateThread(thread, 3));
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(exitCodeOf(thread), 3u);
    EXPECT_EQ(ResumeThread(thread), 0u);  // too late: the procedure never runs
    thread = Thread();
    EXPECT_EQ(runs.load(), 0);
}

TEST_F(Worker, TerminatingARunningThreadWaitsForItAndFails) {
    auto used = std::make_unique<int>(0);
    Thread thread(
        [&] {
            SetEvent(running);
            WaitForSingleObject(release, INFINITE);
            // Keeps the thread busy after its release, so a TerminateThread that did not wait
            // would return while *used is still 0.
            Sleep(shortWait);
            *used = 1;  // the owner must not have freed this yet
            return DWORD{5};
        },
        0);
    WaitForSingleObject(running, INFINITE);
    SetEvent(release);
    EXPECT_FALSE(TerminateThread(thread, 0));
    EXPECT_EQ(*used, 1);
    EXPECT_EQ(exitCodeOf(thread), 5u);  // not the code given to TerminateThread
    used.reset();
}

TEST_F(Worker, TerminatingAnEndedThreadFailsAndKeepsItsExitCode) {
    Thread thread(procedure(), 0);
    SetEvent(release);
    WaitForSingleObject(thread, INFINITE);
    EXPECT_FALSE(TerminateThread(thread, 0));
    EXPECT_EQ(exitCodeOf(thread), 7u);
}

TEST_F(Worker, DestroyingARunningThreadWaitsForIt) {
    auto thread = std::make_unique<Thread>(procedure(), 0);
    WaitForSingleObject(running, INFINITE);
    Thread releaser(
        [this] {
            Sleep(shortWait);
            SetEvent(release);
            return DWORD{0};
        },
        0);
    thread.reset();
    // The releaser sets release only after its sleep. Had reset() returned without waiting for the
    // worker, this event would still be unset.
    EXPECT_EQ(WaitForSingleObject(release, 0), WAIT_OBJECT_0);
    EXPECT_EQ(runs.load(), 1);
}

TEST_F(Worker, DestroyingANeverResumedThreadNeverRunsIt) {
    { Thread thread(procedure(), CREATE_SUSPENDED); }
    EXPECT_EQ(runs.load(), 0);
}

TEST_F(Worker, MoveAssigningOverALiveThreadWaitsForTheOldOne) {
    Thread thread(procedure(), 0);
    WaitForSingleObject(running, INFINITE);
    SetEvent(release);
    // The old procedure still uses the fixture, so the assignment must wait for it to end before
    // the handle is replaced.
    thread = Thread([] { return DWORD{9}; }, 0);
    EXPECT_EQ(runs.load(), 1);
    WaitForSingleObject(thread, INFINITE);
    EXPECT_EQ(exitCodeOf(thread), 9u);
}

TEST(Thread, ClosedHandleLetsTheThreadRunOn) {
    // The thread outlives its handle, so it shares what it uses rather than borrowing it.
    auto go = std::make_shared<Event>(EventReset::Manual);
    auto finished = std::make_shared<Event>(EventReset::Manual);
    Thread thread(
        [go, finished] {
            WaitForSingleObject(*go, INFINITE);
            SetEvent(*finished);
            return DWORD{0};
        },
        0);
    // Unlike destruction, closing does not wait: go is still unset here, so waiting for the thread
    // would hang.
    CloseHandle(thread);
    EXPECT_FALSE(thread);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED);
    SetEvent(*go);
    EXPECT_EQ(WaitForSingleObject(*finished, INFINITE), WAIT_OBJECT_0);
}

TEST_F(Worker, ClosingTheHandleOfANeverResumedThreadDiscardsIt) {
    Thread thread(procedure(), CREATE_SUSPENDED);
    CloseHandle(thread);
    EXPECT_EQ(WaitForSingleObject(running, shortWait), WAIT_TIMEOUT);
    EXPECT_EQ(runs.load(), 0);
}

TEST(Thread, ThreadMayReleaseItsOwnHandle) {
    Event go(EventReset::Manual);
    Event done(EventReset::Manual);
    // Starts as true so that the final check proves the call inside the thread returned FALSE.
    std::atomic<bool> terminated{true};
    auto self = std::make_shared<Thread>();
    *self = Thread(
        [&, self] {
            // go is set only after *self has been assigned and the test has dropped its own
            // pointer, so the thread neither reads a half-assigned handle nor shares it any more.
            WaitForSingleObject(go, INFINITE);
            terminated = TerminateThread(*self, 0);  // cannot end itself, must not hang
            *self = Thread();                        // the last handle goes on its own thread
            SetEvent(done);
            return DWORD{0};
        },
        0);
    self.reset();
    SetEvent(go);
    EXPECT_EQ(WaitForSingleObject(done, INFINITE), WAIT_OBJECT_0);
    EXPECT_FALSE(terminated.load());
}

TEST(Thread, InvalidHandleFailsEveryOperation) {
    Thread none;
    DWORD code = 0;
    EXPECT_FALSE(none);
    // Failure is -1 because 0 is a valid answer, the count of a thread that was already running.
    EXPECT_EQ(ResumeThread(none), static_cast<DWORD>(-1));
    EXPECT_FALSE(TerminateThread(none, 0));
    EXPECT_FALSE(GetExitCodeThread(none, &code));
    EXPECT_EQ(WaitForSingleObject(none, 0), WAIT_FAILED);
    CloseHandle(none);
}

TEST(Thread, CreationRejectsBadArguments) {
    EXPECT_THROW(Thread(Thread::Procedure(), 0), std::invalid_argument);
    EXPECT_THROW(Thread([] { return DWORD{0}; }, 0x10000), std::invalid_argument);
}

TEST(Thread, ExitCodeNeedsSomewhereToGo) {
    Thread thread([] { return DWORD{0}; }, 0);
    EXPECT_FALSE(GetExitCodeThread(thread, nullptr));
}

}  // namespace
}  // namespace win32
