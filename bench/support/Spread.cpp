/*
 * Reduces a series of measurements to its least, middle and greatest values and formats them as
 * text.
 */
#include "Spread.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace benchsupport {

// Taken by value, so sorting leaves the caller's series in its measured order.
Spread spreadOf(std::vector<double> values) {
    if (values.empty()) throw std::invalid_argument("no measurements to summarise");
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the two middle values: 1, 2, 4, 9 gives 3.
    const double median =
        values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {values.front(), median, values.back()};
}

std::string describe(const Spread& spread, int digits) {
    char text[128];
    std::snprintf(text, sizeof text, "%.*g / %.*g / %.*g", digits, spread.min, digits,
                  spread.median, digits, spread.max);
    return text;
}

}  // namespace benchsupport
