#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <thread>

#include "host/ZyArrayPtr.h"
#include "host/ZyHeap.h"
#include "host/zy.h"

namespace {

struct Shape {
    std::size_t m;
    std::size_t n;
};

// Lets GoogleTest name a failing shape as, for example, 3x4.
void PrintTo(const Shape& shape, std::ostream* os) {
    *os << shape.m << "x" << shape.n;
}

class ZyArrayShapeTest : public testing::TestWithParam<Shape> {};

TEST_P(ZyArrayShapeTest, HasShapeAndZeroedColumnMajorData) {
    const auto [m, n] = GetParam();
    ZyArrayPtr array(zyCreateDoubleMatrix_700(m, n, zyREAL));
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(zyGetM(array.get()), m);
    EXPECT_EQ(zyGetN(array.get()), n);
    EXPECT_EQ(zyGetNumberOfElements(array.get()), m * n);
    double* data = zyGetPr(array.get());
    // An empty array is a valid array without data, and its scalar reads as 0.
    if (m * n == 0) {
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(zyGetScalar(array.get()), 0.0);
        return;
    }
    ASSERT_NE(data, nullptr);
    for (std::size_t i = 0; i < m * n; ++i) EXPECT_EQ(data[i], 0.0) << i;
    data[0] = 4.5;
    EXPECT_EQ(zyGetScalar(array.get()), 4.5);
}

// 0x5 and 5x0 must keep both dimensions although they hold nothing.
INSTANTIATE_TEST_SUITE_P(Shapes, ZyArrayShapeTest,
                         testing::Values(Shape{1, 1}, Shape{3, 4}, Shape{1, 1000}, Shape{512, 1024},
                                         Shape{0, 0}, Shape{0, 5}, Shape{5, 0}));

TEST(ZyArrayTest, RefusesWhatItCannotHold) {
    EXPECT_EQ(zyCreateDoubleMatrix_700(2, 2, zyCOMPLEX), nullptr);
    // SIZE_MAX * 2 wraps to SIZE_MAX - 1, so the element count itself cannot be relied on without
    // an overflow check.
    EXPECT_EQ(zyCreateDoubleMatrix_700(SIZE_MAX, 2, zyREAL), nullptr);
    EXPECT_EQ(zyCreateDoubleMatrix_700(SIZE_MAX / 4, SIZE_MAX / 4, zyREAL), nullptr);
}

TEST(ZyArrayTest, ElementLimitRefusesLargerArrays) {
    const std::size_t previous = zyhost::elementLimit();
    // 2 x 5 is exactly 10 and fits; 3 x 4 is 12 and does not.
    zyhost::setElementLimit(10);
    ZyArrayPtr fits(zyCreateDoubleMatrix_700(2, 5, zyREAL));
    ZyArrayPtr tooLarge(zyCreateDoubleMatrix_700(3, 4, zyREAL));
    // Restored before the checks, so that the limit does not leak into later tests.
    zyhost::setElementLimit(previous);
    EXPECT_NE(fits, nullptr);
    EXPECT_EQ(tooLarge, nullptr);
}

TEST(ZyArrayTest, RefusesWhatNoByteCountHoldsUnderAnyLimit) {
    const std::size_t previous = zyhost::elementLimit();
    // With the element limit out of the way, only the check of the byte count can refuse the
    // array.
    zyhost::setElementLimit(SIZE_MAX);
    // 2^61 + 2^18 doubles are 2^64 + 2 MiB bytes: 2 MiB once the count wraps.
    ZyArrayPtr wrapped(zyCreateDoubleMatrix_700(1, (std::size_t{1} << 61) + (1 << 18), zyREAL));
    zyhost::setElementLimit(previous);
    EXPECT_EQ(wrapped, nullptr);
}

// The memory of a freed large array serves a later one of its size, once zeroed again on the
// host's own thread: the later array must never see the values the first one held. The arrays
// made while the block waits to be zeroed stay alive, so that the block is the next one free
// however late the zeroing runs.
TEST(ZyArrayTest, ALargeArrayInMemoryAnotherOneUsedIsZero) {
    constexpr std::size_t count = std::size_t{3} << 18;  // 6 MiB: whole huge pages
    ZyArrayPtr first(zyCreateDoubleMatrix_700(1, count, zyREAL));
    ASSERT_NE(first, nullptr);
    const double* held = zyGetPr(first.get());
    std::fill_n(zyGetPr(first.get()), count, 7.0);
    first.reset();
    std::vector<ZyArrayPtr> others;
    for (int attempt = 0; attempt < 200; ++attempt) {
        ZyArrayPtr later(zyCreateDoubleMatrix_700(1, count, zyREAL));
        ASSERT_NE(later, nullptr);
        const double* data = zyGetPr(later.get());
        if (data == held) {
            const auto nonZero =
                std::find_if(data, data + count, [](double v) { return v != 0.0; });
            EXPECT_EQ(nonZero, data + count) << "element " << nonZero - data;
            return;
        }
        others.push_back(std::move(later));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "a freed large array's memory never served a later one";
}

TEST(ZyArrayTest, CountsLiveArrays) {
    const std::size_t before = zyhost::liveArrayCount();
    zyArray* a = zyCreateDoubleMatrix_700(1, 1, zyREAL);
    // An array without elements counts as live too.
    zyArray* b = zyCreateDoubleMatrix_700(0, 0, zyREAL);
    EXPECT_EQ(zyhost::liveArrayCount(), before + 2);
    zyDestroyArray(a);
    zyDestroyArray(b);
    // Destroying null must leave the count alone.
    zyDestroyArray(nullptr);
    EXPECT_EQ(zyhost::liveArrayCount(), before);
}

}  // namespace
