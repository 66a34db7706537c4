/*
 * Holds several implementations of the range check to the same expectations: the scalar one, the
 * one behind the general entry point and, on x86, the AVX one. implementations() lists them with a
 * flag for whether this processor can run them, and the suite repeats each test per entry.
 */
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nidaqmx/ValueRangeCheck.h"

namespace nidaqmxtest {
namespace {

using Check = bool (*)(const double*, std::size_t, double, double);

struct Implementation {
    const char* name;
    Check check;
    bool available;
};

class ValueRangeCheckTest : public ::testing::TestWithParam<Implementation> {
  protected:
    // Skipping here keeps the test body from running, so instructions the processor lacks are not
    // executed.
    void SetUp() override {
        if (!GetParam().available) GTEST_SKIP() << "the processor lacks " << GetParam().name;
    }
    bool fits(const std::vector<double>& values) {
        return GetParam().check(values.data(), values.size(), -2.0, 5.0);
    }
};

// Counts on both sides of each vector step, so that the vector part and the rest both see
// every position.
const std::size_t counts[] = {1, 3, 7, 8, 15, 16, 17, 31, 33};

TEST_P(ValueRangeCheckTest, ValuesWithinTheRangeEdgesIncludedFit) {
    // An empty list fits; its data pointer may be null.
    EXPECT_TRUE(fits({}));
    for (const std::size_t count : counts) {
        // The pattern repeats every three values, out of step with vector widths of 2, 4 or 8, so
        // both edges reach different lanes.
        std::vector<double> values(count);
        for (std::size_t i = 0; i < count; ++i)
            values[i] = i % 3 == 0 ? -2.0 : i % 3 == 1 ? 5.0 : 0.5;
        EXPECT_TRUE(fits(values)) << count << " values";
    }
}

TEST_P(ValueRangeCheckTest, OneValueOutsideAnywhereIsFound) {
    // NaN compares false with everything, so a test for "below or above" would let it pass.
    // nextafter gives the closest double beyond each edge, which rules out a tolerance.
    const double outside[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), std::nextafter(5.0, 6.0),
                              std::nextafter(-2.0, -3.0)};
    for (const std::size_t count : counts) {
        for (std::size_t at = 0; at < count; ++at) {
            for (const double bad : outside) {
                std::vector<double> values(count, 1.0);
                values[at] = bad;
                EXPECT_FALSE(fits(values)) << bad << " at " << at << " of " << count;
            }
        }
    }
}

// Only the given values are read: a bad value just past the end is not seen.
TEST_P(ValueRangeCheckTest, ReadsNoFurtherThanTheCount) {
    // The NaN at index 33 directly follows the 33 values that are passed.
    std::vector<double> values(34, 1.0);
    values[33] = std::nan("");
    EXPECT_TRUE(GetParam().check(values.data(), 33, -2.0, 5.0));
}

std::vector<Implementation> implementations() {
    std::vector<Implementation> all{{"scalar", nidaqmxadaptor::allWithinScalar, true},
                                    {"chosen", nidaqmxadaptor::allWithin, true}};
#if defined(__x86_64__) || defined(__i386__)
    // The processor is asked at run time; the guard is needed because this builtin's feature name
    // exists on x86 alone.
    all.push_back({"AVX", nidaqmxadaptor::allWithinAvx, __builtin_cpu_supports("avx") != 0});
#endif
    return all;
}

INSTANTIATE_TEST_SUITE_P(Implementations, ValueRangeCheckTest,
                         ::testing::ValuesIn(implementations()),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace nidaqmxtest
