// Reads and writes of one engine property through its IProp, for the engine wrappers: values
// converted to the kit's types, ranges, and an AdaptorException naming the property when the
// engine has no such property or refuses the call. Used on the calling thread; no state.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "com/ComVariant.h"
#include "engine/EngineInterfaces.h"

namespace daqkitthunk::engine {

// The property's value as the engine keeps it.
CComVariant valueOf(IProp* prop, std::string_view name);
double doubleOf(IProp* prop, std::string_view name);
std::int32_t longOf(IProp* prop, std::string_view name);
// VT_R8 or VT_I4.
void putDouble(IProp* prop, std::string_view name, double value);
void putLong(IProp* prop, std::string_view name, std::int32_t value);

// Bounds of the property's range, as doubles.
std::pair<double, double> rangeOf(IProp* prop, std::string_view name);
// Bounds passed as VT_R8, or as VT_I4.
void setDoubleRange(IProp* prop, std::string_view name, double min, double max);
void setLongRange(IProp* prop, std::string_view name, std::int32_t min, std::int32_t max);

// The failure of an engine call on a named thing ("The engine refused <what>.").
[[noreturn]] void refused(std::string_view what);
// An AdaptorException of the bridge with that message.
[[noreturn]] void fail(std::string message);

}  // namespace daqkitthunk::engine
