/*
 * Gives access to the channels, clock source and trigger type of an analog output, reading the two
 * properties through links that the constructor attaches.
 */
#include "bridge/ThunkEngineAnalogOutput.h"

#include "EngineLinks.h"

namespace daqkitthunk {

ThunkEngineAnalogOutput::ThunkEngineAnalogOutput(IAcqEngine* engineObject,
                                                 IAcqChildContainer* channels, IPropContainer* info)
    : ThunkEngineAnalog(engineObject, channels, info) {
    clockSource.Attach(properties, u"ClockSource");
    triggerType.Attach(properties, u"TriggerType");
}

// The zero-based index is not checked here; the caller must keep it below the number of channels.
daqkit::IAOChannel* ThunkEngineAnalogOutput::getChannel(int index) {
    return channelList.getChannels()[static_cast<std::size_t>(index)];
}

daqkit::IValidChannelIDList* ThunkEngineAnalogOutput::getValidChannelIds() {
    return validChannelIds(u"channelids");
}

// Depends on the link attached in the constructor.
int ThunkEngineAnalogOutput::getClockSource() {
    return engine::longOf(clockSource.property(), "ClockSource");
}

int ThunkEngineAnalogOutput::getTriggerType() {
    return engine::longOf(triggerType.property(), "TriggerType");
}

}  // namespace daqkitthunk
