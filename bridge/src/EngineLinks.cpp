/*
 * Wraps single IProp calls so that a missing property or a failed HRESULT becomes an
 * AdaptorException. The public readers and writers go through a few local helpers: require rejects
 * a null link, check turns a failed HRESULT into refused, and refused builds its text for fail,
 * which throws. Nothing is kept between calls.
 */
#include "EngineLinks.h"

#include <string>
#include <utility>

#include "kit/EngineException.h"

namespace daqkitthunk::engine {
namespace {

// Answers the pointer it was given, so a caller can make the engine call on the result in the same
// expression.
IProp* require(IProp* prop, std::string_view name) {
    if (!prop)
        throw daqkit::AdaptorException(
            daqkit::EngineException::identifier,
            "The engine object has no property " + std::string(name) + ".");
    return prop;
}

void check(HRESULT hr, std::string_view what) {
    if (FAILED(hr)) refused(what);
}

// Converts the local copy, so the engine's property keeps its own type. Once check has passed, the
// variant has the requested type; doubleOf and longOf rely on that when they read dblVal or lVal
// directly.
CComVariant as(IProp* prop, std::string_view name, VARTYPE type) {
    CComVariant value = valueOf(prop, name);
    check(value.ChangeType(type), "the value of " + std::string(name) + " as a number");
    return value;
}

void put(IProp* prop, std::string_view name, CComVariant value) {
    check(require(prop, name)->put_Value(&value), "a new value of " + std::string(name));
}

// Both bounds must arrive in the same VARIANT type; the two public setters ensure it by building
// min and max from one C++ type.
void setRange(IProp* prop, std::string_view name, CComVariant min, CComVariant max) {
    check(require(prop, name)->SetRange(&min, &max), "a new range of " + std::string(name));
}

}  // namespace

void refused(std::string_view what) {
    fail("The engine refused " + std::string(what) + ".");
}

void fail(std::string message) {
    throw daqkit::AdaptorException(daqkit::EngineException::identifier, std::move(message));
}

CComVariant valueOf(IProp* prop, std::string_view name) {
    CComVariant value;
    check(require(prop, name)->get_Value(&value), "a read of " + std::string(name));
    return value;
}

double doubleOf(IProp* prop, std::string_view name) {
    return as(prop, name, VT_R8).dblVal;
}

std::int32_t longOf(IProp* prop, std::string_view name) {
    return as(prop, name, VT_I4).lVal;
}

void putDouble(IProp* prop, std::string_view name, double value) {
    put(prop, name, CComVariant(value));
}

void putLong(IProp* prop, std::string_view name, std::int32_t value) {
    put(prop, name, CComVariant(value));
}

std::pair<double, double> rangeOf(IProp* prop, std::string_view name) {
    CComVariant min, max;
    check(require(prop, name)->GetRange(&min, &max), "a read of the range of " + std::string(name));
    // The engine may hold the bounds in another type, such as VT_I4, so each is converted before
    // dblVal is read; otherwise the wrong union member would be used.
    if (FAILED(min.ChangeType(VT_R8)) || FAILED(max.ChangeType(VT_R8)))
        refused("a read of the range of " + std::string(name));
    return {min.dblVal, max.dblVal};
}

void setDoubleRange(IProp* prop, std::string_view name, double min, double max) {
    setRange(prop, name, CComVariant(min), CComVariant(max));
}

void setLongRange(IProp* prop, std::string_view name, std::int32_t min, std::int32_t max) {
    setRange(prop, name, CComVariant(min), CComVariant(max));
}

}  // namespace daqkitthunk::engine
