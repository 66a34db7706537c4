#include "nidaqmx/BackgroundGeneration.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <limits>

#include "engine/EngineRecords.h"
#include "kit/AdaptorException.h"
#include "kit/EngineException.h"
#include "nidaqmx/NIDAQmxError.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "win32/Wait.h"

namespace nidaqmxadaptor {

namespace {

constexpr win32::DWORD handOverTimeoutMs = 10000;

// Engine settings the generation acts on.
constexpr int clockExternal = 3;
constexpr int triggerHwDigital = 3;
// The same code that the "OutOfDataMode" property gives to "DefaultValue" in
// AnalogOutputCapabilities.cpp; 0 there is "Hold".
constexpr std::int32_t outOfDataDefaultValue = 1;

// The driver's output buffer holds this many engine buffers at least.
constexpr std::int64_t engineBuffersInOutput = 8;

// The id by which writeBuffer() tells data that cannot be output from any other failure of a
// write.
const char* const invalidValueId = "daq:nidaq:invalidoutputvalue";

// The product is formed in 64 bits and then capped: a buffer of 1000 gives 8000 scans, while
// 300,000,000 would give 2,400,000,000 and is cut to 2,147,483,647. A negative size counts as 0.
std::int32_t scansOfEngineBuffers(std::int32_t bufferSize) {
    const std::int64_t scans = engineBuffersInOutput * std::max(bufferSize, 0);
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(scans, std::numeric_limits<std::int32_t>::max()));
}

// Only builds the exception. The caller releases its task first and then throws.
daqkit::AdaptorException tooFewSamples(std::int32_t minimum) {
    char message[400];
    std::snprintf(message, sizeof message,
                  "To run in a hardware-clocked output mode, this hardware requires that at least "
                  "%d samples be queued using PUTDATA. You must pad your output with additional "
                  "samples to use PUTDATA, or use PUTSAMPLE instead.",
                  minimum);
    return daqkit::AdaptorException("daq:nidaq:toofewaosamples", message);
}

}  // namespace

BackgroundGeneration::BackgroundGeneration(daqkit::IAOChannelList& channels,
                                           daqkit::IEngineAnalogOutput* engineOutput,
                                           RunOwner* ownerSubsystem)
    : engine(engineOutput),
      owner(ownerSubsystem),
      run(nextRunNumber()),
      worker([this] { return generationLoop(); }, win32::CREATE_SUSPENDED) {
    prepare(channels);
}

// A worker that never ran is discarded by its destructor.
BackgroundGeneration::~BackgroundGeneration() = default;

std::uint32_t BackgroundGeneration::pollInterval(int bufferSize, double sampleRate) {
    // Half the time a buffer lasts, in milliseconds: 1000 scans at 1000 per second give 500. A
    // rate of 0 makes the quotient infinite or not a number; both fail the range test below and
    // give the longest interval.
    const double ms = static_cast<std::uint32_t>(bufferSize) / sampleRate * 1000.0 * 0.5;
    // INFINITE is no poll interval; a stop request still ends every wait.
    constexpr double longest = static_cast<double>(win32::INFINITE - 1);
    return ms >= 0.0 && ms < longest ? static_cast<std::uint32_t>(ms)
                                     : static_cast<std::uint32_t>(longest);
}

void BackgroundGeneration::prepare(daqkit::IAOChannelList& channels) {
    bufferSize = engine->getBufferSize();
    padWithDefaultValue = longProperty("OutOfDataMode") == outOfDataDefaultValue;
    pollMs = pollInterval(bufferSize, engine->getSampleRate());

    const mxDevice& device = owner->runDevice();
    task = std::make_unique<mxAOTask>(scansOfEngineBuffers(bufferSize), padWithDefaultValue);
    task->addChannels(device, channels);
    configureTask(device);
    // The cached task of immediate writes would keep the device reserved.
    owner->discardCachedTask();
    task->commit();
    fillOutputBuffer(device);
    if (queuedPerChannel() < static_cast<std::uint64_t>(std::int64_t{device.minAONumSamples})) {
        task.reset();
        throw tooFewSamples(device.minAONumSamples);
    }
}

