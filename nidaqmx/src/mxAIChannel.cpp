/*
 * Reads, changes and probes the range, terminal configuration, coupling and resolution of one
 * analog input channel in a driver task. The settings live in the driver, and each call reaches
 * them through the task handle and the channel name. The support checks and the range probe try
 * out values on the channel itself and write back at the end what they read at the start, so the
 * settings shift while they run.
 */
#include "nidaqmx/mxAIChannel.h"

#include <utility>

#include "kit/AdaptorException.h"
#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NIDAQmxError.h"

namespace nidaqmxadaptor {

namespace {

// A status that ends a range probe pass: the driver has no range beyond the last one found.
bool endsProbe(int32 status) {
    return status == DAQmxErrorInvalidAttributeValue ||
           status == DAQmxErrorAttributeNotSupportedInTaskContext;
}

}  // namespace

mxAIChannel::mxAIChannel(mxTask& owner, std::string physicalName)
    : task(owner), physicalChannel(std::move(physicalName)) {}

daqkit::Range mxAIChannel::getRange() {
    float64 max = 0.0;
    float64 min = 0.0;
    checkNIDAQmxError(loggedDAQmxGetAIMax(handle(), channel(), &max));
    checkNIDAQmxError(loggedDAQmxGetAIMin(handle(), channel(), &min));
    return daqkit::Range(min, max);
}

// The result is the driver's answer, which can differ from the request. The driver may take both
// limits and object only when they are read; the previous range is then set again and the first
// exception goes on to the caller.
daqkit::Range mxAIChannel::setRange(const daqkit::Range& requested) {
    const daqkit::Range previous = getRange();
    checkNIDAQmxError(loggedDAQmxSetAIMax(handle(), channel(), requested.getMax()));
    checkNIDAQmxError(loggedDAQmxSetAIMin(handle(), channel(), requested.getMin()));
    try {
        return getRange();
    } catch (const daqkit::AdaptorException&) {
        setRange(previous);
        throw;
    }
}

bool mxAIChannel::isTerminalConfigSupported(int32 terminalConfig) {
    int32 previous = 0;
    loggedDAQmxGetAITermCfg(handle(), channel(), &previous);
    int32 actual = 0;
    // An accepted write is not enough: the value must also read back unchanged, as the driver
    // could have settled on another one. Warnings are positive and count as success.
    const bool supported = loggedDAQmxSetAITermCfg(handle(), channel(), terminalConfig) >= 0 &&
                           loggedDAQmxGetAITermCfg(handle(), channel(), &actual) >= 0 &&
                           actual == terminalConfig;
    loggedDAQmxSetAITermCfg(handle(), channel(), previous);
    return supported;
}

bool mxAIChannel::isCouplingSupported(int32 coupling) {
    int32 previous = 0;
    loggedDAQmxGetAICoupling(handle(), channel(), &previous);
    int32 actual = 0;
    const bool supported = loggedDAQmxSetAICoupling(handle(), channel(), coupling) >= 0 &&
                           loggedDAQmxGetAICoupling(handle(), channel(), &actual) >= 0 &&
                           actual == coupling;
    loggedDAQmxSetAICoupling(handle(), channel(), previous);
    return supported;
}

// Appends to what the list already holds, the bipolar ranges first.
void mxAIChannel::probeInputRanges(std::vector<daqkit::Range>& ranges) {
    probeRanges(Polarity::bipolar, ranges);
    probeRanges(Polarity::unipolar, ranges);
}

// Asks for a range just above the last one found until the driver refuses: each answer is the
// next wider range the hardware has.
void mxAIChannel::probeRanges(Polarity polarity, std::vector<daqkit::Range>& ranges) {
    float64 previousMin = 0.0;
    float64 previousMax = 0.0;
    loggedDAQmxGetAIMin(handle(), channel(), &previousMin);
    loggedDAQmxGetAIMax(handle(), channel(), &previousMax);

    double probe = 1e-6;
    for (;;) {
        int32 status = loggedDAQmxSetAIMax(handle(), channel(), probe);
        if (status == DAQmxErrorInvalidAttributeValue) {
            break;
        }
        checkNIDAQmxError(status);
        status =
            loggedDAQmxSetAIMin(handle(), channel(), polarity == Polarity::bipolar ? -probe : 0.0);
        if (endsProbe(status)) {
            break;
        }
        checkNIDAQmxError(status);
        float64 max = 0.0;
        float64 min = 0.0;
        status = loggedDAQmxGetAIMax(handle(), channel(), &max);
        // When the maximum is refused, the minimum is not read, so the refusal reaches the test
        // below unchanged.
        if (!endsProbe(status)) {
            checkNIDAQmxError(status);
            status = loggedDAQmxGetAIMin(handle(), channel(), &min);
        }
        if (endsProbe(status)) {
            break;
        }
        checkNIDAQmxError(status);
        // An answer of 0.05 makes the next request 0.0505, just too wide for that range, so the
        // driver has to move up. Ranges are taken to lie more than 1 percent apart.
        probe = max * 1.01;
        // The driver may answer with the other polarity: if a request for 0 to 1 comes back as -10
        // to 10, the unipolar pass leaves it out, because that range belongs to the bipolar pass.
        const bool wanted = polarity == Polarity::bipolar ? min != 0.0 : max != -min;
        if (wanted) {
            ranges.emplace_back(min, max);
        }
    }

    loggedDAQmxSetAIMin(handle(), channel(), previousMin);
    loggedDAQmxSetAIMax(handle(), channel(), previousMax);
}

int mxAIChannel::getResolution() {
    float64 bits = 0.0;
    checkNIDAQmxError(loggedDAQmxGetAIResolution(handle(), channel(), &bits));
    return static_cast<int>(bits);
}

}  // namespace nidaqmxadaptor
