// The demo component that daqfront registers and activates while the acquisition front end is
// being built: a simulated one-channel sine source.
#pragma once

#include "com/Unknown.h"
#include "com/Variant.h"

inline constexpr CLSID CLSID_DemoSource =
    daqcom::makeGuid("{7D3C2B10-5E4F-4A6B-9C8D-1E2F3A4B5C6D}");
inline constexpr IID IID_IDemoSource = daqcom::makeGuid("{7D3C2B11-5E4F-4A6B-9C8D-1E2F3A4B5C6D}");

struct IDemoSource : IUnknown {
    // A one-line description, in memory from SysAllocString.
    virtual HRESULT STDMETHODCALLTYPE Describe(BSTR* text) = 0;
    // count samples of a 1 V sine at the given rate, as VT_ARRAY | VT_R8.
    virtual HRESULT STDMETHODCALLTYPE Acquire(LONG count, VARIANT* samples) = 0;

  protected:
    ~IDemoSource() = default;
};
DAQCOM_INTERFACE_ID(IDemoSource, IID_IDemoSource)
