#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "EngineEventLog.h"
#include "EngineOutputQueue.h"
#include "EngineProperties.h"
#include "ReportingEngine.h"
#include "TestChannels.h"
#include "kit/IAOChannel.h"
#include "kit/IAOChannelList.h"
#include "kit/IAnalogOutput.h"
#include "kit/IEngineAOChannel.h"
#include "kit/IEngineAnalogOutput.h"

namespace daqtest {

// An engine analog output channel with settable properties. Used on the test's thread.
class TestEngineAOChannel : public daqkit::IEngineAOChannel {
  public:
    explicit TestEngineAOChannel(int hw, daqkit::Range range = {-10.0, 10.0},
                                 double defaultValue = 0.0)
        : hwChannel(hw), outputRange(range), defaultChannelValue(defaultValue) {}
    int getHwChannel() override { return hwChannel; }
    daqkit::Range getOutputRange() override { return outputRange; }
    void setOutputRange(daqkit::Range range) override { outputRange = range; }
    daqkit::Range getUnitsRange() override { return outputRange; }
    void setUnitsRange(daqkit::Range) override {}
    double getDefaultChannelValue() override { return defaultChannelValue; }
    void setDefaultChannelValue(double value) override { defaultChannelValue = value; }

    int hwChannel;
    daqkit::Range outputRange;
    double defaultChannelValue;
};

using TestAOChannelList = OwningChannelList<daqkit::IAOChannelList, daqkit::IAOChannel>;

// The engine services of one analog output object, for tests and benchmarks of an adaptor:
// properties by name, the queued output data cut into engine buffers, the channel list the
// bridge keeps, and a record of every event and warning. Each part guards itself, so any thread
// may call any method.
class TestOutputEngine : public ReportingEngine<daqkit::IEngineAnalogOutput> {
  public:
    TestOutputEngine();

    // Engine settings by property name ("SampleRate", "BufferSize", "OutOfDataMode", ...).
    void set(const std::string& name, double value) { properties.set(name, value); }
    void setLong(const std::string& name, std::int32_t value) { properties.setLong(name, value); }
    double get(const std::string& name) const { return properties.get(name); }
    void setValidIds(std::vector<std::uint32_t> ids);

    // Creates and adds a channel on the subsystem as the bridge does: a channel the subsystem
    // refuses is removed again and the exception passed on.
    daqkit::IAOChannel& addChannel(daqkit::IAnalogOutput& subsystem, int hwChannel,
                                   daqkit::Range range = {-10.0, 10.0}, double defaultValue = 0.0);
    TestEngineAOChannel& engineChannel(int index);

    // Output data: `count` engine buffers of the current BufferSize, then the scans to play
    // (interleaved by scan), as PUTDATA queues them.
    void makeBuffers(int count = 4);
    void putData(const std::vector<double>& interleaved) { output.queue(interleaved); }
    EngineOutputQueue& outputQueue() { return output; }

    double maxSampleRate() const;

    TestAOChannelList channelList;

    int getNumberOfChannels() override;
    daqkit::IAOChannelList& getChannelList() override { return channelList; }
    daqkit::IAOChannel* getChannel(int index) override;
    daqkit::IValidChannelIDList* getValidChannelIds() override;
    void setSampleRateRange(double min, double max) override;
    void setMaxSampleRate(double max) override;
    void setMinSampleRate(double min) override;
    double getSampleRate() override;
    void setSampleRate(double rate) override;
    int getClockSource() override;
    int getTriggerType() override;
    void getPropertyValue(const char* name, daqkit::PropertyValue& value) override;
    void setPropertyValue(const char* name, const daqkit::PropertyValue& value) override;
    bool isInfiniteGeneration() override { return false; }
    int getBufferSize() override;
    tagBUFFER* getBuffer() override { return output.get(); }
    void putBuffer(tagBUFFER* buffer) override { output.put(buffer); }

  private:
    EngineProperties properties;
    EngineOutputQueue output;

    // Guards what follows.
    mutable std::mutex mutex;
    std::vector<std::uint32_t> validIds{0, 1};
    double minRate = 0.6;
    double maxRate = 1e7;
};

}  // namespace daqtest
