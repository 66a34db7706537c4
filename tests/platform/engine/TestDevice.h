// A device for the engine's tests: one COM object that is an analog input, analog output or
// digital I/O device, records every call the engine makes, refuses what its script says, and
// moves data on a worker thread of its own, as a hardware adaptor does. Any thread may call
// it; the call record and the worker's stop request are guarded by its mutex.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "engine/EngineInterfaces.h"

namespace enginetest {

// The failure code of the test devices; TranslateError answers the text last stored.
inline constexpr HRESULT kDeviceError = static_cast<HRESULT>(0x80040B37u);
HRESULT failWith(const std::string& message);
std::string takeErrorText();

enum class Kind { Input, Output, DigitalIO };

struct DeviceCall {
    explicit DeviceCall(std::string called) : name(std::move(called)) {}
    DeviceCall& about(tagNESTABLEPROP* channel) {
        record = channel;
        index = channel ? channel->Index : 0;
        hwChan = channel ? channel->HwChan : 0;
        return *this;
    }
    DeviceCall& with(long userValue, std::vector<double> given) {
        user = userValue;
        value = given.empty() ? 0 : given.front();
        values = std::move(given);
        return *this;
    }

    std::string name;
    long user = 0;
    ULONG type = 0;
    tagNESTABLEPROP* record = nullptr;
    LONG index = 0;
    LONG hwChan = 0;
    double value = 0;                        // the number handed in, when there is one
    std::vector<double> values;              // arrays handed in (port calls: data, then masks)
    std::vector<tagNESTABLEPROP*> snapshot;  // the engine's records when a re-index begins
    std::thread::id thread;
};

// What the device does; tests set it before the calls it concerns.
struct DeviceScript {
    int refuseChildChangeAt = -1;  // 0-based count of ChildChange calls
    long refuseUser = -1;          // SetProperty / SetChannelProperty with this user fail
    double coerceTo = 0;           // when not 0, a SetProperty with user 101 leaves this value
    long deleteAllOnUser = -1;     // a SetProperty with this user deletes every channel
    bool refuseStart = false;
    bool refuseWrite = false;             // WriteValues fails and changes no register
    int errorAfterBuffers = -1;           // the worker posts an error after so many buffers
    bool ignoreLastFlag = false;          // keep acquiring when a buffer is flagged as the last
    std::chrono::microseconds pace{200};  // worker pause between buffers
    std::function<double(std::int64_t scan, std::size_t channel)> signal = [](std::int64_t scan,
                                                                              std::size_t channel) {
        return static_cast<double>(scan) * 10 + static_cast<double>(channel);
    };
};

class TestDevice : public CComObjectRoot,
                   public IvxDevice,
                   public IvxInput,
                   public IvxOutput,
                   public IvxDIO {
  public:
    BEGIN_COM_MAP(TestDevice)
    COM_INTERFACE_ENTRY(IvxDevice)
    COM_INTERFACE_ENTRY(IvxInput)
    COM_INTERFACE_ENTRY(IvxOutput)
    COM_INTERFACE_ENTRY(IvxDIO)
    END_COM_MAP()

    void FinalRelease();

    // Takes the engine object's interfaces and publishes the device's description and
    // properties, as an adaptor's device does when it opens.
    HRESULT open(Kind kind, IUnknown* engine, const std::string& id);

    // IvxDevice
    STDMETHODIMP AllocBufferData(tagBUFFER* buffer) override;
    STDMETHODIMP FreeBufferData(tagBUFFER* buffer) override;
    STDMETHODIMP SetChannelProperty(long user, tagNESTABLEPROP* channel, VARIANT* value) override;
    STDMETHODIMP SetProperty(long user, VARIANT* value) override;
    STDMETHODIMP Start() override;
    STDMETHODIMP Stop() override;
    STDMETHODIMP GetStatus(LONGLONG* samplesProcessed, LONG* running) override;
    STDMETHODIMP ChildChange(ULONG typeOfChange, tagNESTABLEPROP* channel) override;
    // IvxInput and IvxOutput
    STDMETHODIMP GetSingleValues(VARIANT* values) override;
    STDMETHODIMP PeekData(tagBUFFER* buffer) override;
    STDMETHODIMP Trigger() override;
    STDMETHODIMP PutSingleValues(VARIANT* values) override;
    // IvxDIO
    STDMETHODIMP ReadValues(LONG count, LONG* ports, ULONG* data) override;
    STDMETHODIMP WriteValues(LONG count, LONG* ports, ULONG* data, ULONG* mask) override;
    STDMETHODIMP SetPortDirection(LONG port, ULONG directions) override;

    DeviceScript script;
    std::vector<DeviceCall> calls() const;
    std::vector<DeviceCall> calls(const std::string& name) const;
    void clearCalls();
    // The values the output worker took from the engine, in order.
    std::vector<double> played() const;
    int liveBuffers() const { return liveBuffers_; }
    int starvedPolls() const { return starved_; }
    std::thread::id workerThread() const { return workerId_; }
    // Calls the engine made on the worker thread (which must never happen for Stop).
    int callsOnWorker() const { return callsOnWorker_; }
    ULONG portRegister(LONG port) const { return ports_[port & 1]; }
    void setPortRegister(LONG port, ULONG value) { ports_[port & 1] = value; }
    bool acquiring() const { return running_; }

  private:
    void record(DeviceCall call);
    void runInput();
    void runOutput();
    bool waitOrStop(std::chrono::microseconds pause);
    void finishWorker();
    double engineNumber(const char16_t* name) const;

    Kind kind_ = Kind::Input;
    CComPtr<IAcqEngine> engine_;
    CComPtr<IPropContainer> properties_;
    CComPtr<IAcqChildContainer> children_;
    mutable std::mutex mutex_;
    std::vector<DeviceCall> calls_;
    std::vector<double> played_;
    std::thread worker_;
    std::atomic<std::thread::id> workerId_{};
    std::condition_variable stopWake_;
    bool stopRequested_ = false;
    std::atomic<bool> stopPosted_{false};
    std::atomic<bool> running_{false};
    bool started_ = false;
    std::atomic<std::int64_t> scans_{0};
    std::atomic<int> liveBuffers_{0};
    std::atomic<int> starved_{0};
    std::atomic<int> callsOnWorker_{0};
    int childChanges_ = 0;
    bool finite_ = false;
    std::int64_t wanted_ = 0;
    ULONG ports_[2] = {0, 0};
};

}  // namespace enginetest
