#pragma once

#include "kit/IAOChannel.h"
#include "nidaqmx/mxDevice.h"

namespace nidaqmxadaptor {

// One engine channel of an analog output subsystem (NidaqmxAnalogOutput). Owned by the bridge's
// channel list; used on the engine's thread, and read by a generation's preparation there too.
class NidaqmxAOChannel : public daqkit::IAOChannel {
  public:
    NidaqmxAOChannel(daqkit::IEngineAOChannel* engineChannel, mxDevice* device);

    // Probes the request on a throw-away task and answers the DAC range the hardware would use.
    daqkit::Range setOutputRange(const daqkit::Range& requested) override;

  private:
    mxDevice* device;
};

}  // namespace nidaqmxadaptor
