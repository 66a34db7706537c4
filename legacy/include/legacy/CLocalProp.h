// The property objects through which a device ties its own state to the engine's properties.
//
// A property object is registered as the user value of its engine property (IProp put_User with
// the object's address); when the engine changes the property it calls the device's SetProperty
// with that user value, and the device hands the new value to SetLocal. Some objects only hold
// the property's interface (CRemoteProp), some cache its value (TCachedProp, TArrayProp), some
// create the property in the first place (TProp, CEnumProp).
//
// Threads: a property object belongs to the device object or engine wrapper that holds it as a
// member. Attach, Create and SetLocal run on the engine's thread; the cached values may be read
// from other threads only while no SetLocal can run (they are not guarded).
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>

#include "com/ComBstr.h"
#include "com/ComPtr.h"
#include "com/ComVariant.h"
#include "engine/EngineInterfaces.h"

// The base of every property object. SetLocal answers a failure HRESULT, leaving the object as it
// was, when the value cannot be converted to what the object keeps.
class CLocalProp {
  public:
    CLocalProp() = default;
    CLocalProp(const CLocalProp&) = delete;
    CLocalProp& operator=(const CLocalProp&) = delete;
    virtual ~CLocalProp() = default;
    virtual HRESULT SetLocal(VARIANT* value) = 0;

    // The user value that makes the engine hand the property back to this object.
    long userValue() { return reinterpret_cast<long>(this); }
    // The object a user value registered by userValue() stands for.
    static CLocalProp* fromUser(long user) { return reinterpret_cast<CLocalProp*>(user); }

    // The text users see when SetLocal refused a value with hr.
    static std::string refusalMessage(HRESULT hr);
};

// Holds the engine property's interface; changes of the value need nothing here.
class CRemoteProp : public CLocalProp {
  public:
    // Links the object to the container's property of that name and, when user is not 0,
    // registers user on it. Without such a property the object stays unlinked and the lookup's
    // failure is answered.
    HRESULT Attach(IPropContainer* container, const char16_t* name, long user = 0);
    HRESULT SetLocal(VARIANT*) override { return S_OK; }

    IProp* property() const { return prop; }

  protected:
    // Releases the held property and looks name up anew.
    HRESULT link(IPropContainer* container, const char16_t* name);

    CComPtr<IProp> prop;
};

namespace legacydetail {

template <class T>
struct VariantKind;
template <>
struct VariantKind<long> {
    static constexpr VARTYPE type = VT_I4;
    static long get(const VARIANT& v) { return v.lVal; }
};
template <>
struct VariantKind<double> {
    static constexpr VARTYPE type = VT_R8;
    static double get(const VARIANT& v) { return v.dblVal; }
};
template <>
struct VariantKind<short> {
    static constexpr VARTYPE type = VT_I2;
    static short get(const VARIANT& v) { return v.iVal; }
};

// value converted to T; a failure leaves out as it was.
template <class T>
HRESULT convert(const VARIANT* value, T& out) {
    if (!value) return E_POINTER;
    CComVariant converted;
    const HRESULT hr = VariantChangeType(&converted, value, 0, VariantKind<T>::type);
    if (FAILED(hr)) return hr;
    out = VariantKind<T>::get(converted);
    return S_OK;
}

// A VARIANT holding value as T's VARIANT type.
template <class T>
CComVariant variantOf(T value) {
    CComVariant result;
    result.vt = VariantKind<T>::type;
    if constexpr (std::is_same_v<T, long>)
        result.lVal = static_cast<LONG>(value);
    else if constexpr (std::is_same_v<T, double>)
        result.dblVal = value;
    else
        result.iVal = value;
    return result;
}

}  // namespace legacydetail

// Keeps the engine property's value, converted to T (long as VT_I4, double as VT_R8). The
// interface argument names the kind of property the object is meant for.
template <class T, class Interface>
class TCachedProp : public CRemoteProp {
  public:
    explicit TCachedProp(T initial = T()) : cached(initial) {}

    // Links the object, registers user (the object itself when user is 0) and takes the
    // engine's current value.
    HRESULT Attach(IPropContainer* container, const char16_t* name, long user = 0) {
        const HRESULT hr = link(container, name);
        if (FAILED(hr)) return hr;
        prop->put_User(user ? user : userValue());
        CComVariant current;
        prop->get_Value(&current);
        return SetLocal(&current);
    }
    HRESULT SetLocal(VARIANT* value) override { return legacydetail::convert(value, cached); }

