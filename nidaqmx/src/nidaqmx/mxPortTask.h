#pragma once

#include <memory>
#include <vector>

#include <NIDAQmx.h>

#include "kit/IDIOPort.h"
#include "kit/IDIOPortList.h"
#include "nidaqmx/mxDevice.h"
#include "nidaqmx/mxPortChannel.h"
#include "nidaqmx/mxTask.h"

namespace nidaqmxadaptor {

// What the digital input and output tasks share: one software-timed NI-DAQmx digital channel per
// port of a request, spanning the whole port, in request order, so that one read or write moves
// one 32-bit value per port. Owns its port channel records. Used from the engine's thread, one
// request at a time; no lock.
class mxPortTask : public mxTask {
  public:
    int getNumberOfChannels() override;

    // One channel per port of the list, in list order.
    void addPorts(const mxDevice& device, daqkit::IDIOPortList& ports);
    // The channel "<device>/port<id>" for all lines of the port. The task time-out becomes at
    // least the device's time-out for NI-DAQmx operations.
    void addPort(const mxDevice& device, daqkit::IDIOPort& port);
    // True when the request names exactly this task's ports, in the same order.
    bool coversPorts(daqkit::IDIOPortList& ports);

  protected:
    mxPortTask() = default;

  private:
    // DAQmxCreateDIChan or DAQmxCreateDOChan, its status unchecked.
    virtual int32 createPortChannel(const char* physicalChannel) = 0;

    std::vector<std::unique_ptr<mxPortChannel>> channels;
};

}  // namespace nidaqmxadaptor
