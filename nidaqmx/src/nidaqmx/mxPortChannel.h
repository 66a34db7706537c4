#pragma once

#include <string>
#include <utility>

#include "nidaqmx/mxDevice.h"
#include "nidaqmx/mxTask.h"

namespace nidaqmxadaptor {

// One NI-DAQmx digital channel over one port or a run of its lines, owned by the digital task that
// holds it. The device record outlives the task (the system object keeps records for the life of
// the process). Used by whoever uses the task, one thread at a time.
struct mxPortChannel {
    mxPortChannel(std::string channelName, int id, mxTask& owner, const mxDevice& record)
        : physicalChannel(std::move(channelName)), portId(id), task(owner), device(record) {}

    // "Dev1/port2" or "Dev1/port2/line0:3".
    std::string physicalChannel;
    // The engine's port number of the request that made the channel.
    int portId;
    mxTask& task;
    const mxDevice& device;
};

}  // namespace nidaqmxadaptor
