// What a value of an engine property must be beyond its type and range, for the properties
// whose definitions carry such a rule (whole counts, trigger levels, buffering, channel ranges).
//
// Filled once when an object is made and only read afterwards, so any thread may check.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "com/Variant.h"

namespace daqengine {

class Property;
class PropContainer;

// Counts of scans stay within 2^53, so that they are exact as doubles and their sums and
// differences fit in 64 bits.
inline constexpr double kMaxCount = 9007199254740992.0;

class PropertyRules {
  public:
    enum class Rule {
        WholeCount,       // a whole number up to 2^53, or Inf
        TriggerLevels,    // one or two trigger levels
        BufferingConfig,  // [samples per buffer, number of buffers], two whole numbers
        RangePair,        // [min max], two numbers
        TriggerType,      // back on an engine trigger, TriggerCondition offers its conditions
    };

    void add(std::u16string_view name, Rule rule);
    // Throws EngineError saying what is wrong when `value` breaks the property's rule.
    void check(const Property& property, const VARIANT& value) const;
    // What the property's new value changes in the other properties of `properties`.
    void afterSet(const Property& property, PropContainer& properties) const;

  private:
    const Rule* find(const Property& property) const;

    std::vector<std::pair<std::u16string, Rule>> rules_;
};

}  // namespace daqengine
