/*
 * Converts between UTF-8 and UTF-16, and between UTF-8 and BSTRs. Each direction goes through
 * single code points: decodeUtf8 feeds toWide, and toNarrow joins surrogate pairs before
 * appendUtf8. Malformed input does not fail; it becomes U+FFFD, so a round trip of such text does
 * not give back the original.
 */
#include "com/Text.h"

#include "com/Bstr.h"

namespace daqcom {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the UTF-8 sequence that starts with lead, 0 for a byte that cannot lead.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so two-byte leads begin at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Decodes one code point at s[i]; advances i past what was consumed.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const int len = sequenceLength(lead);
    if (len <= 1) {
        ++i;
        return len == 1 ? lead : kReplacement;
    }
    // Keeps the payload bits of the lead: for E2 82 AC the mask is 0x0F, leaving 2, and the loop
    // then builds 0x20AC.
    char32_t cp = lead & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) {
        const std::size_t at = i + static_cast<std::size_t>(k);
        if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) {
            // The byte that broke the sequence is not consumed, so it is decoded afresh as a
            // possible lead.
            i = at;  // a broken sequence counts as one character
            return kReplacement;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[at]) & 0x3F);
    }
    i += static_cast<std::size_t>(len);
    // Two-byte overlongs are already excluded by sequenceLength, so just the longer forms are
    // tested.
    const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

std::u16string toWide(std::string_view narrow) {
    std::u16string out;
    out.reserve(narrow.size());
    for (std::size_t i = 0; i < narrow.size();) {
        const char32_t cp = decodeUtf8(narrow, i);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves 0xF600 after the subtraction, giving the pair D83D DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string toNarrow(std::u16string_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const char16_t c = wide[i];
        if (isHigh(c) && i + 1 < wide.size() && isLow(wide[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t{c} - 0xD800) << 10) + (wide[i + 1] - 0xDC00));
            ++i;
        } else {
            // A surrogate without its partner has no UTF-8 form and is replaced.
            appendUtf8(out, isHigh(c) || isLow(c) ? kReplacement : char32_t{c});
        }
    }
    return out;
}

BSTR bstrFromNarrow(std::string_view narrow) {
    const auto wide = toWide(narrow);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string narrowFromBstr(BSTR bstr) {
    // The length comes from the BSTR itself, so embedded nulls are kept.
    return toNarrow(std::u16string_view(bstr, SysStringLen(bstr)));
}

}  // namespace daqcom
