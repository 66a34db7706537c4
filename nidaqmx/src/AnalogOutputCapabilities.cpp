/*
 * Works out what the engine may offer for a device's analog output object and keeps the device's
 * output settings in its mxDevice record. fillAnalogOutputInfo takes the product category and
 * simulation flag from NI-DAQmx and the limits from the device settings, then questions a probe
 * task and its one probe channel about resolution, ranges, trigger and timing. The answers go to
 * the info, and those that other code needs go to the record too.
 */
#include "nidaqmx/AnalogOutputCapabilities.h"

#include <vector>

#include "kit/AdaptorException.h"
#include "kit/IPropInfo.h"
#include "nidaqmx/DeviceSettings.h"
#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NIDAQmxError.h"
#include "nidaqmx/mxAOTask.h"
#include "nidaqmx/mxNaming.h"
#include "nidaqmx/mxSystem.h"

namespace nidaqmxadaptor {

namespace {

constexpr int nativeFloat64 = 8;
constexpr int readOnlyWhileRunning = 2;
constexpr int alwaysReadOnly = 3;

// The engine terminal codes in the order users see them: PFI0 to PFI9, PFI10 to PFI15, RTSI0 to
// RTSI15.
std::vector<int> terminalsInOrder() {
    std::vector<int> codes;
    for (int code = 1; code <= 10; ++code) {
        codes.push_back(code);
    }
    for (int code = 27; code <= 32; ++code) {
        codes.push_back(code);
    }
    for (int code = 11; code <= 26; ++code) {
        codes.push_back(code);
    }
    return codes;
}

// Holds references to the factory and the info, so it must not outlive either of them.
class PropertyDescriber {
  public:
    PropertyDescriber(daqkit::IPropFactory& propFactory, daqkit::IAnalogOutputInfo& outputInfo)
        : factory(propFactory), info(outputInfo) {}

    // An enumeration of the default and every terminal but the default.
    void terminals(const char* name, int id, const char* defaultName, int defaultCode) {
        // Creation already enters the default, so the loop leaves it out: PFI6 (code 7) is
        // followed by 31 terminals, None (code 0) by all 32.
        daqkit::IPropInfo* prop = factory.createEnumProperty(name, id, defaultName, defaultCode);
        for (int code : terminalsInOrder()) {
            if (code != defaultCode) {
                factory.addEnumValue(prop, terminalName(code).c_str(), code);
            }
        }
        add(prop, false, readOnlyWhileRunning);
    }

    // The first pair becomes the default, so values must not be empty and its order matters:
    // TriggerCondition starts out as NegativeEdge because that pair comes first.
    void enumeration(const char* name, int id, std::vector<std::pair<const char*, int>> values,
                     bool attribute) {
        daqkit::IPropInfo* prop =
            factory.createEnumProperty(name, id, values.front().first, values.front().second);
        for (std::size_t i = 1; i < values.size(); ++i) {
            factory.addEnumValue(prop, values[i].first, values[i].second);
        }
        add(prop, attribute, readOnlyWhileRunning);
    }

    void logical(const char* name, int id, bool defaultValue) {
        add(factory.createBoolProperty(name, id, defaultValue), true, alwaysReadOnly);
    }

    void fixedInteger(const char* name, int id, int value) {
        // The same number serves as default and as both limits, which pins the property to it.
        add(factory.createIntProperty(name, id, value, value, value), true, alwaysReadOnly);
    }

  private:
    void add(daqkit::IPropInfo* prop, bool attribute, int readOnlyMode) {
        if (attribute) {
            factory.setAttributeFlag(prop, true);
        }
        factory.setReadOnlyMode(prop, readOnlyMode);
        info.addPropInfo(prop);
    }

