// The commands' number options: read as readNumber reads them (SI prefixes, finite only) and
// checked against a rule, with an error that states the rule in plain numbers. A count is a
// whole number and says so in the help.
//
// Thread-safety: the command-line thread only.
#pragma once

#include <CLI/CLI.hpp>

#include <cmath>
#include <string>
#include <utility>

namespace vxdaq {

struct NumberRule {
    double low = -HUGE_VAL;
    double high = HUGE_VAL;
    bool aboveLow = false;  // low itself is refused
    bool whole = false;
};

// Any finite number.
inline constexpr NumberRule kAnyNumber{};
// A finite number above 0.
inline constexpr NumberRule kPositive{0, HUGE_VAL, true, false};
// A whole number from low to high.
constexpr NumberRule countRule(double low, double high) {
    return {low, high, false, true};
}

// The option, its text replaced by the plain number it stands for or refused.
CLI::Option* numberOption(CLI::Option* option, const NumberRule& rule);

// "LOW,HIGH" in volts, LOW below HIGH; UsageError naming --range otherwise.
std::pair<double, double> parseRange(const std::string& text);

}  // namespace vxdaq
