#pragma once

#include <concepts>
#include <limits>

namespace numeric {

// The integer nearest to `value` toward zero that `Integer` can hold: values beyond its range give
// its minimum or maximum, NaN gives 0. Doubles from users (property values, rates, counts) become
// integers only through this, since a plain cast of an out-of-range double is undefined.
// Pure function; any thread.
template <std::integral Integer>
constexpr Integer saturatingCast(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value) {  // NaN
        return 0;
    }
    // Both bounds are powers of two (or zero) and so exact as doubles; the maximum itself may not
    // be, so the upper test is on the next power of two.
    constexpr double lowest = static_cast<double>(Limits::min());
    constexpr double beyondHighest = static_cast<double>(Limits::max() / 2 + 1) * 2.0;
    if (value <= lowest) {
        return Limits::min();
    }
    if (value >= beyondHighest) {
        return Limits::max();
    }
    return static_cast<Integer>(value);
}

}  // namespace numeric
