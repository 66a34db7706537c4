// VariantChangeType: the source is read into a neutral value, which is then written in the
// target type. Nothing is written to the destination until the conversion has succeeded.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

#include "com/Bstr.h"
#include "com/Dispatch.h"
#include "com/SafeArray.h"
#include "com/Text.h"
#include "com/Unknown.h"
#include "com/Variant.h"

namespace {

using Integer = __int128;

// The neutral forms a source can take. VT_EMPTY has its own type because it becomes 0 as a number
// but a zero-length string as text.
struct Empty {};
struct Text {
    // Borrowed from the source BSTR, so a Value must not outlive the source VARIANT.
    std::u16string_view text;
};
struct Real {
    double value;
    // Remembers that the source was VT_R4, so realText prints 7 significant digits and not the
    // noise a widened float shows at 15.
    bool single;
};
struct Boolean {
    bool value;
};
struct Interface {
    // Borrowed without AddRef; toInterface obtains the reference that the result will own.
    IUnknown* unknown;
};

// A number read from text or a numeric VARIANT.
using Number = std::variant<Integer, double>;
using Value = std::variant<Empty, Integer, Real, Boolean, Text, Interface>;

// Maps each supported type to its neutral form without copying strings or taking references. An
// unknown type answers DISP_E_BADVARTYPE, a known one without a convertible value
// DISP_E_TYPEMISMATCH.
HRESULT readSource(const VARIANT& v, Value& out) {
    switch (v.vt) {
        case VT_EMPTY:
            out = Empty{};
            return S_OK;
        case VT_I1:
            out = Integer{v.cVal};
            return S_OK;
        case VT_I2:
            out = Integer{v.iVal};
            return S_OK;
        case VT_I4:
            out = Integer{v.lVal};
            return S_OK;
        case VT_INT:
            out = Integer{v.intVal};
            return S_OK;
        case VT_I8:
            out = Integer{v.llVal};
            return S_OK;
        case VT_UI1:
            out = Integer{v.bVal};
            return S_OK;
        case VT_UI2:
            out = Integer{v.uiVal};
            return S_OK;
        case VT_UI4:
            out = Integer{v.ulVal};
            return S_OK;
        case VT_UINT:
            out = Integer{v.uintVal};
            return S_OK;
        case VT_UI8:
            out = Integer{v.ullVal};
            return S_OK;
        case VT_R4:
            out = Real{v.fltVal, true};
            return S_OK;
        case VT_R8:
            out = Real{v.dblVal, false};
            return S_OK;
        case VT_BOOL:
            // A nonzero boolVal counts as true even when it is not VARIANT_TRUE.
            out = Boolean{v.boolVal != VARIANT_FALSE};
            return S_OK;
        case VT_BSTR:
            out = Text{{v.bstrVal, SysStringLen(v.bstrVal)}};
            return S_OK;
        case VT_UNKNOWN:
        case VT_DISPATCH:
            out = Interface{v.punkVal};
            return S_OK;
        // VT_NULL to VT_NULL and to VT_EMPTY are settled in changeType before this call; other
        // targets end here.
        case VT_NULL:
        case VT_ERROR:
            return DISP_E_TYPEMISMATCH;
        default:
            return DISP_E_BADVARTYPE;
    }
}

std::string trimmed(std::u16string_view text) {
    auto narrow = daqcom::toNarrow(text);
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto first = std::find_if_not(narrow.begin(), narrow.end(), blank);
    const auto last = std::find_if_not(narrow.rbegin(), narrow.rend(), blank).base();
    // For text that is all blanks, first is the end and last the beginning, so the comparison
    // yields an empty string instead of an inverted range.
    return first < last ? std::string(first, last) : std::string();
}

// Accepts an optional sign followed by decimal digits and nothing else; a lone sign is refused.
// Overlong numbers saturate at the cap, so they fail the later range check as overflow and not as
// bad text.
bool parseInteger(std::string_view s, Integer& out) {
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    constexpr Integer cap = Integer{1} << 100;  // beyond every target; keeps the sum in range
    Integer value = 0;
    for (char c : s) value = std::min<Integer>(value * 10 + (c - '0'), cap);
    out = negative ? -value : value;
    return true;
}

// Integers are tried first so that large ones stay exact: 9007199254740993 would lose its last
// digit as a double. Text such as 2.5 or 1e3 goes on to the floating-point parse.
HRESULT parseNumber(std::u16string_view text, Number& out) {
    const std::string s = trimmed(text);
    if (Integer i = 0; parseInteger(s, i)) {
        out = i;
        return S_OK;
    }
    std::string_view rest = s;
    // from_chars does not accept a leading plus sign.
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    double d = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), d);
    // The whole text must be used, so 12abc is a type mismatch; from_chars also reads inf and nan,
    // which the finite test refuses.
    if (rest.empty() || end != rest.data() + rest.size() || !std::isfinite(d))
        return ec == std::errc::result_out_of_range ? DISP_E_OVERFLOW : DISP_E_TYPEMISMATCH;
    // A range error leaves d at 0, so 1e999 passes the test above and is caught here.
    if (ec != std::errc()) return DISP_E_OVERFLOW;
    out = d;
    return S_OK;
}

