// Many threads at once on the synchronisation objects, to catch lost or doubled wake-ups and
// use-after-free races (run it under ThreadSanitizer or AddressSanitizer too).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "win32/CriticalSection.h"
#include "win32/Event.h"
#include "win32/Thread.h"

namespace win32 {
namespace {

constexpr int threadCount = 8;

// The procedures passed in capture the caller's locals by reference, so the caller must wait for
// all the threads before those locals go.
std::vector<Thread> startAll(int count, const Thread::Procedure& procedure) {
    std::vector<Thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back(procedure, 0);
    }
    return threads;
}

void waitAll(std::vector<Thread>& threads) {
    for (Thread& thread : threads) {
        ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    }
}

TEST(Stress, AutoResetEventReleasesOneWaiterPerSignal) {
    constexpr int rounds = 2000;
    Event item(EventReset::Auto);
    Event taken(EventReset::Auto);
    std::atomic<int> passes{0};
    std::atomic<bool> done{false};
    std::vector<Thread> waiters = startAll(threadCount, [&] {
        // done is read after the wake-up, so a waiter woken only to stop leaves without counting a
        // pass.
        while (WaitForSingleObject(item, INFINITE) == WAIT_OBJECT_0 && !done.load()) {
            passes.fetch_add(1);
            SetEvent(taken);
        }
        return DWORD{0};
    });
    for (int i = 0; i < rounds; ++i) {
        // Waits for one waiter to confirm each item before signalling the next. An auto-reset
        // event holds at most one signal, so without this two could merge and passes would fall
        // short of 2000.
        ASSERT_EQ(SignalObjectAndWait(item, taken, INFINITE), WAIT_OBJECT_0);
    }
    EXPECT_EQ(passes.load(), rounds);
    done = true;
    // Each signal stops one waiter. The sleep gives it time to take the signal before the next one
    // is set.
    for (int i = 0; i < threadCount; ++i) {
        SetEvent(item);
        Sleep(1);
    }
    waitAll(waiters);
    EXPECT_EQ(passes.load(), rounds);
}

TEST(Stress, ManualResetEventReleasesEveryWaiter) {
    Event gate(EventReset::Manual);
    std::atomic<int> passed{0};
    std::vector<Thread> waiters = startAll(threadCount, [&] {
        WaitForSingleObject(gate, INFINITE);
        passed.fetch_add(1);
        return DWORD{0};
    });
    // Threads that reach their wait only after this call still pass, because the gate stays set.
    SetEvent(gate);
    waitAll(waiters);
    EXPECT_EQ(passed.load(), threadCount);
}

TEST(Stress, WaiterMayCloseTheEventTheMomentItIsSignalled) {
    for (int i = 0; i < 2000; ++i) {
        auto stopped = std::make_unique<Event>(EventReset::Auto);
        Event* signal = stopped.get();
        Thread worker(
            [signal] {
                SetEvent(*signal);  // the worker's last act; the owner frees the event at once
                return DWORD{0};
            },
            0);
        ASSERT_EQ(WaitForSingleObject(*stopped, INFINITE), WAIT_OBJECT_0);
        // The worker may still be inside SetEvent here, so SetEvent must not touch the event once
        // a waiter can return.
        stopped.reset();
    }
}

TEST(Stress, CriticalSectionExcludesOtherThreadsAtEveryDepth) {
    constexpr int increments = 20000;
    CriticalSection section;
    // Deliberately not atomic: if two threads were ever inside the section together, increments
    // could be lost and the sum would miss 8 * 20000 = 160000.
    long counter = 0;
    std::vector<Thread> threads = startAll(threadCount, [&] {
        for (int i = 0; i < increments; ++i) {
            std::lock_guard outer(section);
            std::lock_guard inner(section);
            ++counter;
        }
        return DWORD{0};
    });
    waitAll(threads);
    EXPECT_EQ(counter, long{threadCount} * increments);
}

TEST(Stress, SuspendedThreadsRunOrAreDiscardedExactlyOnce) {
    std::atomic<int> runs{0};
    int resumed = 0;
    for (int i = 0; i < 500; ++i) {
        Thread thread(
            [&] {
                runs.fetch_add(1);
                return DWORD{0};
            },
            CREATE_SUSPENDED);
        // Even rounds are resumed, 250 of 500. TerminateThread must wait for those and discard the
        // rest, so runs ends equal to resumed.
        if (i % 2 == 0) {
            ResumeThread(thread);
            ++resumed;
        }
        TerminateThread(thread, 1);  // resumed but perhaps not started yet: must not discard
    }
    EXPECT_EQ(runs.load(), resumed);
}

}  // namespace
}  // namespace win32
