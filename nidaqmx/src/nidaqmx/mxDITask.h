#pragma once

#include <cstdint>
#include <memory>

#include "nidaqmx/mxDevice.h"
#include "nidaqmx/mxPortTask.h"

namespace nidaqmxadaptor {

// The digital input task of the digital I/O subsystem: reads whole ports, one value per port.
// Same threads and ownership as mxPortTask.
class mxDITask : public mxPortTask {
  public:
    mxDITask() = default;

    // One sample of every channel: data[i] holds the lines of the i-th port, one bit per line.
    void readPorts(std::uint32_t* data);

  private:
    int32 createPortChannel(const char* physicalChannel) override;
};

// The digital input task of a C Series module: the same task, a type of its own.
class mxDIcDaqTask : public mxDITask {};

// A new digital input task for the device (the C Series variant for a C Series module) under a
// fresh automatic name.
std::unique_ptr<mxDITask> createDITask(const mxDevice& device);

}  // namespace nidaqmxadaptor
