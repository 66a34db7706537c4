// The base of every device object an adaptor hands to the engine: the engine's interfaces,
// obtained by open, and the default behaviour of IvxDevice (buffer memory, property changes
// handed to the property objects registered as user values).
//
// The derived COM class supplies IUnknown, the remaining IvxDevice methods and reportError.
// Threads: open and the IvxDevice calls arrive on the engine's thread; the engine references
// are set by open only and may then be read from any thread. No lock.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "engine/EngineInterfaces.h"

class CvxDevice : public IvxDevice {
  public:
    CvxDevice() = default;
    CvxDevice(const CvxDevice&) = delete;
    CvxDevice& operator=(const CvxDevice&) = delete;
    virtual ~CvxDevice() = default;

    // Takes the engine object's IAcqEngine, IAcqChildContainer, its own IPropContainer and the
    // nested "daqhwinfo" container. The first failing query is answered and open stops there.
    HRESULT open(IUnknown* engineObject);

    // ptr = CoTaskMemAlloc(Size).
    STDMETHODIMP AllocBufferData(tagBUFFER* buffer) override;
    // Frees ptr; ptr = NULL, Size = 0.
    STDMETHODIMP FreeBufferData(tagBUFFER* buffer) override;
    // Both answer E_UNEXPECTED until the derived object has finished its open (`opened`): before
    // that no property object exists that a user value could name.
    STDMETHODIMP SetChannelProperty(long user, tagNESTABLEPROP* channel, VARIANT* value) override;
    // A user value other than 0 is a property object (CLocalProp::userValue) that takes the
    // value; one it cannot take is refused through reportError, and so is any exception the
    // property object throws (out of memory: E_OUTOFMEMORY).
    STDMETHODIMP SetProperty(long user, VARIANT* value) override;

  protected:
    // Keeps message where the engine will ask for it (the module's TranslateError) and answers
    // the HRESULT that names it.
    virtual HRESULT reportError(const std::string& message) = 0;

    CComPtr<IAcqEngine> engine;
    CComPtr<IPropContainer> deviceProperties;
    CComPtr<IPropContainer> hardwareInfo;
    CComPtr<IAcqChildContainer> children;
    bool running = false;
    // Set by the derived object once the whole of its open has succeeded; open clears it. Its
    // own engine calls refuse to work without it, as SetProperty and SetChannelProperty do.
    bool opened = false;

  private:
    HRESULT takeEngine(IUnknown* engineObject);
    HRESULT takeDeviceProperties(IUnknown* engineObject);
};
