// Device objects built on the legacy base for its tests, and the adaptor that opens them for the
// engine: an analog input device (clocked base, TADDevice) carrying one property object of each
// kind, and a digital I/O device (TDIODevice). Refused values keep their message for the
// adaptor's TranslateError. Used on the test's thread, as the engine's thread.
#pragma once

#include <memory>
#include <string>

#include "com/ComObject.h"
#include "engine/Adaptor.h"
#include "legacy/CswClockedDevice.h"
#include "legacy/DeviceTemplates.h"

namespace legacytest {

inline constexpr HRESULT kProbeError = static_cast<HRESULT>(0x80040B37u);

// The analog input layer under TADDevice, as the adaptor module's own layer would be.
class ProbeInputLayer : public CswClockedDevice, public IvxInput {
  public:
    STDMETHODIMP GetSingleValues(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP Trigger() override { return S_OK; }
    STDMETHODIMP Start() override { return S_OK; }
    STDMETHODIMP Stop() override { return S_OK; }
    STDMETHODIMP ChildChange(ULONG, tagNESTABLEPROP*) override { return S_OK; }

  protected:
    HRESULT reportError(const std::string& message) override;
};

class ProbeInput : public CComObjectRoot, public TADDevice<ProbeInputLayer> {
  public:
    BEGIN_COM_MAP(ProbeInput)
    COM_INTERFACE_ENTRY(IvxDevice)
    COM_INTERFACE_ENTRY(IvxInput)
    END_COM_MAP()

    // The clocked base's open, then the property objects below linked or created.
    HRESULT openAll(IUnknown* engineObject);

    IAcqEngine* engineInterface() const { return engine; }
    IPropContainer* properties() const { return deviceProperties; }
    IPropContainer* hardwareDescription() const { return hardwareInfo; }
    IAcqChildContainer* channels() const { return children; }
    void setSamplesProcessed(LONGLONG count) { samplesProcessed = count; }

    TCachedProp<long, IPropEnumerated> skewMode;  // ChannelSkewMode
    TArrayProp<double, VT_R8> levels;             // TriggerConditionValue
    CRemoteProp timeout;                          // Timeout, user value 0
    TCachedProp<double, IProp> labelAsNumber;     // a text property "Label"
    TProp<short, IProp> bidirectionalBit{5};      // created "BiDirectionalBit"
    CEnumProp portAddress;                        // created "PortAddress"
};

class ProbeDio : public CComObjectRoot, public TDIODevice<CvxDevice>, public IvxDIO {
  public:
    BEGIN_COM_MAP(ProbeDio)
    COM_INTERFACE_ENTRY(IvxDevice)
    COM_INTERFACE_ENTRY(IvxDIO)
    END_COM_MAP()

    // The device base's open; nothing else of the device needs opening.
    HRESULT openDevice(IUnknown* engineObject);

    STDMETHODIMP ChildChange(ULONG, tagNESTABLEPROP*) override { return S_OK; }
    STDMETHODIMP ReadValues(LONG, LONG*, ULONG*) override { return S_OK; }
    STDMETHODIMP WriteValues(LONG, LONG*, ULONG*, ULONG*) override { return S_OK; }
    STDMETHODIMP SetPortDirection(LONG, ULONG) override { return S_OK; }

  protected:
    HRESULT reportError(const std::string& message) override;
};

// Opens a ProbeInput for analog input objects and a ProbeDio for digital I/O objects; keeps the
// device it opened last.
class ProbeAdaptor : public CComObjectRoot, public IvxAdaptor {
  public:
    BEGIN_COM_MAP(ProbeAdaptor)
    COM_INTERFACE_ENTRY(IvxAdaptor)
    END_COM_MAP()

    STDMETHODIMP AdaptorInfo(IPropContainer*) override { return S_OK; }
    STDMETHODIMP OpenDevice(REFIID kind, LONG count, VARIANT* params, REFIID engineKind,
                            IUnknown* engine, void** device) override;
    STDMETHODIMP TranslateError(HRESULT code, BSTR* text) override;

    ProbeInput* input = nullptr;  // owned by the engine object
    ProbeDio* dio = nullptr;
};

// The engine's handle on a new ProbeAdaptor.
struct ProbeRig {
    ProbeAdaptor* adaptor = make();
    std::shared_ptr<daqengine::Adaptor> engineAdaptor =
        daqengine::Adaptor::wrap("legacytest", adaptor);

    static ProbeAdaptor* make();
};

}  // namespace legacytest
