#pragma once

#include <cstdint>
#include <string>

#include "kit/PropertyValue.h"
#include "kit/Range.h"

struct tagBUFFER;

namespace daqkit {

class IAIChannel;
class IAIChannelList;
class IValidChannelIDList;

// The engine analog input object as the adaptor sees it. Owned by the bridge's device object;
// the adaptor may use it until its close() begins. Holds no locks: the buffer and report
// operations are called from the adaptor's acquisition thread while the engine's thread uses the
// rest, and the engine side accepts calls from any thread.
class IEngineAnalogInput {
  public:
    virtual int getNumberOfChannels() = 0;
    virtual IAIChannelList& getChannelList() = 0;
    // inputType 1 single-ended, 2 differential; any other: EngineException 14. Caller deletes.
    virtual IValidChannelIDList* getValidChannelIds(int inputType) = 0;
    // 0-based, not range-checked.
    virtual IAIChannel* getChannel(int index) = 0;
    // Also sets ChannelSkew's range and clamps SampleRate into [min, max].
    virtual void setSampleRateRange(double min, double max) = 0;
    virtual void setMaxSampleRate(double max) = 0;
    virtual double getMaxSampleRate() = 0;
    virtual void setMinSampleRate(double min) = 0;
    virtual double getMinSampleRate() = 0;
    virtual double getSampleRate() = 0;
    virtual void setSampleRate(double rate) = 0;
    // SamplesPerTrigger x getTriggersToProcess(); 0 when either is infinite.
    virtual std::int64_t getSamplesToAcquire() = 0;
    // TriggerRepeat + 1; infinite stays infinite.
    virtual double getTriggersToProcess() = 0;
    // 0 when infinite.
    virtual std::int64_t getSamplesPerTrigger() = 0;
    virtual bool isInfiniteAcquisition() = 0;
    virtual bool isContinuousAcquisition() = 0;
    virtual int getInputType() = 0;
    virtual int getChannelSkewMode() = 0;
    virtual void setChannelSkewMode(int mode) = 0;
    virtual int getClockSource() = 0;
    virtual int getTriggerType() = 0;
    virtual double getTriggerDelay() = 0;
    virtual int getTriggerCondition() = 0;
    // One element a gives [a, a].
    virtual Range getTriggerConditionValue() = 0;
    // HwChannel of the TriggerChannel's channel, or of channel 0 when TriggerChannel is empty.
    virtual int getTriggerChannel() = 0;
    virtual double getChannelSkew() = 0;
    virtual void setChannelSkew(double skew) = 0;
    // Properties of type long, double or logical; any other type leaves value unchanged.
    virtual void getPropertyValue(const char* name, PropertyValue& value) = 0;
    // Converted to the property's current type.
    virtual void setPropertyValue(const char* name, const PropertyValue& value) = 0;
    // Samples per channel in one engine buffer.
    virtual int getBufferSize() = 0;
    // Does not wait; EngineException 4, 5 or 6 when no buffer can be had.
    virtual tagBUFFER* getBuffer() = 0;
    // EngineException 7 when the engine refuses it.
    virtual void putBuffer(tagBUFFER* buffer) = 0;
    virtual void reportStop(std::uint64_t samplesProcessed) = 0;
    virtual void reportError(std::uint64_t sample, const std::string& message) = 0;
    virtual void reportMessageEvent(std::uint64_t sample, const std::string& message) = 0;
    virtual void reportTrigger(std::uint64_t sample) = 0;
    virtual void reportWarning(const std::string& message) = 0;
    virtual ~IEngineAnalogInput() = default;
};

}  // namespace daqkit
