#pragma once

#include <cstdint>
#include <string>

#include "kit/PropertyValue.h"

struct tagBUFFER;

namespace daqkit {

class IAOChannel;
class IAOChannelList;
class IValidChannelIDList;

// The engine analog output object as the adaptor sees it. Owned by the bridge's device object;
// the adaptor may use it until its close() begins. Holds no locks: the buffer and report
// operations are called from the adaptor's generation thread while the engine's thread uses the
// rest, and the engine side accepts calls from any thread.
class IEngineAnalogOutput {
  public:
    virtual int getNumberOfChannels() = 0;
    virtual IAOChannelList& getChannelList() = 0;
    // 0-based, not range-checked.
    virtual IAOChannel* getChannel(int index) = 0;
    // Caller deletes.
    virtual IValidChannelIDList* getValidChannelIds() = 0;
    // No clamping of SampleRate.
    virtual void setSampleRateRange(double min, double max) = 0;
    virtual void setMaxSampleRate(double max) = 0;
    virtual void setMinSampleRate(double min) = 0;
    virtual double getSampleRate() = 0;
    virtual void setSampleRate(double rate) = 0;
    virtual int getClockSource() = 0;
    virtual int getTriggerType() = 0;
    virtual void getPropertyValue(const char* name, PropertyValue& value) = 0;
    virtual void setPropertyValue(const char* name, const PropertyValue& value) = 0;
    virtual bool isInfiniteGeneration() = 0;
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
    virtual ~IEngineAnalogOutput() = default;
};

}  // namespace daqkit
