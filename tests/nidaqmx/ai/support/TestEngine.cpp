/*
 * Plays the engine's side of an analog input adaptor, so that a test can choose the answers the
 * adaptor gets and look at what it delivers. Settings live in one property map that the test
 * setters write and the adaptor-facing getters read. Buffers leave the pool through getBuffer and
 * come back through putBuffer, which copies their data; events are recorded by post. Both of these
 * wake the waits in waitFor and waitForPoints. The pool is empty until makeBuffers is called, and
 * that call needs BufferSize to be set first.
 */
#include "TestEngine.h"

#include <algorithm>
#include <cmath>

#include "kit/EngineException.h"
#include "kit/IAIChannel.h"

namespace nidaqmxtest {

// The list owns what append was given: the same pointer must not be appended twice, nor deleted
// elsewhere.
TestChannelList::~TestChannelList() {
    for (daqkit::IAIChannel* channel : channels) {
        delete channel;
    }
}

// The list must not be empty, because back() on an empty vector is undefined. Pointers to that
// channel taken earlier through getChannel dangle afterwards.
void TestChannelList::removeLast() {
    delete channels.back();
    channels.pop_back();
}

// A negative id wraps to a large unsigned value, -1 to 4294967295, so it is found only if that
// very value is listed.
bool TestIdList::contains(int id) {
    return std::find(ids.begin(), ids.end(), static_cast<std::uint32_t>(id)) != ids.end();
}

// Needs at least one id: on an empty list min_element returns end(), which must not be
// dereferenced. Check isEmpty first.
std::uint32_t TestIdList::getMinId() {
    return *std::min_element(ids.begin(), ids.end());
}

// Has the same precondition as getMinId.
std::uint32_t TestIdList::getMaxId() {
    return *std::max_element(ids.begin(), ids.end());
}

TestEngine::TestEngine() {
    for (const auto& [name, number] : std::map<std::string, double>{{"SampleRate", 1000.0},
                                                                    {"SamplesPerTrigger", 1000.0},
                                                                    {"TriggerRepeat", 0.0},
                                                                    {"TriggerDelay", 0.0},
                                                                    {"ChannelSkew", 0.0}}) {
        set(name, number);
    }
    // These go through setLong so that they are stored as typeLong. getPropertyValue hands out the
    // type along with the value, so the split between the two loops is visible to the adaptor.
    for (const auto& [name, number] :
         std::map<std::string, std::int32_t>{{"BufferSize", 512},
                                             {"InputType", 10106},
                                             {"ChannelSkewMode", 3},
                                             {"ClockSource", 0},
                                             {"TriggerType", 0},
                                             {"TriggerCondition", 0},
                                             {"TriggerChannel", -1},
                                             {"HwDigitalTriggerSource", 1},
                                             {"ExternalTriggerDriveLine", 0},
                                             {"ExternalScanClockSource", 8},
                                             {"ExternalScanClockDriveLine", 0},
                                             {"ExternalSampleClockSource", 3},
                                             {"ExternalSampleClockDriveLine", 0}}) {
        setLong(name, number);
    }
    // Neither setter makes a logical property, so this one is built by hand. No lock is needed
    // here, as no other thread can have the object yet.
    daqkit::PropertyValue cached;
    cached.type = daqkit::PropertyValue::typeLogical;
    cached.value.boolValue = false;
    properties["HasCachedTask"] = cached;
    setValidIds(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    setValidIds(2, {0, 1, 2, 3, 4, 5, 6, 7});
}

// Creates the property if it is missing, and turns an existing one into a double whatever its type
// was. Use setLong for a property that must stay a long.
void TestEngine::set(const std::string& name, double number) {
    std::lock_guard guard(mutex);
    daqkit::PropertyValue& property = properties[name];
    property.type = daqkit::PropertyValue::typeDouble;
    property.value.doubleValue = number;
}

void TestEngine::setLong(const std::string& name, std::int32_t number) {
    std::lock_guard guard(mutex);
    daqkit::PropertyValue& property = properties[name];
    property.type = daqkit::PropertyValue::typeLong;
    property.value.longValue = number;
}

// Takes the mutex itself, which is not recursive, so code that already holds it must call value()
// instead.
double TestEngine::get(const std::string& name) {
    std::lock_guard guard(mutex);
    return value(name);
}

// Called with the mutex held.
double TestEngine::value(const std::string& name) {
    // at() throws std::out_of_range for an unknown name, where operator[] would quietly add an
    // empty property.
    const daqkit::PropertyValue& property = properties.at(name);
    switch (property.type) {
        case daqkit::PropertyValue::typeDouble:
            return property.value.doubleValue;
        case daqkit::PropertyValue::typeLogical:
            return property.value.boolValue ? 1.0 : 0.0;
        default:
            // A 32-bit integer fits a double exactly, so getters such as getInputType can cast the
            // result back without loss.
            return property.value.longValue;
    }
}

void TestEngine::setTriggerConditionValue(daqkit::Range levels) {
    std::lock_guard guard(mutex);
    triggerLevels = levels;
}

void TestEngine::setValidIds(int inputTypeClass, std::vector<std::uint32_t> ids) {
    std::lock_guard guard(mutex);
    validIds[inputTypeClass] = std::move(ids);
}

// Replaces the whole pool, which frees records still handed out; call it only while the adaptor
// holds no buffer. A later change of BufferSize does not resize the buffers.
void TestEngine::makeBuffers(int count, int channels) {
    std::lock_guard guard(mutex);
    pool.clear();
    // Points count every channel: a BufferSize of 512 with 2 channels gives 1024 doubles per
    // buffer. value() is used because the mutex is already held.
    const auto points = static_cast<std::size_t>(value("BufferSize")) * channels;
    for (int i = 0; i < count; ++i) {
        auto buffer = std::make_unique<PoolBuffer>();
        buffer->memory.assign(points, 0.0);
        pool.push_back(std::move(buffer));
    }
}

// Stalling affects only getBuffer; buffers that are already out can still be returned.
void TestEngine::setStalled(bool stall) {
    std::lock_guard guard(mutex);
    stalled = stall;
}

void TestEngine::flagLastBuffer(int later) {
    std::lock_guard guard(mutex);
    // The index counts from the first buffer ever handed out. After 3 buffers, a `later` of 1
    // gives index 4, which is the fifth buffer. The initial -1 matches none.
    lastBufferIndex = handedOut + later;
}

void TestEngine::refuseBuffers() {
    std::lock_guard guard(mutex);
    refusing = true;
}

// Returns a copy made under the mutex, so a test can read it while the adaptor's thread keeps
// delivering.
std::vector<ReceivedBuffer> TestEngine::receivedBuffers() {
    std::lock_guard guard(mutex);
    return received;
}

std::vector<EngineEvent> TestEngine::events() {
    std::lock_guard guard(mutex);
    return posted;
}

std::vector<EngineEvent> TestEngine::events(EngineEvent::Kind kind) {
    std::lock_guard guard(mutex);
    std::vector<EngineEvent> found;
    std::copy_if(posted.begin(), posted.end(), std::back_inserter(found),
                 [kind](const EngineEvent& event) { return event.kind == kind; });
    return found;
}

// Counts from the start of the record, so events posted before the call count too. To wait for a
// second event of a kind, ask for 2, not 1.
bool TestEngine::waitFor(EngineEvent::Kind kind, std::size_t count,
                         std::chrono::milliseconds limit) {
    std::unique_lock guard(mutex);
    return changed.wait_for(guard, limit, [&] {
        return static_cast<std::size_t>(std::count_if(
                   posted.begin(), posted.end(),
                   [kind](const EngineEvent& event) { return event.kind == kind; })) >= count;
    });
}

// The total runs over the life of the object and counts data points, not scans: 100 scans of 2
// channels are 200 points.
bool TestEngine::waitForPoints(std::int64_t points, std::chrono::milliseconds limit) {
    std::unique_lock guard(mutex);
    return changed.wait_for(guard, limit, [&] { return receivedPoints >= points; });
}

void TestEngine::post(EngineEvent event) {
    {
        // The inner scope releases the mutex before the notification, so a woken waiter can take
        // it at once.
        std::lock_guard guard(mutex);
        posted.push_back(std::move(event));
    }
    changed.notify_all();
}

int TestEngine::getNumberOfChannels() {
    return channelList.getNumberOfChannels();
}

daqkit::IValidChannelIDList* TestEngine::getValidChannelIds(int inputType) {
    std::lock_guard guard(mutex);
    // This test comes before the lookup because operator[] would add an empty list for an unknown
    // class.
    if (inputType != 1 && inputType != 2) {
        throw daqkit::EngineException(daqkit::engineerror::badInputType);
    }
    // The list holds its own copy of the ids and nothing here keeps the pointer, so the caller has
    // to delete it.
    return new TestIdList(validIds[inputType]);
}

daqkit::IAIChannel* TestEngine::getChannel(int index) {
    return channelList.getChannels()[static_cast<std::size_t>(index)];
}

void TestEngine::setSampleRateRange(double min, double max) {
    std::lock_guard guard(mutex);
    minRate = min;
    maxRate = max;
    // The current rate is pulled into the new range: a rate of 1000 becomes 500 when the range is
    // 1 to 500. min must not exceed max, as std::clamp requires. setSampleRate itself does not
    // clamp.
    daqkit::PropertyValue& rate = properties["SampleRate"];
    rate.value.doubleValue = std::clamp(rate.value.doubleValue, min, max);
}

// getMinSampleRate releases the mutex before setSampleRateRange takes it; holding it across both
// calls would deadlock.
void TestEngine::setMaxSampleRate(double max) {
    setSampleRateRange(getMinSampleRate(), max);
}

double TestEngine::getMaxSampleRate() {
    std::lock_guard guard(mutex);
    return maxRate;
}

void TestEngine::setMinSampleRate(double min) {
    setSampleRateRange(min, getMaxSampleRate());
}

double TestEngine::getMinSampleRate() {
    std::lock_guard guard(mutex);
    return minRate;
}

double TestEngine::getSampleRate() {
    return get("SampleRate");
}

void TestEngine::setSampleRate(double rate) {
    set("SampleRate", rate);
}

// With the defaults this is 1000 * (0 + 1) = 1000. An infinite or NaN product gives 0, since
// converting it to an integer is undefined; isInfiniteAcquisition tells that 0 from a real one.
std::int64_t TestEngine::getSamplesToAcquire() {
    const double total = get("SamplesPerTrigger") * getTriggersToProcess();
    return std::isfinite(total) ? static_cast<std::int64_t>(total) : 0;
}

// TriggerRepeat counts the triggers after the first, so 4 means 5 triggers. An infinite repeat
// stays infinite.
double TestEngine::getTriggersToProcess() {
    return get("TriggerRepeat") + 1.0;
}

std::int64_t TestEngine::getSamplesPerTrigger() {
    const double samples = get("SamplesPerTrigger");
    return std::isfinite(samples) ? static_cast<std::int64_t>(samples) : 0;
}

bool TestEngine::isInfiniteAcquisition() {
    return !std::isfinite(get("SamplesPerTrigger")) || !std::isfinite(getTriggersToProcess());
}

// Types 3 and 4 are ruled out first, so they are not continuous even when the acquisition is
// infinite. Type 0 is continuous even with a finite sample count, and type 1 needs a delay or an
// infinite acquisition.
bool TestEngine::isContinuousAcquisition() {
    const int type = getTriggerType();
    if (type == 3 || type == 4) {
        return false;
    }
    return isInfiniteAcquisition() || type == 0 || type == 2 ||
           (type == 1 && getTriggerDelay() != 0.0);
}

int TestEngine::getInputType() {
    return static_cast<int>(get("InputType"));
}

int TestEngine::getChannelSkewMode() {
    return static_cast<int>(get("ChannelSkewMode"));
}

void TestEngine::setChannelSkewMode(int mode) {
    setLong("ChannelSkewMode", mode);
}

int TestEngine::getClockSource() {
    return static_cast<int>(get("ClockSource"));
}

int TestEngine::getTriggerType() {
    return static_cast<int>(get("TriggerType"));
}

double TestEngine::getTriggerDelay() {
    return get("TriggerDelay");
}

int TestEngine::getTriggerCondition() {
    return static_cast<int>(get("TriggerCondition"));
}

daqkit::Range TestEngine::getTriggerConditionValue() {
    std::lock_guard guard(mutex);
    return triggerLevels;
}

// The default of -1 selects the hardware channel of the first channel in the list, so the list
// must not be empty in that case.
int TestEngine::getTriggerChannel() {
    const int channel = static_cast<int>(get("TriggerChannel"));
    if (channel >= 0) {
        return channel;
    }
    return getChannel(0)->getEngineChannel()->getHwChannel();
}

double TestEngine::getChannelSkew() {
    return get("ChannelSkew");
}

void TestEngine::setChannelSkew(double skew) {
    set("ChannelSkew", skew);
}

// An unknown name leaves `result` as the caller set it, unlike get(), which throws.
void TestEngine::getPropertyValue(const char* name, daqkit::PropertyValue& result) {
    std::lock_guard guard(mutex);
    const auto found = properties.find(name);
    if (found != properties.end()) {
        result = found->second;
    }
}

void TestEngine::setPropertyValue(const char* name, const daqkit::PropertyValue& newValue) {
    std::lock_guard guard(mutex);
    properties[name] = newValue;
}

int TestEngine::getBufferSize() {
    return static_cast<int>(get("BufferSize"));
}

// The address returned stays valid until the pool is rebuilt, because the pool holds pointers to
// its entries; putBuffer recognises the entry by that address.
tagBUFFER* TestEngine::getBuffer() {
    std::lock_guard guard(mutex);
    const auto free =
        std::find_if(pool.begin(), pool.end(), [](const auto& buffer) { return buffer->free; });
    if (stalled || free == pool.end()) {
        throw daqkit::EngineException(daqkit::engineerror::noBuffersAvailable);
    }
    PoolBuffer& buffer = **free;
    buffer.free = false;
    // Clears what the last use left behind, such as StartPoint and ValidPoints.
    buffer.record = tagBUFFER{};
    // Size is in bytes: 1024 doubles give 8192.
    buffer.record.Size = static_cast<std::int32_t>(buffer.memory.size() * sizeof(double));
    buffer.record.ptr = buffer.memory.data();
    // Compared before the counter goes up, so a `later` of 0 in flagLastBuffer marks the very next
    // buffer.
    buffer.record.Flags = handedOut == lastBufferIndex ? 8u : 0u;
    ++handedOut;
    return &buffer.record;
}

void TestEngine::putBuffer(tagBUFFER* buffer) {
    {
        std::lock_guard guard(mutex);
        // A refused buffer is neither recorded nor freed, so it stays out of the pool's free
        // buffers.
        if (refusing) {
            throw daqkit::EngineException(daqkit::engineerror::putBufferFailed);
        }
        const auto* data = static_cast<const double*>(buffer->ptr);
        // The data is copied before the entry is freed, since the adaptor may then get the same
        // memory again. ValidPoints must not exceed the points the memory holds.
        received.push_back({buffer->StartPoint, buffer->ValidPoints,
                            std::vector<double>(data, data + buffer->ValidPoints)});
        receivedPoints += buffer->ValidPoints;
        for (auto& owned : pool) {
            if (&owned->record == buffer) {
                owned->free = true;
            }
        }
    }
    changed.notify_all();
}

void TestEngine::reportStop(std::uint64_t samplesProcessed) {
    // For a stop, the event's sample field carries the number of samples processed.
    post({EngineEvent::Kind::stop, samplesProcessed, {}});
}

void TestEngine::reportError(std::uint64_t sample, const std::string& message) {
    post({EngineEvent::Kind::error, sample, message});
}

void TestEngine::reportMessageEvent(std::uint64_t sample, const std::string& message) {
    post({EngineEvent::Kind::message, sample, message});
}

void TestEngine::reportTrigger(std::uint64_t sample) {
    post({EngineEvent::Kind::trigger, sample, {}});
}

void TestEngine::reportWarning(const std::string& message) {
    // A warning has no sample position, so 0 is recorded.
    post({EngineEvent::Kind::warning, 0, message});
}

}  // namespace nidaqmxtest
