#pragma once

#include <list>

#include "kit/ISubsystemInfo.h"
#include "kit/Range.h"

namespace daqkit {

class IPropInfo;
class IValidChannelIDList;

// What the analog output subsystem of a device can do. Same ownership and threads as
// ISubsystemInfo.
class IAnalogOutputInfo : public ISubsystemInfo {
  public:
    virtual void addChannelId(int channelId) = 0;
    // Caller deletes.
    virtual IValidChannelIDList* getValidChannelIds() = 0;
    virtual void setBits(int bits) = 0;
    virtual int getBits() = 0;
    // 1 DC, 2 AC, 3 both.
    virtual void setCoupling(int coupling) = 0;
    virtual int getCoupling() = 0;
    // 1 scanning, 2 simultaneous.
    virtual void setSampleType(int sampleType) = 0;
    virtual int getSampleType() = 0;
    virtual void addOutputRange(const Range& range) = 0;
    // In the order of addOutputRange.
    virtual void getOutputRanges(std::list<Range>& ranges) = 0;
    virtual void setMaxSampleRate(double rate) = 0;
    virtual double getMaxSampleRate() = 0;
    virtual void setMinSampleRate(double rate) = 0;
    virtual double getMinSampleRate() = 0;
    // Takes the description.
    virtual void addPropInfo(IPropInfo* prop) = 0;
    virtual void setInternalClockSupported(bool supported) = 0;
    virtual bool isInternalClockSupported() = 0;
    virtual void setExternalClockSupported(bool supported) = 0;
    virtual bool isExternalClockSupported() = 0;
    virtual void setDigitalTriggerSupported(bool supported) = 0;
    virtual bool isDigitalTriggerSupported() = 0;
    // Without any, HwDigital offers NegativeEdge=5 and PositiveEdge=4.
    virtual void addDigitalTriggerCondition(const char* name, int value) = 0;

  protected:
    ~IAnalogOutputInfo() = default;
};

}  // namespace daqkit
