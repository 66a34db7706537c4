// The analog output device object the engine receives from OpenDevice: IvxDevice and IvxOutput
// over the adaptor's IAnalogOutput, with the engine wrapper through which the adaptor reaches the
// engine object.
//
// Threads: every COM call arrives on the engine's thread; the adaptor's generation thread uses
// the engine wrapper meanwhile, never this object. No lock of its own.
#pragma once

#include <memory>

#include "ReindexSnapshot.h"
#include "bridge/ClockedDeviceLayers.h"
#include "bridge/ThunkAnalogOutputInfo.h"
#include "bridge/ThunkDeviceInfo.h"
#include "bridge/ThunkEngineAnalogOutput.h"
#include "com/ComObject.h"
#include "kit/IAnalogOutput.h"
#include "legacy/DeviceTemplates.h"

namespace daqkitthunk {

class CAout : public CComObjectRoot, public TDADevice<CAoutputBase> {
  public:
    BEGIN_COM_MAP(CAout)
    COM_INTERFACE_ENTRY(IvxDevice)
    COM_INTERFACE_ENTRY(IvxOutput)
    END_COM_MAP()

    CAout() = default;
    ~CAout() override;

    // Opens the device against the engine object: the engine's interfaces, the wrapper, the
    // adaptor's fill (once per device) and subsystem, and the published description. An
    // AdaptorException is answered as the exception manager's HRESULT.
    HRESULT open(IUnknown* engineObject, ThunkDeviceInfo* device, ThunkAnalogOutputInfo* info);

    // IvxDevice: the property changes the engine offers (a refused value keeps the old one)
    // and the channels it adds, moves and deletes.
    STDMETHODIMP SetProperty(long user, VARIANT* value) override;
    STDMETHODIMP SetChannelProperty(long user, tagNESTABLEPROP* channel, VARIANT* value) override;
    STDMETHODIMP ChildChange(ULONG typeOfChange, tagNESTABLEPROP* channel) override;
    // IvxDevice and IvxOutput: the clocked generation, refused while ClockSource is None.
    STDMETHODIMP Start() override;
    STDMETHODIMP Trigger() override;
    STDMETHODIMP Stop() override;
    STDMETHODIMP GetStatus(LONGLONG* samplesProcessed, LONG* isRunning) override;
    // IvxOutput: one value per channel at once (PUTSAMPLE).
    STDMETHODIMP PutSingleValues(VARIANT* values) override;

  private:
    // Before open (or after a failed one) there is no subsystem to ask.
    void requireOpen() const;
    void openSubsystem(ThunkDeviceInfo* device, ThunkAnalogOutputInfo* info);
    void publish(ThunkDeviceInfo* device, ThunkAnalogOutputInfo* info);
    void setSampleRate(VARIANT* value);
    void setOutputRange(daqkit::IAOChannel& channel, VARIANT* value);
    void checkDefaultValue(daqkit::IAOChannel& channel, const VARIANT* value);
    daqkit::IAOChannel& channelAt(const tagNESTABLEPROP* channel);
    void addChannel(const tagNESTABLEPROP& channel);
    void beginReindex();
    void reindexChannel(const tagNESTABLEPROP& channel);
    void endReindex();
    void putSingleValues(VARIANT* values);

    ThunkDeviceInfo* deviceInfo = nullptr;
    std::unique_ptr<ThunkEngineAnalogOutput> engineWrapper;
    std::unique_ptr<daqkit::IAnalogOutput> subsystem;
    ThunkAnalogOutputInfo* outputInfo = nullptr;
    ReindexSnapshot snapshot;
};

}  // namespace daqkitthunk
