#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "EngineBufferPool.h"
#include "EngineEventLog.h"
#include "EngineProperties.h"
#include "ReportingEngine.h"
#include "TestChannels.h"
#include "kit/IAnalogInput.h"
#include "kit/IEngineAnalogInput.h"

namespace daqtest {

// The engine services of one analog input object, for tests and benchmarks of an adaptor:
// properties by name, a pool of engine buffers, the channel list the bridge keeps, and a record
// of every event and warning. Each part guards itself, so any thread may call any method.
//
// The parts (EngineProperties, EngineBufferPool, EngineEventLog, OwningChannelList) are what
// the engine services of the other subsystem kinds are made of too.
class TestEngine : public ReportingEngine<daqkit::IEngineAnalogInput> {
  public:
    static constexpr double infinite = std::numeric_limits<double>::infinity();

    TestEngine();

    // Engine settings, by engine property name ("SampleRate", "SamplesPerTrigger",
    // "TriggerRepeat", "TriggerType", "HwDigitalTriggerSource", ...).
    void set(const std::string& name, double value) { properties.set(name, value); }
    // Long properties: terminals, enumerations.
    void setLong(const std::string& name, std::int32_t value) { properties.setLong(name, value); }
    double get(const std::string& name) const { return properties.get(name); }
    void setTriggerConditionValue(daqkit::Range levels);
    void setValidIds(int inputTypeClass, std::vector<std::uint32_t> ids);

    // Creates and adds a channel on the subsystem as the bridge does: a channel the subsystem
    // refuses is removed again and the exception passed on.
    daqkit::IAIChannel& addChannel(daqkit::IAnalogInput& subsystem, int hwChannel);

    // Buffers: `count` free buffers of the current BufferSize for `channels` channels.
    void makeBuffers(int count, int channels);
    // While stalled the engine has no free buffer.
    void setStalled(bool stalled) { buffers.setStalled(stalled); }
    // The buffer handed out `later` buffers from now (0: the next one) carries the last-buffer
    // flag.
    void flagLastBuffer(int later) { buffers.flagLastBuffer(later); }
    // putBuffer refuses buffers.
    void refuseBuffers() { buffers.refuse(); }
    // Off, returned buffers are only counted (receivedPoints), not kept (for benchmarks).
    void keepReceivedData(bool keep) { buffers.keepData(keep); }

    std::vector<ReceivedBuffer> receivedBuffers() const { return buffers.received(); }
    std::int64_t receivedPoints() const { return buffers.receivedPoints(); }
    // Waits until the engine has received at least `points` data points.
    bool waitForPoints(std::int64_t points,
                       std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        return buffers.waitForPoints(points, limit);
    }

    TestChannelList channelList;

    int getNumberOfChannels() override;
    daqkit::IAIChannelList& getChannelList() override { return channelList; }
    daqkit::IValidChannelIDList* getValidChannelIds(int inputType) override;
    daqkit::IAIChannel* getChannel(int index) override;
    void setSampleRateRange(double min, double max) override;
    void setMaxSampleRate(double max) override;
    double getMaxSampleRate() override;
    void setMinSampleRate(double min) override;
    double getMinSampleRate() override;
    double getSampleRate() override;
    void setSampleRate(double rate) override;
    std::int64_t getSamplesToAcquire() override;
    double getTriggersToProcess() override;
    std::int64_t getSamplesPerTrigger() override;
    bool isInfiniteAcquisition() override;
    bool isContinuousAcquisition() override;
    int getInputType() override;
    int getChannelSkewMode() override;
    void setChannelSkewMode(int mode) override;
    int getClockSource() override;
    int getTriggerType() override;
    double getTriggerDelay() override;
    int getTriggerCondition() override;
    daqkit::Range getTriggerConditionValue() override;
    int getTriggerChannel() override;
    double getChannelSkew() override;
    void setChannelSkew(double skew) override;
    void getPropertyValue(const char* name, daqkit::PropertyValue& value) override;
    void setPropertyValue(const char* name, const daqkit::PropertyValue& value) override;
    int getBufferSize() override;
    tagBUFFER* getBuffer() override;
    void putBuffer(tagBUFFER* buffer) override;

  private:
    EngineProperties properties;
    EngineBufferPool buffers;

    // Guards what follows.
    std::mutex mutex;
    daqkit::Range triggerLevels{0.0, 0.0};
    std::map<int, std::vector<std::uint32_t>> validIds;
    double minRate = 0.6;
    double maxRate = 1e7;
};

}  // namespace daqtest
