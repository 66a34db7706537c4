#include "nidaqmx/NidaqmxAIChannel.h"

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

}  // namespace nidaqmxadaptor
