/*
 * Reads numbers, texts and array shapes out of VARIANTs and builds VARIANTs from plain values.
 * Readers report an unsuitable input with an empty optional instead of throwing, and leave the
 * choice of a default to the caller. Arrays are read whole or not at all: one element that does
 * not convert discards the rest. Multi-dimensional arrays are flattened in storage order, with the
 * first dimension running fastest, so a caller that needs the layout asks for the shape
 * separately.
 */
#include "engine/VariantTools.h"

#include <cstring>

#include "com/SafeArray.h"
#include "engine/Names.h"

namespace daqengine {
namespace {

// Has to agree with the cases in elementAt. VT_VARIANT is let through because its elements can
// only be judged one by one.
bool isNumericElement(VARTYPE vt) {
    switch (vt) {
        case VT_I1:
        case VT_UI1:
        case VT_I2:
        case VT_UI2:
        case VT_I4:
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        case VT_I8:
        case VT_UI8:
        case VT_R4:
        case VT_R8:
        case VT_BOOL:
        case VT_VARIANT:
            return true;
        default:
            return false;
    }
}

std::vector<std::size_t> shapeOf(SAFEARRAY* array) {
    std::vector<std::size_t> shape;
    const UINT dims = array ? SafeArrayGetDim(array) : 0;
    // SAFEARRAY dimensions are numbered from 1. The preset bounds of 0 and -1 make an extent 0 if
    // a bound cannot be read.
    for (UINT d = 1; d <= dims; ++d) {
        LONG lower = 0;
        LONG upper = -1;
        SafeArrayGetLBound(array, d, &lower);
        SafeArrayGetUBound(array, d, &upper);
        // Both bounds are inclusive, so 1 to 4 holds 4 elements.
        shape.push_back(upper >= lower ? static_cast<std::size_t>(upper - lower + 1) : 0);
    }
    return shape;
}

std::size_t elementCount(SAFEARRAY* array) {
    std::size_t count = 1;
    for (const auto extent : shapeOf(array)) count *= extent;
    return count;
}

// Reads element i of an array of a numeric element type as a double.
std::optional<double> elementAt(const void* data, VARTYPE vt, std::size_t i) {
    switch (vt) {
        case VT_I1:
            return static_cast<const std::int8_t*>(data)[i];
        case VT_UI1:
            return static_cast<const std::uint8_t*>(data)[i];
        case VT_I2:
            return static_cast<const std::int16_t*>(data)[i];
        case VT_UI2:
            return static_cast<const std::uint16_t*>(data)[i];
        case VT_I4:
        case VT_INT:
            return static_cast<const std::int32_t*>(data)[i];
        case VT_UI4:
        case VT_UINT:
            return static_cast<const std::uint32_t*>(data)[i];
        case VT_I8:
            // Doubles hold whole numbers exactly only up to 2^53; larger ones are rounded.
            return static_cast<double>(static_cast<const std::int64_t*>(data)[i]);
        case VT_UI8:
            return static_cast<double>(static_cast<const std::uint64_t*>(data)[i]);
        case VT_R4:
            return static_cast<const float*>(data)[i];
        case VT_R8:
            return static_cast<const double*>(data)[i];
        case VT_BOOL:
            return static_cast<const VARIANT_BOOL*>(data)[i] != 0 ? 1.0 : 0.0;
        case VT_VARIANT:
            // Each element follows the scalar rules, so an empty or nested array element makes the
            // whole read fail.
            return toDouble(static_cast<const VARIANT*>(data)[i]);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<double> toDouble(const VARIANT& value) {
    if (value.vt & VT_ARRAY) return std::nullopt;
    // Ruled out explicitly because VariantChangeType would turn an empty value into 0 and ask an
    // object for its default property.
    if (value.vt == VT_EMPTY || value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH)
        return std::nullopt;
    // VARIANT_TRUE is stored as -1, so a general conversion would give -1 instead of 1.
    if (value.vt == VT_BOOL) return value.boolVal != 0 ? 1.0 : 0.0;
    if (value.vt == VT_R8) return value.dblVal;
    if (value.vt == VT_I4) return value.lVal;
    CComVariant converted;
    // Other types, strings included, depend on the system conversion, so numeric text can come out
    // as a number.
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_R8))) return std::nullopt;
    return converted.dblVal;
}

std::optional<std::vector<double>> toDoubles(const VARIANT& value) {
    if (!(value.vt & VT_ARRAY)) {
        const auto scalar = toDouble(value);
        if (!scalar) return std::nullopt;
        // A scalar counts as an array of one, so callers need not tell 5 from [5].
        return std::vector<double>{*scalar};
    }
    SAFEARRAY* array = value.parray;
    const auto vt = static_cast<VARTYPE>(value.vt & VT_TYPEMASK);
    if (!array || !isNumericElement(vt)) return std::nullopt;
    const std::size_t count = elementCount(array);
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, &data))) return std::nullopt;
    std::vector<double> values;
    values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto element = elementAt(data, vt, i);
        if (!element) {
            // The lock has to be released on this early exit too, as a locked SAFEARRAY cannot be
            // destroyed.
            SafeArrayUnaccessData(array);
            return std::nullopt;
        }
        values.push_back(*element);
    }
    SafeArrayUnaccessData(array);
    return values;
}

std::optional<std::u16string> toText(const VARIANT& value) {
    // Only real strings count as text; numbers are not formatted.
    if (value.vt != VT_BSTR) return std::nullopt;
    return std::u16string(bstrView(value.bstrVal));
}

CComVariant doublesVariant(const std::vector<double>& values) {
    CComVariant result;
    SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(values.size()));
    if (!array) return result;
    void* data = nullptr;
    if (SUCCEEDED(SafeArrayAccessData(array, &data))) {
        // An empty vector may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!values.empty()) std::memcpy(data, values.data(), values.size() * sizeof(double));
        SafeArrayUnaccessData(array);
    }
    result.vt = VT_ARRAY | VT_R8;
    // From here result owns the array and destroys it when cleared.
    result.parray = array;
    return result;
}

CComVariant textVariant(std::u16string_view text) {
    return CComVariant(text);
}

CComVariant longVariant(LONG value) {
    return CComVariant(static_cast<std::int32_t>(value));
}

std::vector<std::size_t> arrayShape(const VARIANT& value) {
    // A scalar has no extents, so its shape is an empty list rather than a single 1.
    if (!(value.vt & VT_ARRAY)) return {};
    return shapeOf(value.parray);
}

}  // namespace daqengine
