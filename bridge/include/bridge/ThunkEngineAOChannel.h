// One channel of an engine analog output object as the adaptor sees it: the channel's members
// "hwchannel", "outputrange", "unitsrange" and "defaultchannelvalue". Made by the analog output
// device object when the engine adds a channel; owned by the adaptor's channel object from
// createChannel on. Used on the engine's thread.
#pragma once

#include "bridge/ThunkEngineAnalogChannel.h"
#include "kit/IEngineAOChannel.h"

namespace daqkitthunk {

class ThunkEngineAOChannel : public ThunkEngineAnalogChannel<daqkit::IEngineAOChannel> {
  public:
    ThunkEngineAOChannel(int position, IAcqEngine* engine, IAcqChildContainer* channels)
        : ThunkEngineAnalogChannel(position, engine, channels) {}

    daqkit::Range getOutputRange() override;
    void setOutputRange(daqkit::Range range) override;
    double getDefaultChannelValue() override;
    void setDefaultChannelValue(double value) override;
};

}  // namespace daqkitthunk
