#include "nidaqmx/mxAITask.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "kit/AdaptorException.h"
#include "nidaqmx/AIEngineSettings.h"
#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NIDAQmxError.h"
#include "nidaqmx/NidaqmxAIChannel.h"
#include "nidaqmx/mxAIcDaqTask.h"
#include "nidaqmx/mxCodeTranslation.h"
#include "nidaqmx/mxNaming.h"

namespace nidaqmxadaptor {

namespace {

std::unique_ptr<mxAIChannel> newChannelRecord(mxTask& task, std::string physicalChannel) {
    try {
        return std::make_unique<mxAIChannel>(task, std::move(physicalChannel));
    } catch (const std::bad_alloc&) {
        throw daqkit::AdaptorException("daq:nidaq:outofmemory", "NIDAQ: Out of memory");
    }
}

daqkit::AdaptorException invalidCondition() {
    return daqkit::AdaptorException("daq:nidaq:invalidcondition",
                                    "The trigger configuration has been reported invalid by "
                                    "NIDAQmx.  Often, an invalid TriggerConditionValue is the "
                                    "cause.");
}

// A trigger channel the hardware does not accept has an error of its own.
void checkTriggerStatus(int32 status) {
    if (status == DAQmxErrorAnalogTrigChanNotFirstInScanList ||
        status == DAQmxErrorAnalogTrigChanNotFirstInScanListForDevice) {
        throw daqkit::AdaptorException("daq:nidaq:trigchannelmustbefirst",
                                       "This hardware requires the trigger channel must be the "
                                       "first channel in the list of channels.");
    }
    checkNIDAQmxError(status);
}

}  // namespace

mxAITask::~mxAITask() = default;

int mxAITask::getNumberOfChannels() {
    return static_cast<int>(channels.size());
}

bool mxAITask::isConvRateUnsupported() {
    float64 rate = 0.0;
    // Just this one status means unsupported. Any other failure gives false here and shows up in
    // the calls that really use the rate.
    return loggedDAQmxGetAIConvRate(getHandle(), &rate) ==
           DAQmxErrorAttributeNotSupportedInTaskContext;
}

bool mxAITask::canSetConvRate() {
    float64 rate = 0.0;
    // Writes the driver's own rate back, so nothing changes if it is accepted. The second read is
    // there because the driver can accept a write and report the problem at the next read.
    const bool settable = loggedDAQmxGetAIConvRate(getHandle(), &rate) >= 0 &&
                          loggedDAQmxSetAIConvRate(getHandle(), rate) >= 0 &&
                          loggedDAQmxGetAIConvRate(getHandle(), &rate) >= 0;
    // Runs after a failed trial too, so that the rate is again the driver's choice and not a value
    // pinned by the trial.
    checkNIDAQmxError(loggedDAQmxResetAIConvRate(getHandle()));
    return settable;
}

void mxAITask::setConvClockSource(std::int32_t terminal) {
    // Zero or a negative terminal means no terminal was chosen, and the driver's default source
    // comes back.
    if (terminal > 0) {
        checkNIDAQmxError(loggedDAQmxSetAIConvSrc(getHandle(), terminalName(terminal).c_str()));
    } else {
        checkNIDAQmxError(loggedDAQmxResetAIConvSrc(getHandle()));
    }
}

double mxAITask::getMaxConvRate() {
    float64 rate = 0.0;
    checkNIDAQmxError(loggedDAQmxGetAIConvMaxRate(getHandle(), &rate));
    return rate;
}

double mxAITask::getConvRate() {
    float64 rate = 0.0;
    checkNIDAQmxError(loggedDAQmxGetAIConvRate(getHandle(), &rate));
    return rate;
}

void mxAITask::setConvRate(double rate) {
    checkNIDAQmxError(loggedDAQmxSetAIConvRate(getHandle(), rate));
}

void mxAITask::addChannels(const mxDevice& device, daqkit::IAIChannelList& list) {
    for (daqkit::IAIChannel* channel : list.getChannels()) {
        createChannel(device, asNidaqmxAIChannel(*channel));
    }
    // Once for the whole list is enough, as the adjustments concern the task and not the single
    // channel.
    applyDeviceQuirks(device);
}

mxAIChannel* mxAITask::addChannel(const mxDevice& device, NidaqmxAIChannel& channel) {
    mxAIChannel* added = createChannel(device, channel);
    applyDeviceQuirks(device);
    return added;
}

// Adds the record to the list only after the driver has accepted the channel and its settings. A
// throw on the way therefore leaves the list as it was, though the driver's task may already hold
// the channel.
mxAIChannel* mxAITask::createChannel(const mxDevice& device, NidaqmxAIChannel& channel) {
    daqkit::IEngineAIChannel& engineChannel = *channel.getEngineChannel();
    auto record = newChannelRecord(*this, aiChannelName(device.name, engineChannel.getHwChannel()));
    const daqkit::Range range = engineChannel.getInputRange();
    const char* physical = record->getPhysicalChannel().c_str();
    checkNIDAQmxError(createAIVoltageChannel(getHandle(), physical, nullptr,
                                             channel.getTerminalConfig(), range.getMin(),
                                             range.getMax(), DAQmx_Val_Volts, nullptr));
    checkNIDAQmxError(loggedDAQmxSetAICoupling(getHandle(), physical,
                                               couplingToDAQmx(engineChannel.getCoupling())));
    setADCTimingMode(physical, device.ADCTimingMode);
    setAutoZeroMode(physical, device.AIAutoZeroMode);
    return appendChannel(std::move(record));
}

mxAIChannel* mxAITask::addChannel(const mxDevice& device, int channelId) {
    auto record = newChannelRecord(*this, aiChannelName(device.name, channelId));
    const char* physical = record->getPhysicalChannel().c_str();
    // Knows only a hardware channel number, so it uses the default terminal configuration and a
    // range from 0 to the device's test voltage, and leaves the coupling alone.
    checkNIDAQmxError(createAIVoltageChannel(getHandle(), physical, nullptr, DAQmx_Val_Cfg_Default,
                                             0.0, device.inputRangeTestVoltage, DAQmx_Val_Volts,
                                             nullptr));
    setADCTimingMode(physical, device.ADCTimingMode);
    setAutoZeroMode(physical, device.AIAutoZeroMode);
    mxAIChannel* added = appendChannel(std::move(record));
    applyDeviceQuirks(device);
    return added;
}

mxAIChannel* mxAITask::appendChannel(std::unique_ptr<mxAIChannel> record) {
    channels.push_back(std::move(record));
    // The vector holds owning pointers, so the returned address stays good when later channels
    // make the vector grow.
    return channels.back().get();
}

void mxAITask::applyDeviceQuirks(const mxDevice& device) {
    setTimeout(std::max(getTimeout(), device.timeoutForNIDAQmxOps.load()));
    if (device.requiresRateSetBeforeOps) {
        setSampleClockRate(device.minAISampleRate);
    }
}

void mxAITask::configureTiming(const AITimingConfig& config) {
    // In finite mode the sample count of the timing call is the number of scans to acquire; in
    // continuous mode it only guides the size of the driver buffer.
    const int32 sampleMode = config.continuous ? DAQmx_Val_ContSamps : DAQmx_Val_FiniteSamps;
    // A continuous acquisition gets a driver buffer of 20 engine buffers.
    const uInt64 samplesPerChannel = config.continuous
                                         ? 10 * static_cast<uInt64>(config.bufferSamples)
                                         : config.samplesPerTrigger;
    const std::string source =
        config.scanClockTerminal != 0 ? terminalName(config.scanClockTerminal) : std::string();
    // A request above what the task can do is lowered without an error: 500000 with a maximum of
    // 250000 runs at 250000.
    const double rate = std::min(config.sampleRate, getSampleClockMaxRate());
    checkNIDAQmxError(loggedDAQmxCfgSampClkTiming(getHandle(), source.c_str(), rate,
                                                  DAQmx_Val_Rising, sampleMode, samplesPerChannel));
    // Gets the lowered rate and not the one in the config, so that the equisample conversion rate
    // matches the sample clock asked of the driver.
    configureConvertClock(config, rate);
    configureExports(config);
}

void mxAITask::configureConvertClock(const AITimingConfig& config, double rate) {
    // Without a skew mode both the rate and the source of the conversion clock stay as the driver
    // has them.
    if (config.skewMode == aisetting::skewNone) {
        return;
    }
    // Where the rate cannot be set, the mode has no effect on it, but the clock source below is
    // still applied.
    if (config.convRateSettable) {
        switch (config.skewMode) {
            case aisetting::skewMinimum:
                // The fastest conversion clock gives the smallest delay between neighbouring
                // channels.
                setConvRate(getMaxConvRate());
                break;
            case aisetting::skewEquisample:
                // Spreads the conversions evenly over the scan period: 4 channels at 1000 scans
                // per second need 4000 conversions per second.
                setConvRate(getNumberOfChannels() * rate);
                break;
            case aisetting::skewManual:
                // The skew is the time between two channels in seconds, so 0.00001 becomes a rate
                // of 100000.
                setConvRate(1.0 / config.channelSkew);
                break;
            default:
                break;
        }
    }
    setConvClockSource(config.sampleClockTerminal);
}

void mxAITask::configureExports(const AITimingConfig& config) {
    exportStartTrigger(config.triggerDriveLine);
    exportSampleClock(config.scanClockDriveLine);
    // The conversion clock export is left untouched, not even reset, for tasks without a
    // conversion rate and for C Series modules.
    if (isConvRateUnsupported() || config.device.productCategory == DAQmx_Val_CSeriesModule) {
        return;
    }
    if (config.sampleClockDriveLine > 0) {
        checkNIDAQmxError(loggedDAQmxSetExportedAIConvClkOutputTerm(
            getHandle(), terminalName(config.sampleClockDriveLine).c_str()));
    } else {
        // Takes back an export that an earlier configuration may have left on the task.
        checkNIDAQmxError(loggedDAQmxResetExportedAIConvClkOutputTerm(getHandle()));
    }
}

// Maps the condition to an edge or window trigger, with the two ends of the level range as
// thresholds. An unlisted condition sets nothing, but the check at the end still runs.
void mxAITask::configureAnalogStartTrigger(const AnalogTriggerConfig& config) {
    const daqkit::Range& levels = config.levels;
    switch (config.condition) {
        case aisetting::conditionAboveHighLevel:
            configureAnalogEdge(config, DAQmx_Val_Rising, levels.getMax());
            break;
        case aisetting::conditionBelowLowLevel:
            configureAnalogEdge(config, DAQmx_Val_Falling, levels.getMin());
            break;
        case aisetting::conditionInsideRegion:
            configureAnalogWindow(config);
            break;
        case aisetting::conditionLowHysteresis:
            // With levels 1 to 3 the trigger level is 1 and the hysteresis 2: the signal must
            // first rise above 3 and then fall below 1.
            configureAnalogEdge(config, DAQmx_Val_Falling, levels.getMin());
            loggedDAQmxSetAnlgEdgeStartTrigHyst(getHandle(), levels.getMax() - levels.getMin());
            break;
        case aisetting::conditionHighHysteresis:
            // The mirror case: with levels 1 to 3 the signal must first drop below 1 and then rise
            // above 3.
            configureAnalogEdge(config, DAQmx_Val_Rising, levels.getMax());
            loggedDAQmxSetAnlgEdgeStartTrigHyst(getHandle(), levels.getMax() - levels.getMin());
            break;
        default:
            break;
    }
    verifyStartTrigger();
}

void mxAITask::configureAnalogEdge(const AnalogTriggerConfig& config, int32 slope, double level) {
    // The type comes first, since the source, slope and level that follow are attributes of an
    // analog edge trigger.
    checkNIDAQmxError(loggedDAQmxSetStartTrigType(getHandle(), DAQmx_Val_AnlgEdge));
    checkTriggerStatus(loggedDAQmxSetAnlgEdgeStartTrigSrc(getHandle(), config.source.c_str()));
    checkNIDAQmxError(loggedDAQmxSetAnlgEdgeStartTrigSlope(getHandle(), slope));
    const int32 status = loggedDAQmxSetAnlgEdgeStartTrigLvl(getHandle(), level);
    // Caught before the general check, so that a level the hardware cannot compare with is
    // reported as a bad trigger condition.
    if (status == DAQmxErrorInvalidAttributeValue) {
        throw invalidCondition();
    }
    checkNIDAQmxError(status);
}

void mxAITask::configureAnalogWindow(const AnalogTriggerConfig& config) {
    checkNIDAQmxError(loggedDAQmxSetStartTrigType(getHandle(), DAQmx_Val_AnlgWin));
    checkNIDAQmxError(loggedDAQmxSetAnlgWinStartTrigSrc(getHandle(), config.source.c_str()));
    // Fires when the signal comes into the band between the two levels, from above or from below.
    checkNIDAQmxError(loggedDAQmxSetAnlgWinStartTrigWhen(getHandle(), DAQmx_Val_EnteringWin));
    checkNIDAQmxError(loggedDAQmxSetAnlgWinStartTrigTop(getHandle(), config.levels.getMax()));
    checkNIDAQmxError(loggedDAQmxSetAnlgWinStartTrigBtm(getHandle(), config.levels.getMin()));
}

// The driver checks the whole trigger configuration when an attribute is read.
void mxAITask::verifyStartTrigger() {
    // The rate itself is thrown away; the read is made for its status alone.
    float64 rate = 0.0;
    const int32 status = loggedDAQmxGetSampClkRate(getHandle(), &rate);
    if (status == DAQmxErrorInvalidAttributeValue) {
        throw invalidCondition();
    }
    checkTriggerStatus(status);
}

// Values arrive interleaved by scan: two channels give a0 b0 a1 b1. samplesPerChannel counts
// scans, while bufferSamples is the size of the whole array, so 100 scans of 4 channels need 400.
int32 mxAITask::readScans(std::int32_t samplesPerChannel, double* buffer,
                          std::uint32_t bufferSamples, std::int32_t* samplesRead) {
    return checkNIDAQmxError(loggedDAQmxReadAnalogF64(getHandle(), samplesPerChannel, getTimeout(),
                                                      DAQmx_Val_GroupByScanNumber, buffer,
                                                      bufferSamples, samplesRead, nullptr));
}

// The array needs room for one value per channel, in the order the channels were added.
void mxAITask::readOneScan(double* values, std::int32_t arraySize) {
    int32 read = 0;
    checkNIDAQmxError(loggedDAQmxReadAnalogF64(getHandle(), 1, getTimeout(),
                                               DAQmx_Val_GroupByScanNumber, values,
                                               static_cast<uInt32>(arraySize), &read, nullptr));
}

// The scalar read works on a task with a single channel.
double mxAITask::readScalar() {
    float64 value = 0.0;
    checkNIDAQmxError(loggedDAQmxReadAnalogScalarF64(getHandle(), getTimeout(), &value, nullptr));
    return value;
}

double mxAITask::getSampleClockMaxRate() {
    float64 rate = 0.0;
    checkNIDAQmxError(loggedDAQmxGetSampClkMaxRate(getHandle(), &rate));
    return rate;
}

std::uint32_t mxAITask::getAvailableSamplesPerChannel() {
    uInt32 available = 0;
    checkNIDAQmxError(loggedDAQmxGetReadAvailSampPerChan(getHandle(), &available));
    return available;
}

bool mxAITask::isAnalogTriggerSupported(const mxDevice& device) {
    bool32 supported = 0;
    // A failed query counts as no support, so this does not throw on a driver error.
    return loggedDAQmxGetDevAnlgTrigSupported(device.name, &supported) >= 0 && supported != 0;
}

std::unique_ptr<mxAITask> createAITask(const mxDevice& device) {
    if (device.productCategory == DAQmx_Val_CSeriesModule) {
        return std::make_unique<mxAIcDaqTask>(device.name);
    }
    return std::make_unique<mxAITask>();
}

}  // namespace nidaqmxadaptor
