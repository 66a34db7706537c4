// GUID, IID and CLSID with the registry text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
//
// daqcom::makeGuid parses that form at compile time, so an interface can carry its IID as a
// constant:  inline constexpr IID IID_IFoo = daqcom::makeGuid("{...}");
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "com/HResult.h"
#include "com/Types.h"

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];

    friend constexpr bool operator==(const GUID& a, const GUID& b) {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i]) return false;
        return true;
    }
};

using IID = GUID;
using CLSID = GUID;
using CATID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using LPGUID = GUID*;
using LPCLSID = CLSID*;
using LPIID = IID*;

inline constexpr GUID GUID_NULL{};
inline constexpr CLSID CLSID_NULL{};
inline constexpr IID IID_NULL{};

constexpr bool IsEqualGUID(REFGUID a, REFGUID b) {
    return a == b;
}
constexpr bool IsEqualIID(REFIID a, REFIID b) {
    return a == b;
}
constexpr bool IsEqualCLSID(REFCLSID a, REFCLSID b) {
    return a == b;
}

// Characters of the text form, without and with the terminating NUL.
inline constexpr int GUID_STRING_LENGTH = 38;
inline constexpr int CHARS_IN_GUID = 39;

namespace daqcom {

namespace detail {
constexpr int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

template <class Char>
constexpr std::optional<GUID> parseGuid(std::basic_string_view<Char> s) {
    if (s.size() != GUID_STRING_LENGTH || s.front() != '{' || s.back() != '}') return std::nullopt;
    constexpr int dashes[] = {9, 14, 19, 24};
    std::uint8_t bytes[16]{};
    int n = 0;
    for (int i = 1; i < GUID_STRING_LENGTH - 1; ++i) {
        const bool isDash = i == dashes[0] || i == dashes[1] || i == dashes[2] || i == dashes[3];
        const auto c = s[static_cast<std::size_t>(i)];
        if (isDash) {
            if (c != '-') return std::nullopt;
            continue;
        }
        const auto next = s[static_cast<std::size_t>(i + 1)];
        if (static_cast<std::uint32_t>(c) > 0x7f || static_cast<std::uint32_t>(next) > 0x7f)
            return std::nullopt;
        const int hi = hexDigit(static_cast<char>(c));
        const int lo = hexDigit(static_cast<char>(next));
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[n++] = static_cast<std::uint8_t>(hi * 16 + lo);
        ++i;
    }
    GUID g{};
    g.Data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
              (std::uint32_t{bytes[2]} << 8) | bytes[3];
    g.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    g.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) g.Data4[i] = bytes[8 + i];
    return g;
}
}  // namespace detail

// The GUID of a text in registry form; nothing when the text is not in that form.
std::optional<GUID> guidFromString(std::string_view text);
std::optional<GUID> guidFromString(std::u16string_view text);

// Registry form, upper-case hexadecimal digits, with braces.
std::string guidToString(REFGUID guid);
std::u16string guidToWideString(REFGUID guid);

// Compile-time GUID from its registry form; a malformed literal does not compile.
consteval GUID makeGuid(std::string_view text) {
    const auto g = detail::parseGuid(text);
    if (!g) throw std::invalid_argument("malformed GUID literal");
    return *g;
}

}  // namespace daqcom

// Writes the registry form with its NUL; answers the characters written, or 0 when cchMax is
// too small.
extern "C" int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);
// The registry form in memory from CoTaskMemAlloc, which the caller frees with CoTaskMemFree.
extern "C" HRESULT StringFromCLSID(REFCLSID rclsid, LPOLESTR* lplpsz);
extern "C" HRESULT StringFromIID(REFIID rclsid, LPOLESTR* lplpsz);
// CO_E_CLASSSTRING (CLSIDFromString) or E_INVALIDARG (IIDFromString) for text not in registry
// form.
extern "C" HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid);
extern "C" HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid);
