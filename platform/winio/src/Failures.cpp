/*
 * Formats a number as lower-case hexadecimal with a leading "0x".
 */
#include "Failures.h"

#include <cstdio>

namespace winio {

std::string hex(unsigned long value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%lx", value);
    return text;
}

}  // namespace winio
