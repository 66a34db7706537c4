/*
 * Turns numbers and ranges into short text and sends the console a note when two texts differ, so
 * values that print alike to eight significant digits through shownNumber raise none.
 */
#include "AskedAndGot.h"

#include <cstdio>

namespace vxdaq {

std::string shownNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.8g", value);
    return text;
}

std::string shownRange(const std::pair<double, double>& range) {
    return shownNumber(range.first) + "," + shownNumber(range.second);
}

void noteAskedAndGot(Console& console, const std::string& property, const std::string& asked,
                     const std::string& got) {
    if (asked != got)
        console.message("note: " + property + " " + asked + " became " + got +
                        " (the device's nearest)");
}

}  // namespace vxdaq
