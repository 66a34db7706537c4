/*
 * Converts between plain C++ values and the engine's VARIANTs, BSTRs and SAFEARRAYs, and wraps
 * property calls that publishing code repeats. The array builders share one helper that allocates,
 * fills and hands over a SAFEARRAY; numbers goes the other way and flattens a scalar or an array
 * into doubles. The property helpers do nothing on a null container or property, and the setters
 * among them do not report the engine's answer.
 */
#include "bridge/EngineValues.h"

#include <algorithm>

#include "com/SafeArray.h"
#include "com/Text.h"

namespace daqkitthunk::engine {
namespace {

constexpr std::size_t maxWideName = 200;

// An array of element type vt and the given bounds, filled from values.
template <class T>
CComVariant array(VARTYPE vt, std::vector<SAFEARRAYBOUND> bounds, const std::vector<T>& values) {
    // The product of the bounds must equal values.size(), and T must be the C++ type of vt, since
    // the elements are copied straight into the array's storage. The result takes over the created
    // array through parray.
    CComVariant result;
    SAFEARRAY* created = SafeArrayCreate(vt, static_cast<UINT>(bounds.size()), bounds.data());
    if (!created) throw std::bad_alloc();
    void* data = nullptr;
    SafeArrayAccessData(created, &data);
    std::copy(values.begin(), values.end(), static_cast<T*>(data));
    SafeArrayUnaccessData(created);
    result.vt = static_cast<VARTYPE>(VT_ARRAY | vt);
    result.parray = created;
    return result;
}

// A VT_ERROR variant is taken as a failed string allocation and becomes an exception instead of
// reaching the engine as a value.
CComVariant checked(CComVariant value) {
    if (value.vt == VT_ERROR) throw std::bad_alloc();
    return value;
}

template <class T>
void appendAs(const SAFEARRAY* array, std::size_t count, std::vector<double>& out) {
    const T* data = static_cast<const T*>(array->pvData);
    for (std::size_t i = 0; i < count; ++i) out.push_back(static_cast<double>(data[i]));
}

}  // namespace

CComBSTR name(std::string_view narrow) {
    std::u16string wide = daqcom::toWide(narrow);
    // Counted in UTF-16 units after widening, not in bytes of the narrow text.
    if (wide.size() > maxWideName) wide.resize(maxWideName);
    CComBSTR result(std::u16string_view{wide});
    if (!result) throw std::bad_alloc();
    return result;
}

CComVariant logical(bool value) {
    return CComVariant(value);
}

CComVariant longValue(std::int32_t value) {
    return CComVariant(value);
}

CComVariant text(std::string_view narrow) {
    return checked(CComVariant(std::string(narrow).c_str()));
}

CComVariant doubles(const std::vector<double>& values) {
    return array(VT_R8, {{static_cast<ULONG>(values.size()), 0}}, values);
}

CComVariant longs(const std::vector<std::int32_t>& values) {
    return array(VT_I4, {{static_cast<ULONG>(values.size()), 0}}, values);
}

CComVariant shortRow(const std::vector<std::int16_t>& values) {
    // Two dimensions, one row by N columns, unlike the one-dimensional arrays of doubles and
    // longs.
    return array(VT_I2, {{1, 0}, {static_cast<ULONG>(values.size()), 0}}, values);
}

CComVariant pairMatrix(const std::vector<std::pair<double, double>>& pairs) {
    const std::size_t rows = pairs.size();
    // A SAFEARRAY varies its leftmost index fastest, so the matrix is stored column by column: all
    // first values, then all second ones. The pairs (-10, 10) and (-5, 5) become -10, -5, 10, 5.
    std::vector<double> elements(rows * 2);
    for (std::size_t i = 0; i < rows; ++i) {
        elements[i] = pairs[i].first;
        elements[i + rows] = pairs[i].second;
    }
    return array(VT_R8, {{static_cast<ULONG>(rows), 0}, {2, 0}}, elements);
}

// A scalar gives one element if it converts to VT_R8. A failed conversion, an array of more than
// two dimensions or an unlisted element type gives an empty vector. Matrix elements come out in
// storage order, column by column.
std::vector<double> numbers(const VARIANT& value) {
    std::vector<double> out;
    if (!(value.vt & VT_ARRAY)) {
        CComVariant number;
        if (SUCCEEDED(VariantChangeType(&number, &value, 0, VT_R8))) out.push_back(number.dblVal);
        return out;
    }
    SAFEARRAY* array = value.parray;
    const UINT dims = array ? SafeArrayGetDim(array) : 0;
    if (dims < 1 || dims > 2) return out;
    std::size_t count = 1;
    for (UINT d = 1; d <= dims; ++d) {
        // These bounds describe an empty dimension, so a bound that cannot be read makes the count
        // zero. Bounds 0 to 2 and 0 to 1 give 3 * 2 = 6 elements.
        LONG low = 0, high = -1;
        SafeArrayGetLBound(array, d, &low);
        SafeArrayGetUBound(array, d, &high);
        count *= high >= low ? static_cast<std::size_t>(high - low + 1) : 0;
    }
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, &data))) return out;
    switch (value.vt & VT_TYPEMASK) {
        case VT_R8:
            appendAs<double>(array, count, out);
            break;
        case VT_R4:
            appendAs<float>(array, count, out);
            break;
        case VT_I4:
            appendAs<std::int32_t>(array, count, out);
            break;
        case VT_I2:
            appendAs<std::int16_t>(array, count, out);
            break;
        case VT_UI4:
            appendAs<std::uint32_t>(array, count, out);
            break;
        default:
            break;
    }
    SafeArrayUnaccessData(array);
    return out;
}

CComPtr<IProp> property(IPropContainer* container, const char16_t* propertyName) {
    CComPtr<IProp> prop;
    if (container)
        container->GetMemberInterface(CComBSTR(propertyName), IID_IProp,
                                      reinterpret_cast<void**>(&prop));
    return prop;
}

void setRange(IProp* prop, CComVariant min, CComVariant max) {
    if (prop) prop->SetRange(&min, &max);
}

void setValueAndDefault(IProp* prop, CComVariant value) {
    if (!prop) return;
    prop->put_DefaultValue(&value);
    prop->put_Value(&value);
}

void put(IPropContainer* container, const char16_t* member, CComVariant value) {
    if (container) container->put_MemberValue(CComBSTR(member), &value);
}

}  // namespace daqkitthunk::engine
