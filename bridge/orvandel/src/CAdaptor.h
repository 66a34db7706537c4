// The NI-DAQmx adaptor object the engine sees: one per process (singleton class factory). It
// describes the hardware the adaptor reports (AdaptorInfo), creates and opens the device
// objects (OpenDevice) and hands out the text of the module's errors (TranslateError). Its
// hardware information is made on first use and lives as long as the object.
//
// Threads: the engine calls from its own thread, but its user API lets any thread open a device,
// so the object lock guards the hardware information and every call that uses it. Error texts
// are kept per thread by the exception manager; TranslateError needs no lock.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "bridge/ThunkHardwareInfo.h"
#include "com/ComObject.h"
#include "engine/AdaptorInterfaces.h"
#include "engine/EngineInterfaces.h"

namespace daqkitthunk {

class CAdaptor : public CComObjectRoot, public IvxAdaptor {
  public:
    BEGIN_COM_MAP(CAdaptor)
    COM_INTERFACE_ENTRY(IvxAdaptor)
    END_COM_MAP()

    CAdaptor();
    virtual ~CAdaptor();
    CAdaptor(const CAdaptor&) = delete;
    CAdaptor& operator=(const CAdaptor&) = delete;

    STDMETHODIMP AdaptorInfo(IPropContainer* Container) override;
    STDMETHODIMP OpenDevice(REFIID DevIID, LONG nParams, VARIANT* Param, REFIID EngineIID,
                            IUnknown* pEngine, void** ppIDevice) override;
    STDMETHODIMP TranslateError(HRESULT eCode, BSTR* retVal) override;

  private:
    // Made on first use under this object's name (empty before AdaptorInfo) and filled by the
    // adaptor; EngineException 1004 when it cannot be made.
    ThunkHardwareInfo& hardwareInfo();
    HRESULT publishDevices(IPropContainer* container);
    HRESULT openDevice(REFIID DevIID, LONG nParams, VARIANT* Param, IUnknown* pEngine,
                       void** ppIDevice);

    std::mutex lock;
    std::unique_ptr<ThunkHardwareInfo> hwInfo;
    std::string name;
};

}  // namespace daqkitthunk
