// What the analog input and analog output channel wrappers share: the hardware channel and the
// units range of the engine child at the wrapper's position. Used on the engine's thread.
#pragma once

#include "bridge/ThunkEngineChild.h"

namespace daqkitthunk {

template <class Interface>
class ThunkEngineAnalogChannel : public Interface, public ThunkEngineChild {
  public:
    // Member "hwchannel".
    int getHwChannel() override;
    // Member "unitsrange".
    daqkit::Range getUnitsRange() override;
    void setUnitsRange(daqkit::Range range) override;

  protected:
    using ThunkEngineChild::ThunkEngineChild;
};

}  // namespace daqkitthunk
