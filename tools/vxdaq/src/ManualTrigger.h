// The manual trigger of a run: Enter on standard input (or its end) fires it, once.
//
// Thread-safety: one thread at a time.
#pragma once

#include "engine/AnalogInput.h"

namespace vxdaq {

class ManualTrigger {
  public:
    // pending is false for a run that needs no manual trigger.
    explicit ManualTrigger(bool pending) : pending_(pending) {}

    bool pending() const { return pending_; }
    // Triggers ai when the trigger is still pending and Enter has been pressed; true then.
    bool poll(daqengine::AnalogInput& ai);

  private:
    bool pending_;
};

}  // namespace vxdaq
