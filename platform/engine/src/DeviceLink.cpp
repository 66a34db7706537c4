/*
 * Holds the interfaces of an opened device and turns its error codes into exceptions. attach
 * queries them once and detach lets them go, both under the mutex, and check is the common way
 * from a failed HRESULT to an EngineError.
 */
#include "engine/DeviceLink.h"

#include <cstdio>

#include "com/ComBstr.h"
#include "engine/EngineError.h"

namespace daqengine {

HRESULT DeviceLink::attach(IvxAdaptor* adaptor, IUnknown* device) {
    if (!device) return E_POINTER;
    CComPtr<IvxDevice> main;
    const HRESULT hr = device->QueryInterface(IID_IvxDevice, reinterpret_cast<void**>(&main));
    if (FAILED(hr)) return hr;
    std::lock_guard lock(mutex_);
    adaptor_ = adaptor;
    device_ = main;
    // These results are ignored on purpose: a device need not offer all three, and only IvxDevice
    // is required.
    device->QueryInterface(IID_IvxInput, reinterpret_cast<void**>(&input_));
    device->QueryInterface(IID_IvxOutput, reinterpret_cast<void**>(&output_));
    device->QueryInterface(IID_IvxDIO, reinterpret_cast<void**>(&dio_));
    return S_OK;
}

void DeviceLink::detach() {
    std::lock_guard lock(mutex_);
    dio_.Release();
    output_.Release();
    input_.Release();
    device_.Release();
    adaptor_.Release();
}

std::string adaptorErrorText(IvxAdaptor* adaptor, HRESULT hr) {
    CComBSTR text;
    // A failed translation or an empty text falls back to the code in hex, such as 0x80004005 for
    // E_FAIL.
    if (adaptor && SUCCEEDED(adaptor->TranslateError(hr, &text)) && text.Length() > 0)
        return text.narrow();
    char fallback[64];
    std::snprintf(fallback, sizeof fallback, "The device reported error 0x%08X.",
                  static_cast<unsigned>(hr));
    return fallback;
}

void DeviceLink::check(HRESULT hr) const {
    if (FAILED(hr)) throw EngineError(errorText(hr));
}

}  // namespace daqengine
