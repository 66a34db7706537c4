// The analog input capability rules of NidaqmxAdaptor: what the engine offers for a device's
// analog input object, from the device's INI section, NI-DAQmx attributes and probe tasks.

#include <algorithm>
#include <climits>
#include <list>
#include <memory>
#include <vector>

#include "kit/IPropFactory.h"
#include "kit/IPropInfo.h"
#include "nidaqmx/DeviceSettings.h"
#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NIDAQmxError.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "nidaqmx/mxAITask.h"
#include "nidaqmx/mxNaming.h"
#include "nidaqmx/mxSystem.h"

namespace nidaqmxadaptor {

namespace {

// IAnalogInputInfo channel ID classes.
constexpr int singleEndedIds = 1;
constexpr int differentialIds = 2;

// Input types in probing order; the last one supported is the default.
const daqkit::Enumeration inputTypes[] = {{DAQmx_Val_NRSE, "NonReferencedSingleEnded"},
                                          {DAQmx_Val_RSE, "SingleEnded"},
                                          {DAQmx_Val_PseudoDiff, "PseudoDifferential"},
                                          {DAQmx_Val_Diff, "Differential"}};

const daqkit::Enumeration analogTriggerConditions[] = {{10, "AboveHighLevel"},
                                                       {11, "BelowLowLevel"},
                                                       {12, "InsideRegion"},
                                                       {13, "LowHysteresis"},
                                                       {14, "HighHysteresis"}};

// Engine codes of the terminals in the order the enumerations offer them: PFI0 to PFI9, PFI10
// to PFI15, RTSI0 to RTSI15.
std::vector<int> terminalCodes() {
    std::vector<int> codes;
    // The codes do not follow the terminals' order: 1 is PFI0 and 10 is PFI9, but 27 is PFI10 and
    // 11 is RTSI0. The three loops give 10, 6 and 16 codes, 32 in all.
    for (int code = 1; code <= 10; ++code) codes.push_back(code);
    for (int code = 27; code <= 32; ++code) codes.push_back(code);
    for (int code = 11; code <= 26; ++code) codes.push_back(code);
    return codes;
}

constexpr int scanning = 1;
constexpr int simultaneous = 2;
constexpr int readOnlyWhileRunning = 2;
constexpr int alwaysReadOnly = 3;

// What the property descriptions depend on.
struct AnalogInputTraits {
    int sampleType;
    bool digitalTrigger;
};

constexpr int couplingDC = 1;
constexpr int couplingAC = 2;
constexpr int couplingACAndDC = 3;

// DC is the fallback and is not asked for when AC is refused, so a channel that supports neither
// is still reported as DC.
int probeCoupling(mxAIChannel& channel) {
    if (!channel.isCouplingSupported(DAQmx_Val_AC)) {
        return couplingDC;
    }
    return channel.isCouplingSupported(DAQmx_Val_DC) ? couplingACAndDC : couplingAC;
}

// Asks for the types in the order of inputTypes, so the table's order decides the default. A
// channel that takes RSE and Diff but not the other two gets the list SingleEnded, Differential
// and the default DAQmx_Val_Diff.
void probeInputTypes(daqkit::IAnalogInputInfo& info, mxAIChannel& channel) {
    std::list<daqkit::Enumeration> supported;
    for (const daqkit::Enumeration& type : inputTypes) {
        if (channel.isTerminalConfigSupported(type.getValue())) {
            supported.push_back(type);
        }
    }
    // Without any supported type the engine's usual single-ended default stands.
    const int defaultType = supported.empty() ? DAQmx_Val_RSE : supported.back().getValue();
    info.setInputTypes(supported, defaultType);
}

// Files one channel under the ID classes its terminal configurations allow. Pseudo-differential
// support counts for both classes and returns at once, because going on could add the same id to a
// class twice. A channel with RSE and Diff also lands in both, one with NRSE alone in the
// single-ended class, and one with none of the four in neither.
void addChannelIdClasses(daqkit::IAnalogInputInfo& info, mxAIChannel& channel, int id) {
    if (channel.isTerminalConfigSupported(DAQmx_Val_PseudoDiff)) {
        info.addChannelId(singleEndedIds, id);
        info.addChannelId(differentialIds, id);
        return;
    }
    if (channel.isTerminalConfigSupported(DAQmx_Val_RSE) ||
        channel.isTerminalConfigSupported(DAQmx_Val_NRSE)) {
        info.addChannelId(singleEndedIds, id);
    }
    if (channel.isTerminalConfigSupported(DAQmx_Val_Diff)) {
        info.addChannelId(differentialIds, id);
    }
}

// Answers whether the digital start trigger is supported.
bool describeTriggers(daqkit::IAnalogInputInfo& info, const mxDevice& record, mxAITask& probe) {
    if (mxAITask::isAnalogTriggerSupported(record)) {
        info.setAnalogTriggerSupported(true);
        for (const daqkit::Enumeration& condition : analogTriggerConditions) {
            info.addAnalogTriggerCondition(condition.getName().c_str(), condition.getValue());
        }
    }
    const bool digitalTrigger = probe.supportsDigitalEdgeStartTrigger();
    info.setDigitalTriggerSupported(digitalTrigger);
    return digitalTrigger;
}

// Without sample clock timing no clock source is added. With it, a simultaneous device is offered
// ExternalScanCtrl alone and a scanning one gets all three sources, in step with the sample clock
// properties that addAnalogInputProperties adds for scanning devices.
void describeClocks(daqkit::IAnalogInputInfo& info, mxAITask& probe, int sampleType) {
    if (!probe.supportsSampleClockTiming()) {
        info.setInternalClockSupported(false);
        return;
    }
    info.setInternalClockSupported(true);
    info.addClockSource("ExternalScanCtrl", 10);
    if (sampleType == scanning) {
        info.addClockSource("ExternalSampleCtrl", 11);
        info.addClockSource("ExternalSampleAndScanCtrl", 12);
    }
}

// Stores the convert rate answer in the device record as well as in the info. Equisample and
// manual skew both depend on a settable convert rate, while minimum skew is offered regardless.
void describeSkew(daqkit::IAnalogInputInfo& info, mxDevice& record, mxAITask& probe) {
    record.convRateSettable = probe.canSetConvRate();
    info.setEquisampleSkewSupported(record.convRateSettable);
    info.setManualSkewSupported(record.convRateSettable);
    info.setMinimumSkewSupported(true);
    info.setDefaultSkewMode(0);
}

// Limits some devices report but cannot be used at.
daqkit::Range forcedRange(const daqkit::Range& range, bool force50To42, bool force100To42) {
    double min = range.getMin();
    double max = range.getMax();
    // Limits are matched exactly and one by one: with force50To42, -50 to 50 becomes -42 to 42, 0
    // to 50 becomes 0 to 42, and -10 to 10 stays. With both flags set, the second step cannot
    // touch a limit the first one changed, as 42 is not 100.
    if (force50To42) {
        if (max == 50.0) max = 42.0;
        if (min == -50.0) min = -42.0;
    }
    if (force100To42) {
        if (max == 100.0) max = 42.4;
        if (min == -100.0) min = -42.4;
    }
    return {min, max};
}

void addProperty(daqkit::IAnalogInputInfo& info, daqkit::IPropFactory& props,
                 daqkit::IPropInfo* prop, bool attributeFlag, int readOnlyMode) {
    if (attributeFlag) {
        props.setAttributeFlag(prop, true);
    }
    props.setReadOnlyMode(prop, readOnlyMode);
    info.addPropInfo(prop);
}

// An enumerated property offering every terminal after its default.
void addTerminalProperty(daqkit::IAnalogInputInfo& info, daqkit::IPropFactory& props,
                         const char* name, int id, const char* defaultName, int defaultCode) {
    daqkit::IPropInfo* prop = props.createEnumProperty(name, id, defaultName, defaultCode);
    // The default was already entered on creation, so it is skipped here. With PFI7 (code 8) as
    // default, 31 terminals follow it; with None (code 0), which matches no terminal, all 32 do.
    for (int code : terminalCodes()) {
        if (code != defaultCode) {
            props.addEnumValue(prop, terminalName(code).c_str(), code);
        }
    }
    addProperty(info, props, prop, false, readOnlyWhileRunning);
}

// Loads the per-device settings into the record. This has to come before the probe tasks are made,
// because they work on copies of the record and a value stored later would be absent from them.
void readAnalogInputQuirks(daqkit::IDeviceInfo& device, daqkit::IAnalogInputInfo& info,
                           mxDevice& record) {
    DeviceSettings settings(device);
    record.noCommitOnAIStart = device.getIniBool("noCommitOnAIStart", false);
    record.timeoutForNIDAQmxOps =
        settings.number("timeoutForNIDAQmxOps", 0.1, 0.0, maxTimeoutSeconds);
    record.inputRangeTestVoltage =
        settings.number("inputRangeTestVoltage", 1.0, minTestVoltage, maxTestVoltage);
    record.minAISampleRate = settings.number("minAISampleRate", 0.6, minRate, maxRate);
    info.setMinSampleRate(record.minAISampleRate);
    record.requiresRateSetBeforeOps = device.getIniBool("requiresRateSetBeforeOps", false);
    // -1 leaves the driver's setting; any other value is the driver's to judge.
    record.ADCTimingMode = settings.wholeNumber("ADCTimingMode", -1, -1, INT_MAX);
    record.AIAutoZeroMode = settings.wholeNumber("AIAutoZeroMode", -1, -1, INT_MAX);
}

void addValidChannelIds(daqkit::IDeviceInfo& device, daqkit::IAnalogInputInfo& info,
                        const mxDevice& record) {
    const int channelCount =
        DeviceSettings(device).wholeNumber("numAIChannels", 1, 0, maxAIChannels);
    // This probe task takes all the channels and is destroyed on return, so the later rate and
    // timing questions go to a fresh task holding channel 0 alone.
    const mxDevice probeDevice = record;
    const std::unique_ptr<mxAITask> probe = createAITask(probeDevice);
    for (int id = 0; id < channelCount; ++id) {
        addChannelIdClasses(info, *probe->addChannel(probeDevice, id), id);
    }
}

// Relies on probeInputRanges listing the narrowest range first: the reverse loop and ranges.back()
// both treat the last entry as the widest.
void addInputRanges(daqkit::IDeviceInfo& device, daqkit::IAnalogInputInfo& info,
                    mxAIChannel& channel) {
    std::vector<daqkit::Range> probed;
    channel.probeInputRanges(probed);
    if (probed.empty()) {
        return;
    }
    const bool force50To42 = device.getIniBool("Force50VRangeTo42", false);
    const bool force100To42 = device.getIniBool("Force100VRangeTo42", false);
    std::vector<daqkit::Range> ranges;
    double largestMax = 0.0;
    // largestMax is taken after the limits are forced, so the widest range still gets gain 1.
    // Probed maxima of 10 and 50 with Force50VRangeTo42 become 10 and 42, giving gains of 42 / 10
    // = 4.2 and 42 / 42 = 1.
    for (const daqkit::Range& range : probed) {
        ranges.push_back(forcedRange(range, force50To42, force100To42));
        largestMax = std::max(largestMax, ranges.back().getMax());
    }
    // Widest first: its gain is 1.
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        info.addInputRange(largestMax / range->getMax(), *range);
    }
    // Devices that isUSB600Family recognises default to -10 to 10 whatever was probed; others
    // default to the widest range.
    info.setDefaultInputRange(isUSB600Family(device.getName()) ? daqkit::Range(-10.0, 10.0)
                                                               : ranges.back());
}

AnalogInputTraits describeAnalogInput(daqkit::IDeviceInfo& device, daqkit::IAnalogInputInfo& info,
                                      mxDevice& record, mxAITask& probe, mxAIChannel& channel) {
    info.setBits(channel.getResolution());
    info.setNativeDataType(8);
    info.setMaxSampleRate(probe.getSampleClockMaxRate());
    info.setMinSamplesPerTrigger(2);
    // A device without a convert rate counts as simultaneous. This choice then governs the clock
    // sources, the skew modes and the sample clock properties.
    const int sampleType = probe.isConvRateUnsupported() ? simultaneous : scanning;
    info.setSampleType(sampleType);
    info.setCoupling(probeCoupling(channel));
    probeInputTypes(info, channel);
    const bool digitalTrigger = describeTriggers(info, record, probe);
    describeClocks(info, probe, sampleType);
    if (sampleType == scanning) {
        describeSkew(info, record, probe);
    }
    record.onDemandTimingSupported = probe.supportsOnDemandTiming();
    addInputRanges(device, info, channel);
    return {sampleType, digitalTrigger};
}

// The trigger source appears only with digital trigger support and the two sample clock properties
// only on a scanning device, so code that looks them up must allow for their absence.
void addAnalogInputProperties(daqkit::IAnalogInputInfo& info, daqkit::IPropFactory& props,
                              const mxDevice& record, const AnalogInputTraits& traits) {
    addProperty(info, props, props.createBoolProperty("DriveAISenseToGround", 1, false), true,
                readOnlyWhileRunning);
    addProperty(info, props, props.createIntProperty("NumMuxBoards", 5, 0, 0, 0), true,
                readOnlyWhileRunning);
    addProperty(info, props, props.createBoolProperty("HasCachedTask", 18, false), true,
                alwaysReadOnly);
    addProperty(info, props, props.createBoolProperty("IsSimulated", 19, record.isSimulated), true,
                alwaysReadOnly);
    if (traits.digitalTrigger) {
        addTerminalProperty(info, props, "HwDigitalTriggerSource", 2, "PFI0", 1);
    }
    addTerminalProperty(info, props, "ExternalTriggerDriveLine", 20, "None", 0);
    addTerminalProperty(info, props, "ExternalScanClockSource", 3, "PFI7", 8);
    addTerminalProperty(info, props, "ExternalScanClockDriveLine", 22, "None", 0);
    if (traits.sampleType == scanning) {
        addTerminalProperty(info, props, "ExternalSampleClockSource", 4, "PFI2", 3);
        addTerminalProperty(info, props, "ExternalSampleClockDriveLine", 21, "None", 0);
    }
    daqkit::IPropInfo* transfer = props.createEnumProperty("TransferMode", 6, "DualDMA", 1);
    props.addEnumValue(transfer, "SingleDMA", 2);
    props.addEnumValue(transfer, "Interrupts", 3);
    addProperty(info, props, transfer, true, readOnlyWhileRunning);
}

}  // namespace

