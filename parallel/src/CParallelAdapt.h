// The parallel-port adaptor object: one per process (singleton class factory). It starts the
// port driver on first use, finds the LPT ports in the BIOS data area, describes them to the
// engine (AdaptorInfo), opens a port as a CParallelDio (OpenDevice) and gives the texts of its
// errors (TranslateError). Failures are HRESULTs; the module's messages go out as COM error
// information and come back through TranslateError.
//
// Threads: the engine calls from its own thread, but its user API lets any thread open a
// device, so the object lock guards the driver start and the port table; TranslateError needs
// no lock.
#pragma once

#include <array>
#include <string>

#include "PortAccess.h"
#include "com/ComObject.h"
#include "engine/EngineInterfaces.h"
#include "win32/CriticalSection.h"

class CParallelAdapt : public CComObjectRoot, public IvxAdaptor {
  public:
    DECLARE_NOT_AGGREGATABLE(CParallelAdapt)
    BEGIN_COM_MAP(CParallelAdapt)
    COM_INTERFACE_ENTRY(IvxAdaptor)
    END_COM_MAP()

    CParallelAdapt();
    // Shuts the port driver down, started or not.
    virtual ~CParallelAdapt();

    STDMETHODIMP AdaptorInfo(IPropContainer* Container) override;
    STDMETHODIMP OpenDevice(REFIID DevIID, LONG nParams, VARIANT* Param, REFIID EngineIID,
                            IUnknown* pEngine, void** ppIDevice) override;
    STDMETHODIMP TranslateError(HRESULT eCode, BSTR* retVal) override;

  private:
    struct DeviceRequest {
        std::u16string id;
        int port;
    };

    HRESULT ensureDriver();
    HRESULT startWinIo();
    HRESULT readPortAddresses();
    HRESULT publishPorts(IPropContainer* container, const std::u16string& digits) const;
    static HRESULT deviceRequest(LONG nParams, VARIANT* Param, DeviceRequest& request);
    static HRESULT createDevice(IUnknown* engine, const std::u16string& id, DWORD base, REFIID riid,
                                void** device);

    win32::CriticalSection lock;
    PortAccess portAccess;
    std::u16string portDigits;
    std::array<DWORD, 3> portBase{0, 0, 0};
};
