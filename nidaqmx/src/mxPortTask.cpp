#include "nidaqmx/mxPortTask.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "kit/AdaptorException.h"
#include "nidaqmx/NIDAQmxError.h"
#include "nidaqmx/mxNaming.h"

namespace nidaqmxadaptor {

namespace {

std::unique_ptr<mxPortChannel> newPortChannel(std::string physicalChannel, int portId, mxTask& task,
                                              const mxDevice& device) {
    try {
        return std::make_unique<mxPortChannel>(std::move(physicalChannel), portId, task, device);
    } catch (const std::bad_alloc&) {
        throw daqkit::AdaptorException("daq:nidaq:outofmemory", "NIDAQ: Out of memory");
    }
}

}  // namespace

int mxPortTask::getNumberOfChannels() {
    return static_cast<int>(channels.size());
}

void mxPortTask::addPorts(const mxDevice& device, daqkit::IDIOPortList& ports) {
    for (daqkit::IDIOPort* port : ports.getPorts()) {
        addPort(device, *port);
    }
}

void mxPortTask::addPort(const mxDevice& device, daqkit::IDIOPort& port) {
    const int portId = port.getPortId();
    std::string physicalChannel = portName(device.name, portId);
    checkNIDAQmxError(createPortChannel(physicalChannel.c_str()));
    channels.push_back(newPortChannel(std::move(physicalChannel), portId, *this, device));
    setTimeout(std::max(device.timeoutForNIDAQmxOps.load(), getTimeout()));
}

bool mxPortTask::coversPorts(daqkit::IDIOPortList& ports) {
    const std::vector<daqkit::IDIOPort*>& requested = ports.getPorts();
    return requested.size() == channels.size() &&
           std::equal(channels.begin(), channels.end(), requested.begin(),
                      [](const auto& channel, daqkit::IDIOPort* port) {
                          return channel->portId == port->getPortId();
                      });
}

}  // namespace nidaqmxadaptor
