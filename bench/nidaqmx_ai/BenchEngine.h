#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/EngineRecords.h"
#include "kit/IAIChannelList.h"
#include "kit/IAnalogInput.h"
#include "kit/IEngineAnalogInput.h"

namespace nidaqmxbench {

// A lean engine for a continuous acquisition at full speed: a ring of recycled buffers whose
// contents it does not copy, and a count of the points it received. The worker thread uses the
// buffers; the benchmark's thread arms a run and waits for its end; a mutex guards the rest.
class BenchEngine : public daqkit::IEngineAnalogInput, private daqkit::IAIChannelList {
  public:
    BenchEngine(int bufferSize, int channels);
    ~BenchEngine() override;

    // Creates the channels on the subsystem as the bridge would.
    void addChannels(daqkit::IAnalogInput& subsystem, int count);
    // The next run ends itself with the buffer after `buffers` more.
    void arm(int buffers);
    void waitForStop();
    std::int64_t receivedPoints() const { return points; }

    int getNumberOfChannels() override { return static_cast<int>(channels.size()); }
    daqkit::IAIChannelList& getChannelList() override { return *this; }
    daqkit::IValidChannelIDList* getValidChannelIds(int inputType) override;
    daqkit::IAIChannel* getChannel(int index) override { return channels.at(index); }
    void setSampleRateRange(double min, double max) override;
    void setMaxSampleRate(double max) override { setSampleRateRange(minRate, max); }
    double getMaxSampleRate() override { return maxRate; }
    void setMinSampleRate(double min) override { setSampleRateRange(min, maxRate); }
    double getMinSampleRate() override { return minRate; }
    double getSampleRate() override { return sampleRate; }
    void setSampleRate(double rate) override { sampleRate = rate; }
    std::int64_t getSamplesToAcquire() override { return 0; }
    double getTriggersToProcess() override { return 1.0; }
    std::int64_t getSamplesPerTrigger() override { return 0; }
    bool isInfiniteAcquisition() override { return true; }
    bool isContinuousAcquisition() override { return true; }
    int getInputType() override { return 10106; }
    int getChannelSkewMode() override { return 0; }
    void setChannelSkewMode(int) override {}
    int getClockSource() override { return 0; }
    int getTriggerType() override { return 0; }
    double getTriggerDelay() override { return 0.0; }
    int getTriggerCondition() override { return 0; }
    daqkit::Range getTriggerConditionValue() override { return {0.0, 0.0}; }
    int getTriggerChannel() override { return 0; }
    double getChannelSkew() override { return skew; }
    void setChannelSkew(double newSkew) override { skew = newSkew; }
    void getPropertyValue(const char* name, daqkit::PropertyValue& value) override;
    void setPropertyValue(const char*, const daqkit::PropertyValue&) override {}
    int getBufferSize() override { return bufferSize; }
    tagBUFFER* getBuffer() override;
    void putBuffer(tagBUFFER* buffer) override;
    void reportStop(std::uint64_t samplesProcessed) override;
    void reportError(std::uint64_t sample, const std::string& message) override;
    void reportMessageEvent(std::uint64_t, const std::string&) override {}
    void reportTrigger(std::uint64_t) override {}
    void reportWarning(const std::string&) override {}

  private:
    const std::vector<daqkit::IAIChannel*>& getChannels() override { return channels; }

    struct Slot {
        tagBUFFER record{};
        std::vector<double> memory;
    };

    int bufferSize;
    std::vector<Slot> ring;
    std::size_t next = 0;
    int handedOut = 0;
    int lastBuffer = -1;
    std::int64_t points = 0;
    std::vector<daqkit::IAIChannel*> channels;
    double sampleRate = 1000.0;
    double minRate = 0.6;
    double maxRate = 1e7;
    double skew = 0.0;
    std::mutex mutex;
    std::condition_variable changed;
    bool stopped = false;
};

}  // namespace nidaqmxbench
