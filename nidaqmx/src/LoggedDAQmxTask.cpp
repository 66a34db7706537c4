// The logged wrappers of task control, timing, start triggers and exported signals.
#include <cinttypes>

#include "nidaqmx/LogValues.h"
#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NidaqmxAdaptor.h"

namespace nidaqmxadaptor {

using logvalues::handle;
using logvalues::text;
using logvalues::value;

// Passes task control, timing, start trigger and signal export calls on to the NI-DAQmx driver and
// leaves a trace of each one in the debug log. Every wrapper works in the same order: the driver
// call comes first, then a single log entry with the arguments and the status, and last the status
// goes back unchanged. Output arguments are therefore logged with what the driver left in them. A
// negative status is neither thrown nor handled here, so the caller has to check it, for example
// with checkNIDAQmxError. The wrappers keep no state of their own and share the log returned by
// debugLog().
int32 loggedDAQmxCreateTask(const char taskName[], TaskHandle* taskHandle) {
    const int32 retVal = DAQmxCreateTask(taskName, taskHandle);
    // The new handle can be read only after the call, since the driver writes it there. The entry
    // ties the task name to the number that later entries show for the same task.
    debugLog().writeString("DAQmxCreateTask(taskName='%s', taskHandle=%d); retVal=%d",
                           text(taskName), handle(value(taskHandle)), retVal);
    return retVal;
}

// After a successful clear the handle is dead and must not go to the driver again. The entry below
// prints it merely as a number, to match it with the entry of its creation.
int32 loggedDAQmxClearTask(TaskHandle taskHandle) {
    const int32 retVal = DAQmxClearTask(taskHandle);
    debugLog().writeString("DAQmxClearTask(taskHandle=%d); retVal=%d", handle(taskHandle), retVal);
    return retVal;
}

// A setting that an earlier call accepted can still fail here, because the driver verifies the
// task as a whole when it starts.
int32 loggedDAQmxStartTask(TaskHandle taskHandle) {
    const int32 retVal = DAQmxStartTask(taskHandle);
    debugLog().writeString("DAQmxStartTask(taskHandle=%d); retVal=%d", handle(taskHandle), retVal);
    return retVal;
}

// Stopping keeps the task and its configuration, so it can be started again, unlike after
// loggedDAQmxClearTask. A positive status is a driver warning and is passed on as such.
int32 loggedDAQmxStopTask(TaskHandle taskHandle) {
    const int32 retVal = DAQmxStopTask(taskHandle);
    debugLog().writeString("DAQmxStopTask(taskHandle=%d); retVal=%d", handle(taskHandle), retVal);
    return retVal;
}

// The action is logged as its numeric DAQmx_Val_Task code, so a reader of the log has to look the
// number up in the driver's header.
int32 loggedDAQmxTaskControl(TaskHandle taskHandle, int32 action) {
    const int32 retVal = DAQmxTaskControl(taskHandle, action);
    debugLog().writeString("DAQmxTaskControl(taskHandle=%d, action=%d); retVal=%d",
                           handle(taskHandle), action, retVal);
    return retVal;
}

int32 loggedDAQmxIsTaskDone(TaskHandle taskHandle, bool32* isTaskDone) {
    const int32 retVal = DAQmxIsTaskDone(taskHandle, isTaskDone);
    // The flag is a bool32, not a C++ bool; the cast gives the variadic call the int that %d
    // expects.
    debugLog().writeString("DAQmxIsTaskDone(taskHandle=%d, isTaskDone=%d); retVal=%d",
                           handle(taskHandle), static_cast<int>(value(isTaskDone)), retVal);
    return retVal;
}

// The rate is printed with %f, so 250000 appears in the log as 250000.000000.
int32 loggedDAQmxGetAIConvRate(TaskHandle taskHandle, float64* data) {
    const int32 retVal = DAQmxGetAIConvRate(taskHandle, data);
    debugLog().writeString("DAQmxGetAIConvRate(taskHandle=%d, data=%f); retVal=%d",
                           handle(taskHandle), value(data), retVal);
    return retVal;
}

// The entry shows the rate asked for. The driver may coerce it to one the hardware can produce,
// which loggedDAQmxGetAIConvRate reads back.
int32 loggedDAQmxSetAIConvRate(TaskHandle taskHandle, float64 data) {
    const int32 retVal = DAQmxSetAIConvRate(taskHandle, data);
    debugLog().writeString("DAQmxSetAIConvRate(taskHandle=%d, data=%f); retVal=%d",
                           handle(taskHandle), data, retVal);
    return retVal;
}

// Drops a rate set earlier and returns the choice to the driver's default, which is not the same
// as setting a rate of zero.
int32 loggedDAQmxResetAIConvRate(TaskHandle taskHandle) {
    const int32 retVal = DAQmxResetAIConvRate(taskHandle);
    debugLog().writeString("DAQmxResetAIConvRate(taskHandle=%d); retVal=%d", handle(taskHandle),
                           retVal);
    return retVal;
}

// The Ex variants take a device list as well, for tasks that span several devices; the list is
// logged so that entries for different devices can be told apart.
int32 loggedDAQmxGetAIConvRateEx(TaskHandle taskHandle, const char deviceNames[], float64* data) {
    const int32 retVal = DAQmxGetAIConvRateEx(taskHandle, deviceNames, data);
    debugLog().writeString(
        "DAQmxGetAIConvRateEx(taskHandle=%d, deviceNames='%s', data=%f); retVal=%d",
        handle(taskHandle), text(deviceNames), value(data), retVal);
    return retVal;
}

// Applies to the devices named in the list, so a task with two modules can be given a rate for
// each in two calls.
int32 loggedDAQmxSetAIConvRateEx(TaskHandle taskHandle, const char deviceNames[], float64 data) {
    const int32 retVal = DAQmxSetAIConvRateEx(taskHandle, deviceNames, data);
    debugLog().writeString(
        "DAQmxSetAIConvRateEx(taskHandle=%d, deviceNames='%s', data=%f); retVal=%d",
        handle(taskHandle), text(deviceNames), data, retVal);
    return retVal;
}

// Undoes a rate for the named devices; the plain reset takes no list and works at task level.
int32 loggedDAQmxResetAIConvRateEx(TaskHandle taskHandle, const char deviceNames[]) {
    const int32 retVal = DAQmxResetAIConvRateEx(taskHandle, deviceNames);
    debugLog().writeString("DAQmxResetAIConvRateEx(taskHandle=%d, deviceNames='%s'); retVal=%d",
                           handle(taskHandle), text(deviceNames), retVal);
    return retVal;
}

// The limit depends on the devices and channels in the task, so a value read before further
// channels are added may no longer hold afterwards.
int32 loggedDAQmxGetAIConvMaxRate(TaskHandle taskHandle, float64* data) {
    const int32 retVal = DAQmxGetAIConvMaxRate(taskHandle, data);
    debugLog().writeString("DAQmxGetAIConvMaxRate(taskHandle=%d, data=%f); retVal=%d",
                           handle(taskHandle), value(data), retVal);
    return retVal;
}

// Asks for the limit of the named devices, which can differ from the task-wide figure of
// loggedDAQmxGetAIConvMaxRate.
int32 loggedDAQmxGetAIConvMaxRateEx(TaskHandle taskHandle, const char deviceNames[],
                                    float64* data) {
    const int32 retVal = DAQmxGetAIConvMaxRateEx(taskHandle, deviceNames, data);
    debugLog().writeString(
        "DAQmxGetAIConvMaxRateEx(taskHandle=%d, deviceNames='%s', data=%f); retVal=%d",
        handle(taskHandle), text(deviceNames), value(data), retVal);
    return retVal;
}

// The source is a terminal name and is passed on unchecked; a wrong name shows up as a driver
// status, either here or when the task is verified.
int32 loggedDAQmxSetAIConvSrc(TaskHandle taskHandle, const char data[]) {
    const int32 retVal = DAQmxSetAIConvSrc(taskHandle, data);
    debugLog().writeString("DAQmxSetAIConvSrc(taskHandle=%d, data='%s'); retVal=%d",
                           handle(taskHandle), text(data), retVal);
    return retVal;
}

// Gives the conversion clock its default source again, so that a terminal chosen earlier no longer
// applies.
int32 loggedDAQmxResetAIConvSrc(TaskHandle taskHandle) {
    const int32 retVal = DAQmxResetAIConvSrc(taskHandle);
    debugLog().writeString("DAQmxResetAIConvSrc(taskHandle=%d); retVal=%d", handle(taskHandle),
                           retVal);
    return retVal;
}

// Both strings have the same type, so swapping them would still compile: the device list comes
// first, the source terminal second.
int32 loggedDAQmxSetAIConvSrcEx(TaskHandle taskHandle, const char deviceNames[],
                                const char data[]) {
    const int32 retVal = DAQmxSetAIConvSrcEx(taskHandle, deviceNames, data);
    debugLog().writeString(
        "DAQmxSetAIConvSrcEx(taskHandle=%d, deviceNames='%s', data='%s'); retVal=%d",
        handle(taskHandle), text(deviceNames), text(data), retVal);
    return retVal;
}

// Takes back a source for the named devices, the counterpart of loggedDAQmxSetAIConvSrcEx.
int32 loggedDAQmxResetAIConvSrcEx(TaskHandle taskHandle, const char deviceNames[]) {
    const int32 retVal = DAQmxResetAIConvSrcEx(taskHandle, deviceNames);
    debugLog().writeString("DAQmxResetAIConvSrcEx(taskHandle=%d, deviceNames='%s'); retVal=%d",
                           handle(taskHandle), text(deviceNames), retVal);
    return retVal;
}

// The result is one of the driver's numeric timing type codes, the same codes that
// loggedDAQmxSetSampTimingType accepts.
int32 loggedDAQmxGetSampTimingType(TaskHandle taskHandle, int32* data) {
    const int32 retVal = DAQmxGetSampTimingType(taskHandle, data);
    debugLog().writeString("DAQmxGetSampTimingType(taskHandle=%d, data=%d); retVal=%d",
                           handle(taskHandle), value(data), retVal);
    return retVal;
}

// Changes the timing type alone. Rate and clock source are separate settings, while
// loggedDAQmxCfgSampClkTiming sets up sample clock timing in a single call.
int32 loggedDAQmxSetSampTimingType(TaskHandle taskHandle, int32 data) {
    const int32 retVal = DAQmxSetSampTimingType(taskHandle, data);
    debugLog().writeString("DAQmxSetSampTimingType(taskHandle=%d, data=%d); retVal=%d",
                           handle(taskHandle), data, retVal);
    return retVal;
}

// Goes back to the driver's default timing type, which a caller can use to undo a trial setting.
int32 loggedDAQmxResetSampTimingType(TaskHandle taskHandle) {
    const int32 retVal = DAQmxResetSampTimingType(taskHandle);
    debugLog().writeString("DAQmxResetSampTimingType(taskHandle=%d); retVal=%d", handle(taskHandle),
                           retVal);
    return retVal;
}

// Like the conversion limit, this is answered for the task as it stands, so the channels should be
// in place before the call.
int32 loggedDAQmxGetSampClkMaxRate(TaskHandle taskHandle, float64* data) {
    const int32 retVal = DAQmxGetSampClkMaxRate(taskHandle, data);
    debugLog().writeString("DAQmxGetSampClkMaxRate(taskHandle=%d, data=%f); retVal=%d",
                           handle(taskHandle), value(data), retVal);
    return retVal;
}

// Reads the rate the driver holds after any coercion, so it can differ from the data value logged
// by the setter.
int32 loggedDAQmxGetSampClkRate(TaskHandle taskHandle, float64* data) {
    const int32 retVal = DAQmxGetSampClkRate(taskHandle, data);
    debugLog().writeString("DAQmxGetSampClkRate(taskHandle=%d, data=%f); retVal=%d",
                           handle(taskHandle), value(data), retVal);
    return retVal;
}

// Logs the requested rate, before any coercion by the driver, and does not read it back.
int32 loggedDAQmxSetSampClkRate(TaskHandle taskHandle, float64 data) {
    const int32 retVal = DAQmxSetSampClkRate(taskHandle, data);
    debugLog().writeString("DAQmxSetSampClkRate(taskHandle=%d, data=%f); retVal=%d",
                           handle(taskHandle), data, retVal);
    return retVal;
}

// Makes several timing settings in one driver call, so they share a single status; a failure does
// not tell by itself which argument was refused.
int32 loggedDAQmxCfgSampClkTiming(TaskHandle taskHandle, const char source[], float64 rate,
                                  int32 activeEdge, int32 sampleMode, uInt64 sampsPerChan) {
    const int32 retVal =
        DAQmxCfgSampClkTiming(taskHandle, source, rate, activeEdge, sampleMode, sampsPerChan);
    // PRIu64 supplies the right conversion for a 64-bit count, and the cast makes the argument
    // exactly that type. With a plain %d the count and the retVal after it could be misread.
    debugLog().writeString(
        "DAQmxCfgSampClkTiming(taskHandle=%d, source='%s', rate=%f, activeEdge=%d,sampleMode=%d, "
        "sampsPerChan=%" PRIu64 "); retVal=%d ",
        handle(taskHandle), text(source), rate, activeEdge, sampleMode,
        static_cast<std::uint64_t>(sampsPerChan), retVal);
    return retVal;
}

// Returns a numeric trigger type code, which also tells whether a start trigger is configured at
// all.
int32 loggedDAQmxGetStartTrigType(TaskHandle taskHandle, int32* data) {
    const int32 retVal = DAQmxGetStartTrigType(taskHandle, data);
    debugLog().writeString("DAQmxGetStartTrigType(taskHandle=%d, data=%d); retVal=%d",
                           handle(taskHandle), value(data), retVal);
    return retVal;
}

// Selects the kind of trigger; its source, edge, level or window are set through the wrappers
// below, each with a status of its own.
int32 loggedDAQmxSetStartTrigType(TaskHandle taskHandle, int32 data) {
    const int32 retVal = DAQmxSetStartTrigType(taskHandle, data);
    debugLog().writeString("DAQmxSetStartTrigType(taskHandle=%d, data=%d); retVal=%d",
                           handle(taskHandle), data, retVal);
    return retVal;
}

// Without a start trigger the task begins as soon as it is started instead of waiting for a
// signal.
int32 loggedDAQmxDisableStartTrig(TaskHandle taskHandle) {
    const int32 retVal = DAQmxDisableStartTrig(taskHandle);
    debugLog().writeString("DAQmxDisableStartTrig(taskHandle=%d); retVal=%d", handle(taskHandle),
                           retVal);
    return retVal;
}

// Sets the terminal alone; the edge is a second call, so a caller has to check two statuses to
// know that the trigger is complete.
int32 loggedDAQmxSetDigEdgeStartTrigSrc(TaskHandle taskHandle, const char data[]) {
    const int32 retVal = DAQmxSetDigEdgeStartTrigSrc(taskHandle, data);
    debugLog().writeString("DAQmxSetDigEdgeStartTrigSrc(taskHandle=%d, data='%s'); retVal=%d",
                           handle(taskHandle), text(data), retVal);
    return retVal;
}

// The edge is a driver code, not a boolean, and is logged as that number.
int32 loggedDAQmxSetDigEdgeStartTrigEdge(TaskHandle taskHandle, int32 data) {
    const int32 retVal = DAQmxSetDigEdgeStartTrigEdge(taskHandle, data);
    debugLog().writeString("DAQmxSetDigEdgeStartTrigEdge(taskHandle=%d, data=%d); retVal=%d",
                           handle(taskHandle), data, retVal);
    return retVal;
}

// Configures the analog edge trigger in one call. The setters that follow change its source, slope
// and level one at a time.
int32 loggedDAQmxCfgAnlgEdgeStartTrig(TaskHandle taskHandle, const char triggerSource[],
                                      int32 triggerSlope, float64 triggerLevel) {
    const int32 retVal =
        DAQmxCfgAnlgEdgeStartTrig(taskHandle, triggerSource, triggerSlope, triggerLevel);
    debugLog().writeString(
        "DAQmxCfgAnlgEdgeStartTrig(taskHandle=%d, triggerSource='%s', triggerSlope=%d, "
        "triggerLevel=%f); retVal=%d",
        handle(taskHandle), text(triggerSource), triggerSlope, triggerLevel, retVal);
    return retVal;
}

// The source names an analog channel or terminal and is logged in quotes, which makes an empty or
// padded name visible.
int32 loggedDAQmxSetAnlgEdgeStartTrigSrc(TaskHandle taskHandle, const char data[]) {
    const int32 retVal = DAQmxSetAnlgEdgeStartTrigSrc(taskHandle, data);
    debugLog().writeString("DAQmxSetAnlgEdgeStartTrigSrc(taskHandle=%d, data='%s'); retVal=%d",
                           handle(taskHandle), text(data), retVal);
    return retVal;
}

// Takes the same slope codes as the triggerSlope argument of loggedDAQmxCfgAnlgEdgeStartTrig.
int32 loggedDAQmxSetAnlgEdgeStartTrigSlope(TaskHandle taskHandle, int32 data) {
    const int32 retVal = DAQmxSetAnlgEdgeStartTrigSlope(taskHandle, data);
    debugLog().writeString("DAQmxSetAnlgEdgeStartTrigSlope(taskHandle=%d, data=%d); retVal=%d",
                           handle(taskHandle), data, retVal);
    return retVal;
}

// Changes the level and leaves source and slope as they were.
int32 loggedDAQmxSetAnlgEdgeStartTrigLvl(TaskHandle taskHandle, float64 data) {
    const int32 retVal = DAQmxSetAnlgEdgeStartTrigLvl(taskHandle, data);
    debugLog().writeString("DAQmxSetAnlgEdgeStartTrigLvl(taskHandle=%d, data=%f); retVal=%d",
                           handle(taskHandle), data, retVal);
    return retVal;
}

// The hysteresis is an amount relative to the trigger level, not a second absolute level.
int32 loggedDAQmxSetAnlgEdgeStartTrigHyst(TaskHandle taskHandle, float64 data) {
    const int32 retVal = DAQmxSetAnlgEdgeStartTrigHyst(taskHandle, data);
    debugLog().writeString("DAQmxSetAnlgEdgeStartTrigHyst(taskHandle=%d, data=%f); retVal=%d",
                           handle(taskHandle), data, retVal);
    return retVal;
}

// A window trigger needs this source, a condition and two limits, which arrive in four separate
// calls.
int32 loggedDAQmxSetAnlgWinStartTrigSrc(TaskHandle taskHandle, const char data[]) {
    const int32 retVal = DAQmxSetAnlgWinStartTrigSrc(taskHandle, data);
    debugLog().writeString("DAQmxSetAnlgWinStartTrigSrc(taskHandle=%d, data='%s'); retVal=%d",
                           handle(taskHandle), text(data), retVal);
    return retVal;
}

// Chooses whether entering or leaving the window triggers, given as a numeric driver code.
int32 loggedDAQmxSetAnlgWinStartTrigWhen(TaskHandle taskHandle, int32 data) {
    const int32 retVal = DAQmxSetAnlgWinStartTrigWhen(taskHandle, data);
    debugLog().writeString("DAQmxSetAnlgWinStartTrigWhen(taskHandle=%d, data=%d); retVal=%d",
                           handle(taskHandle), data, retVal);
    return retVal;
}

// Top and bottom are not compared here; whether the pair makes sense is left to the driver.
int32 loggedDAQmxSetAnlgWinStartTrigTop(TaskHandle taskHandle, float64 data) {
    const int32 retVal = DAQmxSetAnlgWinStartTrigTop(taskHandle, data);
    debugLog().writeString("DAQmxSetAnlgWinStartTrigTop(taskHandle=%d, data=%f); retVal=%d",
                           handle(taskHandle), data, retVal);
    return retVal;
}

// The lower limit of the window. When both limits move, the task holds one old and one new value
// between the two calls.
int32 loggedDAQmxSetAnlgWinStartTrigBtm(TaskHandle taskHandle, float64 data) {
    const int32 retVal = DAQmxSetAnlgWinStartTrigBtm(taskHandle, data);
    debugLog().writeString("DAQmxSetAnlgWinStartTrigBtm(taskHandle=%d, data=%f); retVal=%d",
                           handle(taskHandle), data, retVal);
    return retVal;
}

// Names the terminal on which the start trigger is sent out for other devices to use.
int32 loggedDAQmxSetExportedStartTrigOutputTerm(TaskHandle taskHandle, const char data[]) {
    const int32 retVal = DAQmxSetExportedStartTrigOutputTerm(taskHandle, data);
    debugLog().writeString(
        "DAQmxSetExportedStartTrigOutputTerm(taskHandle=%d, data='%s'); retVal=%d",
        handle(taskHandle), text(data), retVal);
    return retVal;
}

// Removes an export set on this task, so that the terminal is no longer driven by it.
int32 loggedDAQmxResetExportedStartTrigOutputTerm(TaskHandle taskHandle) {
    const int32 retVal = DAQmxResetExportedStartTrigOutputTerm(taskHandle);
    debugLog().writeString("DAQmxResetExportedStartTrigOutputTerm(taskHandle=%d); retVal=%d",
                           handle(taskHandle), retVal);
    return retVal;
}

// Exporting the sample clock is independent of where the clock comes from, so this does not alter
// the clock source.
int32 loggedDAQmxSetExportedSampClkOutputTerm(TaskHandle taskHandle, const char data[]) {
    const int32 retVal = DAQmxSetExportedSampClkOutputTerm(taskHandle, data);
    debugLog().writeString("DAQmxSetExportedSampClkOutputTerm(taskHandle=%d, data='%s'); retVal=%d",
                           handle(taskHandle), text(data), retVal);
    return retVal;
}

// Ends the export of the sample clock; the clock itself keeps its settings.
int32 loggedDAQmxResetExportedSampClkOutputTerm(TaskHandle taskHandle) {
    const int32 retVal = DAQmxResetExportedSampClkOutputTerm(taskHandle);
    debugLog().writeString("DAQmxResetExportedSampClkOutputTerm(taskHandle=%d); retVal=%d",
                           handle(taskHandle), retVal);
    return retVal;
}

// Exports the conversion clock, which ticks for each channel conversion rather than once per scan.
int32 loggedDAQmxSetExportedAIConvClkOutputTerm(TaskHandle taskHandle, const char data[]) {
    const int32 retVal = DAQmxSetExportedAIConvClkOutputTerm(taskHandle, data);
    debugLog().writeString(
        "DAQmxSetExportedAIConvClkOutputTerm(taskHandle=%d, data='%s'); retVal=%d",
        handle(taskHandle), text(data), retVal);
    return retVal;
}

// Ends the conversion clock's export and leaves the exports of start trigger and sample clock
// alone.
int32 loggedDAQmxResetExportedAIConvClkOutputTerm(TaskHandle taskHandle) {
    const int32 retVal = DAQmxResetExportedAIConvClkOutputTerm(taskHandle);
    debugLog().writeString("DAQmxResetExportedAIConvClkOutputTerm(taskHandle=%d); retVal=%d",
                           handle(taskHandle), retVal);
    return retVal;
}

}  // namespace nidaqmxadaptor
