#include "nidaqmx/NidaqmxAOChannel.h"

#include "nidaqmx/mxAOTask.h"

namespace nidaqmxadaptor {

NidaqmxAOChannel::NidaqmxAOChannel(daqkit::IEngineAOChannel* engineChannel, mxDevice* device)
    : IAOChannel(engineChannel), device(device) {}

daqkit::Range NidaqmxAOChannel::setOutputRange(const daqkit::Range& requested) {
    // Range probing always uses a plain task, also on a C Series module.
    mxAOTask task(0, false);
    return task.addChannel(*device, *this).setRange(requested);
}

}  // namespace nidaqmxadaptor