// A value that is not a long reads as 0, which means holding the last value for "OutOfDataMode"
// and no terminal for the drive lines.
std::int32_t BackgroundGeneration::longProperty(const char* name) {
    daqkit::PropertyValue value;
    engine->getPropertyValue(name, value);
    return value.type == daqkit::PropertyValue::typeLong ? value.value.longValue : 0;
}

void BackgroundGeneration::configureTask(const mxDevice& device) {
    const std::int32_t clockTerminal =
        engine->getClockSource() == clockExternal ? longProperty("ExternalClockSource") : 0;
    // The larger of the device's minimum and eight engine buffers: with a buffer of 1000, a
    // minimum of 4096 gives 8000 and a minimum of 65536 gives 65536. The cap keeps the result
    // within the 32-bit signed range.
    const std::int32_t outputBuffer =
        std::max(static_cast<std::int32_t>(std::min<std::uint32_t>(
                     static_cast<std::uint32_t>(device.minAOAdaptorBufferSize),
                     std::numeric_limits<std::int32_t>::max())),
                 scansOfEngineBuffers(bufferSize));
    task->configureTiming(engine->getSampleRate(), outputBuffer, clockTerminal,
                          longProperty("ExternalTriggerDriveLine"),
                          longProperty("ExternalClockDriveLine"));
    // After the timing: padding must reach as far as the output buffer does.
    task->allocatePaddingBuffer();
    if (engine->getTriggerType() == triggerHwDigital) {
        task->configureDigitalStartTrigger(longProperty("HwDigitalTriggerSource"),
                                           longProperty("TriggerCondition"));
        hwTriggered = true;
    }
}

// Caching is on only for this fill, while the task is not yet started and nothing but our own
// writes changes the free space. The worker needs the live figure, so it is switched off again at
// the end.
void BackgroundGeneration::fillOutputBuffer(const mxDevice& device) {
    task->setWriteSpaceCaching(device.name, true);
    // False here means that the engine ran out of data before the driver's buffer was full, and
    // padding follows the data.
    if (!bufferDataToNIDAQmx(true)) {
        task->writePadding();
    }
    task->setWriteSpaceCaching(device.name, false);
}

// Moves engine buffers to the driver while there is room for a whole one. For the initial fill,
// true means that the driver's buffer is full and false that the engine had no more data. For the
// worker, false ends the feeding: no data left, a stop request, or a task that no longer runs.
bool BackgroundGeneration::bufferDataToNIDAQmx(bool initial) {
    nextStopCheck = std::chrono::steady_clock::now() + std::chrono::milliseconds(pollMs);
    for (;;) {
        if (!initial && !task->isRunningFiltered()) {
            break;
        }
        // Waits for room for a whole engine buffer, so that a write does not have to be split.
        if (task->getWriteSpaceAvailable() < static_cast<std::uint32_t>(bufferSize)) {
            if (initial) {
                return true;
            }
            break;
        }
        if (!initial) {
            reportTriggerOnce();
        }
        tagBUFFER* buffer = nullptr;
        try {
            // An engine error and a null buffer are treated alike, as the end of the data.
            buffer = engine->getBuffer();
        } catch (const daqkit::EngineException&) {
            buffer = nullptr;
        }
        if (buffer == nullptr) {
            task->setWritingUserData(false);
            return false;
        }
        writeAndReturn(buffer, initial);
        if (!initial && stopRequestedMeanwhile()) {
            return false;
        }
    }
    return task->isRunningFiltered();
}

// The buffer goes back to the engine also when its data fails the start: a buffer kept is lost
// to the engine's pool.
void BackgroundGeneration::writeAndReturn(tagBUFFER* buffer, bool initial) {
    try {
        writeBuffer(*buffer, initial);
    } catch (const daqkit::AdaptorException&) {
        try {
            engine->putBuffer(buffer);
        } catch (const daqkit::EngineException&) {
            // The refusal of the data is what the start reports.
        }
        throw;
    }
    engine->putBuffer(buffer);
}

