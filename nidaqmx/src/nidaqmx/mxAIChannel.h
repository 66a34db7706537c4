#pragma once

#include <string>
#include <vector>

#include <NIDAQmx.h>

#include "kit/Range.h"
#include "nidaqmx/mxTask.h"

namespace nidaqmxadaptor {

// One analog input voltage channel of an NI-DAQmx task, owned by that task (mxAITask). Its
// operations act on the driver's channel through the owning task's handle; the probes restore
// what they touch. Used by whoever uses the task, one thread at a time.
class mxAIChannel {
  public:
    mxAIChannel(mxTask& task, std::string physicalChannel);
    mxAIChannel(const mxAIChannel&) = delete;
    mxAIChannel& operator=(const mxAIChannel&) = delete;

    // "Dev1/ai3".
    const std::string& getPhysicalChannel() const { return physicalChannel; }

    daqkit::Range getRange();
    // The range the driver chose for the request, which may be wider. When the read-back fails
    // the previous range is written back before the failure is thrown.
    daqkit::Range setRange(const daqkit::Range& requested);

    // Probes of one driver code; false when the driver refuses it.
    bool isTerminalConfigSupported(int32 terminalConfig);
    bool isCouplingSupported(int32 coupling);
    // Appends every range the channel supports: the bipolar ones, then the unipolar ones, each
    // from the narrowest up.
    void probeInputRanges(std::vector<daqkit::Range>& ranges);
    // Bits of the converter.
    int getResolution();

  private:
    enum class Polarity { bipolar, unipolar };

    void probeRanges(Polarity polarity, std::vector<daqkit::Range>& ranges);
    TaskHandle handle() const { return task.getHandle(); }
    const char* channel() const { return physicalChannel.c_str(); }

    mxTask& task;
    std::string physicalChannel;
};

}  // namespace nidaqmxadaptor
