#pragma once

#include "kit/Range.h"

namespace daqkit {

// One channel of an engine analog input object, as the adaptor sees it. Made by the bridge when
// the engine adds a channel; owned by the adaptor's IAIChannel from createChannel on. Used on the
// engine's thread.
class IEngineAIChannel {
  public:
    virtual ~IEngineAIChannel() = default;
    virtual int getHwChannel() = 0;
    virtual Range getInputRange() = 0;
    virtual void setInputRange(Range range) = 0;
    virtual Range getUnitsRange() = 0;
    virtual void setUnitsRange(Range range) = 0;
    virtual Range getSensorRange() = 0;
    virtual void setSensorRange(Range range) = 0;
    // The device's coupling capability when it is 1 (DC) or 2 (AC); with 3 (both), the channel's
    // own Coupling.
    virtual int getCoupling() = 0;
};

}  // namespace daqkit