HRESULT toNumber(const Value& value, Number& out) {
    if (std::holds_alternative<Empty>(value)) return out = Integer{0}, S_OK;
    if (auto* i = std::get_if<Integer>(&value)) return out = *i, S_OK;
    if (auto* r = std::get_if<Real>(&value)) return out = r->value, S_OK;
    // True is -1 as a number, matching VARIANT_TRUE with its bits all set.
    if (auto* b = std::get_if<Boolean>(&value)) return out = Integer{b->value ? -1 : 0}, S_OK;
    if (auto* t = std::get_if<Text>(&value)) return parseNumber(t->text, out);
    return DISP_E_TYPEMISMATCH;
}

// Rounds a double to a whole number and checks that the result lies within low and high, both
// included. On overflow out may already be written, so callers must look at the code first.
HRESULT toInteger(const Value& value, Integer low, Integer high, Integer& out) {
    Number n;
    const HRESULT hr = toNumber(value, n);
    if (FAILED(hr)) return hr;
    if (auto* d = std::get_if<double>(&n)) {
        // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
        // 4.
        const double rounded = std::nearbyint(*d);
        // Written as a negation so that NaN, which fails both comparisons, is refused before the
        // cast.
        if (!(rounded >= static_cast<double>(low) && rounded <= static_cast<double>(high)))
            return DISP_E_OVERFLOW;
        out = static_cast<Integer>(rounded);
    } else {
        out = std::get<Integer>(n);
    }
    // The exact test is still needed after the double one: the largest 64-bit signed value rounds
    // up to 2^63 as a double, so 2^63 passes above and is stopped here.
    return out < low || out > high ? DISP_E_OVERFLOW : S_OK;
}

