#include "nidaqmx/mxTask.h"

#include <atomic>
#include <cstdio>
#include <initializer_list>
#include <optional>

#include "UnclearedTasks.h"
#include "kit/AdaptorException.h"
#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NIDAQmxError.h"
#include "nidaqmx/mxCodeTranslation.h"
#include "nidaqmx/mxNaming.h"

namespace nidaqmxadaptor {

namespace {

constexpr std::uint32_t taskNameCount = 10000;

// Subsystem objects on several threads make tasks at once; each name is drawn once.
std::atomic<std::uint32_t> nameCounter{1};

std::string automaticName(std::uint32_t number) {
    char text[16];
    // The remainder keeps the number to four digits: 1 gives VXDAT0001, 10000 gives VXDAT0000 and
    // 12345 gives VXDAT2345.
    std::snprintf(text, sizeof text, "VXDAT%04i", static_cast<int>(number % taskNameCount));
    return text;
}

// The driver value that a device-record mode selects (modes count from 0), or none.
std::optional<int32> modeValue(std::int32_t mode, std::initializer_list<int32> values) {
    // With three values, modes 0 to 2 select one and mode 3 or -1 selects none. The negative test
    // comes first because the cast would turn -1 into a huge index.
    if (mode < 0 || static_cast<std::size_t>(mode) >= values.size()) {
        return std::nullopt;
    }
    return values.begin()[mode];
}

// Resetting an export the device does not have is no failure.
void checkExportReset(int32 status) {
    if (status != DAQmxErrorAttributeNotSupportedInTaskContext) {
        checkNIDAQmxError(status);
    }
}

}  // namespace

mxTask::mxTask() {
    for (std::uint32_t attempt = 0; attempt < taskNameCount; ++attempt) {
        // Counted before the attempt, so that a failing attempt uses its number up as well.
        const std::string candidate = automaticName(nameCounter.fetch_add(1));
        if (createTask(candidate) != DAQmxErrorDuplicateTask) {
            return;
        }
    }
    throw daqkit::AdaptorException(
        "daq:nidaq:notasknamesavailable",
        "There are no additional NIDAQmx task names available. Please restart your computer. If "
        "the problem persists please contact Quorvane Technical Support.");
}

mxTask::mxTask(const std::string& taskName) {
    // createTask() returns the duplicate status instead of throwing, so the check here is what
    // makes a taken name an error for this constructor.
    checkNIDAQmxError(createTask(taskName));
}

mxTask::~mxTask() {
    const int32 status = loggedDAQmxClearTask(handle);
    // A destructor must not throw, so a failed clear is passed on with handle and name instead of
    // being checked.
    if (status < 0) {
        UnclearedTasks::instance().keep(handle, name, status);
    }
}

int32 mxTask::createTask(const std::string& taskName) {
    // A task the driver would not clear still holds its device.
    UnclearedTasks::instance().clearAgain();
    name = taskName;
    // Reset for each attempt, so that no handle from an earlier one is left behind.
    handle = nullptr;
    const int32 status = loggedDAQmxCreateTask(name.c_str(), &handle);
    if (status == DAQmxErrorDuplicateTask) {
        return status;
    }
    checkNIDAQmxError(status);
    return 0;
}

void mxTask::commit() {
    if (committed) {
        return;
    }
    checkNIDAQmxError(loggedDAQmxTaskControl(handle, DAQmx_Val_Task_Commit));
    // Set only after success, so a failed commit is tried again by the next call.
    committed = true;
}

void mxTask::start() {
    checkNIDAQmxError(loggedDAQmxStartTask(handle));
}

void mxTask::stop() {
    checkNIDAQmxError(loggedDAQmxStopTask(handle));
}

void mxTask::restart() {
    stop();
    start();
}

bool mxTask::isRunning() {
    bool32 done = 0;
    checkNIDAQmxError(loggedDAQmxIsTaskDone(handle, &done));
    // The driver reports whether the task is done, which is the opposite of the answer wanted
    // here.
    return done == 0;
}

double mxTask::getSampleClockRate() {
    float64 rate = 0.0;
    checkNIDAQmxError(loggedDAQmxGetSampClkRate(handle, &rate));
    return rate;
}

void mxTask::setSampleClockRate(double rate) {
    checkNIDAQmxError(loggedDAQmxSetSampClkRate(handle, rate));
}

int32 mxTask::disableStartTrigger() {
    // The status goes back unchecked, unlike in the neighbouring methods, so the caller decides
    // whether a refusal matters.
    return loggedDAQmxSetStartTrigType(handle, DAQmx_Val_None);
}

void mxTask::configureDigitalStartTrigger(std::int32_t terminal, std::int32_t condition) {
    checkNIDAQmxError(loggedDAQmxSetStartTrigType(handle, DAQmx_Val_DigEdge));
    // The terminal code goes through terminalName(), so 1 selects PFI0.
    checkNIDAQmxError(loggedDAQmxSetDigEdgeStartTrigSrc(handle, terminalName(terminal).c_str()));
    checkNIDAQmxError(loggedDAQmxSetDigEdgeStartTrigEdge(handle, triggerEdgeToDAQmx(condition)));
}

void mxTask::exportStartTrigger(std::int32_t terminal) {
    // 0 means no export. It has to be caught here, since terminalName() would turn it into
    // OnboardClock.
    if (terminal != 0) {
        checkNIDAQmxError(
            loggedDAQmxSetExportedStartTrigOutputTerm(handle, terminalName(terminal).c_str()));
    } else {
        checkExportReset(loggedDAQmxResetExportedStartTrigOutputTerm(handle));
    }
}

void mxTask::exportSampleClock(std::int32_t terminal) {
    if (terminal != 0) {
        checkNIDAQmxError(
            loggedDAQmxSetExportedSampClkOutputTerm(handle, terminalName(terminal).c_str()));
    } else {
        checkExportReset(loggedDAQmxResetExportedSampClkOutputTerm(handle));
    }
}

bool mxTask::supportsStartTriggerType(int32 type) {
    // Analog edge is answered without asking the driver.
    if (type == DAQmx_Val_AnlgEdge) {
        return false;
    }
    int32 previousTrigger = 0;
    int32 previousTiming = 0;
    // The old trigger and timing are read before anything is changed. The trial needs sample clock
    // timing; if one of these calls fails, the later ones are not made and there is nothing to put
    // back.
    if (loggedDAQmxGetStartTrigType(handle, &previousTrigger) < 0 ||
        loggedDAQmxGetSampTimingType(handle, &previousTiming) < 0 ||
        loggedDAQmxSetSampTimingType(handle, DAQmx_Val_SampClk) < 0) {
        return false;
    }
    int32 trigger = 0;
    // Acceptance alone is not enough: the type is read back and must be the one that was set.
    const bool supported = loggedDAQmxSetStartTrigType(handle, type) >= 0 &&
                           loggedDAQmxGetStartTrigType(handle, &trigger) >= 0 && trigger == type;
    // Both settings are put back whether or not the trial succeeded. Their statuses are not
    // checked, so they do not change the answer.
    restoreTiming(previousTiming);
    loggedDAQmxSetStartTrigType(handle, previousTrigger);
    return supported;
}

bool mxTask::supportsDigitalEdgeStartTrigger() {
    return supportsStartTriggerType(DAQmx_Val_DigEdge);
}

bool mxTask::supportsSampleClockTiming() {
    int32 previousTiming = 0;
    if (loggedDAQmxGetSampTimingType(handle, &previousTiming) < 0) {
        return false;
    }
    int32 timing = 0;
    // As with the trigger trial, the timing must be accepted and also read back as sample clock.
    const bool supported = loggedDAQmxSetSampTimingType(handle, DAQmx_Val_SampClk) >= 0 &&
                           loggedDAQmxGetSampTimingType(handle, &timing) >= 0 &&
                           timing == DAQmx_Val_SampClk;
    restoreTiming(previousTiming);
    return supported;
}

bool mxTask::supportsOnDemandTiming() {
    int32 previousTiming = 0;
    if (loggedDAQmxGetSampTimingType(handle, &previousTiming) < 0) {
        return false;
    }
    // Here acceptance by the driver is enough; the value is not read back.
    const bool supported = loggedDAQmxSetSampTimingType(handle, DAQmx_Val_OnDemand) >= 0;
    restoreTiming(previousTiming);
    return supported;
}

void mxTask::restoreTiming(int32 timingType) {
    loggedDAQmxSetSampTimingType(handle, timingType);
}

void mxTask::setADCTimingMode(const std::string& physicalChannel, std::int32_t mode) {
    // Mode 0 selects high resolution and 1 high speed. Any other mode makes no driver call and
    // leaves the channel's setting alone.
    if (const auto value = modeValue(mode, {DAQmx_Val_HighResolution, DAQmx_Val_HighSpeed})) {
        checkNIDAQmxError(loggedDAQmxSetAIADCTimingMode(handle, physicalChannel.c_str(), *value));
    }
}

void mxTask::setAutoZeroMode(const std::string& physicalChannel, std::int32_t mode) {
    // Modes 0, 1 and 2 select none, once and every sample; others leave the setting alone.
    if (const auto value =
            modeValue(mode, {DAQmx_Val_None, DAQmx_Val_Once, DAQmx_Val_EverySample})) {
        checkNIDAQmxError(loggedDAQmxSetAIAutoZeroMode(handle, physicalChannel.c_str(), *value));
    }
}

std::uint32_t mxTask::getNameCounter() {
    return nameCounter.load();
}

void mxTask::setNameCounter(std::uint32_t value) {
    nameCounter.store(value);
}

}  // namespace nidaqmxadaptor
