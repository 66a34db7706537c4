#include "bridge/VariantReaders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace daqkitthunk::variant {
namespace {

// The first two elements of a double array, read through its storage.
std::optional<daqkit::Range> firstPair(SAFEARRAY* array) {
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, &data)) || !data) return std::nullopt;
    const double min = static_cast<const double*>(data)[0];
    const double max = static_cast<const double*>(data)[1];
    SafeArrayUnaccessData(array);
    if (!std::isfinite(min) || !std::isfinite(max) || !(min < max)) return std::nullopt;
    return daqkit::Range(min, max);
}

}  // namespace

std::size_t elementCount(SAFEARRAY* array) {
    std::size_t elements = 1;
    for (UINT dim = 1; dim <= SafeArrayGetDim(array); ++dim) {
        LONG low = 0, high = -1;
        SafeArrayGetLBound(array, dim, &low);
        SafeArrayGetUBound(array, dim, &high);
        elements *= static_cast<std::size_t>(std::max<LONG>(high - low + 1, 0));
    }
    return elements;
}

daqkit::AdaptorException refusal(const std::string& message) {
    return daqkit::AdaptorException(refusedValueId, message);
}

std::optional<double> numberOf(const VARIANT* value) {
    if (!value || (value->vt & VT_ARRAY) || value->vt == VT_BSTR || value->vt == VT_EMPTY ||
        value->vt == VT_NULL)
        return std::nullopt;
    CComVariant converted;
    if (FAILED(VariantChangeType(&converted, value, 0, VT_R8))) return std::nullopt;
    return converted.dblVal;
}

std::optional<LONG> wholeNumberOf(const VARIANT* value) {
    const auto number = numberOf(value);
    if (!number || *number != std::trunc(*number) ||
        *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<LONG>(*number);
}

std::optional<daqkit::Range> rangeOf(const VARIANT* value) {
    if (!value || value->vt != (VT_ARRAY | VT_R8) || !value->parray) return std::nullopt;
    const UINT dims = SafeArrayGetDim(value->parray);
    if (dims < 1 || dims > 2 || elementCount(value->parray) != 2) return std::nullopt;
    return firstPair(value->parray);
}

double finiteNumber(const VARIANT* value, const std::string& refused) {
    const auto number = numberOf(value);
    if (!number || !std::isfinite(*number)) throw refusal(refused);
    return *number;
}

LONG wholeNumber(const VARIANT* value, const std::string& refused) {
    const auto number = wholeNumberOf(value);
    if (!number) throw refusal(refused);
    return *number;
}

daqkit::Range range(const VARIANT* value, const std::string& refused) {
    const auto limits = rangeOf(value);
    if (!limits) throw refusal(refused);
    return *limits;
}

}  // namespace daqkitthunk::variant
