#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/EngineRecords.h"
#include "kit/IAIChannelList.h"
#include "kit/IEngineAIChannel.h"
#include "kit/IEngineAnalogInput.h"
#include "kit/IValidChannelIDList.h"

namespace nidaqmxtest {

// An engine channel with settable properties.
class TestEngineChannel : public daqkit::IEngineAIChannel {
  public:
    explicit TestEngineChannel(int hwChannel, daqkit::Range range = {-10.0, 10.0})
        : hwChannel(hwChannel), inputRange(range) {}
    int getHwChannel() override { return hwChannel; }
    daqkit::Range getInputRange() override { return inputRange; }
    void setInputRange(daqkit::Range range) override { inputRange = range; }
    daqkit::Range getUnitsRange() override { return inputRange; }
    void setUnitsRange(daqkit::Range) override {}
    daqkit::Range getSensorRange() override { return inputRange; }
    void setSensorRange(daqkit::Range) override {}
    int getCoupling() override { return coupling; }

    int hwChannel;
    daqkit::Range inputRange;
    int coupling = 1;
};

// The channel list the bridge keeps: owns the adaptor's channel objects.
class TestChannelList : public daqkit::IAIChannelList {
  public:
    ~TestChannelList() override;
    const std::vector<daqkit::IAIChannel*>& getChannels() override { return channels; }
    int getNumberOfChannels() override { return static_cast<int>(channels.size()); }
    void append(daqkit::IAIChannel* channel) { channels.push_back(channel); }
    void removeLast();

  private:
    std::vector<daqkit::IAIChannel*> channels;
};

class TestIdList : public daqkit::IValidChannelIDList {
  public:
    explicit TestIdList(std::vector<std::uint32_t> ids) : ids(std::move(ids)) {}
    std::vector<std::uint32_t>& getIds() override { return ids; }
    bool contains(int id) override;
    std::uint32_t getMinId() override;
    std::uint32_t getMaxId() override;
    int size() override { return static_cast<int>(ids.size()); }
    bool isEmpty() override { return ids.empty(); }

  private:
    std::vector<std::uint32_t> ids;
};

// What the adaptor posted to the engine.
struct EngineEvent {
    enum class Kind { stop, trigger, error, message, warning };
    Kind kind;
    std::uint64_t sample = 0;
    std::string message;
};

// One buffer as the engine received it back.
struct ReceivedBuffer {
    std::int64_t startPoint = 0;
    std::int32_t validPoints = 0;
    std::vector<double> data;
};

// The engine services of one analog input object: properties in a map, a pool of engine
// buffers, and a record of every event and warning. Any thread; one mutex guards everything.
class TestEngine : public daqkit::IEngineAnalogInput {
  public:
    static constexpr double infinite = std::numeric_limits<double>::infinity();

    TestEngine();

    // Engine settings, by engine property name ("SampleRate", "SamplesPerTrigger",
    // "TriggerRepeat", "TriggerType", "HwDigitalTriggerSource", ...).
    void set(const std::string& name, double value);
    // Long properties: terminals, enumerations.
    void setLong(const std::string& name, std::int32_t value);
    double get(const std::string& name);
    void setTriggerConditionValue(daqkit::Range levels);
    void setValidIds(int inputTypeClass, std::vector<std::uint32_t> ids);

    // Buffers: `count` free buffers of the current BufferSize for `channels` channels.
    void makeBuffers(int count, int channels);
    // While stalled the engine has no free buffer.
    void setStalled(bool stalled);
    // The buffer handed out `later` buffers from now (0: the next one) carries the last-buffer
    // flag.
    void flagLastBuffer(int later);
    // putBuffer refuses buffers.
    void refuseBuffers();

    std::vector<ReceivedBuffer> receivedBuffers();
    std::vector<EngineEvent> events();
    std::vector<EngineEvent> events(EngineEvent::Kind kind);
    // Waits until `count` events of the kind have arrived; false when `limit` ran out.
    bool waitFor(EngineEvent::Kind kind, std::size_t count = 1,
                 std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Waits until the engine has received at least `points` data points.
    bool waitForPoints(std::int64_t points,
                       std::chrono::milliseconds limit = std::chrono::seconds(30));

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
    void reportStop(std::uint64_t samplesProcessed) override;
    void reportError(std::uint64_t sample, const std::string& message) override;
    void reportMessageEvent(std::uint64_t sample, const std::string& message) override;
    void reportTrigger(std::uint64_t sample) override;
    void reportWarning(const std::string& message) override;

  private:
    struct PoolBuffer {
        tagBUFFER record{};
        std::vector<double> memory;
        bool free = true;
    };

    double value(const std::string& name);
    void post(EngineEvent event);

    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, daqkit::PropertyValue> properties;
    daqkit::Range triggerLevels{0.0, 0.0};
    std::map<int, std::vector<std::uint32_t>> validIds;
    double minRate = 0.6;
    double maxRate = 1e7;
    std::vector<std::unique_ptr<PoolBuffer>> pool;
    bool stalled = false;
    bool refusing = false;
    int lastBufferIndex = -1;
    int handedOut = 0;
    std::int64_t receivedPoints = 0;
    std::vector<ReceivedBuffer> received;
    std::vector<EngineEvent> posted;
};

}  // namespace nidaqmxtest
