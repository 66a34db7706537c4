// One channel of an engine analog input object as the adaptor sees it: the channel's members
// "hwchannel", "inputrange", "unitsrange", "sensorrange" and "Coupling". Made by the analog
// input device object when the engine adds a channel; owned by the adaptor's channel object
// from createChannel on. Used on the engine's thread.
#pragma once

#include "bridge/ThunkEngineAnalogChannel.h"
#include "kit/IEngineAIChannel.h"

namespace daqkitthunk {

class ThunkEngineAIChannel : public ThunkEngineAnalogChannel<daqkit::IEngineAIChannel> {
  public:
    // capability: the device's coupling, 1 DC, 2 AC, 3 both.
    ThunkEngineAIChannel(int position, int capability, IAcqEngine* engine,
                         IAcqChildContainer* channels);

    daqkit::Range getInputRange() override;
    void setInputRange(daqkit::Range range) override;
    daqkit::Range getSensorRange() override;
    void setSensorRange(daqkit::Range range) override;
    // The capability, or the channel's own Coupling when the device has both.
    int getCoupling() override;

  private:
    int coupling;
};

}  // namespace daqkitthunk