void BackgroundGeneration::writeBuffer(const tagBUFFER& buffer, bool initial) {
    task->setWritingUserData(true);
    const auto channels = static_cast<std::uint32_t>(task->getNumberOfChannels());
    // Never more than the buffer's memory holds, whatever ValidPoints claims.
    const std::uint32_t points =
        std::min(static_cast<std::uint32_t>(std::max(buffer.ValidPoints, 0)),
                 static_cast<std::uint32_t>(std::max(buffer.Size, 0) / sizeof(double)));
    const std::uint32_t numScans = points / channels;
    try {
        const int32 status = task->writeData(static_cast<std::int32_t>(numScans),
                                             static_cast<const double*>(buffer.ptr), false, true);
        if (status != 0) {
            engine->reportWarning(getNIDAQmxErrorText());
        }
        valuesQueued += std::uint64_t{numScans} * channels;
    } catch (const daqkit::AdaptorException& e) {
        // Data that cannot be output fails the start; while running it is reported.
        if ((initial && e.getId() == invalidValueId) || isDeviceReset(e)) {
            throw;
        }
        reportError(valuesOutput(), e.getMessage());
    }
}

// A driver that always has room would keep the worker feeding for ever, so a stop request is
// looked for once every poll interval.
bool BackgroundGeneration::stopRequestedMeanwhile() {
    const auto now = std::chrono::steady_clock::now();
    if (now < nextStopCheck) {
        return false;
    }
    nextStopCheck = now + std::chrono::milliseconds(pollMs);
    if (win32::WaitForSingleObject(stopRequested, 0) != win32::WAIT_OBJECT_0) {
        return false;
    }
    // The task is stopped here already, so the false that the caller returns finds ended set and
    // the worker does not stop it a second time.
    stopTask();
    return true;
}

void BackgroundGeneration::reportTriggerOnce() {
    // A generated count of 0 means that the trigger has not arrived yet, so the question is put
    // again on later passes until one sample is out.
    if (!hwTriggered || triggerReported || task->getSamplesGenerated() == 0) {
        return;
    }
    triggerReported = true;
    engine->reportTrigger(0);
    debugLog().writeString("BackgroundGeneration::bufferDataToNIDAQmx: reporting trigger");
}

// Nothing leaves the worker: an exception escaping a thread ends the host process.
win32::DWORD BackgroundGeneration::generationLoop() {
    try {
        generate();
    } catch (const daqkit::AdaptorException& e) {
        reportError(0, e.getMessage());
    } catch (const std::exception& e) {
        reportError(0, e.what());
    }
    finishTask();
    owner->startStopThread(run);
    win32::SetEvent(stopped);
    return 0;
}

void BackgroundGeneration::generate() {
    if (!startTask() || !feed()) {
        return;
    }
    if (task->isRunningFiltered() && task->getSamplesGenerated() < queuedPerChannel()) {
        drain();
    }
}

bool BackgroundGeneration::startTask() {
    try {
        task->start();
        win32::SetEvent(started);
        return true;
    } catch (const daqkit::AdaptorException& e) {
        win32::SetEvent(started);
        reportError(valuesOutput(), e.getMessage());
        return false;
    }
}

// The count is read once a pass, so that a stop after the driver stops answering (a reset or
// unplugged device) still has a recent one.
bool BackgroundGeneration::feed() {
    for (;;) {
        bool more = false;
        try {
            more = bufferDataToNIDAQmx(false);
            task->getSamplesGenerated();
        } catch (const daqkit::AdaptorException& e) {
            reportError(valuesOutput(), e.getMessage());
            return false;
        }
        if (!more || !waitForStop()) {
            return true;
        }
    }
}

// Ended by a failure: the task stops with the worker, not only when it is deleted. After a
// reported failure the stop fails for the same cause, which the engine has heard already.
void BackgroundGeneration::finishTask() {
    if (ended) {
        return;
    }
    try {
        stopTask();
    } catch (const daqkit::AdaptorException& e) {
        if (!failed) {
            reportError(valuesOutput(), e.getMessage());
            return;
        }
        debugLog().writeString("BackgroundGeneration::generationLoop: stop after the failure: %s",
                               e.getMessage().c_str());
    }
}

