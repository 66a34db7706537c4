// The analog input device object the engine gets from OpenDevice: IvxDevice and IvxInput over
// the adaptor's IAnalogInput, with the engine wrapper through which the adaptor reaches the
// engine. Class "Ain Class", ProgID "orvandel.Ain.1".
//
// Threads: every COM call arrives on the engine's thread, which the engine serialises; the
// adaptor's acquisition thread uses the engine wrapper, never this object. No lock of its own.
#pragma once

#include <memory>

#include "ReindexSnapshot.h"
#include "bridge/ClockedDeviceLayers.h"
#include "bridge/ThunkAnalogInputInfo.h"
#include "bridge/ThunkDeviceInfo.h"
#include "bridge/ThunkEngineAnalogInput.h"
#include "com/ComObject.h"
#include "com/Dispatch.h"
#include "com/ErrorInfo.h"
#include "kit/IAnalogInput.h"
#include "legacy/DeviceTemplates.h"
#include "orvandel/OrvandelIds.h"

namespace daqkitthunk {

// The class's own dispatch interface; it adds no members.
struct IAin : IDispatch {
  protected:
    ~IAin() = default;
};
DAQCOM_INTERFACE_ID(IAin, orvandel::IID_IAin)

class CAin : public CComObjectRoot,
             public TADDevice<CInputBase>,
             public IAin,
             public ISupportErrorInfo {
  public:
    BEGIN_COM_MAP(CAin)
    COM_INTERFACE_ENTRY(IvxDevice)
    COM_INTERFACE_ENTRY(IvxInput)
    COM_INTERFACE_ENTRY(IAin)
    COM_INTERFACE_ENTRY2(IDispatch, IAin)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    END_COM_MAP()

    CAin();
    // Stops and closes the subsystem before the engine wrapper goes: an acquisition still
    // running reports to the wrapper until its worker has been joined.
    ~CAin() override;

    // Called once by the adaptor object right after creation: takes the engine's interfaces,
    // fills the device's analog input description unless that was done before, creates the
    // subsystem and publishes the description into the engine.
    HRESULT open(IUnknown* engineObject, ThunkDeviceInfo* device, ThunkAnalogInputInfo* info);

    // IvxDevice
    STDMETHODIMP SetChannelProperty(long user, tagNESTABLEPROP* channel, VARIANT* value) override;
    STDMETHODIMP SetProperty(long user, VARIANT* value) override;
    STDMETHODIMP Start() override;
    STDMETHODIMP Stop() override;
    STDMETHODIMP ChildChange(ULONG typeOfChange, tagNESTABLEPROP* channel) override;

    // IvxInput
    STDMETHODIMP GetSingleValues(VARIANT* values) override;
    STDMETHODIMP Trigger() override;

    // IDispatch: no type information is served.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                        UINT*) override {
        return E_NOTIMPL;
    }

    // ISupportErrorInfo: only IAin.
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID riid) override;

  private:
    void openSubsystem(ThunkDeviceInfo* device, ThunkAnalogInputInfo* info);
    void closeSubsystem();
    void requireOpen() const;

    void setSampleRate(VARIANT* value);
    void setChannelSkew(VARIANT* value);
    void setTriggerDelay(VARIANT* value);
    void setInputType(VARIANT* value);
    void setInputRange(daqkit::IAIChannel& channel, VARIANT* value);
    daqkit::IAIChannel& channelAt(const tagNESTABLEPROP* channel);

    void addChannel(tagNESTABLEPROP* channel);
    void beginReindex();
    void reindexChannel(const tagNESTABLEPROP* channel);
    void endReindex();
    void deleteChannel(const tagNESTABLEPROP* channel);

    ThunkDeviceInfo* deviceInfo = nullptr;
    std::unique_ptr<ThunkEngineAnalogInput> engineWrapper;
    std::unique_ptr<daqkit::IAnalogInput> subsystem;
    ThunkAnalogInputInfo* analogInputInfo = nullptr;
    ReindexSnapshot reindexSnapshot;
};

}  // namespace daqkitthunk
