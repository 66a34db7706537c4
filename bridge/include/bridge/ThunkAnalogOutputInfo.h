// What the analog output subsystem of a device can do, as the adaptor's fill leaves it, and its
// publishing into the engine when an analog output object opens. Owned by the device info; used
// on the engine's thread.
#pragma once

#include <list>
#include <memory>
#include <vector>

#include "bridge/NamedValue.h"
#include "bridge/ThunkPropInfo.h"
#include "bridge/ThunkSubsystemInfo.h"
#include "engine/EngineInterfaces.h"
#include "kit/IAnalogOutputInfo.h"

namespace daqkitthunk {

class ThunkAnalogOutputInfo : public daqkit::IAnalogOutputInfo, public ThunkSubsystemInfo {
  public:
    ThunkAnalogOutputInfo();
    ~ThunkAnalogOutputInfo() override;
    // Assigning a fresh description takes back what a fill that failed halfway left.
    ThunkAnalogOutputInfo& operator=(ThunkAnalogOutputInfo&&) noexcept;

    int getSubsystemType() override { return 2; }
    void setNativeDataType(int typeCode) override { nativeDataType = typeCode; }
    int getNativeDataType() override { return nativeDataType; }
    void addChannelId(int channelId) override;
    daqkit::IValidChannelIDList* getValidChannelIds() override;
    void setBits(int converterBits) override { bits = converterBits; }
    int getBits() override { return bits; }
    void setCoupling(int capability) override { coupling = capability; }
    int getCoupling() override { return coupling; }
    void setSampleType(int type) override { sampleType = type; }
    int getSampleType() override { return sampleType; }
    void addOutputRange(const daqkit::Range& range) override { outputRanges.push_back(range); }
    void getOutputRanges(std::list<daqkit::Range>& out) override { out = outputRanges; }
    void setMaxSampleRate(double rate) override { maxSampleRate = rate; }
    double getMaxSampleRate() override { return maxSampleRate; }
    void setMinSampleRate(double rate) override { minSampleRate = rate; }
    double getMinSampleRate() override { return minSampleRate; }
    void addPropInfo(daqkit::IPropInfo* prop) override;
    void setInternalClockSupported(bool supported) override { internalClock = supported; }
    bool isInternalClockSupported() override { return internalClock; }
    void setExternalClockSupported(bool supported) override { externalClock = supported; }
    bool isExternalClockSupported() override { return externalClock; }
    void setDigitalTriggerSupported(bool supported) override { digitalTrigger = supported; }
    bool isDigitalTriggerSupported() override { return digitalTrigger; }
    void addDigitalTriggerCondition(const char* conditionName, int value) override;

    // Publishes the description into the object's "daqhwinfo", its properties and its channel
    // properties.
    void applyToEngine(IPropContainer* hardwareInfo, IPropContainer* device,
                       IPropContainer* channels);
    // TriggerType became triggerType: for HwDigital (3), a "TriggerCondition" property of the
    // object offers this device's digital conditions, the first one chosen.
    void applyTriggerConditions(IPropContainer* device, int triggerType);

  private:
    int nativeDataType = 8;
    int bits = 12;
    std::vector<std::uint32_t> channelIds;
    int coupling = 1;
    int sampleType = 2;
    std::list<daqkit::Range> outputRanges;
    double maxSampleRate = 500;
    double minSampleRate = 0.6;
    bool internalClock = true;
    bool externalClock = false;
    bool digitalTrigger = false;
    std::vector<NamedValue> digitalConditions;
    std::vector<std::unique_ptr<ThunkPropInfo>> propInfos;
};

}  // namespace daqkitthunk
