/*
 * Ties an engine input channel to its device record and terminal configuration, and tries out
 * input ranges on a short-lived task.
 */
#include "nidaqmx/NidaqmxAIChannel.h"

#include "kit/AdaptorException.h"
#include "nidaqmx/mxAITask.h"

namespace nidaqmxadaptor {

NidaqmxAIChannel::NidaqmxAIChannel(daqkit::IEngineAIChannel* engineChannel, mxDevice* device,
                                   std::int32_t terminalConfig)
    : IAIChannel(engineChannel), device(device), terminalConfig(terminalConfig) {}

daqkit::Range NidaqmxAIChannel::setInputRange(const daqkit::Range& requested) {
    // Range probing always uses a plain task, also on a C Series module.
    mxAITask task;
    return task.addChannel(*device, *this)->setRange(requested);
}

// Casting a pointer instead of a reference yields null for a foreign channel, so the caller gets
// an adaptor error rather than std::bad_cast.
NidaqmxAIChannel& asNidaqmxAIChannel(daqkit::IAIChannel& channel) {
    auto* own = dynamic_cast<NidaqmxAIChannel*>(&channel);
    if (own == nullptr) {
        throw daqkit::AdaptorException("daq:nidaq:foreignchannel",
                                       "The channel was not made by the NI-DAQmx adaptor.");
    }
    return *own;
}

}  // namespace nidaqmxadaptor
