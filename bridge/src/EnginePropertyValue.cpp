/*
 * Carries values between the kit's PropertyValue and the engine's VARIANT for one named property.
 * Reading lets the engine's current type choose the kit type. Writing first reads the property as
 * well, because the type found there, not the type of the incoming value, decides what is put
 * back. Both skip a property that is missing or cannot be read.
 */
#include "EnginePropertyValue.h"

#include "bridge/EngineValues.h"
#include "com/ComVariant.h"
#include "kit/EngineException.h"
#include "numeric/SaturatingCast.h"

namespace daqkitthunk::engine {

namespace {

// Every kit type passes through double, which holds any 32-bit integer exactly. Types other than
// double and logical are read from the long member, so value.type must match the member that was
// filled.
double asNumber(const daqkit::PropertyValue& value) {
    switch (value.type) {
        case daqkit::PropertyValue::typeDouble:
            return value.value.doubleValue;
        case daqkit::PropertyValue::typeLogical:
            return value.value.boolValue ? 1.0 : 0.0;
        default:
            return value.value.longValue;
    }
}

}  // namespace

CComPtr<IProp> propertyLink(IPropContainer* container, const char* name) {
    if (!name)
        throw daqkit::AdaptorException(daqkit::EngineException::identifier,
                                       "No property name was given.");
    // Stays null when the container is null or hands out no interface; callers test for that.
    CComPtr<IProp> prop;
    if (container != nullptr) {
        container->GetMemberInterface(engine::name(name), IID_IProp,
                                      reinterpret_cast<void**>(&prop));
    }
    return prop;
}

void readPropertyValue(IPropContainer* container, const char* name, daqkit::PropertyValue& value) {
    const CComPtr<IProp> prop = propertyLink(container, name);
    CComVariant current;
    if (!prop || FAILED(prop->get_Value(&current))) {
        return;
    }
    switch (current.vt) {
        case VT_I4:
            value.type = daqkit::PropertyValue::typeLong;
            value.value.longValue = current.lVal;
            break;
        case VT_R8:
            value.type = daqkit::PropertyValue::typeDouble;
            value.value.doubleValue = current.dblVal;
            break;
        case VT_BOOL:
            value.type = daqkit::PropertyValue::typeLogical;
            value.value.boolValue = current.boolVal != 0;
            break;
        default:
            break;
    }
}

void writePropertyValue(IPropContainer* container, const char* name,
                        const daqkit::PropertyValue& value) {
    writePropertyValue(propertyLink(container, name), value);
}

void writePropertyValue(IProp* prop, const daqkit::PropertyValue& value) {
    // Fetched only for its vt. For a VT_I4 property a double of 1e12 is written as 2147483647, and
    // a logical true as 1.
    CComVariant current;
    if (!prop || FAILED(prop->get_Value(&current))) {
        return;
    }
    const double number = asNumber(value);
    CComVariant written;
    switch (current.vt) {
        case VT_I4:
            written = CComVariant(numeric::saturatingCast<std::int32_t>(number));
            break;
        case VT_R8:
            written = CComVariant(number);
            break;
        case VT_BOOL:
            written.vt = VT_BOOL;
            written.boolVal = number != 0.0 ? 1 : 0;
            break;
        default:
            // Without a conversion for this type, returning here keeps an empty VARIANT from being
            // put into the property.
            return;
    }
    prop->put_Value(&written);
}

}  // namespace daqkitthunk::engine
