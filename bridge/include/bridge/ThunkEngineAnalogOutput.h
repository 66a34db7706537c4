// The engine's analog output object as the adaptor sees it: SampleRate and its range,
// ClockSource, TriggerType, the channel list, the valid channel IDs and, through
// ThunkEngineAnalog, buffers and events. Created and owned by the analog output device object at
// open.
//
// The property links are attached at construction (each registered as its property's user
// value); the getters read the engine property itself each time. An engine read or write that
// fails, or a property the engine object lacks, is an AdaptorException naming the property.
// Threads: as ThunkEngineAnalog; the setters and the channel list are the engine thread's.
#pragma once

#include "bridge/ThunkAOChannelList.h"
#include "bridge/ThunkEngineAnalog.h"
#include "kit/IEngineAnalogOutput.h"

namespace daqkitthunk {

class ThunkEngineAnalogOutput : public ThunkEngineAnalog<daqkit::IEngineAnalogOutput> {
  public:
    ThunkEngineAnalogOutput(IAcqEngine* engineObject, IAcqChildContainer* channels,
                            IPropContainer* hardwareInfo);

    int getNumberOfChannels() override { return channelList.getNumberOfChannels(); }
    ThunkAOChannelList& getChannelList() override { return channelList; }
    daqkit::IAOChannel* getChannel(int index) override;
    // From daqhwinfo "channelids".
    daqkit::IValidChannelIDList* getValidChannelIds() override;
    // SampleRate's range only: the rate itself is left as it is.
    void setSampleRateRange(double min, double max) override { setSampleRateBounds(min, max); }
    int getClockSource() override;
    int getTriggerType() override;
    bool isInfiniteGeneration() override { return false; }

  private:
    TCachedProp<long, IPropEnumerated> clockSource;
    TCachedProp<long, IPropEnumerated> triggerType;
    ThunkAOChannelList channelList;
};

}  // namespace daqkitthunk
