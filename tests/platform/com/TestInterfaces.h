// Interfaces and classes of the test module, shared by the module and the tests.
#pragma once

#include "com/Unknown.h"

// The ids are constants computed from their text at compile time; inline gives them one definition
// across all sources that include this header.
inline constexpr IID IID_ICounter = daqcom::makeGuid("{5B1E7A10-3C2D-4E5F-8A9B-0C1D2E3F4A5B}");
inline constexpr IID IID_INamed = daqcom::makeGuid("{5B1E7A11-3C2D-4E5F-8A9B-0C1D2E3F4A5B}");
inline constexpr CLSID CLSID_Counter = daqcom::makeGuid("{5B1E7A20-3C2D-4E5F-8A9B-0C1D2E3F4A5B}");
inline constexpr CLSID CLSID_SingleCounter =
    daqcom::makeGuid("{5B1E7A21-3C2D-4E5F-8A9B-0C1D2E3F4A5B}");
inline constexpr CLSID CLSID_FailingCounter =
    daqcom::makeGuid("{5B1E7A22-3C2D-4E5F-8A9B-0C1D2E3F4A5B}");
inline constexpr CATID CATID_TestCategory =
    daqcom::makeGuid("{5B1E7A30-3C2D-4E5F-8A9B-0C1D2E3F4A5B}");
inline constexpr GUID LIBID_TestLib = daqcom::makeGuid("{5B1E7A40-3C2D-4E5F-8A9B-0C1D2E3F4A5B}");

struct ICounter : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Increment(LONG* value) = 0;

  protected:
    // Protected and not virtual: nobody can delete an object through the interface pointer, so its
    // lifetime stays with AddRef and Release. A virtual destructor would add entries to the
    // function table and break the layout COM callers expect.
    ~ICounter() = default;
};
DAQCOM_INTERFACE_ID(ICounter, IID_ICounter)

struct INamed : IUnknown {
    // The name in memory from SysAllocString.
    virtual HRESULT STDMETHODCALLTYPE Name(BSTR* name) = 0;

  protected:
    ~INamed() = default;
};
DAQCOM_INTERFACE_ID(INamed, IID_INamed)
