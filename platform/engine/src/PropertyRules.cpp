/*
 * Holds per-property rules and applies them around a property set: the value is checked
 * beforehand, and a trigger type change is followed up afterwards. Rules are kept as name and rule
 * pairs, looked up by property name on each call, and a property without a rule passes untouched.
 * A check either returns quietly or throws an EngineError that names the property. The follow-up
 * reads the property's stored value, so it has to run once the new value is in place.
 */
#include "engine/PropertyRules.h"

#include <algorithm>
#include <cmath>

#include "engine/BaseProperties.h"
#include "engine/EngineError.h"
#include "engine/Names.h"
#include "engine/PropContainer.h"
#include "engine/Property.h"
#include "engine/TriggerPlan.h"
#include "engine/Value.h"
#include "engine/VariantTools.h"

namespace daqengine {
namespace {

std::string invalid(const Property& property) {
    return "Invalid value for property '" + narrow(property.name()) + "': ";
}

void checkWholeCount(const Property& property, const VARIANT& value) {
    const double number = toDouble(value).value_or(0);
    // Infinity has to leave here: it would pass the whole number test but fail the 2^53 limit.
    if (std::isinf(number)) return;
    // NaN is refused here too, because it compares unequal even to itself.
    if (number != std::trunc(number))
        throw EngineError(invalid(property) + "a whole number (or Inf) is expected.");
    if (number > kMaxCount)
        throw EngineError(invalid(property) + Value(number).toString() +
                          " is more than 2^53 (Inf sets no limit).");
}

void checkTriggerLevels(const Property& property, const VARIANT& value) {
    // A value that does not convert to numbers counts as zero levels and is refused.
    const auto count = toDoubles(value).value_or(std::vector<double>{}).size();
    if (count != 1 && count != 2)
        throw EngineError(invalid(property) + "it must hold one or two trigger levels.");
}

void checkBufferingConfig(const Property& property, const VARIANT& value) {
    const auto numbers = toDoubles(value).value_or(std::vector<double>{});
    const bool whole =
        numbers.size() == 2 &&
        std::all_of(numbers.begin(), numbers.end(), [](double v) { return v == std::trunc(v); });
    if (!whole)
        throw EngineError(invalid(property) +
                          "it must be [samples per buffer, number of buffers], two whole numbers.");
}

// Devices read channel ranges as [min max] pairs.
void checkRangePair(const Property& property, const VARIANT& value) {
    if (toDoubles(value).value_or(std::vector<double>{}).size() != 2)
        throw EngineError(invalid(property) + "it must be [min max], two numbers.");
}

}  // namespace

void PropertyRules::add(std::u16string_view name, Rule rule) {
    // Duplicates are not rejected; the lookup stops at the first match, so the rule added first
    // wins.
    rules_.emplace_back(name, rule);
}

const PropertyRules::Rule* PropertyRules::find(const Property& property) const {
    const auto found = std::find_if(rules_.begin(), rules_.end(), [&](const auto& entry) {
        return sameName(property.name(), entry.first);
    });
    // The pointer refers into rules_, so a later add may invalidate it.
    return found == rules_.end() ? nullptr : &found->second;
}

void PropertyRules::check(const Property& property, const VARIANT& value) const {
    const Rule* rule = find(property);
    if (!rule) return;
    switch (*rule) {
        case Rule::WholeCount:
            return checkWholeCount(property, value);
        case Rule::TriggerLevels:
            return checkTriggerLevels(property, value);
        case Rule::BufferingConfig:
            return checkBufferingConfig(property, value);
        case Rule::RangePair:
            return checkRangePair(property, value);
        case Rule::TriggerType:
            // Nothing is checked beforehand for this rule; its work is done in afterSet.
            return;
    }
}

// Back on one of the engine's trigger types, the device may have left its hardware
// conditions in TriggerCondition.
void PropertyRules::afterSet(const Property& property, PropContainer& properties) const {
    const Rule* rule = find(property);
    if (!rule || *rule != Rule::TriggerType || property.value().lVal > kTriggerSoftware) return;
    if (auto condition = properties.property(u"TriggerCondition")) {
        // The engine's conditions go in first, so that the name lookup below tests the current
        // value against them and not against the device's. A value without a name there is
        // replaced by 0.
        condition->setEnumValues(engineTriggerConditions());
        const CComVariant current = condition->value();
        if (!condition->enumName(current.lVal)) condition->store(longVariant(0));
    }
}

}  // namespace daqengine
