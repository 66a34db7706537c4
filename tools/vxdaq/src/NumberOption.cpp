/*
 * Hooks number rules into CLI11 as transforms: check() reads an option's text, tests it against
 * the rule and rewrites it in place, so that the later conversion sees plain digits. ruleText()
 * words the rule for both the help and the error. parseRange() stands apart: it reads two numbers
 * from one text and throws instead of returning a message.
 */
#include "NumberOption.h"

#include <charconv>
#include <string>

#include "vxdaq/NumberText.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

// kPositive gives "above 0", countRule(1, 8) gives "from 1 to 8", and kAnyNumber gives an empty
// text, which check() leaves out of its message.
std::string ruleText(const NumberRule& rule) {
    if (rule.aboveLow && std::isinf(rule.high)) return "above " + plainNumber(rule.low);
    if (std::isinf(rule.low) && std::isinf(rule.high)) return "";
    return "from " + plainNumber(rule.low) + " to " + plainNumber(rule.high);
}

bool follows(const NumberRule& rule, double value) {
    const bool aboveLow = rule.aboveLow ? value > rule.low : value >= rule.low;
    return aboveLow && value <= rule.high && (!rule.whole || std::trunc(value) == value);
}

// nan, inf, 1e999: numbers, but none a device can use.
bool notFinite(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    return stop == end && (ec == std::errc::result_out_of_range || !std::isfinite(value));
}

std::string check(const NumberRule& rule, std::string& text) {
    const auto value = readNumber(text);
    const char* kind = rule.whole ? "a whole number" : "a number";
    // readNumber() has already refused the text; this second look only picks the more exact
    // message for texts such as "inf".
    if (!value && notFinite(text)) return text + " is not a finite number";
    if (!value) return text + " is not " + std::string(kind) + " (write e.g. 12, 2.5e3 or 10k)";
    if (!follows(rule, *value)) {
        const std::string range = ruleText(rule);
        return text + " is not " + kind + (range.empty() ? "" : " " + range);
    }
    // The text is replaced only after every check has passed, so errors quote what the user typed:
    // "10k" leaves here as "10000". The empty string returned tells CLI11 that the value is
    // accepted.
    text = plainNumber(*value);
    return "";
}

}  // namespace

CLI::Option* numberOption(CLI::Option* option, const NumberRule& rule) {
    option->transform(
        CLI::Validator([rule](std::string& text) { return check(rule, text); }, ruleText(rule)));
    return option->type_name(rule.whole ? "COUNT" : "NUMBER");
}

std::pair<double, double> parseRange(const std::string& text) {
    const auto comma = text.find(',');
    // Without a comma this reads the whole text and high just copies low; the comma test below
    // then refuses it. That test also checks that both numbers exist before they are dereferenced.
    const auto low = readNumber(std::string_view(text).substr(0, comma));
    const auto high =
        comma == std::string::npos ? low : readNumber(std::string_view(text).substr(comma + 1));
    if (comma == std::string::npos || !low || !high || !(*low < *high))
        throw UsageError("--range " + text + ": write LOW,HIGH in volts, LOW below HIGH");
    return {*low, *high};
}

}  // namespace vxdaq
