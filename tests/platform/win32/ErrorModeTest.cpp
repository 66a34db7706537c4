/*
 * Checks that setting the error mode replaces it and returns the old one, and that nested scopes
 * put back what they found.
 */
#include "win32/ErrorMode.h"

#include <gtest/gtest.h>

namespace win32 {
namespace {

TEST(ErrorMode, SetAnswersThePreviousMode) {
    const UINT original = SetErrorMode(SEM_FAILCRITICALERRORS);
    // The new flag replaces the earlier one instead of being added to it.
    EXPECT_EQ(SetErrorMode(SEM_NOOPENFILEERRORBOX), SEM_FAILCRITICALERRORS);
    EXPECT_EQ(GetErrorMode(), SEM_NOOPENFILEERRORBOX);
    // The mode outlives the test, so it is put back by hand.
    SetErrorMode(original);
}

TEST(ErrorMode, NestedScopesRestoreInTurn) {
    const UINT original = GetErrorMode();
    {
        const ScopedErrorMode outer(SEM_FAILCRITICALERRORS);
        {
            const ScopedErrorMode inner(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
            EXPECT_EQ(GetErrorMode(), SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
        }
        EXPECT_EQ(GetErrorMode(), SEM_FAILCRITICALERRORS);
    }
    EXPECT_EQ(GetErrorMode(), original);
}

}  // namespace
}  // namespace win32
