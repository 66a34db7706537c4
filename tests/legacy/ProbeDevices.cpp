/*
 * Opens test devices for the engine and carries their error texts back to it. OpenDevice picks the
 * device by the interface asked for, creates it, runs its open and answers with that interface. A
 * refused value reaches reportError, which stores the message and returns kProbeError;
 * TranslateError later turns that code into the stored text.
 */
#include "ProbeDevices.h"

#include "com/ComBstr.h"
#include "com/ComVariant.h"

namespace legacytest {
namespace {

// One message is shared by all devices, so a later refusal replaces an earlier one.
std::string pendingError;

HRESULT keep(const std::string& message) {
    pendingError = message;
    return kProbeError;
}

// The new object is handed back without a reference taken here; callers put it in a CComPtr before
// using it.
template <class Device>
HRESULT create(Device** made) {
    CComObject<Device>* object = nullptr;
    const HRESULT hr = CComObject<Device>::CreateInstance(&object);
    *made = object;
    return hr;
}

}  // namespace

HRESULT ProbeInputLayer::reportError(const std::string& message) {
    return keep(message);
}

HRESULT ProbeDio::openDevice(IUnknown* engineObject) {
    const HRESULT hr = open(engineObject);
    opened = SUCCEEDED(hr);
    return hr;
}

HRESULT ProbeDio::reportError(const std::string& message) {
    return keep(message);
}

HRESULT ProbeInput::openAll(IUnknown* engineObject) {
    HRESULT hr = open(engineObject);
    if (FAILED(hr)) return hr;
    // The links need deviceProperties, which the base's open has just obtained.
    skewMode.Attach(deviceProperties, u"ChannelSkewMode");
    levels.Attach(deviceProperties, u"TriggerConditionValue");
    timeout.Attach(deviceProperties, u"Timeout");
    CComVariant text(u"none");
    CComPtr<IProp> label;
    deviceProperties->CreateProperty(CComBSTR(u"Label"), &text, IID_IProp,
                                     reinterpret_cast<void**>(&label));
    // The property holds the text "none" while the cached copy is a double, and it has to exist
    // before it can be attached.
    labelAsNumber.Attach(deviceProperties, u"Label");
    CComPtr<IProp> bit;
    hr = bidirectionalBit.Create(deviceProperties, u"BiDirectionalBit", &bit);
    if (FAILED(hr)) return hr;
    CComPtr<IPropEnumerated> address;
    hr = portAddress.Create(deviceProperties, u"PortAddress", 0, &address);
    if (SUCCEEDED(hr)) address->AddMappedEnumValue(0, CComBSTR(u"0x378"));
    opened = SUCCEEDED(hr);
    return hr;
}

STDMETHODIMP ProbeAdaptor::OpenDevice(REFIID kind, LONG, VARIANT*, REFIID, IUnknown* engine,
                                      void** device) {
    if (!device) return E_POINTER;
    *device = nullptr;
    if (kind == IID_IvxDIO) {
        HRESULT hr = create(&dio);
        // This reference keeps the device alive during its open and drops it on failure. On
        // success, the reference from QueryInterface outlasts it.
        CComPtr<IUnknown> hold(static_cast<IvxDevice*>(dio));
        if (SUCCEEDED(hr)) hr = dio->openDevice(engine);
        return FAILED(hr) ? hr : static_cast<IvxDevice*>(dio)->QueryInterface(kind, device);
    }
    HRESULT hr = create(&input);
    CComPtr<IUnknown> hold(static_cast<IvxDevice*>(input));
    if (SUCCEEDED(hr)) hr = input->openAll(engine);
    return FAILED(hr) ? hr : static_cast<IvxDevice*>(input)->QueryInterface(kind, device);
}

// Any other code still succeeds, with a null text.
STDMETHODIMP ProbeAdaptor::TranslateError(HRESULT code, BSTR* text) {
    if (!text) return E_POINTER;
    *text = code == kProbeError ? CComBSTR(pendingError.c_str()).Detach() : nullptr;
    return S_OK;
}

ProbeAdaptor* ProbeRig::make() {
    CComObject<ProbeAdaptor>* adaptor = nullptr;
    CComObject<ProbeAdaptor>::CreateInstance(&adaptor);
    return adaptor;
}

}  // namespace legacytest
