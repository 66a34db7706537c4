/*
 * Formats into a fixed buffer, so message text beyond 511 characters is cut off.
 */
#include "encoder/VantreskError.h"

#include <cstdarg>
#include <cstdio>

std::string formatMessage(const char* format, ...) {
    char text[512];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}
