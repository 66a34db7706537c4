/*
 * Keeps typed property values in one map and turns them into doubles on request. The setters and
 * write all go through store, which takes the mutex; get, clamp and read take it themselves and
 * must not call store, because a std::mutex cannot be locked twice by one thread.
 */
#include "EngineProperties.h"

#include <algorithm>

namespace daqtest {

void EngineProperties::set(const std::string& name, double number) {
    daqkit::PropertyValue property;
    property.type = daqkit::PropertyValue::typeDouble;
    property.value.doubleValue = number;
    store(name, property);
}

void EngineProperties::setLong(const std::string& name, std::int32_t number) {
    daqkit::PropertyValue property;
    property.type = daqkit::PropertyValue::typeLong;
    property.value.longValue = number;
    store(name, property);
}

void EngineProperties::setLogical(const std::string& name, bool flag) {
    daqkit::PropertyValue property;
    property.type = daqkit::PropertyValue::typeLogical;
    property.value.boolValue = flag;
    store(name, property);
}

double EngineProperties::get(const std::string& name) const {
    std::lock_guard guard(mutex);
    const daqkit::PropertyValue& property = properties.at(name);
    switch (property.type) {
        case daqkit::PropertyValue::typeDouble:
            return property.value.doubleValue;
        case daqkit::PropertyValue::typeLogical:
            return property.value.boolValue ? 1.0 : 0.0;
        // Longs land here and widen to double exactly, so a stored 512 comes back as 512.0.
        default:
            return property.value.longValue;
    }
}

void EngineProperties::clamp(const std::string& name, double min, double max) {
    std::lock_guard guard(mutex);
    // Works on the double member without looking at the type, so the name must already hold a
    // double. With limits 1 and 500, a stored 1000 becomes 500. std::clamp needs min not above
    // max.
    double& number = properties[name].value.doubleValue;
    number = std::clamp(number, min, max);
}

void EngineProperties::read(const char* name, daqkit::PropertyValue& value) const {
    std::lock_guard guard(mutex);
    const auto found = properties.find(name);
    if (found != properties.end()) {
        value = found->second;
    }
}

void EngineProperties::write(const char* name, const daqkit::PropertyValue& value) {
    store(name, value);
}

void EngineProperties::store(const std::string& name, const daqkit::PropertyValue& value) {
    std::lock_guard guard(mutex);
    properties[name] = value;
}

}  // namespace daqtest
