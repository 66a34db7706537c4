/*
 * Checks that a call scope collects arrays created while it is the innermost one, frees them at
 * its end and gives up those that are adopted.
 */
#include <gtest/gtest.h>

#include "host/ZyCallScope.h"
#include "host/ZyHeap.h"

namespace {

zyArray* newScalar() {
    return zyCreateDoubleMatrix_700(1, 1, zyREAL);
}

TEST(ZyCallScopeTest, FreesWhatWasNotAdopted) {
    const std::size_t before = zyhost::liveArrayCount();
    ZyArrayPtr kept;
    {
        ZyCallScope scope;
        kept = scope.adopt(newScalar());
        newScalar();
        zyDestroyArray(newScalar());  // freed by the module itself: not freed twice
        // The adopted array and the dropped one are left.
        EXPECT_EQ(zyhost::liveArrayCount(), before + 2);
    }
    EXPECT_EQ(zyhost::liveArrayCount(), before + 1);
    ASSERT_NE(kept, nullptr);
}

TEST(ZyCallScopeTest, AdoptsOnlyItsOwnArraysOnce) {
    // Created before the scope opens, so the scope does not own it.
    ZyArrayPtr outside(newScalar());
    ZyCallScope scope;
    zyArray* inside = newScalar();
    EXPECT_EQ(scope.adopt(outside.get()), nullptr);
    // The returned pointer is a temporary and frees the array at once; the scope must not hand it
    // out again.
    EXPECT_NE(scope.adopt(inside), nullptr);
    EXPECT_EQ(scope.adopt(inside), nullptr);
}

TEST(ZyCallScopeTest, InnermostScopeCollects) {
    const std::size_t before = zyhost::liveArrayCount();
    ZyCallScope outer;
    {
        ZyCallScope inner;
        newScalar();
    }
    EXPECT_EQ(zyhost::liveArrayCount(), before);
    EXPECT_EQ(ZyCallScope::current(), &outer);
}

}  // namespace
