/*
 * Converts between number texts and doubles. readNumber() takes off a leading plus, which
 * from_chars does not accept, turns an SI prefix into an exponent and requires that the whole
 * remaining text is one finite number. plainNumber() goes the other way and writes text without a
 * prefix.
 */
#include "vxdaq/NumberText.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace vxdaq {
namespace {

// Whole values below this are written with all their digits, at most 16 and a sign, which fits
// plainNumber()'s buffer; others take the shortest form that reads back the same.
constexpr double kLargestPlain = 1e16;

constexpr std::pair<std::string_view, int> kPrefixes[] = {
    {"n", -9}, {"u", -6}, {"\u00b5", -6}, {"m", -3}, {"k", 3}, {"M", 6}, {"G", 9}};

// The prefix's power of ten, with the text cut before it; 0 when there is none.
int takePrefix(std::string_view& text) {
    // The text must be longer than the prefix, so a lone "k" stays as it is and is refused later
    // as no number.
    for (const auto& [prefix, power] : kPrefixes)
        if (text.size() > prefix.size() && text.ends_with(prefix)) {
            text.remove_suffix(prefix.size());
            return power;
        }
    return 0;
}

}  // namespace

std::optional<double> readNumber(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    const int power = takePrefix(text);
    // The prefix joins the exponent, so "0.1k" is exactly what "100" is.
    std::string digits(text);
    if (power != 0) {
        // One exponent only: "2.5k" becomes "2.5e3", but "1e3k" would need two and is refused.
        if (digits.find_first_of("eE") != std::string::npos) return std::nullopt;
        digits += "e" + std::to_string(power);
    }
    double value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, ec] = std::from_chars(digits.data(), end, value);
    // from_chars also reads "inf" and "nan" without an error, hence the separate test for a finite
    // value.
    if (digits.empty() || ec != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string plainNumber(double value) {
    char text[32];
    const bool whole = std::fabs(value) < kLargestPlain && std::trunc(value) == value;
    const auto [end, ec] =
        whole ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 0)
              : std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

}  // namespace vxdaq
