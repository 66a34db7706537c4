/*
 * Carries error details beside an HRESULT, through one slot per thread. A failing method calls
 * AtlReportError, which creates an error object, fills it through ICreateErrorInfo and puts its
 * IErrorInfo into the slot. The caller on the same thread then takes it out with GetErrorInfo.
 * Taking empties the slot, so an error is delivered once.
 */
#include "com/ErrorInfo.h"

#include <mutex>
#include <string>

#include "com/Activation.h"
#include "com/Bstr.h"
#include "com/ComFrame.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "com/TaskMem.h"

namespace {

// One error object: written by the failing method, read by its caller, possibly on another
// thread once handed on, so its own mutex guards the fields.
class CErrorObject : public CComObjectRoot, public IErrorInfo, public ICreateErrorInfo {
  public:
    BEGIN_COM_MAP(CErrorObject)
    COM_INTERFACE_ENTRY(IErrorInfo)
    COM_INTERFACE_ENTRY(ICreateErrorInfo)
    END_COM_MAP()

    HRESULT STDMETHODCALLTYPE GetGUID(GUID* pGUID) override {
        if (!pGUID) return E_INVALIDARG;
        std::lock_guard lock(mutex_);
        *pGUID = guid_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSource(BSTR* out) override { return copyOut(source_, out); }
    HRESULT STDMETHODCALLTYPE GetDescription(BSTR* out) override {
        return copyOut(description_, out);
    }
    HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* out) override { return copyOut(helpFile_, out); }
    HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* pdwHelpContext) override {
        if (!pdwHelpContext) return E_INVALIDARG;
        std::lock_guard lock(mutex_);
        *pdwHelpContext = helpContext_;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SetGUID(REFGUID rguid) override {
        std::lock_guard lock(mutex_);
        guid_ = rguid;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSource(LPOLESTR text) override { return copyIn(text, source_); }
    HRESULT STDMETHODCALLTYPE SetDescription(LPOLESTR text) override {
        return copyIn(text, description_);
    }
    HRESULT STDMETHODCALLTYPE SetHelpFile(LPOLESTR text) override {
        return copyIn(text, helpFile_);
    }
    HRESULT STDMETHODCALLTYPE SetHelpContext(DWORD dwHelpContext) override {
        std::lock_guard lock(mutex_);
        helpContext_ = dwHelpContext;
        return S_OK;
    }

  private:
    // The one method here that allocates, so the one that needs a frame.
    HRESULT copyIn(LPCOLESTR text, std::u16string& field) {
        return daqcom::comFrame([&]() -> HRESULT {
            std::lock_guard lock(mutex_);
            // A null text clears the field; a u16string must not be assigned from a null pointer.
            field = text ? text : u"";
            return S_OK;
        });
    }
    // Gives the caller a new BSTR to free. A field that was not set comes out as an empty string,
    // not as null, because null here means that the allocation failed.
    HRESULT copyOut(const std::u16string& field, BSTR* out) {
        if (!out) return E_INVALIDARG;
        std::lock_guard lock(mutex_);
        *out = SysAllocStringLen(field.data(), static_cast<UINT>(field.size()));
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    std::mutex mutex_;
    GUID guid_{};
    std::u16string source_;
    std::u16string description_;
    std::u16string helpFile_;
    DWORD helpContext_ = 0;
};

// Holds a reference to the thread's pending error until it is taken, replaced or cleared, or the
// thread ends.
thread_local CComPtr<IErrorInfo> threadError;

// The ProgID of clsid; empty when it has none, as ATL leaves the source then.
std::u16string sourceOf(REFCLSID clsid) {
    LPOLESTR progId = nullptr;
    if (FAILED(ProgIDFromCLSID(clsid, &progId))) return {};
    std::u16string text(progId);
    // ProgIDFromCLSID allocates with the COM task allocator, so the text is copied first and then
    // given back here.
    CoTaskMemFree(progId);
    return text;
}

}  // namespace

extern "C" HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo) {
    if (!pperrinfo) return E_INVALIDARG;
    return daqcom::createInstance<CErrorObject>(nullptr, IID_PPV_ARGS(pperrinfo));
}

// The first argument is ignored. A null perrinfo clears the slot.
extern "C" HRESULT SetErrorInfo(ULONG, IErrorInfo* perrinfo) {
    threadError = perrinfo;
    return S_OK;
}

// Detach moves the slot's reference to the caller without another AddRef and leaves the slot null,
// so a second call without a new SetErrorInfo returns S_FALSE.
extern "C" HRESULT GetErrorInfo(ULONG, IErrorInfo** pperrinfo) {
    if (!pperrinfo) return E_INVALIDARG;
    *pperrinfo = threadError.Detach();
    return *pperrinfo ? S_OK : S_FALSE;
}

// Both returns give back hRes, so a failing method can return this call's result and keep its own
// code even when no error object could be made.
HRESULT AtlReportError(REFCLSID clsid, LPCOLESTR lpszDesc, REFIID iid, HRESULT hRes) {
    CComPtr<ICreateErrorInfo> created;
    if (FAILED(CreateErrorInfo(&created))) return hRes;
    std::u16string source = sourceOf(clsid);
    created->SetGUID(iid);
    created->SetSource(source.data());
    // SetDescription takes a non-const pointer, but copyIn only reads through it.
    created->SetDescription(const_cast<LPOLESTR>(lpszDesc));
    CComPtr<IErrorInfo> info;
    // Until this point the slot still holds the previous error.
    if (SUCCEEDED(created->QueryInterface(&info))) SetErrorInfo(0, info);
    return hRes;
}
