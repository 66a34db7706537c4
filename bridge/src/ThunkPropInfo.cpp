/*
 * Describes one adaptor-defined property and creates it in an engine container. The adaptor first
 * sets up the description, with its range or enumeration values, and createEngineProperty then
 * turns it into a real property. The type comes from the initial value and decides which parts of
 * the description are used.
 */
#include "bridge/ThunkPropInfo.h"

#include <cstring>

#include "bridge/EngineValues.h"
#include "kit/EngineException.h"

namespace daqkitthunk {
namespace {

using daqkit::PropertyValue;

// Returns a copy of the name or throws if it is null or too long. A name of exactly longest bytes
// is still accepted.
std::string checkedName(const char* text, std::size_t longest, const char* what) {
    if (!text)
        throw daqkit::AdaptorException(daqkit::EngineException::identifier,
                                       std::string("An adaptor ") + what + " has no name.");
    const std::size_t length = std::strlen(text);
    if (length > longest)
        throw daqkit::AdaptorException(daqkit::EngineException::identifier,
                                       std::string("The adaptor ") + what + " name '" + text +
                                           "' has " + std::to_string(length) +
                                           " characters; at most " + std::to_string(longest) +
                                           " are allowed.");
    return text;
}

CComVariant variantOf(const PropertyValue& value) {
    switch (value.type) {
        case PropertyValue::typeDouble:
            return CComVariant(value.value.doubleValue);
        case PropertyValue::typeLogical:
            return engine::logical(value.value.boolValue);
        // Enumerated values are carried as longs too, so they take this path.
        default:
            return engine::longValue(value.value.longValue);
    }
}

// Mode 1 lifts both locks, 2 locks the property only while running and 3 locks it at all times.
// Other modes leave the property's flags as they are.
void applyReadOnlyMode(IProp* prop, int mode) {
    switch (mode) {
        case 1:
            prop->put_ReadOnlyRunning(false);
            prop->put_ReadOnly(false);
            break;
        case 2:
            prop->put_ReadOnlyRunning(true);
            prop->put_ReadOnly(false);
            break;
        case 3:
            prop->put_ReadOnlyRunning(true);
            prop->put_ReadOnly(true);
            break;
        default:
            break;
    }
}

}  // namespace

ThunkPropInfo::ThunkPropInfo(const char* propertyName, int propertyId, const PropertyValue& initial)
    : name(checkedName(propertyName, maxNameLength, "property")),
      type(initial.type),
      id(propertyId),
      defaultValue(initial) {}

void ThunkPropInfo::setRange(const PropertyValue& low, const PropertyValue& high) {
    min = low;
    max = high;
}

void ThunkPropInfo::addEnumValue(const char* valueName, int value) {
    // The name is checked before the push, so a refused one leaves the list unchanged.
    enumeration.push_back({checkedName(valueName, maxEnumNameLength, "enumeration value"), value});
}

void ThunkPropInfo::createEngineProperty(IPropContainer* container) const {
    const CComBSTR wideName = engine::name(name);
    const bool ranged = type == PropertyValue::typeDouble || type == PropertyValue::typeLong;
    // Checked before CreateProperty, so an unsupported type leaves nothing behind in the
    // container.
    if (!ranged && type != PropertyValue::typeLogical && type != PropertyValue::typeEnumerated)
        throw daqkit::EngineException(daqkit::engineerror::notImplemented);
    CComVariant initial = variantOf(defaultValue);
    CComPtr<IProp> prop;
    // An enumerated property is created without an initial value, because its values are mapped
    // only afterwards; setValueAndDefault then supplies it.
    container->CreateProperty(wideName, type == PropertyValue::typeEnumerated ? nullptr : &initial,
                              IID_IProp, reinterpret_cast<void**>(&prop));
    if (!prop) return;
    for (const auto& entry : enumeration)
        prop->AddMappedEnumValue(entry.value, engine::name(entry.name));
    engine::setValueAndDefault(prop, initial);
    if (ranged) engine::setRange(prop, variantOf(min), variantOf(max));
    // Locking comes after the value and range have been written.
    applyReadOnlyMode(prop, readOnlyMode);
    prop->put_AttributeFlag(attributeFlag);
}

}  // namespace daqkitthunk
