// Reading the values the engine hands to a device object's SetProperty and SetChannelProperty:
// numbers, whole numbers and [min max] ranges. Every device object reads with the same rule, so
// a value one object takes is taken by all: numbers are numeric VARIANTs only (text such as "3"
// is refused, as the engine types these properties as numbers), ranges are two finite doubles in
// rising order in an array of one or two dimensions (a row or a column). Stateless; any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "com/ComVariant.h"
#include "com/SafeArray.h"
#include "kit/AdaptorException.h"
#include "kit/Range.h"

namespace daqkitthunk::variant {

// The identifier of every refused value.
inline constexpr const char* refusedValueId = "daq:nidaq:invalidvalue";

// The exception a device object throws for a value it refuses.
daqkit::AdaptorException refusal(const std::string& message);

// A scalar number; text, arrays and empty values are none.
std::optional<double> numberOf(const VARIANT* value);
// A number without fraction that fits in 32 bits.
std::optional<LONG> wholeNumberOf(const VARIANT* value);
// The two limits of a [min max] value, the lower first, both finite.
std::optional<daqkit::Range> rangeOf(const VARIANT* value);

// Elements of every dimension together.
std::size_t elementCount(SAFEARRAY* array);

// As above, refusing anything else with the message given.
double finiteNumber(const VARIANT* value, const std::string& refused);
LONG wholeNumber(const VARIANT* value, const std::string& refused);
daqkit::Range range(const VARIANT* value, const std::string& refused);

}  // namespace daqkitthunk::variant