    T value() const { return cached; }
    operator T() const { return cached; }  // NOLINT: reads like the value it caches

  private:
    T cached;
};

// Keeps the engine property's value as an array of doubles (element type VT, VT_R8): a scalar
// becomes one element, an array of one or two dimensions the elements along its first dimension.
template <class T, VARTYPE VT>
class TArrayProp : public CRemoteProp {
    static_assert(std::is_same_v<T, double> && VT == VT_R8, "arrays of doubles only");

  public:
    HRESULT Attach(IPropContainer* container, const char16_t* name, long user = 0) {
        const HRESULT hr = link(container, name);
        if (FAILED(hr)) return hr;
        prop->put_User(user ? user : userValue());
        CComVariant current;
        prop->get_Value(&current);
        return SetLocal(&current);
    }
    HRESULT SetLocal(VARIANT* value) override;

    int size() const { return count; }
    const T* data() const { return elements.get(); }
    T operator[](int i) const { return elements[static_cast<std::size_t>(i)]; }

  private:
    HRESULT takeArray(SAFEARRAY* array);

    int count = 0;
    std::unique_ptr<T[]> elements;
};

// A property the device creates with the object's value as its initial value (short as VT_I2,
// long as VT_I4), asking CreateProperty for Interface.
template <class T, class Interface>
class TProp : public CLocalProp {
  public:
    explicit TProp(T initial = T()) : current(initial) {}

    // Creates the property into *created (the caller releases it) and registers the object
    // as its user value.
    HRESULT Create(IPropContainer* container, const char16_t* name, Interface** created) {
        if (!container || !created) return E_POINTER;
        CComVariant initial = legacydetail::variantOf(current);
        const HRESULT hr =
            container->CreateProperty(CComBSTR(name), &initial, daqcom::uuidOf<Interface>(),
                                      reinterpret_cast<void**>(created));
        if (FAILED(hr) || !*created) return FAILED(hr) ? hr : E_FAIL;
        (*created)->put_User(userValue());
        return S_OK;
    }
    HRESULT SetLocal(VARIANT* value) override { return legacydetail::convert(value, current); }

    T value() const { return current; }
    operator T() const { return current; }  // NOLINT: reads like the value it holds

  protected:
    T current;
};

// An enumerated property the device creates without an initial value; its value and default are
// the object's value.
class CEnumProp : public TProp<long, IPropEnumerated> {
  public:
    using TProp::TProp;
    HRESULT Create(IPropContainer* container, const char16_t* name, long user,
                   IPropEnumerated** created);
};

template <class T, VARTYPE VT>
HRESULT TArrayProp<T, VT>::SetLocal(VARIANT* value) {
    if (!value) return E_POINTER;
    if (value->vt & VT_ARRAY) return takeArray(value->parray);
    double number = 0;
    const HRESULT hr = legacydetail::convert(value, number);
    if (FAILED(hr)) return hr;
    elements = std::make_unique<T[]>(1);
    elements[0] = number;
    count = 1;
    return S_OK;
}

template <class T, VARTYPE VT>
HRESULT TArrayProp<T, VT>::takeArray(SAFEARRAY* array) {
    if (!array || SafeArrayGetDim(array) > 2) return S_FALSE;  // kept as it was
    VARTYPE elementType = VT_EMPTY;
    SafeArrayGetVartype(array, &elementType);
    if (elementType != VT) return DISP_E_TYPEMISMATCH;
    LONG low = 0, high = -1;
    SafeArrayGetLBound(array, 1, &low);
    SafeArrayGetUBound(array, 1, &high);
    const LONG taken = high - low + 1;
    void* data = nullptr;
    if (taken < 0 || FAILED(SafeArrayAccessData(array, &data))) return S_FALSE;
    auto fresh = std::make_unique<T[]>(static_cast<std::size_t>(taken));
    std::copy_n(static_cast<const T*>(data), taken, fresh.get());
    SafeArrayUnaccessData(array);
    elements = std::move(fresh);
    count = static_cast<int>(taken);
    return S_OK;
}
