// The engine's connection to the device object of one engine object, and the adaptor that
// explains the device's errors.
//
// Thread-safety: calls into the device are serialised by the link's recursive mutex (a
// device may call back into the engine, which may call the device again on that thread).
// The engine never takes this mutex on a device's worker thread.
#pragma once

#include <mutex>
#include <string>

#include "com/ComPtr.h"
#include "engine/AdaptorInterfaces.h"

namespace daqengine {

// The adaptor's text for one of its error codes, or a text naming the code.
std::string adaptorErrorText(IvxAdaptor* adaptor, HRESULT hr);

class DeviceLink {
  public:
    // Fails when the object does not answer IvxDevice.
    HRESULT attach(IvxAdaptor* adaptor, IUnknown* device);
    void detach();

    std::recursive_mutex& mutex() { return mutex_; }
    bool attached() const { return device_ != nullptr; }
    IvxDevice* device() const { return device_; }
    IvxInput* input() const { return input_; }
    IvxOutput* output() const { return output_; }
    IvxDIO* dio() const { return dio_; }

    std::string errorText(HRESULT hr) const { return adaptorErrorText(adaptor_, hr); }
    // Throws EngineError with errorText when hr is a failure.
    void check(HRESULT hr) const;

  private:
    std::recursive_mutex mutex_;
    CComPtr<IvxAdaptor> adaptor_;
    CComPtr<IvxDevice> device_;
    CComPtr<IvxInput> input_;
    CComPtr<IvxOutput> output_;
    CComPtr<IvxDIO> dio_;
};

}  // namespace daqengine
