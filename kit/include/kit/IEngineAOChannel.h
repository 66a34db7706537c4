#pragma once

#include "kit/Range.h"

namespace daqkit {

// One channel of an engine analog output object, as the adaptor sees it. Made by the bridge when
// the engine adds a channel; owned by the adaptor's IAOChannel from createChannel on. Used on the
// engine's thread.
class IEngineAOChannel {
  public:
    virtual ~IEngineAOChannel() = default;
    virtual int getHwChannel() = 0;
    virtual Range getOutputRange() = 0;
    virtual void setOutputRange(Range range) = 0;
    virtual Range getUnitsRange() = 0;
    virtual void setUnitsRange(Range range) = 0;
    virtual double getDefaultChannelValue() = 0;
    virtual void setDefaultChannelValue(double value) = 0;
};

}  // namespace daqkit