    daqkit::IPropFactory& factory;
    daqkit::IAnalogOutputInfo& info;
};

void describeProperties(daqkit::IPropFactory& factory, daqkit::IAnalogOutputInfo& info,
                        const mxDevice& device) {
    PropertyDescriber describe(factory, info);
    describe.terminals("HwDigitalTriggerSource", 2, "PFI6", 7);
    describe.terminals("ExternalTriggerDriveLine", 20, "None", 0);
    describe.terminals("ExternalClockSource", 8, "PFI5", 6);
    describe.terminals("ExternalClockDriveLine", 23, "None", 0);
    describe.enumeration("TriggerCondition", 24, {{"NegativeEdge", 5}, {"PositiveEdge", 4}}, false);
    describe.enumeration("TransferMode", 6, {{"DualDMA", 1}, {"SingleDMA", 2}, {"Interrupts", 3}},
                         true);
    describe.enumeration("OutOfDataMode", 7, {{"Hold", 0}, {"DefaultValue", 1}}, false);
    describe.logical("HasCachedTask", 18, false);
    describe.logical("IsSimulated", 19, device.isSimulated);
    describe.fixedInteger("MinAONumSamples", 25, device.minAONumSamples);
}

// Resolution is the one probe answer that may fail without ending fillAnalogOutputInfo; an
// AdaptorException from the other queries goes on to the caller.
void describeBits(mxAOChannel& probe, daqkit::IAnalogOutputInfo& info) {
    try {
        info.setBits(probe.getResolution());
    } catch (const daqkit::AdaptorException&) {
        // The info keeps its default resolution.
    }
}

}  // namespace

std::vector<double> maxAOSampleRates(daqkit::IDeviceInfo& device) {
    return DeviceSettings(device).numbers("maxAOSampleRate", {500.0}, minRate, maxRate);
}

void fillAnalogOutputInfo(daqkit::IDeviceInfo& deviceInfo, daqkit::IAnalogOutputInfo& info,
                          daqkit::IPropFactory& factory) {
    mxDevice& device = *getSystem()->getDevice(deviceInfo.getId());
    int32 category = 0;
    checkNIDAQmxError(loggedDAQmxGetDevProductCategory(device.name, &category));
    device.productCategory = category;
    // The task gets its own copy of the record, with the product category already in it; the
    // simulation flag and the settings stored below do not reach that copy.
    const std::unique_ptr<mxAOTask> probeTask = createAOTask(mxDevice(device));
    bool32 simulated = 0;
    checkNIDAQmxError(loggedDAQmxGetDevIsSimulated(deviceInfo.getId(), &simulated));
    device.isSimulated = simulated != 0;

    DeviceSettings settings(deviceInfo);
    device.outputRangeTestVoltage =
        settings.number("outputRangeTestVoltage", 1.0, minTestVoltage, maxTestVoltage);
    // Added after outputRangeTestVoltage is stored, since the channel is given the record itself
    // and not the earlier copy.
    mxAOChannel& probe = probeTask->addProbeChannel(device);
    device.minAOAdaptorBufferSize =
        settings.wholeNumber("minAOAdaptorBufferSize", 0, 0, maxBufferSamples);
    device.minAONumSamples = settings.wholeNumber("minAONumSamples", 1, 0, maxBufferSamples);
    const int channelCount = settings.wholeNumber("numAOChannels", 1, 0, maxAOChannels);
    for (int id = 0; id < channelCount; ++id) {
        info.addChannelId(id);
    }
    describeBits(probe, info);
    info.setNativeDataType(nativeFloat64);

    const std::vector<double> rates = maxAOSampleRates(deviceInfo);
    // The first rate in the list is the one announced, so the order within the setting matters; an
    // empty list falls back to 500.
    info.setMaxSampleRate(rates.empty() ? 500.0 : rates.front());
    info.setMinSampleRate(settings.number("minAOSampleRate", 0.6, minRate, maxRate));

    std::vector<daqkit::Range> ranges;
    probe.probeOutputRanges(ranges);
    // Hands the ranges over in the reverse of probing order, last probed first.
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        info.addOutputRange(*range);
    }

    info.setDigitalTriggerSupported(probeTask->supportsDigitalEdgeStartTrigger());
    // One answer decides both clock flags: internal and external clocking are offered together or
    // not at all.
    const bool clocked = probeTask->supportsSampleClockTiming();
    info.setInternalClockSupported(clocked);
    info.setExternalClockSupported(clocked);
    device.onDemandTimingSupported = probeTask->supportsOnDemandTiming();

    // Comes last because IsSimulated and MinAONumSamples take their values from the record filled
    // above.
    describeProperties(factory, info, device);
}

}  // namespace nidaqmxadaptor
