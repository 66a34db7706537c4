// The adaptor of the engine's test devices: two boards, "Dev1" and "Dev2", each with analog
// input, analog output and digital I/O. It keeps the devices it opened so tests can script
// and inspect them.
#pragma once

#include <mutex>
#include <vector>

#include "TestDevice.h"

namespace enginetest {

inline constexpr CLSID CLSID_TestAdaptor =
    daqcom::makeGuid("{D6A3C5B1-7E1F-4C62-9B0E-3F5A8C1D2E47}");

class TestAdaptor : public CComObjectRoot, public IvxAdaptor {
  public:
    BEGIN_COM_MAP(TestAdaptor)
    COM_INTERFACE_ENTRY(IvxAdaptor)
    END_COM_MAP()

    static CComPtr<TestAdaptor> create();

    STDMETHODIMP AdaptorInfo(IPropContainer* container) override;
    STDMETHODIMP OpenDevice(REFIID kind, LONG count, VARIANT* params, REFIID engineKind,
                            IUnknown* engine, void** device) override;
    STDMETHODIMP TranslateError(HRESULT code, BSTR* text) override;

    // The device opened last; the adaptor keeps it alive.
    TestDevice* lastDevice() const;

  private:
    mutable std::mutex mutex_;
    CComPtr<IvxDevice> held_;
    TestDevice* last_ = nullptr;
};

}  // namespace enginetest
