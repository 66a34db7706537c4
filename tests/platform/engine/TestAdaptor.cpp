/*
 * Presents two test boards to the engine and opens a device object for either. OpenDevice checks
 * its arguments, creates a TestDevice, lets it take the engine's interfaces and only then stores
 * it, so a failed open leaves the earlier device in place. Failures with a message go through
 * failWith and return kDeviceError, which TranslateError later turns back into text. lastDevice
 * reads the stored pointer under the same mutex that OpenDevice holds to replace it.
 */
#include "TestAdaptor.h"

#include "com/ComBstr.h"
#include "com/ComVariant.h"
#include "com/SafeArray.h"

namespace enginetest {
namespace {

// The array has one dimension when rows equals the number of values, otherwise rows by columns.
// SafeArray data runs down the first dimension fastest, so six constructor texts with 2 rows make
// 3 columns, and column 0 holds the analoginput text of both boards.
CComVariant texts(const std::vector<const char16_t*>& values, ULONG rows) {
    SAFEARRAYBOUND bounds[2] = {{rows, 0}, {static_cast<ULONG>(values.size()) / rows, 0}};
    CComVariant result;
    result.vt = VT_ARRAY | VT_BSTR;
    result.parray = SafeArrayCreate(VT_BSTR, rows == values.size() ? 1 : 2, bounds);
    void* data = nullptr;
    SafeArrayAccessData(result.parray, &data);
    for (std::size_t i = 0; i < values.size(); ++i)
        static_cast<BSTR*>(data)[i] = SysAllocString(values[i]);
    SafeArrayUnaccessData(result.parray);
    return result;
}

HRESULT put(IPropContainer* container, const char16_t* name, CComVariant value) {
    return container->put_MemberValue(CComBSTR(name), &value);
}

}  // namespace

CComPtr<TestAdaptor> TestAdaptor::create() {
    CComObject<TestAdaptor>* adaptor = nullptr;
    CComObject<TestAdaptor>::CreateInstance(&adaptor);
    return CComPtr<TestAdaptor>(adaptor);
}

STDMETHODIMP TestAdaptor::AdaptorInfo(IPropContainer* container) {
    HRESULT hr = put(container, u"adaptorname", CComVariant(u"enginetest"));
    if (SUCCEEDED(hr)) hr = put(container, u"adaptordllname", CComVariant(u"enginetest.so"));
    if (SUCCEEDED(hr)) hr = put(container, u"installedboardids", texts({u"Dev1", u"Dev2"}, 2));
    if (SUCCEEDED(hr)) hr = put(container, u"boardnames", texts({u"Test Board", u"Test Board"}, 2));
    if (SUCCEEDED(hr))
        hr = put(container, u"objectconstructorname",
                 texts({u"analoginput('enginetest','Dev1')", u"analoginput('enginetest','Dev2')",
                        u"analogoutput('enginetest','Dev1')", u"analogoutput('enginetest','Dev2')",
                        u"digitalio('enginetest','Dev1')", u"digitalio('enginetest','Dev2')"},
                       2));
    return hr;
}

STDMETHODIMP TestAdaptor::OpenDevice(REFIID kind, LONG count, VARIANT* params, REFIID,
                                     IUnknown* engine, void** device) {
    if (!device) return E_POINTER;
    *device = nullptr;
    if (count != 1 || !params || params->vt != VT_BSTR)
        return failWith("Constructors require a device ID, e.g. analoginput('enginetest','Dev1').");
    const std::string id = CComBSTR(params->bstrVal).narrow();
    if (id != "Dev1" && id != "Dev2") return failWith("The specified device ID is invalid.");
    // The requested interface picks the kind; one outside these three gives a plain E_FAIL with no
    // stored text.
    Kind which = Kind::Input;
    if (kind == IID_IvxOutput)
        which = Kind::Output;
    else if (kind == IID_IvxDIO)
        which = Kind::DigitalIO;
    else if (kind != IID_IvxInput)
        return E_FAIL;
    CComObject<TestDevice>* created = nullptr;
    CComObject<TestDevice>::CreateInstance(&created);
    // Held before open runs, so the early return on failure releases the device.
    CComPtr<IvxDevice> held(static_cast<IvxDevice*>(created));
    const HRESULT hr = created->open(which, engine, id);
    if (FAILED(hr)) return hr;
    {
        // Both members change together: last_ is a raw pointer that stays valid through held_, and
        // the next successful open drops this reference.
        std::lock_guard lock(mutex_);
        held_ = held;
        last_ = created;
    }
    return held->QueryInterface(kind, device);
}

STDMETHODIMP TestAdaptor::TranslateError(HRESULT code, BSTR* text) {
    // Other codes leave text untouched and still succeed. Taking the text also clears it, so
    // asking twice about one failure gives an empty string the second time.
    if (code != kDeviceError || !text) return S_OK;
    *text = CComBSTR(takeErrorText()).Detach();
    return S_OK;
}

TestDevice* TestAdaptor::lastDevice() const {
    std::lock_guard lock(mutex_);
    return last_;
}

}  // namespace enginetest
