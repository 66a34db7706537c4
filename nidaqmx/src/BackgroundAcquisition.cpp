#include "nidaqmx/BackgroundAcquisition.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/EngineRecords.h"
#include "kit/AdaptorException.h"
#include "kit/EngineException.h"
#include "nidaqmx/AIEngineSettings.h"
#include "nidaqmx/NIDAQmxError.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "nidaqmx/mxNaming.h"
#include "numeric/SaturatingCast.h"
#include "win32/Wait.h"

namespace nidaqmxadaptor {

namespace {

using namespace aisetting;

constexpr win32::DWORD handOverTimeoutMs = 10000;

bool isHardwareTrigger(int triggerType) {
    return triggerType == triggerHwDigital || triggerType == triggerHwAnalogChannel;
}

}  // namespace

BackgroundAcquisition::BackgroundAcquisition(daqkit::IAIChannelList& channels,
                                             daqkit::IEngineAnalogInput* engineInput,
                                             RunOwner* ownerSubsystem)
    : engine(engineInput),
      subsystem(ownerSubsystem),
      run(nextRunNumber()),
      worker([this] { return workerProcedure(); }, win32::CREATE_SUSPENDED) {
    prepare(channels);
}

BackgroundAcquisition::~BackgroundAcquisition() = default;

// Half the time a buffer takes to fill, in milliseconds: 1000 scans at 1000 per second give 500.
// The cast saturates, so a result too large for the type does not wrap.
std::uint32_t BackgroundAcquisition::pollInterval(int bufferSize, double sampleRate) {
    return numeric::saturatingCast<std::uint32_t>(bufferSize / sampleRate * 1000.0 * 0.5);
}

// The same half buffer in microseconds, for rates where milliseconds are too coarse: 1000 scans at
// 1,000,000 per second fill half a buffer in 500 microseconds.
std::chrono::microseconds BackgroundAcquisition::pollIntervalMicroseconds(int bufferSize,
                                                                          double sampleRate) {
    return std::chrono::microseconds(
        numeric::saturatingCast<std::int64_t>(bufferSize / sampleRate * 1e6 * 0.5));
}

void BackgroundAcquisition::prepare(daqkit::IAIChannelList& channels) {
    readAcquisitionSettings();
    const mxDevice& device = subsystem->runDevice();
    task = createAITask(device);
    task->addChannels(device, channels);
    const AITimingConfig timing = timingConfig(device);
    task->configureTiming(timing);
    if (skewFollowsConvertRate(timing.skewMode)) {
        engine->setChannelSkew(1.0 / task->getConvRate());
    }
    configureStartTrigger(device);
    engine->setSampleRate(task->getSampleClockRate());
    // The cached task of immediate reads would keep the device reserved.
    subsystem->discardCachedTask();
    if (!device.noCommitOnAIStart) {
        task->commit();
    }
}

void BackgroundAcquisition::readAcquisitionSettings() {
    continuous = engine->isContinuousAcquisition();
    samplesPerTrigger =
        static_cast<std::uint64_t>(std::max<std::int64_t>(engine->getSamplesPerTrigger(), 0));
    // A triggered task acquires a finite block per trigger; the driver would only refuse an
    // endless one with the text of its own sample-count property.
    if (samplesPerTrigger == 0 && isHardwareTrigger(engine->getTriggerType())) {
        throw daqkit::AdaptorException(
            "daq:nidaq:infinitesamplespertrigger",
            "SamplesPerTrigger must be finite when TriggerType is HwDigital or HwAnalogChannel.");
    }
    triggersToProcess = engine->getTriggersToProcess();
    if (!continuous) {
        // Counts down the scans still due for the current trigger. It is not set for a continuous
        // run, whose passes always ask for a whole buffer.
        remaining = samplesPerTrigger;
    }
    // A negative size becomes 0; retrieval then asks for nothing and its loop is not entered.
    bufferSize = static_cast<std::uint32_t>(std::max(engine->getBufferSize(), 0));
    pollMs = pollInterval(engine->getBufferSize(), engine->getSampleRate());
    pollMicroseconds = pollIntervalMicroseconds(engine->getBufferSize(), engine->getSampleRate());
}

AITimingConfig BackgroundAcquisition::timingConfig(const mxDevice& device) {
    const int clock = engine->getClockSource();
    AITimingConfig config{device};
    config.sampleRate = engine->getSampleRate();
    // The driver is asked for room for two engine buffers, so that one can fill while the worker,
    // which polls twice per buffer, fetches the other.
    config.bufferSamples = static_cast<std::int32_t>(2 * bufferSize);
    config.continuous = continuous;
    config.samplesPerTrigger = remaining;
    config.skewMode = engine->getChannelSkewMode();
    config.channelSkew = engine->getChannelSkew();
    config.convRateSettable = device.convRateSettable;
    // The combined clock source matches both this test and the next, so it sets both terminals; a
    // terminal that is not read here keeps the default of the config.
    if (clock == clockExternalScanCtrl || clock == clockExternalSampleAndScanCtrl) {
        config.scanClockTerminal = terminalProperty("ExternalScanClockSource");
    }
    if (clock == clockExternalSampleCtrl || clock == clockExternalSampleAndScanCtrl) {
        config.sampleClockTerminal = terminalProperty("ExternalSampleClockSource");
    }
    config.triggerDriveLine = terminalProperty("ExternalTriggerDriveLine");
    if (!task->isConvRateUnsupported()) {
        config.sampleClockDriveLine = terminalProperty("ExternalSampleClockDriveLine");
    }
    config.scanClockDriveLine = terminalProperty("ExternalScanClockDriveLine");
    return config;
}

// A property whose value is not a long answers 0, the code that resets an export in mxTask.
std::int32_t BackgroundAcquisition::terminalProperty(const char* name) {
    daqkit::PropertyValue value;
    engine->getPropertyValue(name, value);
    return value.type == daqkit::PropertyValue::typeLong ? value.value.longValue : 0;
}

// Any other trigger type configures nothing and leaves hwTriggered alone, so the worker does not
// report a trigger for it.
void BackgroundAcquisition::configureStartTrigger(const mxDevice& device) {
    const int type = engine->getTriggerType();
    if (type == triggerHwDigital) {
        const std::int32_t terminal = terminalProperty("HwDigitalTriggerSource");
        task->configureDigitalStartTrigger(terminal, engine->getTriggerCondition());
        hwTriggered = true;
    } else if (type == triggerHwAnalogChannel) {
        AnalogTriggerConfig trigger;
        trigger.levels = engine->getTriggerConditionValue();
        trigger.condition = engine->getTriggerCondition();
        trigger.source = aiChannelName(device.name, engine->getTriggerChannel());
        task->configureAnalogStartTrigger(trigger);
        hwTriggered = true;
    }
}

// Only the first call has an effect. The wait makes a start look synchronous to the caller: it
// ends once the driver has accepted or refused the start, and a refusal is reported by the worker,
// not here.
void BackgroundAcquisition::trigger() {
    if (triggered) {
        return;
    }
    triggered = true;
    win32::ResumeThread(worker);
    if (win32::WaitForSingleObject(started, handOverTimeoutMs) != win32::WAIT_OBJECT_0) {
        engine->reportError(0, "A time-out occurred while trying to start the task.");
    }
}

void BackgroundAcquisition::stopAcquisition() {
    // A worker that was never resumed cannot answer: waiting for it only costs the time-out.
    if (!triggered || win32::SignalObjectAndWait(stopRequested, stopped, handOverTimeoutMs) !=
                          win32::WAIT_OBJECT_0) {
        // Discards a worker that never ran and waits for one that did, so that the task is not
        // stopped while the worker still uses it.
        win32::TerminateThread(worker, 0);
        task->stop();
    }
}

// One pass fetches what is ready, then either goes round at once or waits for the poll time. The
// loop ends through a false from retrieve() or a stop request, and both ways lead through
// finish(), so the task is stopped and stopped is set in either case.
win32::DWORD BackgroundAcquisition::workerProcedure() {
    startTask();
    while (retrieve()) {
        if (continueAtOnce()) {
            continue;
        }
        if (waitForStopRequest()) {
            break;
        }
    }
    finish();
    return 0;
}

void BackgroundAcquisition::startTask() {
    try {
        task->start();
        // Set on success and on failure alike, and on failure before the report, so that trigger()
        // is not kept waiting for its full time-out.
        win32::SetEvent(started);
    } catch (const daqkit::AdaptorException& e) {
        win32::SetEvent(started);
        reportError(e.getMessage());
    }
}

bool BackgroundAcquisition::retrieve() {
    try {
        return retrieveDataFromNIDAQmx();
    } catch (const daqkit::AdaptorException& e) {
        reportError(e.getMessage());
        return false;
    }
}

bool BackgroundAcquisition::waitForStopRequest() {
    if (pollMs > 0) {
        return win32::WaitForSingleObject(stopRequested, pollMs) == win32::WAIT_OBJECT_0;
    }
    // Half a buffer fills in under a millisecond: a wait of 0 would only look, and the worker
    // would spin, so it sleeps that long first.
    std::this_thread::sleep_for(pollMicroseconds);
    return stopRequestedMeanwhile();
}

bool BackgroundAcquisition::retrieveDataFromNIDAQmx() {
    delivered = false;
    std::uint64_t want = continuous ? bufferSize : std::min<std::uint64_t>(remaining, bufferSize);
    if (hwTriggered && triggerPending && task->getAvailableSamplesPerChannel() >= 1) {
        reportTrigger();
    }
    // The driver is asked again only when what it last reported has been read.
    std::uint64_t available = task->getAvailableSamplesPerChannel();
    while (want > 0 &&
           (available >= want || (available = task->getAvailableSamplesPerChannel()) >= want)) {
        tagBUFFER* buffer = nullptr;
        try {
            buffer = engine->getBuffer();
        } catch (const daqkit::EngineException& e) {
            if (e.getCode() != daqkit::engineerror::noBuffersAvailable.code) {
                return false;
            }
            engine->reportMessageEvent(
                samplesPerChannelAcquired(),
                "No buffers available for data. Check BufferingConfig property.");
            return true;
        }
        if (buffer == nullptr) {
            return false;
        }
        buffer->StartPoint = static_cast<std::int64_t>(totalPoints);
        std::int32_t read = 0;
        const bool readWell = fillBuffer(*buffer, want, read);
        buffer->ValidPoints = task->getNumberOfChannels() * read;
        totalPoints += static_cast<std::uint64_t>(buffer->ValidPoints);
        available -= std::min(available, static_cast<std::uint64_t>(std::max(read, 0)));
        const std::uint32_t flags = buffer->Flags;
        engine->putBuffer(buffer);
        delivered = delivered || read > 0;
        // The samples that did arrive are delivered; a failed read ends the acquisition.
        if (!readWell) {
            return false;
        }
        if (!continuous) {
            remaining -= static_cast<std::uint64_t>(read);
            want = std::min<std::uint64_t>(remaining, bufferSize);
        }
        if ((flags & BUFFER_IS_LAST) != 0) {
            return false;
        }
        if (triggerCount >= triggersToProcess && want == 0) {
            return false;
        }
        if (stopRequestedMeanwhile()) {
            return false;
        }
    }
    return true;
}

// A driver that always has samples would keep the worker reading for ever, so a stop request is
// looked for after every buffer; looking takes an uncontended lock and no system call.
bool BackgroundAcquisition::stopRequestedMeanwhile() {
    return win32::WaitForSingleObject(stopRequested, 0) == win32::WAIT_OBJECT_0;
}

// Answers false when the read failed, with the error already reported; read may still hold the
// scans that arrived, and the caller delivers them. The report comes before totalPoints grows, so
// its count covers the earlier buffers only.
bool BackgroundAcquisition::fillBuffer(tagBUFFER& buffer, std::uint64_t want, std::int32_t& read) {
    // The driver refuses to read more than the engine's buffer holds.
    const auto capacity =
        static_cast<std::uint32_t>(std::max<std::int32_t>(buffer.Size, 0) / sizeof(double));
    // Size is in bytes and the capacity in values: 16000 bytes hold 2000 doubles, or 1000 scans of
    // 2 channels. A positive status is a warning and the data stands.
    try {
        const int32 status = task->readScans(static_cast<std::int32_t>(want),
                                             static_cast<double*>(buffer.ptr), capacity, &read);
        if (status > 0) {
            engine->reportWarning(getNIDAQmxErrorText());
        }
        return true;
    } catch (const daqkit::AdaptorException& e) {
        reportError(e.getMessage());
        return false;
    }
}

void BackgroundAcquisition::reportTrigger() {
    // The position of the trigger in samples per channel, with triggers counted from 1: the third
    // trigger of 1000 samples each is reported at 2000.
    engine->reportTrigger(static_cast<std::uint64_t>(triggerCount - 1) * samplesPerTrigger);
    triggerPending = false;
    debugLog().writeString("BackgroundAcquisition::retrieveDataFromNIDAQmx: reporting trigger");
}

// Decides whether the next pass may skip the poll wait. While the task runs, or when no trigger is
// left to arm, it answers false and the worker waits as usual.
bool BackgroundAcquisition::continueAtOnce() {
    try {
        if (task->isRunning() || triggerCount >= triggersToProcess) {
            return false;
        }
        // A finished finite task: deliver what it still holds, then arm the next trigger.
        if (remaining > 0) {
            // Goes round at once only if the last pass delivered something; otherwise a task that
            // stopped short would keep the worker spinning.
            return delivered;
        }
        // The counters are changed only after the restart has succeeded. With 3 triggers to
        // process this runs twice, at counts 1 and 2; the end of the third block is noticed in
        // retrieveDataFromNIDAQmx().
        task->restart();
        ++triggerCount;
        remaining = samplesPerTrigger;
        triggerPending = true;
        return true;
    } catch (const daqkit::AdaptorException& e) {
        reportError(e.getMessage());
        return false;
    }
}

void BackgroundAcquisition::finish() {
    // The engine answers 0 samples to acquire for an endless run of triggers.
    const std::int64_t toAcquire = engine->getSamplesToAcquire();
    // Capped at what the engine asked for: with 2500 wanted and 3000 fetched the answer is 2500.
    samplesAcquired = continuous || toAcquire <= 0 ? samplesPerChannelAcquired()
                                                   : std::min(static_cast<std::uint64_t>(toAcquire),
                                                              samplesPerChannelAcquired());
    try {
        task->stop();
    } catch (const daqkit::AdaptorException& e) {
        reportError(e.getMessage());
    }
    subsystem->startStopThread(run);
    // Set last: stopAcquisition() returns on it and relies on the count being stored and the task
    // no longer being used by the worker.
    win32::SetEvent(stopped);
}

// totalPoints counts values of all channels, so 3000 values of 2 channels are 1500 samples. The
// task must have at least one channel.
std::uint64_t BackgroundAcquisition::samplesPerChannelAcquired() const {
    return totalPoints / static_cast<std::uint64_t>(task->getNumberOfChannels());
}

void BackgroundAcquisition::reportError(const std::string& message) {
    engine->reportError(samplesPerChannelAcquired(), message);
}

}  // namespace nidaqmxadaptor
