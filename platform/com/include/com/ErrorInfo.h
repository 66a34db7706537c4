// Error information: the description, source and interface of a failure, which a COM method
// leaves behind for its caller next to the failing HRESULT.
//
// Each thread holds at most one error object. SetErrorInfo replaces it, GetErrorInfo hands it to
// the caller and leaves the thread without one. An object tells its callers whether an interface
// leaves error information with ISupportErrorInfo. AtlReportError does all of it in one call.
// Error objects are thread-safe; the per-thread slot belongs to its thread.
#pragma once

#include "com/Unknown.h"

inline constexpr IID IID_IErrorInfo = daqcom::makeGuid("{1CF2B120-547D-101B-8E65-08002B2BD119}");
inline constexpr IID IID_ICreateErrorInfo =
    daqcom::makeGuid("{22F03340-547D-101B-8E65-08002B2BD119}");
inline constexpr IID IID_ISupportErrorInfo =
    daqcom::makeGuid("{DF0B3D60-548F-101B-8E65-08002B2BD119}");

// What the caller reads. Every text is a new BSTR that the caller frees.
struct IErrorInfo : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetGUID(GUID* pGUID) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSource(BSTR* pBstrSource) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDescription(BSTR* pBstrDescription) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* pBstrHelpFile) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* pdwHelpContext) = 0;

  protected:
    ~IErrorInfo() = default;
};
DAQCOM_INTERFACE_ID(IErrorInfo, IID_IErrorInfo)

// What the failing method fills in. The texts are copied; null stands for the empty text.
struct ICreateErrorInfo : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetGUID(REFGUID rguid) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSource(LPOLESTR szSource) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDescription(LPOLESTR szDescription) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHelpFile(LPOLESTR szHelpFile) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHelpContext(DWORD dwHelpContext) = 0;

  protected:
    ~ICreateErrorInfo() = default;
};
DAQCOM_INTERFACE_ID(ICreateErrorInfo, IID_ICreateErrorInfo)

// S_OK when the methods of riid leave error information, S_FALSE otherwise.
struct ISupportErrorInfo : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) = 0;

  protected:
    ~ISupportErrorInfo() = default;
};
DAQCOM_INTERFACE_ID(ISupportErrorInfo, IID_ISupportErrorInfo)

extern "C" {
// A new, empty error object (one reference for the caller), also answering IErrorInfo.
HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo);
// Makes perrinfo (AddRef'ed; null clears) the calling thread's error object.
HRESULT SetErrorInfo(ULONG dwReserved, IErrorInfo* perrinfo);
// Hands the calling thread's error object to the caller and clears it: S_OK, or S_FALSE with
// *pperrinfo null when there is none.
HRESULT GetErrorInfo(ULONG dwReserved, IErrorInfo** pperrinfo);
}

// Leaves error information for the caller, with description lpszDesc, interface iid and as source
// the ProgID of clsid (empty when it has none), and answers hRes.
HRESULT AtlReportError(REFCLSID clsid, LPCOLESTR lpszDesc, REFIID iid, HRESULT hRes);
