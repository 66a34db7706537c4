/*
 * Checks the octal helpers, which keep octal numbers as decimal digits: 17 stands for fifteen.
 * Tables cover each function's edge cases, a loop checks that the two conversions undo each other,
 * and the last test looks at the library's symbol tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ExportedSymbols.h"
#include "octal/OctalHelpers.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(OctalHelpersTest, IsOctal) {
    struct Case {
        double x;
        bool expected;
    };
    // Digits 8 and 9, fractions, negative numbers and values that are not finite are all refused.
    for (const Case c :
         {Case{17, true}, Case{0, true}, Case{7, true}, Case{1777, true}, Case{1234567070, true},
          Case{18, false}, Case{1787, false}, Case{17.5, false}, Case{-1, false}, Case{-0.5, false},
          Case{2147483647, false}, Case{2147483648.0, false}, Case{1e20, false},
          Case{kInfinity, false}, Case{-kInfinity, false}, Case{std::nan(""), false}})
        EXPECT_EQ(isOctal(c.x), c.expected) << c.x;
}

TEST(OctalHelpersTest, OctalToDecimal) {
    struct Case {
        std::int32_t a;
        std::int32_t expected;
    };
    // Negative input gives 0. Digits are weighted without a check, so 19 gives 1 x 8 + 9 = 17.
    for (const Case c :
         {Case{17, 15}, Case{100, 64}, Case{0, 0}, Case{-5, 0}, Case{-1, 0}, Case{INT32_MIN, 0},
          Case{19, 17}, Case{1000000000, 134217728}, Case{INT32_MAX, 295602087}})
        EXPECT_EQ(octalToDecimal(c.a), c.expected) << c.a;
}

TEST(OctalHelpersTest, DecimalToOctal) {
    struct Case {
        std::int32_t a;
        std::int32_t expected;
    };
    // Once the octal form passes 32 bits (3 x 8^9 on, and 8^10 with its weight 10^10) the
    // result wraps modulo 2^32.
    for (const Case c :
         {Case{15, 17}, Case{64, 100}, Case{8, 10}, Case{7, 7}, Case{-20, -20},
          Case{INT32_MIN, INT32_MIN}, Case{268435455, 1777777777}, Case{402653184, -1294967296},
          Case{1073741823, -812156815}, Case{1073741824, 1410065408}, Case{INT32_MAX, 597908593}})
        EXPECT_EQ(decimalToOctal(c.a), c.expected) << c.a;
}

TEST(OctalHelpersTest, ConversionsAreInverseWhileTheOctalFormFits) {
    // The bound is 2 x 8^9; the largest octal form below it, 1777777777, still fits in 32 bits.
    for (std::int32_t a = 0; a < 268435456; a = a * 3 + 1) {
        EXPECT_EQ(octalToDecimal(decimalToOctal(a)), a);
        EXPECT_TRUE(isOctal(decimalToOctal(a))) << a;
    }
}

TEST(OctalHelpersTest, LibraryHoldsTheRoutinesAndExportsNone) {
    // The routines must be defined in the library yet stay out of its exports, so they are looked
    // up by mangled name.
    EXPECT_EQ(exportedSymbols(BRISEMUND_LIBRARY), std::vector<std::string>{});
    const std::vector<std::string> symbols = definedSymbols(BRISEMUND_LIBRARY);
    for (const char* routine : {"_Z7isOctald", "_Z14octalToDecimali", "_Z14decimalToOctali"})
        EXPECT_NE(std::find(symbols.begin(), symbols.end(), routine), symbols.end()) << routine;
}

}  // namespace
