// VARIANTs and BSTRs as the engine takes them: names, texts, logical values, number arrays and
// matrices, and short ways to reach a container's property. Used on the calling thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "com/ComBstr.h"
#include "com/ComPtr.h"
#include "com/ComVariant.h"
#include "engine/EngineInterfaces.h"

namespace daqkitthunk::engine {

// Wide form of a narrow name, at most 200 characters.
CComBSTR name(std::string_view narrow);
// A logical value as the engine's properties are created with it: true is -1.
CComVariant logical(bool value);
CComVariant longValue(std::int32_t value);
CComVariant text(std::string_view narrow);
// A one-dimensional array of VT_R8, or of VT_I4.
CComVariant doubles(const std::vector<double>& values);
CComVariant longs(const std::vector<std::int32_t>& values);
// One row of 16-bit integers, as a 1 x n array.
CComVariant shortRow(const std::vector<std::int16_t>& values);
// rows x 2 array of doubles: row i holds pairs[i].
CComVariant pairMatrix(const std::vector<std::pair<double, double>>& pairs);

// The elements of a numeric array of one or two dimensions in storage order, converted to
// double; a scalar number as one element; nothing for anything else.
std::vector<double> numbers(const VARIANT& value);

// The container's property of that name, or null.
CComPtr<IProp> property(IPropContainer* container, const char16_t* name);

void setRange(IProp* prop, CComVariant min, CComVariant max);
void setValueAndDefault(IProp* prop, CComVariant value);
void put(IPropContainer* container, const char16_t* member, CComVariant value);

}  // namespace daqkitthunk::engine
