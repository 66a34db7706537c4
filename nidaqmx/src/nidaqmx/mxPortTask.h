#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <NIDAQmx.h>

#include "kit/IDIOPort.h"
#include "kit/IDIOPortList.h"
#include "nidaqmx/mxDevice.h"
#include "nidaqmx/mxPortChannel.h"
#include "nidaqmx/mxTask.h"

namespace nidaqmxadaptor {

// What the digital input and output tasks share: software-timed NI-DAQmx digital channels for the
// ports of a request, in request order, so that one read or write moves one 32-bit value per
// port. A port is one channel over all its lines, unless the task covers only some of them
// (linesOf): then one channel per run of adjacent lines, each taking the port's value. Owns its
// port channel records. Used by one thread at a time, under the digital task caches' lock.
class mxPortTask : public mxTask {
  public:
    int getNumberOfChannels() override;

    // The channels of every port of the list, in list order.
    void addPorts(const mxDevice& device, daqkit::IDIOPortList& ports);
    // "<device>/port<id>" for the whole port, or "<device>/port<id>/line<a>:<b>" for each run of
    // the port's lines. The task time-out becomes at least the device's time-out for NI-DAQmx
    // operations.
    void addPort(const mxDevice& device, daqkit::IDIOPort& port);
    // True when the request names exactly this task's ports and lines, in the same order.
    bool coversPorts(daqkit::IDIOPortList& ports);
    // True when this task has a channel on any port of the request.
    bool sharesPortWith(daqkit::IDIOPortList& ports) const;

  protected:
    mxPortTask() = default;
    // One value per channel from one value per port of the request: the request's own values
    // when each port is one channel.
    const std::uint32_t* valuesPerChannel(const std::uint32_t* perPort);

  private:
    // DAQmxCreateDIChan or DAQmxCreateDOChan, its status unchecked.
    virtual int32 createPortChannel(const char* physicalChannel) = 0;
    // The lines of the port this kind of task covers: the whole port unless said otherwise.
    virtual std::uint32_t linesOf(daqkit::IDIOPort& port);
    void addLineRuns(const mxDevice& device, const std::string& port, int portId,
                     std::uint32_t lines);
    void addChannel(const mxDevice& device, std::string physicalChannel, int portId);

    struct CoveredPort {
        int portId;
        std::uint32_t lines;
    };
    std::vector<CoveredPort> covered;
    std::vector<std::unique_ptr<mxPortChannel>> channels;
    // The position in the request of each channel's port.
    std::vector<std::size_t> requestPositions;
    bool oneChannelPerPort = true;
    std::vector<std::uint32_t> channelValues;
};

}  // namespace nidaqmxadaptor
