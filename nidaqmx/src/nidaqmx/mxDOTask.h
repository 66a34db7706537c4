#pragma once

#include <cstdint>
#include <memory>

#include "nidaqmx/mxDevice.h"
#include "nidaqmx/mxPortTask.h"

namespace nidaqmxadaptor {

// The digital output task of the digital I/O subsystem: writes one value per port of the request,
// to the lines the request drives on it (the whole port, or only its output lines where it also
// holds input lines). Same threads and ownership as mxPortTask.
class mxDOTask : public mxPortTask {
  public:
    mxDOTask() = default;

    // One sample of every channel, started at once: data[i] goes to the driven lines of the
    // i-th port.
    void writePorts(const std::uint32_t* data);

  private:
    int32 createPortChannel(const char* physicalChannel) override;
    std::uint32_t linesOf(daqkit::IDIOPort& port) override;
};

// The digital output task of a C Series module: the same task, a type of its own.
class mxDOcDaqTask : public mxDOTask {};

// A new digital output task for the device (the C Series variant for a C Series module) under a
// fresh automatic name.
std::unique_ptr<mxDOTask> createDOTask(const mxDevice& device);

}  // namespace nidaqmxadaptor
