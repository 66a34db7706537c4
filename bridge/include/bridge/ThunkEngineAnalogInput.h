// The engine's analog input object as the adaptor sees it: its acquisition properties, the
// channel list, the valid channel IDs and, through ThunkEngineAnalog, buffers and events.
// Created and owned by the analog input device object at open.
//
// The property links (SampleRate's in ThunkEngineAnalog) are attached at construction (each
// registered as its property's user value); the getters read the engine property itself each time.
// An engine read or write that fails, or a property the engine object lacks, is an AdaptorException
// naming the property. Threads: as ThunkEngineAnalog; the getters may be called from the worker
// thread, the setters and the channel list are the engine thread's.
#pragma once

#include "bridge/ThunkAIChannelList.h"
#include "bridge/ThunkEngineAnalog.h"
#include "kit/IEngineAnalogInput.h"

namespace daqkitthunk {

class ThunkEngineAnalogInput : public ThunkEngineAnalog<daqkit::IEngineAnalogInput> {
  public:
    ThunkEngineAnalogInput(IAcqEngine* engineObject, IAcqChildContainer* channels,
                           IPropContainer* hardwareInfo);

    int getNumberOfChannels() override { return channelList.getNumberOfChannels(); }
    ThunkAIChannelList& getChannelList() override { return channelList; }
    // From daqhwinfo "singleendedids" (1) or "differentialids" (2); EngineException 14 else.
    daqkit::IValidChannelIDList* getValidChannelIds(int inputType) override;
    daqkit::IAIChannel* getChannel(int index) override;

    // Also ChannelSkew's range: [1/max, 1/min], or [0, 0] while ChannelSkewMode is None; then
    // SampleRate is moved into [min, max].
    void setSampleRateRange(double min, double max) override;
    double getMaxSampleRate() override;
    double getMinSampleRate() override;

    // An infinite SamplesPerTrigger or TriggerRepeat makes the counts 0.
    std::int64_t getSamplesToAcquire() override;
    double getTriggersToProcess() override;
    std::int64_t getSamplesPerTrigger() override;
    bool isInfiniteAcquisition() override;
    // Never with a hardware trigger; otherwise when infinite, or when the trigger comes at once
    // (Immediate, Software) or a Manual trigger has a delay or repeats.
    bool isContinuousAcquisition() override;

    int getInputType() override;
    int getChannelSkewMode() override;
    void setChannelSkewMode(int mode) override;
    int getClockSource() override;
    int getTriggerType() override;
    double getTriggerDelay() override;
    int getTriggerCondition() override;
    daqkit::Range getTriggerConditionValue() override;
    // With neither a TriggerChannel nor a channel: an AdaptorException.
    int getTriggerChannel() override;
    double getChannelSkew() override;
    void setChannelSkew(double skew) override;

  private:
    TCachedProp<double, IProp> samplesPerTrigger;
    TCachedProp<double, IProp> triggerRepeat;
    TCachedProp<long, IPropEnumerated> triggerType;
    TCachedProp<long, IPropEnumerated> inputType;
    TCachedProp<long, IPropEnumerated> channelSkewMode;
    TCachedProp<double, IProp> channelSkew;
    TCachedProp<long, IPropEnumerated> clockSource;
    TCachedProp<long, IPropEnumerated> triggerCondition;
    TArrayProp<double, VT_R8> triggerConditionValue;
    TCachedProp<double, IProp> triggerDelay;
    ThunkAIChannelList channelList;
};

}  // namespace daqkitthunk
