#pragma once

#include <cstdint>

#include "kit/IAIChannel.h"
#include "nidaqmx/mxDevice.h"

namespace nidaqmxadaptor {

// One engine channel of an analog input subsystem (NidaqmxAnalogInput), with the NI-DAQmx
// terminal configuration its tasks give it. Owned by the bridge's channel list; used on the
// engine's thread, and read by an acquisition's preparation on that thread too.
class NidaqmxAIChannel : public daqkit::IAIChannel {
  public:
    // terminalConfig: an engine InputType value, which is an NI-DAQmx terminal configuration.
    NidaqmxAIChannel(daqkit::IEngineAIChannel* engineChannel, mxDevice* device,
                     std::int32_t terminalConfig);

    // Probes the request on a throw-away task and answers the range the hardware would use.
    daqkit::Range setInputRange(const daqkit::Range& requested) override;

    std::int32_t getTerminalConfig() const { return terminalConfig; }
    void setTerminalConfig(std::int32_t config) { terminalConfig = config; }

  private:
    mxDevice* device;
    std::int32_t terminalConfig;
};

// The adaptor's own channel behind a kit channel. The kit hands channels around as IAIChannel;
// one that this adaptor did not create is refused with an adaptor exception rather than misread.
NidaqmxAIChannel& asNidaqmxAIChannel(daqkit::IAIChannel& channel);

}  // namespace nidaqmxadaptor
