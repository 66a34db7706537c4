/*
 * Plays the hardware side of an acquisition for the engine. open takes three interfaces from the
 * engine object and tags properties with user numbers, by which SetProperty and SetChannelProperty
 * later tell them apart. Start works out how long a run lasts, Trigger launches the worker, and
 * the worker moves buffers between GetBuffer and PutBuffer until the run is complete, GetBuffer
 * yields nothing more or a stop is requested. The worker and Stop share stopPosted_, so that a run
 * reports its stop once, whichever of them ends it. Digital ports bypass the worker and act on two
 * registers directly.
 */
#include "TestDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "com/ComBstr.h"
#include "com/ComVariant.h"
#include "com/SafeArray.h"
#include "com/TaskMem.h"

namespace enginetest {
namespace {

std::mutex errorMutex;
// One text serves all devices: a later failure overwrites an earlier one that nobody has taken
// yet.
std::string errorText;

CComVariant numbers(const std::vector<double>& values) {
    CComVariant result;
    result.vt = VT_ARRAY | VT_R8;
    result.parray = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(values.size()));
    void* data = nullptr;
    SafeArrayAccessData(result.parray, &data);
    std::copy(values.begin(), values.end(), static_cast<double*>(data));
    SafeArrayUnaccessData(result.parray);
    return result;
}

// Null, a scalar that does not convert and an array of anything but doubles all give an empty
// list, so a caller cannot tell these from an empty array. A scalar that converts gives a list of
// one.
std::vector<double> numbersOf(const VARIANT* value) {
    if (!value) return {};
    if (!(value->vt & VT_ARRAY)) {
        CComVariant number;
        if (FAILED(VariantChangeType(&number, value, 0, VT_R8))) return {};
        return {number.dblVal};
    }
    if (value->vt != (VT_ARRAY | VT_R8)) return {};
    LONG low = 0, high = -1;
    SafeArrayGetLBound(value->parray, 1, &low);
    SafeArrayGetUBound(value->parray, 1, &high);
    void* data = nullptr;
    SafeArrayAccessData(value->parray, &data);
    // Both bounds are inclusive, hence the + 1: bounds 0 and 2 give three numbers, and the
    // starting values 0 and -1 give none.
    std::vector<double> out(static_cast<double*>(data),
                            static_cast<double*>(data) + (high - low + 1));
    SafeArrayUnaccessData(value->parray);
    return out;
}

void put(IPropContainer* container, const char16_t* name, CComVariant value) {
    container->put_MemberValue(CComBSTR(name), &value);
}

CComPtr<IProp> propertyOf(IPropContainer* container, const char16_t* name) {
    CComPtr<IProp> property;
    container->GetMemberInterface(CComBSTR(name), IID_IProp, reinterpret_cast<void**>(&property));
    return property;
}

void setRange(IProp* property, double low, double high) {
    CComVariant min(low), max(high);
    property->SetRange(&min, &max);
}

}  // namespace

HRESULT failWith(const std::string& message) {
    std::lock_guard lock(errorMutex);
    errorText = message;
    return kDeviceError;
}

// Taking the text also empties it, so a second call without a new failure in between returns an
// empty string.
std::string takeErrorText() {
    std::lock_guard lock(errorMutex);
    return std::exchange(errorText, {});
}

// Destroying a joinable std::thread ends the process, so the worker has to be stopped and joined
// before the members go. No stop event is posted on this path.
void TestDevice::FinalRelease() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    stopWake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

