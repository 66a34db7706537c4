/*
 * Ties property objects to engine properties and words the refusals. Attach finds an existing
 * property through link, whereas CEnumProp::Create makes a new one and then sets its default and
 * value. Both register a user value, by which a later change finds its way back to an object.
 */
#include "legacy/CLocalProp.h"

std::string CLocalProp::refusalMessage(HRESULT hr) {
    switch (hr) {
        case DISP_E_OVERFLOW:
            return "The device cannot use the value: it is out of the range the device keeps.";
        case DISP_E_TYPEMISMATCH:
            return "The device cannot use the value: it cannot be converted to the type the "
                   "device keeps for this property.";
        case E_POINTER:
            return "The device cannot use the value: no value was given.";
        default:
            return "The device cannot use the value.";
    }
}

HRESULT CRemoteProp::link(IPropContainer* container, const char16_t* name) {
    // Dropped first, so that a failed lookup leaves the object unlinked, not tied to an earlier
    // property.
    prop.Release();
    if (!container) return E_POINTER;
    const HRESULT hr =
        container->GetMemberInterface(CComBSTR(name), IID_IProp, reinterpret_cast<void**>(&prop));
    // A lookup that succeeds without giving an interface becomes E_FAIL, so S_OK means prop can be
    // used.
    if (FAILED(hr) || !prop) {
        prop.Release();
        return FAILED(hr) ? hr : E_FAIL;
    }
    return S_OK;
}

HRESULT CRemoteProp::Attach(IPropContainer* container, const char16_t* name, long user) {
    const HRESULT hr = link(container, name);
    if (SUCCEEDED(hr) && user) prop->put_User(user);
    return hr;
}

HRESULT CEnumProp::Create(IPropContainer* container, const char16_t* name, long user,
                          IPropEnumerated** created) {
    if (!container || !created) return E_POINTER;
    const HRESULT hr = container->CreateProperty(CComBSTR(name), nullptr, IID_IPropEnumerated,
                                                 reinterpret_cast<void**>(created));
    if (FAILED(hr) || !*created) return FAILED(hr) ? hr : E_FAIL;
    (*created)->put_User(user);
    // An object holding 2 sends a VT_I4 with lVal 2 as both default and value.
    CComVariant value = legacydetail::variantOf(current);
    (*created)->put_DefaultValue(&value);
    (*created)->put_Value(&value);
    return S_OK;
}
