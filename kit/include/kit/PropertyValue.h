#pragma once

#include <cstdint>

namespace daqkit {

// A tagged value of a named engine property, or the default of a property description.
// `type` says which member of `value` is meaningful. A freshly made value has type 0 (none), so
// a read of a property whose engine type has no kit form is recognisable: it leaves the value
// as the caller prepared it. A plain record: each thread uses its own copies.
struct PropertyValue {
    static constexpr std::int32_t typeDouble = 2;
    static constexpr std::int32_t typeLogical = 4;
    static constexpr std::int32_t typeLong = 5;
    // Only in property descriptions; the value is the enumeration's value, in longValue.
    static constexpr std::int32_t typeEnumerated = 9;

    std::int32_t type = 0;
    union {
        double doubleValue = 0.0;
        std::int32_t longValue;
        bool boolValue;
    } value;
};

}  // namespace daqkit
