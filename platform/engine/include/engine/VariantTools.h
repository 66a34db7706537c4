// Conversions between VARIANTs and the plain values the engine works with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "com/ComVariant.h"

namespace daqengine {

// A number held by a scalar VARIANT (numbers, logical values, numeric text).
std::optional<double> toDouble(const VARIANT& value);
// The elements of a numeric array of any dimensions in storage order, or a scalar as one.
std::optional<std::vector<double>> toDoubles(const VARIANT& value);
// The text of a VT_BSTR value; nothing for other types.
std::optional<std::u16string> toText(const VARIANT& value);

// A one-dimensional VT_R8 array.
CComVariant doublesVariant(const std::vector<double>& values);
CComVariant textVariant(std::u16string_view text);
CComVariant longVariant(LONG value);

// Extent of each dimension of an array VARIANT, first dimension first; empty for a scalar.
std::vector<std::size_t> arrayShape(const VARIANT& value);

}  // namespace daqengine