void BackgroundGeneration::drain() {
    for (;;) {
        reportTriggerOnce();
        try {
            task->writePadding();
        } catch (const daqkit::AdaptorException& e) {
            if (isDeviceReset(e)) {
                throw;
            }
            reportError(valuesOutput(), e.getMessage());
        }
        const bool go = waitForStop();
        const std::uint64_t generated = task->getSamplesGenerated();
        if (generated > queuedPerChannel()) {
            // The hardware is on the padding: every queued sample is out.
            reportTriggerOnce();
            try {
                stopTask();
            } catch (const daqkit::AdaptorException& e) {
                reportError(valuesOutput(), e.getMessage());
            }
            debugLog().writeString("BackgroundGeneration::generationLoop stopped. Output: %" PRIu64
                                   ", Queued: %" PRIu64,
                                   generated, queuedPerChannel());
            return;
        }
        if (!go) {
            return;
        }
    }
}

// Answers true when the poll time has passed and the work goes on. On a stop request the task is
// stopped before false is returned, so the callers only have to leave.
bool BackgroundGeneration::waitForStop() {
    if (win32::WaitForSingleObject(stopRequested, pollMs) != win32::WAIT_OBJECT_0) {
        return true;
    }
    stopTask();
    return false;
}

// The driver forgets the generated count when the task stops, so it is kept first.
void BackgroundGeneration::stopTask() {
    if (!ended) {
        generatedAtEnd = std::min(queuedPerChannel(), generatedSoFar());
        ended = true;
    }
    task->stopFiltered();
}

void BackgroundGeneration::trigger() {
    if (triggered) {
        return;
    }
    triggered = true;
    win32::ResumeThread(worker);
    if (win32::WaitForSingleObject(started, handOverTimeoutMs) != win32::WAIT_OBJECT_0) {
        reportError(0, "A time-out occurred while trying to start the task.");
    }
}

void BackgroundGeneration::stopGeneration() {
    // A worker that was never resumed cannot answer: waiting for it only costs the time-out.
    if (triggered && win32::SignalObjectAndWait(stopRequested, stopped, handOverTimeoutMs) ==
                         win32::WAIT_OBJECT_0) {
        return;
    }
    // Discards a worker that never ran and waits for one that did, so that the task is not
    // stopped while the worker still uses it.
    win32::TerminateThread(worker, 0);
    try {
        task->stopFiltered();
    } catch (const daqkit::AdaptorException& e) {
        reportError(valuesOutput(), e.getMessage());
    }
}

std::uint64_t BackgroundGeneration::samplesOutput() {
    if (task->isFinished()) {
        return queuedPerChannel();
    }
    if (ended) {
        return generatedAtEnd;
    }
    return std::min(queuedPerChannel(), generatedSoFar());
}

std::uint64_t BackgroundGeneration::generatedSoFar() {
    try {
        return task->getSamplesGenerated();
    } catch (const daqkit::AdaptorException&) {
        // The failure itself reaches the engine from the call that ends the run.
        return task->lastSamplesGenerated();
    }
}

// valuesQueued counts all channels together: 3000 values on 2 channels are 1500 samples each. The
// task must have at least one channel.
std::uint64_t BackgroundGeneration::queuedPerChannel() const {
    return valuesQueued / static_cast<std::uint64_t>(task->getNumberOfChannels());
}

std::uint64_t BackgroundGeneration::valuesOutput() {
    return samplesOutput() * static_cast<std::uint64_t>(task->getNumberOfChannels());
}

void BackgroundGeneration::reportError(std::uint64_t values, const std::string& message) noexcept {
    failed = true;
    try {
        engine->reportError(values, message);
    } catch (const std::exception& e) {
        debugLog().writeString("BackgroundGeneration: the error \"%s\" could not be reported: %s",
                               message.c_str(), e.what());
    }
}

}  // namespace nidaqmxadaptor
