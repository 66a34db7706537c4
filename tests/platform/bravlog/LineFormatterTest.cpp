/*
 * Compares formatLine with vsnprintf, which serves as the reference for every case. The macro
 * calls run once for each of them with the same arguments and compares the two Formatted results,
 * buffer and returned length together. The cases cover plain conversions, formats beyond them, and
 * buffers too short for the text.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "bravlog/LineFormatter.h"

namespace bravlog {
namespace {

struct Formatted {
    // Holds the whole buffer, including the '#' fill behind the terminator, so a stray write there
    // also breaks equality.
    std::string text;
    int length;
    bool operator==(const Formatted&) const = default;
};

// Runs one formatter over the same arguments into a buffer of the given size.
Formatted run(bool reference, std::size_t capacity, const char* format, ...) {
    // The extra byte lies just past the stated capacity and shows a write one too far, also at
    // capacity 0.
    std::string buffer(capacity + 1, '#');
    va_list args;
    va_start(args, format);
    const int length = reference ? std::vsnprintf(buffer.data(), capacity, format, args)
                                 : formatLine(buffer.data(), capacity, format, args);
    va_end(args);
    return {buffer, length};
}

// The quick path must make exactly the text, terminator and length that vsnprintf makes.
#define EXPECT_AS_VSNPRINTF(capacity, ...) \
    EXPECT_EQ(run(false, capacity, __VA_ARGS__), run(true, capacity, __VA_ARGS__)) << #__VA_ARGS__

TEST(LineFormatter, IntegersOfEveryLengthAsVsnprintf) {
    EXPECT_AS_VSNPRINTF(256, "taskHandle=%d, retVal=%d, %i", 0, -200088, INT_MIN);
    EXPECT_AS_VSNPRINTF(256, "%u %d", UINT_MAX, INT_MAX);
    EXPECT_AS_VSNPRINTF(256, "%ld %lu %li", LONG_MIN, ULONG_MAX, 42L);
    EXPECT_AS_VSNPRINTF(256, "%lld sampsPerChan=%llu", LLONG_MIN, ULLONG_MAX);
    EXPECT_AS_VSNPRINTF(256, "%zu %zd", SIZE_MAX, static_cast<std::ptrdiff_t>(-5));
}

TEST(LineFormatter, FloatingValuesAsVsnprintf) {
    // Several values sit at or near a rounding tie in the sixth decimal, and 999999.9999995 may
    // carry through all its digits. DBL_MAX takes 316 characters, hence the buffer of 512.
    const double values[] = {0.0,     -0.0,     1.0,       -1.5,           2.5,   0.1234565,
                             1e-7,    5e-7,     0.0000005, 999999.9999995, 1e300, DBL_MAX,
                             DBL_MIN, -DBL_MAX, INFINITY,  -INFINITY,      NAN,   -NAN};
    for (const double value : values) {
        EXPECT_AS_VSNPRINTF(512, "data=%f;", value);
    }
}

TEST(LineFormatter, TextCharactersAndPercentAsVsnprintf) {
    EXPECT_AS_VSNPRINTF(256, "taskName='%s' %c 100%%", "VXDAT0001", 'x');
    EXPECT_AS_VSNPRINTF(256, "%s|%s", "", static_cast<const char*>(nullptr));
    EXPECT_AS_VSNPRINTF(256, "no conversions at all");
}

TEST(LineFormatter, FormatsBeyondThePlainOnesAsVsnprintf) {
    EXPECT_AS_VSNPRINTF(256, "%5d|%-3s|%.2f|%x|%e|%g|%08.3f", 42, "a", 3.14159, 255u, 1.5, 0.1,
                        2.0);
    EXPECT_AS_VSNPRINTF(256, "%hd %hhu %lf %p", 1, 2, 3.0, static_cast<void*>(nullptr));
    EXPECT_AS_VSNPRINTF(256, "%d then a lone percent %", 1);
}

TEST(LineFormatter, ShortBufferIsCutAndTheFullLengthReported) {
    // The full text has 23 characters, so every capacity here cuts it. At 14, 13 characters and
    // the terminator fit, giving "retVal=-20008", while the length returned is still 23.
    for (const std::size_t capacity : {0u, 1u, 5u, 12u, 13u, 14u}) {
        EXPECT_AS_VSNPRINTF(capacity, "retVal=%d %f", -200088, 1.5);
    }
}

}  // namespace
}  // namespace bravlog
