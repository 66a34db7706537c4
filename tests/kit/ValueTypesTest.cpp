/*
 * Checks the small value types that pass between kit and adaptors: Range, Enumeration and
 * PropertyValue. The tests build a value, copy or assign it, and read the copy back, in places
 * after the source has changed, so that shared state would show.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>

#include "kit/Enumeration.h"
#include "kit/PropertyValue.h"
#include "kit/Range.h"

namespace daqkit {
namespace {

TEST(Range, KeepsBoundsAsGivenEvenWhenReversed) {
    struct Case {
        double min, max;
    };
    // Case{5, 1} must come back as min 5 and max 1: the bounds are neither swapped nor rejected.
    for (const Case c : {Case{-10, 10}, Case{5, 1}, Case{0, 0}, Case{-0.05, 0.05}}) {
        const Range range(c.min, c.max);
        EXPECT_EQ(range.getMin(), c.min);
        EXPECT_EQ(range.getMax(), c.max);
    }
}

TEST(Range, CopyAndAssignmentTakeBothBounds) {
    const Range original(-10, 10);
    const Range copy(original);
    EXPECT_EQ(copy.getMin(), -10);
    EXPECT_EQ(copy.getMax(), 10);

    Range assigned(1, 2);
    assigned = original;
    EXPECT_EQ(assigned.getMin(), -10);
    EXPECT_EQ(assigned.getMax(), 10);
}

TEST(Range, DerivedRangeIsDestroyedThroughTheBase) {
    // Static because a member function of a local class cannot use the enclosing function's
    // automatic variables.
    static int destroyed = 0;
    struct Tracked : Range {
        Tracked() : Range(0, 1) {}
        ~Tracked() override { ++destroyed; }
    };
    std::unique_ptr<Range> range = std::make_unique<Tracked>();
    range.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(Enumeration, CopiesKeepValueAndName) {
    std::list<Enumeration> types{{10106, "Differential"}, {10083, "SingleEnded"}};
    Enumeration copy = types.front();
    // Overwrites the source of the copy, so the checks below fail if the copy still referred to
    // it.
    types.front() = types.back();

    EXPECT_EQ(copy.getValue(), 10106);
    EXPECT_EQ(copy.getName(), "Differential");
    EXPECT_EQ(types.front().getValue(), 10083);
    EXPECT_EQ(types.front().getName(), "SingleEnded");
}

TEST(PropertyValue, StartsWithoutTypeSoAnUnconvertedReadIsVisible) {
    const PropertyValue value{};
    EXPECT_EQ(value.type, 0);
    EXPECT_EQ(value.value.doubleValue, 0.0);
}

TEST(PropertyValue, CopiesTheTagAndTheValue) {
    PropertyValue original{PropertyValue::typeLong, {}};
    // Written as a subtraction because 2147483648 does not fit a 32-bit int before the minus is
    // applied.
    original.value.longValue = -2147483647 - 1;
    const PropertyValue copy = original;
    // The literal 5 pins the number behind typeLong, not just its name.
    EXPECT_EQ(copy.type, 5);
    EXPECT_EQ(copy.value.longValue, -2147483647 - 1);
}

}  // namespace
}  // namespace daqkit
