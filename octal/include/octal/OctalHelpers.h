// Octal numbers written with decimal digits: the octal number 17 is held as seventeen.
// Pure functions; any thread.
#pragma once

#include <cstdint>

// True for a non-negative integer within the int32 range whose decimal digits are all 0 to 7.
bool isOctal(double x);

// Reads the decimal digits of a as octal digits, unchecked (19 gives 17); 0 for a <= 0.
std::int32_t octalToDecimal(std::int32_t a);

// Writes a's octal digits as decimal digits; values below 8 come back unchanged. From 8^10 on
// the result wraps around modulo 2^32.
std::int32_t decimalToOctal(std::int32_t a);
