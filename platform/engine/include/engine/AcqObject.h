// The engine object behind one analog input, analog output or digital I/O object: the COM
// object a device is opened against (IAcqEngine, with IPropContainer for the device's
// properties and IAcqChildContainer for its channels or lines), and the engine's handling of
// property sets, children, runs, buffers and events.
//
// Thread-safety: every method may be called from any thread. User requests and every call
// into the device are serialised by the device link's mutex; buffers and data by the data
// paths; the run state by runMutex_; events are handed to the dispatcher thread, which runs
// user callbacks and the device calls that events lead to.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/BaseProperties.h"
#include "engine/ChildContainer.h"
#include "engine/DeviceLink.h"
#include "engine/EventDispatcher.h"
#include "engine/EventLog.h"
#include "engine/InputPath.h"
#include "engine/ObjectKind.h"
#include "engine/OutputPath.h"
#include "engine/PropContainer.h"

namespace daqengine {

// One child to add: its hardware ID and further values of its properties.
struct ChildSpec {
    LONG hardwareId;
    std::vector<std::pair<std::u16string, CComVariant>> values;
};

class AcqObject final : public IAcqEngine {
  public:
    using EventCallback = std::function<void(const EngineEvent&)>;

    static CComPtr<AcqObject> create(ObjectKind kind);

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IAcqEngine
    STDMETHODIMP IsRunning(LONG* running) override;
    STDMETHODIMP WarningMessage(BSTR message) override;
    STDMETHODIMP DaqEvent(LONG type, double time, LONGLONG sample, BSTR message) override;
    STDMETHODIMP GetBufferingConfig(LONG* samplesPerBuffer, LONG* bufferCount) override;
    STDMETHODIMP PutBuffer(tagBUFFER* buffer) override;
    STDMETHODIMP GetBuffer(LONG timeout, tagBUFFER** buffer) override;

    // Takes the device object the adaptor opened for this object.
    void attach(IvxAdaptor* adaptor, IUnknown* device);
    // Stops a run, returns the buffers, lets go of the device and ends event handling.
    void close();

    ObjectKind kind() const { return kind_; }
    PropContainer& properties() { return properties_; }
    CComPtr<PropContainer> hardwareInfo() const { return properties_.container(u"daqhwinfo"); }
    ChildContainer& children() { return children_; }
    DeviceLink& device() { return device_; }
    InputPath& input() { return input_; }
    OutputPath& output() { return output_; }
    std::vector<EngineEvent> events() const { return log_.entries(); }
    void onEvent(EventCallback callback);

    // A user's set: checked, offered to the device, kept as the device leaves it.
    void setProperty(std::u16string_view name, const VARIANT& value);
    void setChildProperty(std::size_t position, std::u16string_view name, const VARIANT& value);
    CComVariant property(std::u16string_view name) const;
    CComVariant childProperty(std::size_t position, std::u16string_view name) const;

    void addChildren(const std::vector<ChildSpec>& specs);
    void deleteChildren(std::vector<std::size_t> positions);
    void reorderChildren(const std::vector<std::size_t>& order);

    void start();
    void trigger();
    void stop();
    // True once no run is active; false when timeout passed first.
    bool wait(std::chrono::duration<double> timeout);
    bool running() const { return running_; }

    // The device's single-value and port calls, under the device lock.
    std::vector<double> getSingleValues();
    void putSingleValues(const std::vector<double>& values);
    void requireIdle(const char* action) const;
    void requireDevice() const;

  private:
    explicit AcqObject(ObjectKind kind);
    ~AcqObject() = default;

    CComPtr<Property> requireProperty(std::u16string_view name) const;
    CComPtr<Child> requireChild(std::size_t position) const;
    CComVariant userToEngine(const Property& property, const VARIANT& value) const;
    void checkSettable(const Property& property) const;
    void afterChildrenChanged();
    void updatePortDirections(const std::vector<LONG>& ports);
    std::pair<std::size_t, std::size_t> bufferingConfig() const;
    void startInput();
    void startOutput();
    void beginRun();
    void endRun();
    void stopDevice();
    void onComplete();
    void stopPendingDevice();
    void failStart(HRESULT hr);
    void onTrigger(std::int64_t scan);
    void onDeviceStop(std::int64_t sample);
    void onDeviceError(std::int64_t sample, std::string message);
    void record(EventKind kind, std::int64_t sample, std::string message = {});
    void deliver(const std::optional<EngineEvent>& event);
    double number(std::u16string_view name) const;
    void makeStatusLive();

    const ObjectKind kind_;
    RefCount refs_;
    PropContainer properties_;
    ChildContainer children_;
    const BaseRules rules_;
    DeviceLink device_;
    InputPath input_;
    OutputPath output_;
    EventLog log_;
    std::mutex callbackMutex_;
    std::vector<EventCallback> callbacks_;
    mutable std::mutex runMutex_;
    std::condition_variable runEnded_;
    std::atomic<bool> running_{false};
    bool runSettled_ = true;  // the ended run's Stop is in the log; guarded by runMutex_
    std::atomic<bool> stopLogged_{false};
    std::atomic<bool> closed_{false};
    std::atomic<std::uint64_t> triggersExecuted_{0};
    std::atomic<std::uint64_t> runId_{0};
    std::atomic<bool> stopPending_{false};      // the run ended before its device was stopped
    std::atomic<bool> engineTriggered_{false};  // the engine counts this run's triggers
    EventDispatcher dispatcher_;
};

}  // namespace daqengine
