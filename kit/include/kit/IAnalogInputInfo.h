#pragma once

#include <list>
#include <vector>

#include "kit/Enumeration.h"
#include "kit/ISubsystemInfo.h"
#include "kit/Range.h"

namespace daqkit {

class IPropInfo;
class IValidChannelIDList;

// What the analog input subsystem of a device can do. Same ownership and threads as
// ISubsystemInfo.
class IAnalogInputInfo : public ISubsystemInfo {
  public:
    // inputType 1 single-ended, 2 differential; any other: EngineException 14.
    virtual void addChannelId(int inputType, int channelId) = 0;
    // Same input types and error as addChannelId. Caller deletes.
    virtual IValidChannelIDList* getValidChannelIds(int inputType) = 0;
    virtual void setBits(int bits) = 0;
    virtual int getBits() = 0;
    // Returns the default input type.
    virtual int getInputTypes(std::list<Enumeration>& types) = 0;
    virtual void setInputTypes(const std::list<Enumeration>& types, int defaultType) = 0;
    // 1 DC only, 2 AC only, 3 AC and DC (then AC is the default coupling).
    virtual void setCoupling(int coupling) = 0;
    virtual int getCoupling() = 0;
    // 1 scanning (multiplexed), 2 simultaneous sampling.
    virtual void setSampleType(int sampleType) = 0;
    virtual int getSampleType() = 0;
    virtual void addInputRange(double gain, const Range& range) = 0;
    virtual void setDefaultInputRange(const Range& range) = 0;
    virtual Range getDefaultInputRange() = 0;
    // In the order of addInputRange.
    virtual void getGains(std::vector<double>& gains) = 0;
    // In the order of addInputRange.
    virtual void getInputRanges(std::list<Range>& ranges) = 0;
    virtual void setMaxSampleRate(double rate) = 0;
    virtual double getMaxSampleRate() = 0;
    virtual void setMinSampleRate(double rate) = 0;
    virtual double getMinSampleRate() = 0;
    virtual void setMinSamplesPerTrigger(int samples) = 0;
    // Takes the description.
    virtual void addPropInfo(IPropInfo* prop) = 0;
    virtual void setInternalClockSupported(bool supported) = 0;
    virtual bool isInternalClockSupported() = 0;
    virtual void setExternalClockSupported(bool supported) = 0;
    virtual bool isExternalClockSupported() = 0;
    // name at most 99 characters.
    virtual void addClockSource(const char* name, int value) = 0;
    virtual void setDigitalTriggerSupported(bool supported) = 0;
    virtual bool isDigitalTriggerSupported() = 0;
    // Without any, HwDigital offers NegativeEdge=5 and PositiveEdge=4.
    virtual void addDigitalTriggerCondition(const char* name, int value) = 0;
    virtual void setAnalogTriggerSupported(bool supported) = 0;
    virtual bool isAnalogTriggerSupported() = 0;
    // Without any, HwAnalogChannel offers Rising=0, Falling=1, Entering=3, Leaving=2.
    virtual void addAnalogTriggerCondition(const char* name, int value) = 0;
    virtual void setEquisampleSkewSupported(bool supported) = 0;
    virtual bool isEquisampleSkewSupported() = 0;
    virtual void setMinimumSkewSupported(bool supported) = 0;
    virtual bool isMinimumSkewSupported() = 0;
    virtual void setManualSkewSupported(bool supported) = 0;
    virtual bool isManualSkewSupported() = 0;
    // 0 Minimum, 1 Equisample, 2 Manual, 3 None.
    virtual void setDefaultSkewMode(int mode) = 0;
    virtual int getDefaultSkewMode() = 0;

  protected:
    ~IAnalogInputInfo() = default;
};

}  // namespace daqkit
