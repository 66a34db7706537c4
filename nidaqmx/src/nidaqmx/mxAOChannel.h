#pragma once

#include <string>
#include <vector>

#include <NIDAQmx.h>

#include "kit/Range.h"
#include "nidaqmx/mxDevice.h"
#include "nidaqmx/mxTask.h"

namespace nidaqmxadaptor {

// One analog output voltage channel of an NI-DAQmx task, owned by that task (mxAOTask). Acts on
// the driver's channel through the owning task's handle; the range probe restores the DAC range
// it found. Used by whoever uses the task, one thread at a time.
class mxAOChannel {
  public:
    // limits: the minimum and maximum the channel was created with; defaultValue: the value
    // padding holds in default-value mode, and the last value until a remembering write.
    mxAOChannel(mxTask& task, const mxDevice& device, std::string physicalChannel,
                daqkit::Range limits, double defaultValue);
    mxAOChannel(const mxAOChannel&) = delete;
    mxAOChannel& operator=(const mxAOChannel&) = delete;

    // "Dev1/ao0".
    const std::string& getPhysicalChannel() const { return physicalChannel; }
    const daqkit::Range& getLimits() const { return limits; }
    double getDefaultValue() const { return defaultValue; }
    double getLastValue() const { return lastValue; }
    void setLastValue(double value) { lastValue = value; }

    daqkit::Range getDACRange();
    // The DAC range the driver chose for the request, which may be wider. When the read-back
    // fails the previous range is set again before the failure is thrown.
    daqkit::Range setRange(const daqkit::Range& requested);
    // Bits of the converter, truncated.
    int getResolution();
    // Appends the DAC ranges the channel has, from the narrowest up: bipolar ones first (not on
    // the USB-600 family), then unipolar ones. A pass that finds none lists the range in force.
    void probeOutputRanges(std::vector<daqkit::Range>& ranges);

  private:
    enum class Polarity { bipolar, unipolar };

    void probeRanges(Polarity polarity, std::vector<daqkit::Range>& ranges);
    TaskHandle handle() const { return task.getHandle(); }
    const char* channel() const { return physicalChannel.c_str(); }

    mxTask& task;
    const mxDevice& device;
    std::string physicalChannel;
    daqkit::Range limits;
    double defaultValue;
    double lastValue;
};

}  // namespace nidaqmxadaptor