HRESULT TestDevice::open(Kind kind, IUnknown* engine, const std::string& id) {
    kind_ = kind;
    HRESULT hr = engine->QueryInterface(IID_IAcqEngine, reinterpret_cast<void**>(&engine_));
    // Each step runs only if the one before succeeded, so hr holds the first failure when it is
    // tested below.
    if (SUCCEEDED(hr))
        hr = engine->QueryInterface(IID_IPropContainer, reinterpret_cast<void**>(&properties_));
    if (SUCCEEDED(hr))
        hr = engine->QueryInterface(IID_IAcqChildContainer, reinterpret_cast<void**>(&children_));
    CComPtr<IPropContainer> info;
    if (SUCCEEDED(hr))
        hr = properties_->GetMemberInterface(CComBSTR(u"daqhwinfo"), IID_IPropContainer,
                                             reinterpret_cast<void**>(&info));
    if (FAILED(hr)) return hr;
    put(info, u"adaptorname", CComVariant(u"enginetest"));
    put(info, u"id", CComVariant(id.c_str()));
    put(info, u"devicename", CComVariant(u"Test Board"));
    // A digital device returns from this branch, before the sample rate, channel range and trigger
    // set-up that only the analog kinds get.
    if (kind == Kind::DigitalIO) {
        put(info, u"portids", numbers({0, 1}));
        put(info, u"portlinemasks", numbers({255, 15}));
        put(info, u"portdirections", numbers({2, 0}));
        propertyOf(children_, u"HwLine")->put_User(901);
        propertyOf(children_, u"Direction")->put_User(902);
        return S_OK;
    }
    auto rate = propertyOf(properties_, u"SampleRate");
    // These numbers come back as the user argument: 101 is what SetProperty compares before it
    // coerces, and 701 is what makes SetChannelProperty snap a range.
    rate->put_User(101);
    setRange(rate, 1, 200000);
    auto channel = propertyOf(children_, u"HwChannel");
    channel->put_User(601);
    setRange(channel, 0, 15);
    if (kind == Kind::Output) {
        propertyOf(children_, u"OutputRange")->put_User(801);
        return S_OK;
    }
    propertyOf(children_, u"InputRange")->put_User(701);
    propertyOf(properties_, u"TriggerType")->AddMappedEnumValue(3, CComBSTR(u"HwDigital"));
    CComVariant gain(1.0);
    CComPtr<IProp> created;
    properties_->CreateProperty(CComBSTR(u"Gain"), &gain, IID_IProp,
                                reinterpret_cast<void**>(&created));
    created->put_User(500);
    setRange(created, 0.5, 10);
    return S_OK;
}

