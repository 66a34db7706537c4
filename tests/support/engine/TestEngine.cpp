/*
 * Answers an adaptor's analog input questions from settings the test can change at any time. Most
 * settings live in the property map and are read again on each call, so a change shows at the next
 * question; ID lists, rate limits and trigger levels are members under this class's own mutex.
 * Buffers pass straight through to the pool, which makeBuffers must fill first, after BufferSize
 * has been set.
 */
#include "TestEngine.h"

#include <cmath>

#include "kit/AdaptorException.h"
#include "kit/EngineException.h"

namespace daqtest {

// Gives a value to each property the typed getters read, because get throws for a name that was
// never set.
TestEngine::TestEngine() {
    for (const auto& [name, number] : std::map<std::string, double>{{"SampleRate", 1000.0},
                                                                    {"SamplesPerTrigger", 1000.0},
                                                                    {"TriggerRepeat", 0.0},
                                                                    {"TriggerDelay", 0.0},
                                                                    {"ChannelSkew", 0.0}}) {
        set(name, number);
    }
    // These are stored as longs, so an adaptor that reads them by name finds the long type; the
    // getters convert them back from double without loss.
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
    properties.setLogical("HasCachedTask", false);
    setValidIds(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    setValidIds(2, {0, 1, 2, 3, 4, 5, 6, 7});
}

void TestEngine::setTriggerConditionValue(daqkit::Range levels) {
    std::lock_guard guard(mutex);
    triggerLevels = levels;
}

void TestEngine::setValidIds(int inputTypeClass, std::vector<std::uint32_t> ids) {
    std::lock_guard guard(mutex);
    validIds[inputTypeClass] = std::move(ids);
}

daqkit::IAIChannel& TestEngine::addChannel(daqkit::IAnalogInput& subsystem, int hwChannel) {
    // The new channel joins the list before the subsystem accepts it, so the list already owns it
    // if addChannel throws.
    daqkit::IAIChannel* channel = subsystem.createChannel(new TestEngineChannel(hwChannel));
    channelList.append(channel);
    try {
        subsystem.addChannel(channel);
    } catch (const daqkit::AdaptorException&) {
        // The refused channel was appended last, so removeLast deletes exactly that one. Only
        // AdaptorException is undone here; after any other exception the channel stays in the
        // list.
        channelList.removeLast();
        throw;
    }
    return *channel;
}

void TestEngine::makeBuffers(int count, int channels) {
    // The pool is sized in points, not scans: a BufferSize of 512 with 2 channels gives 1024. The
    // cast comes before the product so that it is computed in std::size_t. A later change of
    // BufferSize does not reach buffers made here.
    buffers.make(count, static_cast<std::size_t>(getBufferSize()) * channels);
}

int TestEngine::getNumberOfChannels() {
    return channelList.getNumberOfChannels();
}

daqkit::IValidChannelIDList* TestEngine::getValidChannelIds(int inputType) {
    std::lock_guard guard(mutex);
    // Checked before the lookup, because operator[] would otherwise add an empty list for an
    // unknown key.
    if (inputType != 1 && inputType != 2) {
        throw daqkit::EngineException(daqkit::engineerror::badInputType);
    }
    // The list gets its own copy of the IDs, so a later setValidIds does not alter one already
    // handed out.
    return new TestIdList(validIds[inputType]);
}

daqkit::IAIChannel* TestEngine::getChannel(int index) {
    return channelList.getChannels()[static_cast<std::size_t>(index)];
}

// Stores the limits and pulls the current rate inside them: at 1000, a new maximum of 500 lowers
// SampleRate to 500. The inner scope releases this mutex before clamp takes the one in the
// properties, so the two are never held together here.
void TestEngine::setSampleRateRange(double min, double max) {
    {
        std::lock_guard guard(mutex);
        minRate = min;
        maxRate = max;
    }
    properties.clamp("SampleRate", min, max);
}

void TestEngine::setMaxSampleRate(double max) {
    // The argument is evaluated first, so its lock is gone before setSampleRateRange takes the
    // same mutex.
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

std::int64_t TestEngine::getSamplesToAcquire() {
    // With 1000 samples per trigger and a TriggerRepeat of 4 this is 1000 * 5 = 5000. An infinite
    // factor gives infinity, or NaN against zero; both yield 0, as neither can be converted to an
    // integer.
    const double total = get("SamplesPerTrigger") * getTriggersToProcess();
    return std::isfinite(total) ? static_cast<std::int64_t>(total) : 0;
}

double TestEngine::getTriggersToProcess() {
    // The first trigger counts besides the repeats, so 0 repeats mean one trigger; an infinite
    // repeat stays infinite.
    return get("TriggerRepeat") + 1.0;
}

std::int64_t TestEngine::getSamplesPerTrigger() {
    const double samples = get("SamplesPerTrigger");
    return std::isfinite(samples) ? static_cast<std::int64_t>(samples) : 0;
}

bool TestEngine::isInfiniteAcquisition() {
    return !std::isfinite(get("SamplesPerTrigger")) || !std::isfinite(getTriggersToProcess());
}

bool TestEngine::isContinuousAcquisition() {
    const int type = getTriggerType();
    // Tested first, so these two types are never continuous, even when the acquisition is
    // infinite.
    if (type == 3 || type == 4) {
        return false;
    }
    // Type 1 counts as continuous only with a nonzero delay or an infinite acquisition. The
    // default type 0 always does.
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

int TestEngine::getTriggerChannel() {
    const int channel = static_cast<int>(get("TriggerChannel"));
    // A negative setting, such as the default -1, falls back to the hardware channel of the first
    // list entry, so at least one channel must have been added by then.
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

void TestEngine::getPropertyValue(const char* name, daqkit::PropertyValue& value) {
    properties.read(name, value);
}

void TestEngine::setPropertyValue(const char* name, const daqkit::PropertyValue& value) {
    properties.write(name, value);
}

int TestEngine::getBufferSize() {
    return static_cast<int>(get("BufferSize"));
}

tagBUFFER* TestEngine::getBuffer() {
    return buffers.get();
}

void TestEngine::putBuffer(tagBUFFER* buffer) {
    buffers.put(buffer);
}

}  // namespace daqtest
