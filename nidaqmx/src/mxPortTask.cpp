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

constexpr int maxLines = 32;

// "Dev1/port0/line2:5", or "Dev1/port0/line2" for one line.
std::string lineRangeName(const std::string& port, int first, int last) {
    std::string name = port + "/line" + std::to_string(first);
    if (last != first) {
        name += ":" + std::to_string(last);
    }
    return name;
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
    const std::uint32_t lines = linesOf(port);
    covered.push_back({portId, lines});
    const std::size_t before = channels.size();
    const std::string whole = portName(device.name, portId);
    if (lines == daqkit::IDIOPort::wholePort) {
        addChannel(device, whole, portId);
    } else {
        addLineRuns(device, whole, portId, lines);
    }
    oneChannelPerPort = oneChannelPerPort && channels.size() == before + 1;
    setTimeout(std::max(device.timeoutForNIDAQmxOps.load(), getTimeout()));
}

void mxPortTask::addLineRuns(const mxDevice& device, const std::string& port, int portId,
                             std::uint32_t lines) {
    for (int first = 0; first < maxLines; ++first) {
        if ((lines >> first & 1u) == 0) {
            continue;
        }
        int last = first;
        while (last + 1 < maxLines && (lines >> (last + 1) & 1u) != 0) {
            ++last;
        }
        addChannel(device, lineRangeName(port, first, last), portId);
        first = last;
    }
}

void mxPortTask::addChannel(const mxDevice& device, std::string physicalChannel, int portId) {
    checkNIDAQmxError(createPortChannel(physicalChannel.c_str()));
    channels.push_back(newPortChannel(std::move(physicalChannel), portId, *this, device));
    requestPositions.push_back(covered.size() - 1);
}

std::uint32_t mxPortTask::linesOf(daqkit::IDIOPort&) {
    return daqkit::IDIOPort::wholePort;
}

bool mxPortTask::coversPorts(daqkit::IDIOPortList& ports) {
    const std::vector<daqkit::IDIOPort*>& requested = ports.getPorts();
    return requested.size() == covered.size() &&
           std::equal(covered.begin(), covered.end(), requested.begin(),
                      [this](const CoveredPort& port, daqkit::IDIOPort* asked) {
                          return port.portId == asked->getPortId() && port.lines == linesOf(*asked);
                      });
}

bool mxPortTask::sharesPortWith(daqkit::IDIOPortList& ports) const {
    const std::vector<daqkit::IDIOPort*>& requested = ports.getPorts();
    return std::any_of(covered.begin(), covered.end(), [&](const CoveredPort& port) {
        return std::any_of(requested.begin(), requested.end(), [&](daqkit::IDIOPort* asked) {
            return asked->getPortId() == port.portId;
        });
    });
}

const std::uint32_t* mxPortTask::valuesPerChannel(const std::uint32_t* perPort) {
    if (oneChannelPerPort) {
        return perPort;
    }
    channelValues.resize(channels.size());
    for (std::size_t c = 0; c < channels.size(); ++c) {
        channelValues[c] = perPort[requestPositions[c]];
    }
    return channelValues.data();
}

}  // namespace nidaqmxadaptor
