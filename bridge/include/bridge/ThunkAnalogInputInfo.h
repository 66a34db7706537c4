// What the analog input subsystem of a device can do, as the adaptor's fill leaves it, and the
// publishing of that description into the engine when an analog input object opens: its
// hardware description ("daqhwinfo") and the properties of the device and its channels.
// Owned by the device info; used on the engine's thread.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bridge/NamedValue.h"
#include "bridge/ThunkPropInfo.h"
#include "bridge/ThunkSubsystemInfo.h"
#include "engine/EngineInterfaces.h"
#include "kit/IAnalogInputInfo.h"

namespace daqkitthunk {

class ThunkAnalogInputInfo : public ThunkSubsystemInfo, public daqkit::IAnalogInputInfo {
  public:
    ThunkAnalogInputInfo();
    ~ThunkAnalogInputInfo() override;
    // Assigning a fresh description takes back what a fill that failed halfway left.
    ThunkAnalogInputInfo& operator=(ThunkAnalogInputInfo&&) noexcept;

    int getSubsystemType() override { return 1; }
    void setNativeDataType(int typeCode) override { nativeDataType = typeCode; }
    int getNativeDataType() override { return nativeDataType; }
    void addChannelId(int inputType, int channelId) override;
    daqkit::IValidChannelIDList* getValidChannelIds(int inputType) override;
    void setBits(int converterBits) override { bits = converterBits; }
    int getBits() override { return bits; }
    int getInputTypes(std::list<daqkit::Enumeration>& types) override;
    void setInputTypes(const std::list<daqkit::Enumeration>& types, int defaultType) override;
    void setCoupling(int capability) override { coupling = capability; }
    int getCoupling() override { return coupling; }
    void setSampleType(int type) override { sampleType = type; }
    int getSampleType() override { return sampleType; }
    void addInputRange(double gain, const daqkit::Range& range) override;
    void setDefaultInputRange(const daqkit::Range& range) override { defaultInputRange = range; }
    daqkit::Range getDefaultInputRange() override { return defaultInputRange; }
    void getGains(std::vector<double>& out) override { out = gains; }
    void getInputRanges(std::list<daqkit::Range>& out) override { out = inputRanges; }
    void setMaxSampleRate(double rate) override { maxSampleRate = rate; }
    double getMaxSampleRate() override { return maxSampleRate; }
    void setMinSampleRate(double rate) override { minSampleRate = rate; }
    double getMinSampleRate() override { return minSampleRate; }
    void setMinSamplesPerTrigger(int samples) override { minSamplesPerTrigger = samples; }
    void addPropInfo(daqkit::IPropInfo* prop) override;
    void setInternalClockSupported(bool supported) override { internalClock = supported; }
    bool isInternalClockSupported() override { return internalClock; }
    void setExternalClockSupported(bool supported) override { externalClock = supported; }
    bool isExternalClockSupported() override { return externalClock; }
    void addClockSource(const char* sourceName, int value) override;
    void setDigitalTriggerSupported(bool supported) override { digitalTrigger = supported; }
    bool isDigitalTriggerSupported() override { return digitalTrigger; }
    void addDigitalTriggerCondition(const char* conditionName, int value) override;
    void setAnalogTriggerSupported(bool supported) override { analogTrigger = supported; }
    bool isAnalogTriggerSupported() override { return analogTrigger; }
    void addAnalogTriggerCondition(const char* conditionName, int value) override;
    void setEquisampleSkewSupported(bool supported) override { equisampleSkew = supported; }
    bool isEquisampleSkewSupported() override { return equisampleSkew; }
    void setMinimumSkewSupported(bool supported) override { minimumSkew = supported; }
    bool isMinimumSkewSupported() override { return minimumSkew; }
    void setManualSkewSupported(bool supported) override { manualSkew = supported; }
    bool isManualSkewSupported() override { return manualSkew; }
    void setDefaultSkewMode(int mode) override { defaultSkewMode = mode; }
    int getDefaultSkewMode() override { return defaultSkewMode; }

    // The default coupling of new channels: AC (2) when the capability includes AC, else DC (1).
    int getDefaultCoupling() const { return coupling == 1 ? 1 : 2; }

    // Publishes the description: hardwareInfo is the object's "daqhwinfo", device its property
    // container and channels the container of its channel properties.
    void applyToEngine(IPropContainer* hardwareInfo, IPropContainer* device,
                       IPropContainer* channels);
    // TriggerType became triggerType: for the hardware types 3 and 4, "TriggerCondition" offers
    // this device's digital or analog conditions, the first one chosen.
    void applyTriggerConditions(IPropContainer* device, int triggerType);

  private:
    void publishChannels(IPropContainer* hardwareInfo, IPropContainer* channels);
    void publishCoupling(IPropContainer* hardwareInfo, IPropContainer* channels);
    void publishRanges(IPropContainer* hardwareInfo, IPropContainer* channels);
    void publishRatesAndSkew(IPropContainer* hardwareInfo, IPropContainer* device);
    void publishTriggers(IPropContainer* device);

    int nativeDataType = 8;
    int bits = 12;
    std::vector<std::uint32_t> singleEndedIds;
    std::vector<std::uint32_t> differentialIds;
    std::list<daqkit::Enumeration> inputTypes;
    int defaultInputType = 2;
    int coupling = 1;
    int sampleType = 1;
    std::vector<double> gains;
    std::list<daqkit::Range> inputRanges;
    daqkit::Range defaultInputRange{-10, 10};
    double maxSampleRate = 500;
    double minSampleRate = 0.6;
    int minSamplesPerTrigger = 1;
    bool internalClock = true;
    bool externalClock = false;
    std::vector<NamedValue> clockSources;
    bool digitalTrigger = false;
    std::vector<NamedValue> digitalConditions;
    bool analogTrigger = false;
    std::vector<NamedValue> analogConditions;
    bool equisampleSkew = true;
    bool minimumSkew = false;
    bool manualSkew = false;
    int defaultSkewMode = 1;
    std::vector<std::unique_ptr<ThunkPropInfo>> propInfos;
};

}  // namespace daqkitthunk
