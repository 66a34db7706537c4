#include "nidaqmx/mxAOTask.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <utility>

#include "kit/AdaptorException.h"
#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/MxAdaptorException.h"
#include "nidaqmx/NIDAQmxError.h"
#include "nidaqmx/NidaqmxAOChannel.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "nidaqmx/ValueRangeCheck.h"
#include "nidaqmx/mxNaming.h"

namespace nidaqmxadaptor {

namespace {

// The statuses with which the driver says the output data has run out.
bool isEndOfData(int32 status) {
    return status == DAQmxErrorOnboardMemUnderflowVariant ||
           status == DAQmxErrorGenStoppedToPreventRegenOfOldSamples ||
           status == DAQmxErrorDACUnderflow || status == DAQmxErrorOnboardMemUnderflow;
}

daqkit::AdaptorException outOfMemory() {
    return daqkit::AdaptorException("daq:nidaq:outofmemory", "NIDAQ: Out of memory");
}

std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

daqkit::AdaptorException badValue(const mxAOChannel& channel, double value, const char* what) {
    const daqkit::Range& limits = channel.getLimits();
    return daqkit::AdaptorException(
        "daq:nidaq:invalidoutputvalue",
        std::string(what) + " " + number(value) + " for channel " + channel.getPhysicalChannel() +
            " cannot be output: values must be finite and within its OutputRange [" +
            number(limits.getMin()) + " " + number(limits.getMax()) + "].");
}

bool sameRange(const daqkit::Range& a, const daqkit::Range& b) {
    return a.getMin() == b.getMin() && a.getMax() == b.getMax();
}

bool fits(const daqkit::Range& limits, double value) {
    // Written so that NaN fails too.
    return value >= limits.getMin() && value <= limits.getMax();
}

}  // namespace

mxAOTask::mxAOTask(std::int32_t capacity, bool pad)
    : scansPerChannelCapacity(capacity), padWithDefaultValue(pad) {}

mxAOTask::~mxAOTask() = default;

int mxAOTask::getNumberOfChannels() {
    return static_cast<int>(channels.size());
}

void mxAOTask::addChannels(const mxDevice& device, daqkit::IAOChannelList& list) {
    for (daqkit::IAOChannel* channel : list.getChannels()) {
        addChannel(device, static_cast<NidaqmxAOChannel&>(*channel));
    }
}

mxAOChannel& mxAOTask::addChannel(const mxDevice& device, NidaqmxAOChannel& channel) {
    std::unique_ptr<mxAOChannel> record = channelRecord(device, channel);
    if (!fits(record->getLimits(), record->getDefaultValue())) {
        throw badValue(*record, record->getDefaultValue(), "The DefaultChannelValue");
    }
    return appendChannel(std::move(record), device);
}

mxAOChannel& mxAOTask::addRangeProbe(const mxDevice& device, NidaqmxAOChannel& channel) {
    return appendChannel(channelRecord(device, channel), device);
}

std::unique_ptr<mxAOChannel> mxAOTask::channelRecord(const mxDevice& device,
                                                     NidaqmxAOChannel& channel) {
    daqkit::IEngineAOChannel& engineChannel = *channel.getEngineChannel();
    try {
        return std::make_unique<mxAOChannel>(
            *this, device, aoChannelName(device.name, engineChannel.getHwChannel()),
            engineChannel.getOutputRange(), engineChannel.getDefaultChannelValue());
    } catch (const std::bad_alloc&) {
        throw outOfMemory();
    }
}

// Opens hardware channel 0 from 0 to the device's test voltage, with no channel object of the
// caller behind it.
mxAOChannel& mxAOTask::addProbeChannel(const mxDevice& device) {
    std::unique_ptr<mxAOChannel> record;
    try {
        record =
            std::make_unique<mxAOChannel>(*this, device, aoChannelName(device.name, 0),
                                          daqkit::Range(0.0, device.outputRangeTestVoltage), 0.0);
    } catch (const std::bad_alloc&) {
        throw outOfMemory();
    }
    return appendChannel(std::move(record), device);
}

mxAOChannel& mxAOTask::appendChannel(std::unique_ptr<mxAOChannel> record, const mxDevice& device) {
    const char* physical = record->getPhysicalChannel().c_str();
    checkNIDAQmxError(
        loggedDAQmxCreateAOVoltageChan(getHandle(), physical, nullptr, record->getLimits().getMin(),
                                       record->getLimits().getMax(), DAQmx_Val_Volts, nullptr));
    channels.push_back(std::move(record));
    setTimeout(std::max(getTimeout(), device.timeoutForNIDAQmxOps.load()));
    // Devices without the attribute keep their own idle behaviour.
    loggedDAQmxSetAOIdleOutputBehavior(getHandle(), physical, DAQmx_Val_MaintainExistingValue);
    return *channels.back();
}

void mxAOTask::configureTiming(double rate, std::int32_t bufferSize, std::int32_t clockTerminal,
                               std::int32_t triggerDriveLine, std::int32_t clockDriveLine) {
    // A task configured again starts a new run, so the end seen in the previous one must not carry
    // over.
    finished = false;
    checkNIDAQmxError(loggedDAQmxSetBufOutputBufSize(getHandle(), static_cast<uInt32>(bufferSize)));
    // Kept for allocatePaddingBuffer, which makes the padding at least this many scans long.
    outputBufferSize = static_cast<std::uint32_t>(bufferSize);
    // Without regeneration the device reports an underflow when data runs out and does not repeat
    // old samples; the end of output is recognised by that report.
    checkNIDAQmxError(loggedDAQmxSetWriteRegenMode(getHandle(), DAQmx_Val_DoNotAllowRegen));
    const std::string source = clockTerminal != 0 ? terminalName(clockTerminal) : std::string();
    checkNIDAQmxError(loggedDAQmxCfgSampClkTiming(getHandle(), source.c_str(), rate,
                                                  DAQmx_Val_Rising, DAQmx_Val_ContSamps, 1000));
    exportStartTrigger(triggerDriveLine);
    exportSampleClock(clockDriveLine);
}

// Reads the free space once and lets writeData count it down, which saves a driver query per
// write. This applies to X Series devices only; for others, or when the category cannot be read,
// the driver is asked each time. Nothing here adds back what the device has played since, so call
// this again for a fresh count.
void mxAOTask::setWriteSpaceCaching(const char* deviceName, bool on) {
    cachedWriteSpaceMode = false;
    if (!on) {
        return;
    }
    int32 category = 0;
    loggedDAQmxGetDevProductCategory(deviceName, &category);
    cachedWriteSpaceMode = category == DAQmx_Val_XSeriesDAQ;
    uInt32 space = 0;
    loggedDAQmxGetWriteSpaceAvail(getHandle(), &space);
    cachedWriteSpace = space;
}

std::uint32_t mxAOTask::getWriteSpaceAvailable() {
    if (cachedWriteSpaceMode) {
        return cachedWriteSpace;
    }
    uInt32 space = 0;
    // If the output has already run dry, the filtered status passes the check and space is still 0
    // unless the driver filled it in.
    checkNIDAQmxError(filterUnderflow(loggedDAQmxGetWriteSpaceAvail(getHandle(), &space)));
    return space;
}

std::uint64_t mxAOTask::getSamplesGenerated() {
    uInt64 generated = 0;
    try {
        checkNIDAQmxError(loggedDAQmxGetWriteTotalSampPerChanGenerated(getHandle(), &generated));
    } catch (const MxAdaptorException& e) {
        // Unbuffered output has no such counter, so the last known count is returned; every other
        // error goes on to the caller.
        if (e.getStatus() != DAQmxErrorAttrNotSupportedForNonBufferedOutput) {
            throw;
        }
        return samplesGenerated;
    }
    samplesGenerated = generated;
    return generated;
}

void mxAOTask::allocatePaddingBuffer() {
    // Takes the larger of the fixed capacity and the output buffer, in scans. Capacity 0 with a
    // buffer of 4000 and two channels gives 8000 values.
    const auto scans = std::max<std::uint64_t>(
        static_cast<std::uint64_t>(std::max(scansPerChannelCapacity, 0)), outputBufferSize);
    try {
        paddingBuffer.assign(scans * channels.size(), 0.0);
    } catch (const std::bad_alloc&) {
        // A size beyond what a vector can hold throws length_error and not bad_alloc; both are
        // reported as out of memory.
        throw outOfMemory();
    } catch (const std::length_error&) {
        throw outOfMemory();
    }
}

// Filled on first use and not at allocation, so that the last values are those of the user data
// written up to then.
const double* mxAOTask::getPaddingBuffer() {
    if (!paddingBuilt && !channels.empty()) {
        for (std::size_t i = 0; i < paddingBuffer.size(); ++i) {
            // The remainder picks the channel within a scan: with two channels, values 0, 2 and 4
            // belong to the first.
            const mxAOChannel& channel = *channels[i % channels.size()];
            paddingBuffer[i] =
                padWithDefaultValue ? channel.getDefaultValue() : channel.getLastValue();
        }
        paddingBuilt = true;
    }
    return paddingBuffer.data();
}

int32 mxAOTask::writePadding() {
    const double* data = getPaddingBuffer();
    // Counts whole scans: 8000 values for two channels are 4000. With room for 1500 in the driver,
    // 1500 are written.
    const std::uint64_t held = channels.empty() ? 0 : paddingBuffer.size() / channels.size();
    const auto scans =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(getWriteSpaceAvailable(), held));
    // Does not start the task, and does not remember the last scan, so padding never replaces the
    // user's last values.
    return writeData(static_cast<std::int32_t>(scans), data, false, false);
}