HRESULT toReal(const Value& value, bool single, double& out) {
    Number n;
    const HRESULT hr = toNumber(value, n);
    if (FAILED(hr)) return hr;
    out = std::holds_alternative<double>(n) ? std::get<double>(n)
                                            : static_cast<double>(std::get<Integer>(n));
    // Checked before the caller narrows to float; an infinite double is refused here as well.
    if (single && std::fabs(out) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
    return S_OK;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, so a char with its high bit set must go
               // through unsigned char.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The words true and false are recognised in either case and with blanks around them; other text
// must be a number, so 0 is false, 2.5 is true and yes is a type mismatch.
HRESULT toBoolean(const Value& value, bool& out) {
    if (auto* t = std::get_if<Text>(&value)) {
        const std::string s = trimmed(t->text);
        if (equalsIgnoringCase(s, "true")) return out = true, S_OK;
        if (equalsIgnoringCase(s, "false")) return out = false, S_OK;
    }
    if (auto* b = std::get_if<Boolean>(&value)) return out = b->value, S_OK;
    Number n;
    const HRESULT hr = toNumber(value, n);
    if (FAILED(hr)) return hr;
    out = std::holds_alternative<double>(n) ? std::get<double>(n) != 0 : std::get<Integer>(n) != 0;
    return S_OK;
}

std::string integerText(Integer i) {
    if (i == 0) return "0";
    std::string digits;
    const bool negative = i < 0;
    // Digits come out lowest first and the sign is added last: -42 builds 24- and is then
    // reversed. Negating cannot overflow, as the sources have at most 64 bits.
    for (Integer m = negative ? -i : i; m > 0; m /= 10) digits += static_cast<char>('0' + m % 10);
    if (negative) digits += '-';
    return {digits.rbegin(), digits.rend()};
}

// Prints up to 7 or 15 significant digits, so 0.1 stays 0.1 and 1e20 becomes 1E+20. The output
// does not depend on the locale.
std::string realText(const Real& r) {
    char buffer[64];
    const auto result =
        r.single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(r.value),
                                 std::chars_format::general, 7)
                 : std::to_chars(buffer, buffer + sizeof buffer, r.value,
                                 std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

HRESULT toText(const Value& value, USHORT flags, BSTR& out) {
    std::u16string wide;
    if (auto* t = std::get_if<Text>(&value)) {
        wide = t->text;
    } else if (auto* i = std::get_if<Integer>(&value)) {
        wide = daqcom::toWide(integerText(*i));
    } else if (auto* r = std::get_if<Real>(&value)) {
        wide = daqcom::toWide(realText(*r));
    } else if (auto* b = std::get_if<Boolean>(&value)) {
        // Without VARIANT_ALPHABOOL a boolean is written as its number.
        wide = (flags & VARIANT_ALPHABOOL) ? (b->value ? u"True" : u"False")
                                           : (b->value ? u"-1" : u"0");
    } else if (!std::holds_alternative<Empty>(value)) {
        return DISP_E_TYPEMISMATCH;
    }
    out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return out ? S_OK : E_OUTOFMEMORY;
}

HRESULT toInterface(const Value& value, REFIID iid, IUnknown*& out) {
    auto* i = std::get_if<Interface>(&value);
    if (!i) return DISP_E_TYPEMISMATCH;
    out = nullptr;
    // A null interface pointer converts successfully to a null pointer of the target type.
    if (!i->unknown) return S_OK;
    // A successful QueryInterface supplies the reference that the result owns.
    const HRESULT hr = i->unknown->QueryInterface(iid, reinterpret_cast<void**>(&out));
    return hr == E_NOINTERFACE ? DISP_E_TYPEMISMATCH : hr;
}

// Takes the range from the type of the VARIANT field being written, so limits and field cannot
// disagree. out is left alone on failure.
template <class T>
HRESULT toIntegerOf(const Value& value, T& out) {
    Integer i = 0;
    const HRESULT hr =
        toInteger(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), i);
    if (SUCCEEDED(hr)) out = static_cast<T>(i);
    return hr;
}

// Writes value as type vt into result (VT_EMPTY on entry).
HRESULT convert(const Value& value, USHORT flags, VARTYPE vt, VARIANT& result) {
    // The tag is set before the value exists, so after a failure the result must not be cleared as
    // if it owned something; changeType resets it.
    result.vt = vt;
    switch (vt) {
        case VT_EMPTY:
            return S_OK;
        case VT_NULL:
            return std::holds_alternative<Empty>(value) ? S_OK : DISP_E_TYPEMISMATCH;
        case VT_I1:
            return toIntegerOf(value, result.cVal);
        case VT_I2:
            return toIntegerOf(value, result.iVal);
        case VT_I4:
            return toIntegerOf(value, result.lVal);
        case VT_INT:
            return toIntegerOf(value, result.intVal);
        case VT_I8:
            return toIntegerOf(value, result.llVal);
        case VT_UI1:
            return toIntegerOf(value, result.bVal);
        case VT_UI2:
            return toIntegerOf(value, result.uiVal);
        case VT_UI4:
            return toIntegerOf(value, result.ulVal);
        case VT_UINT:
            return toIntegerOf(value, result.uintVal);
        case VT_UI8:
            return toIntegerOf(value, result.ullVal);
        case VT_R4: {
            double d = 0;
            const HRESULT hr = toReal(value, true, d);
            result.fltVal = static_cast<float>(d);
            return hr;
        }
        case VT_R8:
            return toReal(value, false, result.dblVal);
        case VT_BOOL: {
            bool b = false;
            const HRESULT hr = toBoolean(value, b);
            result.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
            return hr;
        }
        case VT_BSTR:
            return toText(value, flags, result.bstrVal);
        case VT_UNKNOWN:
            return toInterface(value, IID_IUnknown, result.punkVal);
        case VT_DISPATCH:
            return toInterface(value, IID_IDispatch, result.punkVal);
        default:
            return DISP_E_BADVARTYPE;
    }
}

HRESULT changeType(const VARIANT& source, USHORT flags, VARTYPE vt, VARIANT& result) {
    // Same-type requests are a deep copy and skip parsing. This is also the one way in which
    // by-reference and array types succeed.
    if (source.vt == vt) return VariantCopy(&result, &source);
    if ((vt & VT_BYREF) || (source.vt & VT_BYREF)) return DISP_E_TYPEMISMATCH;
    if ((vt & VT_ARRAY) || (source.vt & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
    // The result is already VT_EMPTY from VariantChangeType, so nothing needs writing.
    if (source.vt == VT_NULL && vt == VT_EMPTY) return S_OK;
    Value value;
    HRESULT hr = readSource(source, value);
    if (FAILED(hr)) return hr;
    hr = convert(value, flags, vt, result);
    if (FAILED(hr)) VariantInit(&result);  // failed conversions own nothing
    return hr;
}

}  // namespace

// Converts into a local result first, so pvargDest may be the same VARIANT as pvarSrc and stays
// unchanged when the conversion fails.
extern "C" HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc,
                                     USHORT wFlags, VARTYPE vt) {
    if (!pvargDest || !pvarSrc) return E_INVALIDARG;
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = changeType(*pvarSrc, wFlags, vt, result);
    if (FAILED(hr)) return hr;
    // Must follow the conversion: when both pointers are equal this frees the string that the
    // neutral value was viewing.
    hr = VariantClear(pvargDest);
    if (FAILED(hr)) {
        // The destination was not emptied, so the converted value has no owner and is released
        // here.
        VariantClear(&result);
        return hr;
    }
    *pvargDest = result;
    return S_OK;
}

// The locale is ignored: numbers use a point and booleans the English words for every LCID.
extern "C" HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID,
                                       USHORT wFlags, VARTYPE vt) {
    return VariantChangeType(pvargDest, pvarSrc, wFlags, vt);
}
