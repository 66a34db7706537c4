#include "nidaqmx/NidaqmxAOChannel.h"

#include "nidaqmx/mxAOTask.h"

namespace nidaqmxadaptor {

NidaqmxAOChannel::NidaqmxAOChannel(daqkit::IEngineAOChannel* channel, mxDevice* channelDevice)
    : IAOChannel(channel), device(channelDevice) {}

daqkit::Range NidaqmxAOChannel::setOutputRange(const daqkit::Range& requested) {
    // Range probing always uses a plain task, also on a C Series module.
    mxAOTask task(0, false);
    return task.addRangeProbe(*device, *this).setRange(requested);
}

}  // namespace nidaqmxadaptor