// Checks the data first, so a bad value anywhere stops the whole write before the driver sees it.
// The cached space drops by no more than is left, since the unsigned count would wrap: 100 left
// and 150 written gives 0. A result of 0 can also mean that the output has ended, which finished
// tells.
int32 mxAOTask::writeData(std::int32_t numScans, const double* data, bool autoStart,
                          bool rememberLast) {
    if (numScans <= 0) {
        debugLog().writeString("mxAOTask::writeData returning without writing, numScans=%d",
                               numScans);
        return 0;
    }
    checkData(numScans, data);
    int32 written = 0;
    const int32 status = checkNIDAQmxError(filterUnderflow(
        loggedDAQmxWriteAnalogF64(getHandle(), numScans, autoStart ? 1 : 0, getTimeout(),
                                  DAQmx_Val_GroupByScanNumber, data, &written, nullptr)));
    // Kept whether or not the count is in use: it only matters while caching is on.
    cachedWriteSpace -= std::min(cachedWriteSpace, static_cast<std::uint32_t>(numScans));
    if (rememberLast) {
        rememberLastScan(numScans, data);
    }
    return status;
}

int32 mxAOTask::writeScalar(double value) {
    // Only the first channel is checked, as a scalar write serves a task with a single channel.
    if (!channels.empty() && !fits(channels.front()->getLimits(), value)) {
        throw badValue(*channels.front(), value, "The value");
    }
    return checkNIDAQmxError(filterUnderflow(
        loggedDAQmxWriteAnalogScalarF64(getHandle(), 1, getTimeout(), value, nullptr)));
}