// The order matters: simulation flag, category and settings go into the record first, then copies
// of it feed the probe tasks, and the properties come last because they depend on the traits
// found. A failed NI-DAQmx call ends the function through checkNIDAQmxError, with record and info
// partly filled.
void NidaqmxAdaptor::fillAnalogInputInfo(daqkit::IDeviceInfo& device,
                                         daqkit::IAnalogInputInfo& info,
                                         daqkit::IPropFactory& props) {
    mxDevice& record = *getSystem()->getDevice(device.getId());
    bool32 simulated = 0;
    checkNIDAQmxError(loggedDAQmxGetDevIsSimulated(device.getId(), &simulated));
    record.isSimulated = simulated != 0;
    int32 category = 0;
    checkNIDAQmxError(loggedDAQmxGetDevProductCategory(record.name, &category));
    record.productCategory = category;
    readAnalogInputQuirks(device, info, record);
    addValidChannelIds(device, info, record);

    // Copied once the settings are in place; convRateSettable and onDemandTimingSupported, written
    // to record further on, do not reach this copy.
    const mxDevice probeDevice = record;
    const std::unique_ptr<mxAITask> probe = createAITask(probeDevice);
    // Channel 0 speaks for the whole device: resolution, coupling, input types and ranges are read
    // from it alone.
    mxAIChannel& channel = *probe->addChannel(probeDevice, 0);
    const AnalogInputTraits traits = describeAnalogInput(device, info, record, *probe, channel);
    addAnalogInputProperties(info, props, record, traits);
}

}  // namespace nidaqmxadaptor
