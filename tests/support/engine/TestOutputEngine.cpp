/*
 * Plays the engine for an analog output object: settings come from the property map, channels from
 * the owned list and buffers from the output queue. The order of preparation matters: BufferSize
 * and the channels come first, then makeBuffers, which reads both once, and then the data to play.
 * The mutex here covers only the valid IDs and the rate limits.
 */
#include "TestOutputEngine.h"

#include <map>

#include "kit/AdaptorException.h"

namespace daqtest {

// The typed getters rely on these defaults, since reading a property that was never set throws.
// SampleRate is a double, the others below are longs or logical.
TestOutputEngine::TestOutputEngine() {
    properties.set("SampleRate", 1000.0);
    for (const auto& [name, number] :
         std::map<std::string, std::int32_t>{{"BufferSize", 512},
                                             {"ClockSource", 0},
                                             {"TriggerType", 0},
                                             {"TriggerCondition", 5},
                                             {"OutOfDataMode", 0},
                                             {"HwDigitalTriggerSource", 7},
                                             {"ExternalClockSource", 6},
                                             {"ExternalTriggerDriveLine", 0},
                                             {"ExternalClockDriveLine", 0}}) {
        properties.setLong(name, number);
    }
    properties.setLogical("HasCachedTask", false);
}

void TestOutputEngine::setValidIds(std::vector<std::uint32_t> ids) {
    std::lock_guard guard(mutex);
    validIds = std::move(ids);
}

daqkit::IAOChannel& TestOutputEngine::addChannel(daqkit::IAnalogOutput& subsystem, int hwChannel,
                                                 daqkit::Range range, double defaultValue) {
    daqkit::IAOChannel* channel =
        subsystem.createChannel(new TestEngineAOChannel(hwChannel, range, defaultValue));
    // Appending first gives the list ownership, so a channel the subsystem refuses can be deleted
    // through removeLast while it is still the last entry.
    channelList.append(channel);
    try {
        subsystem.addChannel(channel);
    } catch (const daqkit::AdaptorException&) {
        channelList.removeLast();
        throw;
    }
    return *channel;
}

TestEngineAOChannel& TestOutputEngine::engineChannel(int index) {
    // The downcast is unchecked. It holds as long as the channel returns the TestEngineAOChannel
    // that addChannel gave to createChannel.
    return static_cast<TestEngineAOChannel&>(*getChannel(index)->getEngineChannel());
}

void TestOutputEngine::makeBuffers(int count) {
    // Scans and channels are passed separately because the queue cuts its data by whole scans: 512
    // scans of 2 channels make 1024 values. Channels added later do not change these buffers.
    output.make(count, static_cast<std::size_t>(getBufferSize()),
                static_cast<std::size_t>(getNumberOfChannels()));
}

double TestOutputEngine::maxSampleRate() const {
    std::lock_guard guard(mutex);
    return maxRate;
}

int TestOutputEngine::getNumberOfChannels() {
    return channelList.getNumberOfChannels();
}

daqkit::IAOChannel* TestOutputEngine::getChannel(int index) {
    return channelList.getChannels()[static_cast<std::size_t>(index)];
}

daqkit::IValidChannelIDList* TestOutputEngine::getValidChannelIds() {
    std::lock_guard guard(mutex);
    // The caller's list holds a copy of the IDs, made under the lock, and stays unchanged when
    // setValidIds is called again.
    return new TestIdList(validIds);
}

// Moves only the limits. The SampleRate property keeps its value, so a rate of 1000 still reads
// 1000 after the maximum drops to 500.
void TestOutputEngine::setSampleRateRange(double min, double max) {
    std::lock_guard guard(mutex);
    minRate = min;
    maxRate = max;
}

void TestOutputEngine::setMaxSampleRate(double max) {
    std::lock_guard guard(mutex);
    maxRate = max;
}

void TestOutputEngine::setMinSampleRate(double min) {
    std::lock_guard guard(mutex);
    minRate = min;
}

double TestOutputEngine::getSampleRate() {
    return properties.get("SampleRate");
}

void TestOutputEngine::setSampleRate(double rate) {
    properties.set("SampleRate", rate);
}

int TestOutputEngine::getClockSource() {
    return static_cast<int>(properties.get("ClockSource"));
}

int TestOutputEngine::getTriggerType() {
    return static_cast<int>(properties.get("TriggerType"));
}

void TestOutputEngine::getPropertyValue(const char* name, daqkit::PropertyValue& value) {
    properties.read(name, value);
}

void TestOutputEngine::setPropertyValue(const char* name, const daqkit::PropertyValue& value) {
    properties.write(name, value);
}

int TestOutputEngine::getBufferSize() {
    // Stored as a long and read through a double, which holds each 32-bit integer exactly, so the
    // cast loses nothing.
    return static_cast<int>(properties.get("BufferSize"));
}

}  // namespace daqtest
