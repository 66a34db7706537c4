#include "nidaqmx/BackgroundAcquisition.h"

#include <algorithm>
#include <chrono>

#include "engine/EngineRecords.h"
#include "kit/EngineException.h"
#include "nidaqmx/AIEngineSettings.h"
#include "nidaqmx/NIDAQmxError.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "nidaqmx/NidaqmxAnalogInput.h"
#include "nidaqmx/mxNaming.h"
#include "win32/Wait.h"

namespace nidaqmxadaptor {

namespace {

using namespace aisetting;

constexpr win32::DWORD handOverTimeoutMs = 10000;

}  // namespace

BackgroundAcquisition::BackgroundAcquisition(daqkit::IAIChannelList& channels,
                                             daqkit::IEngineAnalogInput* engine,
                                             NidaqmxAnalogInput* subsystem)
    : engine(engine),
      subsystem(subsystem),
      worker([this] { return workerProcedure(); }, win32::CREATE_SUSPENDED) {
    prepare(channels);
}

BackgroundAcquisition::~BackgroundAcquisition() = default;

std::uint32_t BackgroundAcquisition::pollInterval(int bufferSize, double sampleRate) {
    return static_cast<std::uint32_t>(bufferSize / sampleRate * 1000.0 * 0.5);
}

void BackgroundAcquisition::prepare(daqkit::IAIChannelList& channels) {
    continuous = engine->isContinuousAcquisition();
    samplesPerTrigger = static_cast<std::uint64_t>(engine->getSamplesPerTrigger());
    triggersToProcess = engine->getTriggersToProcess();
    if (!continuous) {
        remaining = samplesPerTrigger;
    }
    bufferSize = static_cast<std::uint32_t>(engine->getBufferSize());
    pollMs = pollInterval(engine->getBufferSize(), engine->getSampleRate());

    const mxDevice& device = *subsystem->getDevice();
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

AITimingConfig BackgroundAcquisition::timingConfig(const mxDevice& device) {
    const int clock = engine->getClockSource();
    AITimingConfig config{device};
    config.sampleRate = engine->getSampleRate();
    config.bufferSamples = static_cast<std::int32_t>(2 * bufferSize);
    config.continuous = continuous;
    config.samplesPerTrigger = remaining;
    config.skewMode = engine->getChannelSkewMode();
    config.channelSkew = engine->getChannelSkew();
    config.convRateSettable = device.convRateSettable;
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

std::int32_t BackgroundAcquisition::terminalProperty(const char* name) {
    daqkit::PropertyValue value;
    engine->getPropertyValue(name, value);
    return value.type == daqkit::PropertyValue::typeLong ? value.value.longValue : 0;
}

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

void BackgroundAcquisition::trigger() {
    win32::ResumeThread(worker);
    if (win32::WaitForSingleObject(started, handOverTimeoutMs) != win32::WAIT_OBJECT_0) {
        engine->reportError(0, "A time-out occurred while trying to start the task.");
    }
}

void BackgroundAcquisition::stopAcquisition() {
    if (win32::SignalObjectAndWait(stopRequested, stopped, handOverTimeoutMs) !=
        win32::WAIT_OBJECT_0) {
        // Discards a worker that never ran and waits for one that did, so that the task is not
        // stopped while the worker still uses it.
        win32::TerminateThread(worker, 0);
        task->stop();
    }
}

win32::DWORD BackgroundAcquisition::workerProcedure() {
    startTask();
    while (retrieve()) {
        if (continueAtOnce()) {
            continue;
        }
        if (win32::WaitForSingleObject(stopRequested, pollMs) == win32::WAIT_OBJECT_0) {
            break;
        }
    }
    finish();
    return 0;
}

void BackgroundAcquisition::startTask() {
    try {
        task->start();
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

bool BackgroundAcquisition::retrieveDataFromNIDAQmx() {
    delivered = false;
    nextStopCheck = std::chrono::steady_clock::now() + std::chrono::milliseconds(pollMs);
    std::uint64_t want = continuous ? bufferSize : std::min<std::uint64_t>(remaining, bufferSize);
    if (hwTriggered && triggerPending && task->getAvailableSamplesPerChannel() >= 1) {
        reportTrigger();
    }
    while (want > 0 && task->getAvailableSamplesPerChannel() >= want) {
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
// looked for once every poll interval. Looking costs a system call, hence not at every buffer.
bool BackgroundAcquisition::stopRequestedMeanwhile() {
    const auto now = std::chrono::steady_clock::now();
    if (now < nextStopCheck) {
        return false;
    }
    nextStopCheck = now + std::chrono::milliseconds(pollMs);
    return win32::WaitForSingleObject(stopRequested, 0) == win32::WAIT_OBJECT_0;
}

bool BackgroundAcquisition::fillBuffer(tagBUFFER& buffer, std::uint64_t want, std::int32_t& read) {
    // The driver refuses to read more than the engine's buffer holds.
    const auto capacity =
        static_cast<std::uint32_t>(std::max<std::int32_t>(buffer.Size, 0) / sizeof(double));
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
    engine->reportTrigger(static_cast<std::uint64_t>(triggerCount - 1) * samplesPerTrigger);
    triggerPending = false;
    debugLog().writeString("BackgroundAcquisition::retrieveDataFromNIDAQmx: reporting trigger");
}

bool BackgroundAcquisition::continueAtOnce() {
    try {
        if (task->isRunning() || triggerCount >= triggersToProcess) {
            return false;
        }
        // A finished finite task: deliver what it still holds, then arm the next trigger.
        if (remaining > 0) {
            return delivered;
        }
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
    samplesAcquired = continuous
                          ? samplesPerChannelAcquired()
                          : std::min(static_cast<std::uint64_t>(engine->getSamplesToAcquire()),
                                     samplesPerChannelAcquired());
    try {
        task->stop();
    } catch (const daqkit::AdaptorException& e) {
        reportError(e.getMessage());
    }
    subsystem->startStopThread();
    win32::SetEvent(stopped);
}

std::uint64_t BackgroundAcquisition::samplesPerChannelAcquired() const {
    return totalPoints / static_cast<std::uint64_t>(task->getNumberOfChannels());
}

void BackgroundAcquisition::reportError(const std::string& message) {
    engine->reportError(samplesPerChannelAcquired(), message);
}

}  // namespace nidaqmxadaptor
