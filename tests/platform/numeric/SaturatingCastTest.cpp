/*
 * Casts doubles to four integer types and compares each result with the expected one. Fractions
 * are cut toward zero, values beyond a type's range give its nearest limit, and NaN gives 0. One
 * table row checks one double against all four types, so the same value can fit one type and
 * saturate another.
 */
#include <cstdint>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "numeric/SaturatingCast.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct CastCase {
    double value;
    std::int32_t asInt32;
    std::uint32_t asUint32;
    std::int64_t asInt64;
    std::uint64_t asUint64;
};

// A failing case is named by its double, the one input all four results come from.
void PrintTo(const CastCase& c, std::ostream* out) {
    *out << c.value;
}

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::uint32_t uint32Max = std::numeric_limits<std::uint32_t>::max();
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::uint64_t uint64Max = std::numeric_limits<std::uint64_t>::max();

class SaturatingCastTest : public ::testing::TestWithParam<CastCase> {};

// Built with -fsanitize=float-cast-overflow, any plain cast of these values would stop the test.
TEST_P(SaturatingCastTest, GivesTheNearestValueTowardZeroWithinTheTargetsRange) {
    const CastCase& c = GetParam();
    EXPECT_EQ(numeric::saturatingCast<std::int32_t>(c.value), c.asInt32);
    EXPECT_EQ(numeric::saturatingCast<std::uint32_t>(c.value), c.asUint32);
    EXPECT_EQ(numeric::saturatingCast<std::int64_t>(c.value), c.asInt64);
    EXPECT_EQ(numeric::saturatingCast<std::uint64_t>(c.value), c.asUint64);
}

// -2.9 becomes -2 for signed types and 0 for unsigned ones. 4294967295.5 lies above the largest
// uint32 but is cut to exactly that. 9223372036854775808 is 2^63, one more than int64 holds, yet
// it fits uint64. It is also what int64Max rounds to as a double, so a test for "at most the
// limit" would let it through to a plain cast.
INSTANTIATE_TEST_SUITE_P(
    Values, SaturatingCastTest,
    ::testing::Values(CastCase{0.0, 0, 0, 0, 0}, CastCase{2.9, 2, 2, 2, 2},
                      CastCase{-2.9, -2, 0, -2, 0}, CastCase{-0.5, 0, 0, 0, 0},
                      CastCase{2147483647.0, int32Max, 2147483647u, 2147483647, 2147483647u},
                      CastCase{2147483648.0, int32Max, 2147483648u, 2147483648, 2147483648u},
                      CastCase{-2147483648.0, int32Min, 0, -2147483648LL, 0},
                      CastCase{-2147483649.0, int32Min, 0, -2147483649LL, 0},
                      CastCase{4294967295.5, int32Max, uint32Max, 4294967295, 4294967295u},
                      CastCase{4294967297.0, int32Max, uint32Max, 4294967297, 4294967297u},
                      CastCase{9223372036854775808.0, int32Max, uint32Max, int64Max,
                               9223372036854775808u},
                      CastCase{18446744073709551616.0, int32Max, uint32Max, int64Max, uint64Max},
                      CastCase{1e20, int32Max, uint32Max, int64Max, uint64Max},
                      CastCase{-1e20, int32Min, 0, int64Min, 0},
                      CastCase{1e308, int32Max, uint32Max, int64Max, uint64Max},
                      CastCase{inf, int32Max, uint32Max, int64Max, uint64Max},
                      CastCase{-inf, int32Min, 0, int64Min, 0}, CastCase{nan, 0, 0, 0, 0}));

TEST(SaturatingCast, KeepsTheLargestDoublesBelowEachLimit) {
    // The largest doubles below 2^31, 2^63 and 2^64 convert exactly.
    EXPECT_EQ(numeric::saturatingCast<std::int32_t>(2147483646.75), 2147483646);
    // Doubles just below 2^63 are 1024 apart, so this is 2^63 - 1024. Saturating one step too
    // early would give int64Max, which is 1023 more.
    EXPECT_EQ(numeric::saturatingCast<std::int64_t>(9223372036854774784.0), 9223372036854774784LL);
    // Here the step is 2048, so the value is 2^64 - 2048.
    EXPECT_EQ(numeric::saturatingCast<std::uint64_t>(18446744073709549568.0),
              18446744073709549568u);
}

}  // namespace