void mxAOTask::checkData(std::int32_t numScans, const double* data) const {
    const std::size_t count = channels.size();
    const std::size_t points = static_cast<std::size_t>(numScans) * count;
    // A false answer is not yet an error. It also comes when the channels have different limits,
    // and the loop below then decides and names the first offending value.
    if (allFit(data, points)) {
        return;
    }
    for (std::size_t i = 0; i < points; ++i) {
        if (!fits(channels[i % count]->getLimits(), data[i])) {
            throw badValue(*channels[i % count], data[i], "The value");
        }
    }
}

// Channels of one range (the common case) are checked in one pass; others channel by channel.
bool mxAOTask::allFit(const double* data, std::size_t points) const {
    // Also keeps front() away from an empty list.
    if (channels.empty() || !sameLimits()) {
        return false;
    }
    const daqkit::Range& limits = channels.front()->getLimits();
    return allWithin(data, points, limits.getMin(), limits.getMax());
}

bool mxAOTask::sameLimits() const {
    return std::all_of(channels.begin(), channels.end(), [&](const auto& channel) {
        return sameRange(channel->getLimits(), channels.front()->getLimits());
    });
}

void mxAOTask::rememberLastScan(std::int32_t numScans, const double* data) {
    const std::size_t count = channels.size();
    // With 3 scans of 2 channels the last scan starts at index 4. numScans must be at least 1,
    // which writeData ensures.
    const double* last = data + static_cast<std::size_t>(numScans - 1) * count;
    for (std::size_t c = 0; c < count; ++c) {
        channels[c]->setLastValue(last[c]);
    }
}

int32 mxAOTask::filterUnderflow(int32 status) {
    // While user data is still being written, running dry is a real error and the status passes
    // through unchanged.
    if (!writingUserData && isEndOfData(status)) {
        finished = true;
        return 0;
    }
    return status;
}

template <class Operation>
void mxAOTask::filtered(Operation operation) {
    try {
        operation();
    } catch (const MxAdaptorException& e) {
        // The same rule for calls that throw: an expected end is swallowed and sets finished, and
        // anything else is rethrown as it was.
        if (filterUnderflow(e.getStatus()) != 0) {
            throw;
        }
    }
}

void mxAOTask::stopFiltered() {
    filtered([this] { stop(); });
}

bool mxAOTask::isRunningFiltered() {
    // Stays false when the query ends in a filtered underflow, so a task that ran dry counts as
    // stopped.
    bool running = false;
    filtered([&] { running = isRunning(); });
    return running;
}

std::unique_ptr<mxAOTask> createAOTask(const mxDevice& device) {
    if (device.productCategory == DAQmx_Val_CSeriesModule) {
        return std::make_unique<mxAOcDaqTask>();
    }
    // Capacity 0 leaves the padding size to the output buffer, and false makes padding hold each
    // channel's last value instead of its default.
    return std::make_unique<mxAOTask>(0, false);
}

}  // namespace nidaqmxadaptor