// The thread is noted here, on the caller's own thread, and compared with the latest worker's id.
// The lock covers only the list, so callers must not already hold mutex_.
void TestDevice::record(DeviceCall call) {
    call.thread = std::this_thread::get_id();
    if (call.thread == workerId_) ++callsOnWorker_;
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

std::vector<DeviceCall> TestDevice::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<DeviceCall> TestDevice::calls(const std::string& name) const {
    std::vector<DeviceCall> matching;
    // Filters a copy taken under the lock, so the worker can go on recording meanwhile.
    for (auto& call : calls())
        if (call.name == name) matching.push_back(call);
    return matching;
}

void TestDevice::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

std::vector<double> TestDevice::played() const {
    std::lock_guard lock(mutex_);
    return played_;
}

STDMETHODIMP TestDevice::AllocBufferData(tagBUFFER* buffer) {
    buffer->ptr = CoTaskMemAlloc(static_cast<std::size_t>(buffer->Size));
    if (!buffer->ptr) return E_OUTOFMEMORY;
    ++liveBuffers_;
    return S_OK;
}

STDMETHODIMP TestDevice::FreeBufferData(tagBUFFER* buffer) {
    CoTaskMemFree(buffer->ptr);
    buffer->ptr = nullptr;
    buffer->Size = 0;
    --liveBuffers_;
    return S_OK;
}

STDMETHODIMP TestDevice::SetChannelProperty(long user, tagNESTABLEPROP* channel, VARIANT* value) {
    const auto given = numbersOf(value);
    // Recorded before any refusal or snapping, so the record shows what the engine asked for and
    // not what it got.
    record(DeviceCall("SetChannelProperty").about(channel).with(user, given));
    if (user == script.refuseUser) return failWith("The test device refuses this channel value.");
    if (user == 701 && given.size() == 2) {  // input ranges snap to whole volts
        // Rounding outwards keeps the requested range inside the result: -1.2 to 3.4 becomes -2 to
        // 4.
        CComVariant snapped = numbers({std::floor(given[0]), std::ceil(given[1])});
        snapped.Detach(value);
    }
    return S_OK;
}

STDMETHODIMP TestDevice::SetProperty(long user, VARIANT* value) {
    const auto given = numbersOf(value);
    record(DeviceCall("SetProperty").with(user, given));
    if (user == script.refuseUser) return failWith("The test device refuses this value.");
    if (user == script.deleteAllOnUser) {
        engine_->WarningMessage(CComBSTR(u"Deleting existing channels."));
        children_->DeleteAllChildren();
    }
    if (user == 101 && script.coerceTo != 0) {
        CComVariant coerced(script.coerceTo);
        coerced.Detach(value);
    }
    return S_OK;
}

// A value that does not convert to a number reads as 0.
double TestDevice::engineNumber(const char16_t* name) const {
    CComVariant value, number;
    properties_->get_MemberValue(CComBSTR(name), &value);
    if (FAILED(VariantChangeType(&number, &value, 0, VT_R8))) return 0;
    return number.dblVal;
}

STDMETHODIMP TestDevice::Start() {
    record(DeviceCall("Start"));
    if (script.refuseStart) return failWith("The test device cannot start.");
    // A worker that ended by itself is still joinable, and assigning a new thread over it in
    // Trigger would end the process.
    if (worker_.joinable()) worker_.join();
    const double type = engineNumber(u"TriggerType");
    const double perTrigger = engineNumber(u"SamplesPerTrigger");
    const double repeat = engineNumber(u"TriggerRepeat");
    // A delayed or repeated manual trigger is the engine's: the device acquires from the start.
    finite_ = kind_ == Kind::Input &&
              (type == 3 || (type == 1 && engineNumber(u"TriggerDelay") == 0 && repeat == 0));
    // Must come before the cast below, because converting infinity to an integer is undefined.
    if (std::isinf(perTrigger) || std::isinf(repeat)) finite_ = false;
    // With 100 samples per trigger and a repeat of 2, a finite run wants 100 * 3 = 300 scans. An
    // endless run stores 0, which runInput does not look at.
    wanted_ = finite_ ? static_cast<std::int64_t>(perTrigger * (repeat + 1)) : 0;
    scans_ = 0;
    stopPosted_ = false;
    started_ = true;
    std::lock_guard lock(mutex_);
    // Without this reset, a worker started after a Stop would quit at its first pause.
    stopRequested_ = false;
    return S_OK;
}

STDMETHODIMP TestDevice::Trigger() {
    record(DeviceCall("Trigger"));
    if (!started_ || running_) return failWith("The test device is not ready for a trigger.");
    // Set before the thread exists; set afterwards, it could overwrite the false that a quickly
    // finished worker stores.
    running_ = true;
    worker_ = std::thread([this] { kind_ == Kind::Output ? runOutput() : runInput(); });
    return S_OK;
}

STDMETHODIMP TestDevice::Stop() {
    record(DeviceCall("Stop"));
    // The worker cannot join itself, so a Stop on its thread is recorded and then refused.
    if (std::this_thread::get_id() == workerId_) return E_FAIL;
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    stopWake_.notify_all();
    if (worker_.joinable()) worker_.join();
    running_ = false;
    // Posted after the join, so the scan count is final. Nothing is posted if the device was not
    // started or the worker has already reported the stop.
    if (started_ && !stopPosted_.exchange(true)) engine_->DaqEvent(EVENT_STOP, -1, scans_, nullptr);
    started_ = false;
    return S_OK;
}

STDMETHODIMP TestDevice::GetStatus(LONGLONG* samplesProcessed, LONG* running) {
    *samplesProcessed = scans_;
    *running = running_ ? 1 : 0;
    return S_OK;
}

STDMETHODIMP TestDevice::ChildChange(ULONG typeOfChange, tagNESTABLEPROP* channel) {
    DeviceCall call("ChildChange");
    call.type = typeOfChange;
    if (typeOfChange == (REINDEX_CHILD | START_CHANGE)) {
        LONG count = 0;
        children_->GetChildCount(&count);
        for (LONG i = 0; i < count; ++i) {
            tagNESTABLEPROP* record = nullptr;
            children_->GetChildRecord(i, &record);
            call.snapshot.push_back(record);
        }
    }
    record(call.about(channel));
    // The count goes up with each call, refused or not, and clearCalls leaves it alone. The
    // default of -1 matches no call.
    if (childChanges_++ == script.refuseChildChangeAt)
        return failWith("The test device refuses this channel change.");
    return S_OK;
}

STDMETHODIMP TestDevice::GetSingleValues(VARIANT* values) {
    record(DeviceCall("GetSingleValues"));
    LONG count = 0;
    children_->GetChildCount(&count);
    std::vector<double> sample;
    for (LONG i = 0; i < count; ++i) sample.push_back(i + 0.5);
    return numbers(sample).Detach(values);
}

STDMETHODIMP TestDevice::PeekData(tagBUFFER*) {
    return E_NOTIMPL;
}

STDMETHODIMP TestDevice::PutSingleValues(VARIANT* values) {
    record(DeviceCall("PutSingleValues").with(0, numbersOf(values)));
    return S_OK;
}

STDMETHODIMP TestDevice::ReadValues(LONG count, LONG* ports, ULONG* data) {
    DeviceCall call("ReadValues");
    for (LONG i = 0; i < count; ++i) {
        // The mask maps any port number onto the two registers, by its lowest bit.
        data[i] = ports_[ports[i] & 1];
        call.values.push_back(ports[i]);
    }
    record(call);
    return S_OK;
}

STDMETHODIMP TestDevice::WriteValues(LONG count, LONG* ports, ULONG* data, ULONG* mask) {
    DeviceCall call("WriteValues");
    // The three arrays end up in one list: for two ports, entries 0 and 1 are the ports, 2 and 3
    // the data, 4 and 5 the masks.
    for (LONG i = 0; i < count; ++i) call.values.push_back(ports[i]);
    for (LONG i = 0; i < count; ++i) call.values.push_back(data[i]);
    for (LONG i = 0; i < count; ++i) call.values.push_back(mask[i]);
    if (script.refuseWrite) {
        record(call);
        return failWith("The test device cannot write.");
    }
    for (LONG i = 0; i < count; ++i) {
        ULONG& reg = ports_[ports[i] & 1];
        // Only bits set in the mask change: register 1010, data 0101 and mask 0011 in binary give
        // 1000 | 0001 = 1001.
        reg = (reg & ~mask[i]) | (data[i] & mask[i]);
    }
    record(call);
    return S_OK;
}

STDMETHODIMP TestDevice::SetPortDirection(LONG port, ULONG directions) {
    DeviceCall call("SetPortDirection");
    call.index = port;
    call.value = directions;
    record(call);
    return S_OK;
}

// Returns true when the pause has run out and false on a stop. The predicate also catches a stop
// requested before the wait began, which then returns at once.
bool TestDevice::waitOrStop(std::chrono::microseconds pause) {
    std::unique_lock lock(mutex_);
    return !stopWake_.wait_for(lock, pause, [this] { return stopRequested_; });
}

void TestDevice::runInput() {
    workerId_ = std::this_thread::get_id();
    LONG perBuffer = 0, buffers = 0, channels = 0;
    engine_->GetBufferingConfig(&perBuffer, &buffers);
    children_->GetChildCount(&channels);
    if (finite_ && engineNumber(u"TriggerType") == 3)
        engine_->DaqEvent(EVENT_TRIGGER, -1, 0, nullptr);
    int done = 0;
    bool starving = false;
    while (!finite_ || scans_ < wanted_) {
        tagBUFFER* buffer = nullptr;
        const HRESULT hr = engine_->GetBuffer(0, &buffer);
        if (hr == ENGINE_NO_FREE_BUFFER) {
            ++starved_;
            // The message goes out once per dry spell, while starved_ counts each failed poll; the
            // next buffer obtained ends the spell.
            if (!std::exchange(starving, true))
                engine_->DaqEvent(EVENT_MESSAGE, -1, scans_, CComBSTR(u"No buffers available."));
            // A requested stop returns without finishWorker, leaving the stop event to Stop.
            if (!waitOrStop(std::chrono::milliseconds(1))) return;
            continue;
        }
        if (hr != S_OK) break;
        starving = false;
        std::int64_t n = perBuffer;
        // The last buffer may be partly filled: 250 wanted scans in buffers of 100 go out as 100,
        // 100 and 50.
        if (finite_) n = std::min<std::int64_t>(n, wanted_ - scans_);
        auto* data = static_cast<double*>(buffer->ptr);
        for (std::int64_t s = 0; s < n; ++s)
            for (LONG c = 0; c < channels; ++c)
                data[s * channels + c] = script.signal(scans_ + s, static_cast<std::size_t>(c));
        buffer->ValidPoints = static_cast<std::int32_t>(n * channels);
        // Read before PutBuffer, which hands the buffer back to the engine; it must not be touched
        // afterwards.
        const auto flags = buffer->Flags;
        engine_->PutBuffer(buffer);
        scans_ += n;
        // The error is only posted: the loop goes on until something else ends it.
        if (++done == script.errorAfterBuffers)
            engine_->DaqEvent(EVENT_ERROR, -1, scans_, CComBSTR(u"Simulated overrun."));
        if ((flags & BUFFER_IS_LAST) && !script.ignoreLastFlag) break;
        if (!waitOrStop(script.pace)) return;
    }
    finishWorker();
}

void TestDevice::runOutput() {
    workerId_ = std::this_thread::get_id();
    LONG channels = 0;
    children_->GetChildCount(&channels);
    for (;;) {
        tagBUFFER* buffer = nullptr;
        if (engine_->GetBuffer(0, &buffer) != S_OK) break;
        {
            std::lock_guard lock(mutex_);
            const auto* data = static_cast<const double*>(buffer->ptr);
            // Copied while the worker still holds the buffer, and under the lock because played
            // may read from another thread.
            played_.insert(played_.end(), data, data + buffer->ValidPoints);
        }
        // ValidPoints counts values over all channels, so 200 points on 2 channels are 100 scans.
        // The floor of 1 avoids dividing by zero when there are no channels.
        scans_ += buffer->ValidPoints / std::max<LONG>(channels, 1);
        engine_->PutBuffer(buffer);
        if (!waitOrStop(script.pace)) return;
    }
    finishWorker();
}

// A worker that ends by itself reports the stop.
void TestDevice::finishWorker() {
    // Cleared before the event, so whoever handles the stop already sees the device as not
    // acquiring.
    running_ = false;
    if (!stopPosted_.exchange(true)) engine_->DaqEvent(EVENT_STOP, -1, scans_, nullptr);
}

}  // namespace enginetest
