#pragma once

#include <string>
#include <vector>

namespace benchsupport {

// The least, middle and greatest of a series of measurements: the middle is the figure to quote,
// the ends show how noisy the machine was.
struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

// Throws std::invalid_argument for an empty series.
Spread spreadOf(std::vector<double> values);

// "min / median / max" with `digits` significant digits each.
std::string describe(const Spread& spread, int digits = 4);

}  // namespace benchsupport
