/*
 * Builds property descriptions for adaptors, covering double, logical, integer and enumerated
 * values, and lets their enumeration values and flags be changed afterwards. The create methods
 * wrap the default in a PropertyValue and return a new ThunkPropInfo as a raw pointer that nothing
 * here keeps. The later setters take the interface pointer back and first pass it through
 * described, which refuses foreign objects.
 */
#include "bridge/ThunkPropFactory.h"

#include <limits>
#include <memory>
#include <new>

#include "bridge/ThunkPropInfo.h"
#include "kit/EngineException.h"

namespace daqkitthunk {
namespace {

using daqkit::PropertyValue;

// The type must match the member that is filled, since later code picks the member to read by the
// type.
PropertyValue doubleValue(double value) {
    PropertyValue v;
    v.type = PropertyValue::typeDouble;
    v.value.doubleValue = value;
    return v;
}

// Enumerated values use the same integer member as long ones, so only the type differs.
PropertyValue longValue(int value, int type = PropertyValue::typeLong) {
    PropertyValue v;
    v.type = type;
    v.value.longValue = value;
    return v;
}

// dynamic_cast gives null both for a null pointer and for another implementation of IPropInfo, so
// both end in the exception.
ThunkPropInfo& described(daqkit::IPropInfo* prop) {
    auto* info = dynamic_cast<ThunkPropInfo*>(prop);
    if (!info)
        throw daqkit::AdaptorException(daqkit::EngineException::identifier,
                                       "The property description was not made by this bridge.");
    return *info;
}

}  // namespace

daqkit::IPropInfo* ThunkPropFactory::createDoubleProperty(const char* name, int id,
                                                          double defaultValue) {
    return createDoubleProperty(name, id, std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::max(), defaultValue);
}

// The default is not compared with min and max here, so the caller must pass one that lies in the
// range.
daqkit::IPropInfo* ThunkPropFactory::createDoubleProperty(const char* name, int id, double min,
                                                          double max, double defaultValue) {
    auto* info = new ThunkPropInfo(name, id, doubleValue(defaultValue));
    info->setRange(doubleValue(min), doubleValue(max));
    return info;
}

daqkit::IPropInfo* ThunkPropFactory::createBoolProperty(const char* name, int id,
                                                        bool defaultValue) {
    PropertyValue v;
    v.type = PropertyValue::typeLogical;
    v.value.boolValue = defaultValue;
    return new ThunkPropInfo(name, id, v);
}

// Without given bounds the range is the whole of a signed 32-bit integer, -2147483648 to
// 2147483647.
daqkit::IPropInfo* ThunkPropFactory::createIntProperty(const char* name, int id, int defaultValue) {
    return createIntProperty(name, id, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max(), defaultValue);
}

daqkit::IPropInfo* ThunkPropFactory::createIntProperty(const char* name, int id, int min, int max,
                                                       int defaultValue) {
    auto* info = new ThunkPropInfo(name, id, longValue(defaultValue));
    info->setRange(longValue(min), longValue(max));
    return info;
}

// The first value is also the default, so an enumerated property never exists without a value to
// start from.
daqkit::IPropInfo* ThunkPropFactory::createEnumProperty(const char* name, int id,
                                                        const char* firstName, int firstValue) {
    // addEnumValue throws for a null or overlong name; the unique_ptr then frees the description,
    // and it is released only once that call has succeeded.
    auto info = std::make_unique<ThunkPropInfo>(
        name, id, longValue(firstValue, PropertyValue::typeEnumerated));
    info->addEnumValue(firstName, firstValue);
    return info.release();
}

void ThunkPropFactory::addEnumValue(daqkit::IPropInfo* prop, const char* name, int value) {
    ThunkPropInfo& info = described(prop);
    // Enumeration values make sense for the enumerated type alone, so the others are refused
    // before anything is added.
    if (info.getType() != PropertyValue::typeEnumerated)
        throw daqkit::EngineException(daqkit::engineerror::enumValueOnNonEnumProperty);
    info.addEnumValue(name, value);
}

void ThunkPropFactory::setAttributeFlag(daqkit::IPropInfo* prop, bool flag) {
    described(prop).setAttributeFlag(flag);
}

// The mode is stored unchecked; modes 1 to 3 have an effect when the engine property is created,
// and other numbers leave its flags alone.
void ThunkPropFactory::setReadOnlyMode(daqkit::IPropInfo* prop, int mode) {
    described(prop).setReadOnlyMode(mode);
}

void ThunkPropFactory::setExtraFlag(daqkit::IPropInfo* prop, bool flag) {
    described(prop).setExtraFlag(flag);
}

ThunkPropFactory& getPropFactory() {
    // Created on first use and never deleted. If the allocation fails, the static keeps the null
    // pointer, so later calls throw too instead of trying again.
    static ThunkPropFactory* const factory = new (std::nothrow) ThunkPropFactory;
    if (!factory) throw daqkit::EngineException(daqkit::engineerror::cannotCreatePropertyFactory);
    return *factory;
}

}  // namespace daqkitthunk
