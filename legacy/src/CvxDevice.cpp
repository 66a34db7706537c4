/*
 * Collects the engine interfaces a device object works with and gives the stock answers to the
 * engine's buffer and property calls. open takes the interfaces in a fixed order, because the
 * property container may have to come from children and hardwareInfo is looked up in
 * deviceProperties. SetProperty passes a value on to the property object its user value names and
 * turns a refusal or an exception into an HRESULT.
 */
#include "legacy/CvxDevice.h"

#include <exception>
#include <new>

#include "com/ComBstr.h"
#include "com/TaskMem.h"
#include "legacy/CLocalProp.h"

HRESULT CvxDevice::open(IUnknown* engineObject) {
    // Cleared before anything can fail, so that after an unsuccessful reopen the property calls
    // answer E_UNEXPECTED.
    opened = false;
    if (!engineObject) return E_POINTER;
    HRESULT hr = takeEngine(engineObject);
    if (FAILED(hr)) return hr;
    // Released first, since the query writes into the pointer's own storage and a reference from
    // an earlier open would be overwritten.
    children.Release();
    hr = engineObject->QueryInterface(IID_IAcqChildContainer, reinterpret_cast<void**>(&children));
    if (FAILED(hr)) return hr;
    hr = takeDeviceProperties(engineObject);
    if (FAILED(hr)) return hr;
    hardwareInfo.Release();
    hr = deviceProperties->GetMemberInterface(CComBSTR(u"daqhwinfo"), IID_IPropContainer,
                                              reinterpret_cast<void**>(&hardwareInfo));
    if (SUCCEEDED(hr) && !hardwareInfo) hr = E_NOINTERFACE;
    return FAILED(hr) ? hr : S_OK;
}

// An engine object that does not answer IAcqEngine is not one the device can work with.
HRESULT CvxDevice::takeEngine(IUnknown* engineObject) {
    CComPtr<IAcqEngine> asked;
    const HRESULT hr =
        engineObject->QueryInterface(IID_IAcqEngine, reinterpret_cast<void**>(&asked));
    if (FAILED(hr)) return hr;
    if (asked != engine) engine = asked;
    return S_OK;
}

HRESULT CvxDevice::takeDeviceProperties(IUnknown* engineObject) {
    deviceProperties.Release();
    HRESULT hr = engineObject->QueryInterface(IID_IPropContainer,
                                              reinterpret_cast<void**>(&deviceProperties));
    if (FAILED(hr)) return hr;
    // A query that succeeds with a null pointer falls back to the child container, asked without a
    // name; children must be set by then.
    if (!deviceProperties) {
        hr = children->GetMemberInterface(nullptr, IID_IPropContainer,
                                          reinterpret_cast<void**>(&deviceProperties));
        if (SUCCEEDED(hr) && !deviceProperties) hr = E_NOINTERFACE;
    }
    return hr;
}

STDMETHODIMP CvxDevice::AllocBufferData(tagBUFFER* buffer) {
    if (!buffer) return E_POINTER;
    // A negative size cast to size_t would ask for an enormous block.
    if (buffer->Size < 0) return E_INVALIDARG;
    buffer->ptr = CoTaskMemAlloc(static_cast<std::size_t>(buffer->Size));
    return buffer->ptr ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CvxDevice::FreeBufferData(tagBUFFER* buffer) {
    if (!buffer) return E_POINTER;
    CoTaskMemFree(buffer->ptr);
    buffer->ptr = nullptr;
    buffer->Size = 0;
    return S_OK;
}

STDMETHODIMP CvxDevice::SetChannelProperty(long, tagNESTABLEPROP*, VARIANT*) {
    return opened ? S_OK : E_UNEXPECTED;
}

STDMETHODIMP CvxDevice::SetProperty(long user, VARIANT* value) {
    if (!opened) return E_UNEXPECTED;
    // Checked before value, so a null value is accepted when no property object is named.
    if (user == 0) return S_OK;
    if (!value) return E_POINTER;
    HRESULT hr = S_OK;
    try {
        hr = CLocalProp::fromUser(user)->SetLocal(value);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        return reportError(std::string("Internal Error: ") + e.what());
    } catch (...) {
        return reportError("Internal Error: The device could not take the value.");
    }
    return FAILED(hr) ? reportError(CLocalProp::refusalMessage(hr)) : S_OK;
}
