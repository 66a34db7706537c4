/*
 * Checks that a critical section counts the entries of its owner, keeps other threads out until
 * the last leave and refuses a leave by a thread that does not own it. A helper thread tries the
 * section without blocking, because the owner's own attempt would succeed.
 */
#include "win32/CriticalSection.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "win32/Thread.h"

namespace win32 {
namespace {

// Whether another thread can enter the section right now.
bool otherThreadCanEnter(CriticalSection& section) {
    bool entered = false;
    Thread other(
        [&] {
            entered = TryEnterCriticalSection(section);
            if (entered) {
                // Ownership is per thread, so the thread that entered must also leave.
                LeaveCriticalSection(section);
            }
            return DWORD{0};
        },
        0);
    // The thread writes entered by reference, so it must have ended before the result is read.
    WaitForSingleObject(other, INFINITE);
    return entered;
}

TEST(CriticalSection, OwnerReentersAndHoldsItUntilTheLastLeave) {
    CriticalSection section;
    EnterCriticalSection(section);
    EnterCriticalSection(section);
    EXPECT_TRUE(TryEnterCriticalSection(section));
    LeaveCriticalSection(section);
    LeaveCriticalSection(section);
    // Three entries less two leaves: one is still open.
    EXPECT_FALSE(otherThreadCanEnter(section));
    LeaveCriticalSection(section);
    EXPECT_TRUE(otherThreadCanEnter(section));
}

TEST(CriticalSection, LeavingWithoutOwningItIsAnError) {
    CriticalSection section;
    EXPECT_THROW(LeaveCriticalSection(section), std::logic_error);

    EnterCriticalSection(section);
    std::exception_ptr otherThreadsError;
    Thread other(
        [&] {
            try {
                LeaveCriticalSection(section);
            } catch (const std::logic_error&) {
                // The error is carried out of the thread and checked here, as an exception must
                // not escape a thread's function.
                otherThreadsError = std::current_exception();
            }
            return DWORD{0};
        },
        0);
    WaitForSingleObject(other, INFINITE);
    EXPECT_TRUE(otherThreadsError);
    EXPECT_FALSE(otherThreadCanEnter(section));  // the owner still holds it
    LeaveCriticalSection(section);
}

TEST(CriticalSection, ScopedLockLeavesOnScopeExit) {
    CriticalSection section;
    {
        // The guard calls the section's lock() and unlock(); the nested one works because the
        // owner may enter again.
        std::lock_guard outer(section);
        std::lock_guard inner(section);
        EXPECT_FALSE(otherThreadCanEnter(section));
    }
    EXPECT_TRUE(otherThreadCanEnter(section));
}

}  // namespace
}  // namespace win32
