#include "octal/OctalHelpers.h"

#include <cmath>

namespace {

int decimalDigits(double valuePlusOne) {
    return static_cast<int>(std::ceil(std::log10(valuePlusOne)));
}

}  // namespace

bool isOctal(double x) {
    // Checked before any conversion: NaN, infinity and values beyond int32 have no integer.
    if (std::isnan(x) || x < 0) return false;
    if (!(x < 2147483648.0)) return false;
    std::int32_t a = static_cast<std::int32_t>(x);
    if (static_cast<double>(a) != x) return false;
    for (int i = decimalDigits(x + 1.0); i > 0; --i, a /= 10)
        if (a % 10 > 7) return false;
    return true;
}

std::int32_t octalToDecimal(std::int32_t a) {
    // a + 1 in 64 bits: for INT32_MAX it would overflow.
    const int digits = a < 0 ? 0 : decimalDigits(static_cast<double>(std::int64_t{a} + 1));
    std::int32_t sum = 0;
    std::int32_t weight = 1;
    for (int i = 0; i < digits; ++i, a /= 10, weight *= 8) sum += a % 10 * weight;
    return sum;
}

std::int32_t decimalToOctal(std::int32_t a) {
    // Unsigned: the decimal weight passes 2^32 from 8^10 on, and the result wraps.
    std::uint32_t sum = 0;
    std::uint32_t weight = 1;
    for (; a >= 8; a /= 8, weight *= 10) sum += static_cast<std::uint32_t>(a % 8) * weight;
    return static_cast<std::int32_t>(sum + weight * static_cast<std::uint32_t>(a));
}
