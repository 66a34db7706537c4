/*
 * Holds what an output task has to know about one analog output channel, and reads, sets and
 * probes its DAC range through the driver. The allowed limits and the default value come from the
 * caller, while the last value is kept up to date by the task as it writes. Probing works on the
 * channel's real DAC settings and restores them after the pass.
 */
#include "nidaqmx/mxAOChannel.h"

#include <utility>

#include "kit/AdaptorException.h"
#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NIDAQmxError.h"
#include "nidaqmx/NidaqmxAdaptor.h"

namespace nidaqmxadaptor {

// The last value starts as the default, so padding that repeats the last value has something valid
// to send before the first write.
mxAOChannel::mxAOChannel(mxTask& task, const mxDevice& device, std::string physicalChannel,
                         daqkit::Range limits, double defaultValue)
    : task(task),
      device(device),
      physicalChannel(std::move(physicalChannel)),
      limits(limits),
      defaultValue(defaultValue),
      lastValue(defaultValue) {}

daqkit::Range mxAOChannel::getDACRange() {
    float64 high = 0.0;
    float64 low = 0.0;
    checkNIDAQmxError(loggedDAQmxGetAODACRngHigh(handle(), channel(), &high));
    checkNIDAQmxError(loggedDAQmxGetAODACRngLow(handle(), channel(), &low));
    return daqkit::Range(low, high);
}

// Sets the voltage limits but returns the DAC range the driver picks for them, which may be wider
// than asked. The limits member is not touched, so written values are still checked against the
// old ones. If the new range cannot be read, the previous one is set again and the exception goes
// on.
daqkit::Range mxAOChannel::setRange(const daqkit::Range& requested) {
    const daqkit::Range previous = getDACRange();
    checkNIDAQmxError(loggedDAQmxSetAOMax(handle(), channel(), requested.getMax()));
    checkNIDAQmxError(loggedDAQmxSetAOMin(handle(), channel(), requested.getMin()));
    try {
        return getDACRange();
    } catch (const daqkit::AdaptorException&) {
        setRange(previous);
        throw;
    }
}

int mxAOChannel::getResolution() {
    float64 bits = 0.0;
    checkNIDAQmxError(loggedDAQmxGetAOResolution(handle(), channel(), &bits));
    return static_cast<int>(bits);
}

void mxAOChannel::probeOutputRanges(std::vector<daqkit::Range>& ranges) {
    // This family is asked for unipolar ranges only.
    if (!isUSB600Family(device.productType)) {
        probeRanges(Polarity::bipolar, ranges);
    }
    probeRanges(Polarity::unipolar, ranges);
}

// Asks for a DAC range just above the last one found until the driver refuses: each answer is
// the next wider range the hardware has.
void mxAOChannel::probeRanges(Polarity polarity, std::vector<daqkit::Range>& ranges) {
    float64 startLow = 0.0;
    float64 startHigh = 0.0;
    loggedDAQmxGetAODACRngLow(handle(), channel(), &startLow);
    loggedDAQmxGetAODACRngHigh(handle(), channel(), &startHigh);

    // Each step of a pass; false when the driver has no range beyond the last one found.
    const auto step = [](int32 status) {
        if (status == DAQmxErrorInvalidAttributeValue) {
            return false;
        }
        checkNIDAQmxError(status);
        return true;
    };
    double probe = 1e-6;
    for (;;) {
        float64 high = 0.0;
        float64 low = 0.0;
        // The chain stops at the first refusal, so the two reads happen only after both writes
        // were accepted.
        if (!step(loggedDAQmxSetAODACRngHigh(handle(), channel(), probe)) ||
            !step(loggedDAQmxSetAODACRngLow(handle(), channel(),
                                            polarity == Polarity::bipolar ? -probe : 0.0)) ||
            !step(loggedDAQmxGetAODACRngHigh(handle(), channel(), &high)) ||
            !step(loggedDAQmxGetAODACRngLow(handle(), channel(), &low))) {
            break;
        }
        // Keeps a range only in the pass it belongs to: -10 to 10 is bipolar, 0 to 10 unipolar.
        const bool wanted = polarity == Polarity::bipolar ? -low != 0.0 : -low != high;
        if (wanted) {
            ranges.emplace_back(low, high);
        }
        // A driver answering a range that does not grow would keep the pass going for ever.
        if (!(high * 1.01 > probe)) {
            // An answer of 5 sets the probe to 5.05. A second answer of 5 gives 5.05 again, which
            // is not above the probe, and the pass ends.
            break;
        }
        probe = high * 1.01;
    }
    // The list then still gets one entry, the DAC range the channel had before the probing.
    if (ranges.empty()) {
        ranges.emplace_back(startLow, startHigh);
    }

    loggedDAQmxSetAODACRngLow(handle(), channel(), startLow);
    loggedDAQmxSetAODACRngHigh(handle(), channel(), startHigh);
}

}  // namespace nidaqmxadaptor
