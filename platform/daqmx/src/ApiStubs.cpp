// Entry points not implemented yet answer an error.
#include "NIDAQmx.h"
#include "daqmxsim/Simulator.h"

// Gives a definition C linkage, so its symbol is the plain function name that C callers and
// dynamic loaders look up, and keeps it exported even when the library is built with hidden
// visibility. The functions defined with it below share one shape: the arguments are cast to void,
// which keeps the compiler from warning about unused parameters, and one fixed error status is
// returned. They keep no state, so the order of calls makes no difference, and they never read or
// write through a pointer, so null arguments and stale handles give the same answer as good ones.
#define DAQMX_API extern "C" __attribute__((visibility("default")))

// The buffer is left as it was, without even a terminating zero, so a caller should put an empty
// string there first if it prints the text regardless of the status.
DAQMX_API int32 DAQmxGetExtendedErrorInfo(char errorString[], uInt32 bufferSize) {
    (void)errorString;
    (void)bufferSize;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The answer does not depend on errorCode: asking for the text of 0 fails like asking for that of
// a real error. Error handlers need a fallback message of their own, since the one status they can
// get from here has no text either.
DAQMX_API int32 DAQmxGetErrorString(int32 errorCode, char errorString[], uInt32 bufferSize) {
    (void)errorCode;
    (void)errorString;
    (void)bufferSize;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// DAQmx callers often pass a null buffer and size 0 first to learn the length they need. That
// query gets the error status as well, not a length, so the result must be checked before it is
// used to allocate memory.
DAQMX_API int32 DAQmxGetSysDevNames(char* data, uInt32 bufferSize) {
    (void)data;
    (void)bufferSize;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The version number is not written. A caller that compares versions must look at the status
// first, or it compares whatever its variable held before.
DAQMX_API int32 DAQmxGetSysNIDAQMajorVersion(uInt32* data) {
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Answers like the major version query, so a caller that stops at the first failure never gets
// here.
DAQMX_API int32 DAQmxGetSysNIDAQMinorVersion(uInt32* data) {
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The device name is not looked up, so a known device and a misspelled one cannot be told apart by
// the status.
DAQMX_API int32 DAQmxGetDevProductType(const char device[], char* data, uInt32 bufferSize) {
    (void)device;
    (void)data;
    (void)bufferSize;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The category is left unset; a switch over it would act on the caller's own initial value.
DAQMX_API int32 DAQmxGetDevProductCategory(const char device[], int32* data) {
    (void)device;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// A flag that starts as 0 stays 0, which reads like "not simulated". Only the status shows that
// there was no answer.
DAQMX_API int32 DAQmxGetDevIsSimulated(const char device[], bool32* data) {
    (void)device;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// As with the flag above, a 0 left in data does not mean that the device lacks analog triggering.
DAQMX_API int32 DAQmxGetDevAnlgTrigSupported(const char device[], bool32* data) {
    (void)device;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Nothing is reset, and the name is not checked.
DAQMX_API int32 DAQmxResetDevice(const char deviceName[]) {
    (void)deviceName;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// No task is made and *taskHandle is not assigned. A handle that the caller set to null stays
// null, which lets the usual cleanup test, clearing only when the handle is not null, skip the
// clear.
DAQMX_API int32 DAQmxCreateTask(const char taskName[], TaskHandle* taskHandle) {
    (void)taskName;
    (void)taskHandle;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Nothing is freed here, because no task is ever allocated in this file. Cleanup code that treats
// a failed clear as fatal will stop at this point.
DAQMX_API int32 DAQmxClearTask(TaskHandle taskHandle) {
    (void)taskHandle;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Fails at once, before any hardware or timing is involved, so a caller that checks the status
// never goes on to its read or write loop.
DAQMX_API int32 DAQmxStartTask(TaskHandle taskHandle) {
    (void)taskHandle;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Stopping fails even though nothing is running, so it cannot be used as a harmless call before a
// clear if its status is checked.
DAQMX_API int32 DAQmxStopTask(TaskHandle taskHandle) {
    (void)taskHandle;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The action is not examined: a valid one and an unknown one get the same status.
DAQMX_API int32 DAQmxTaskControl(TaskHandle taskHandle, int32 action) {
    (void)taskHandle;
    (void)action;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// A loop that polls *isTaskDone and ignores the status would never end if the flag began as 0,
// since the flag is not written here. Such loops have to leave on an error status too.
DAQMX_API int32 DAQmxIsTaskDone(TaskHandle taskHandle, bool32* isTaskDone) {
    (void)taskHandle;
    (void)isTaskDone;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Neither the range nor the units are checked, so minVal above maxVal gives the same status as a
// sensible pair. No channel is added to the task.
DAQMX_API int32 DAQmxCreateAIVoltageChan(TaskHandle taskHandle, const char physicalChannel[],
                                         const char nameToAssignToChannel[], int32 terminalConfig,
                                         float64 minVal, float64 maxVal, int32 units,
                                         const char customScaleName[]) {
    (void)taskHandle;
    (void)physicalChannel;
    (void)nameToAssignToChannel;
    (void)terminalConfig;
    (void)minVal;
    (void)maxVal;
    (void)units;
    (void)customScaleName;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Takes no terminal configuration, unlike the input version; otherwise it answers in the same way.
DAQMX_API int32 DAQmxCreateAOVoltageChan(TaskHandle taskHandle, const char physicalChannel[],
                                         const char nameToAssignToChannel[], float64 minVal,
                                         float64 maxVal, int32 units,
                                         const char customScaleName[]) {
    (void)taskHandle;
    (void)physicalChannel;
    (void)nameToAssignToChannel;
    (void)minVal;
    (void)maxVal;
    (void)units;
    (void)customScaleName;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The line list is not parsed, so this cannot be used to find out whether a name such as
// "Dev1/port0/line0:7" is valid.
DAQMX_API int32 DAQmxCreateDIChan(TaskHandle taskHandle, const char lines[],
                                  const char nameToAssignToLines[], int32 lineGrouping) {
    (void)taskHandle;
    (void)lines;
    (void)nameToAssignToLines;
    (void)lineGrouping;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Has the same parameters as the input version, and likewise leaves lines and grouping unread.
DAQMX_API int32 DAQmxCreateDOChan(TaskHandle taskHandle, const char lines[],
                                  const char nameToAssignToLines[], int32 lineGrouping) {
    (void)taskHandle;
    (void)lines;
    (void)nameToAssignToLines;
    (void)lineGrouping;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The getters and setters from here to the output settings take a channel name. It is not looked
// up, so an empty name, which in DAQmx stands for all channels of the task, is no special case.
DAQMX_API int32 DAQmxGetAIMax(TaskHandle taskHandle, const char channel[], float64* data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The value is dropped: no later getter will return it, and no coercion to a supported range takes
// place.
DAQMX_API int32 DAQmxSetAIMax(TaskHandle taskHandle, const char channel[], float64 data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Upper and lower limits fail separately, so a caller that reads both should check both statuses,
// not only the last.
DAQMX_API int32 DAQmxGetAIMin(TaskHandle taskHandle, const char channel[], float64* data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetAIMin(TaskHandle taskHandle, const char channel[], float64 data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// An enumerated value is returned through a plain int32, which here keeps the caller's initial
// number. That number may not be one of the valid constants.
DAQMX_API int32 DAQmxGetAITermCfg(TaskHandle taskHandle, const char channel[], int32* data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetAITermCfg(TaskHandle taskHandle, const char channel[], int32 data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The coupling is not reported, so code that saves a setting in order to restore it later has
// nothing valid to save.
DAQMX_API int32 DAQmxGetAICoupling(TaskHandle taskHandle, const char channel[], int32* data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetAICoupling(TaskHandle taskHandle, const char channel[], int32 data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The resolution is a float64 even where it counts bits. A caller that turns it into a number of
// codes must check the status before doing so.
DAQMX_API int32 DAQmxGetAIResolution(TaskHandle taskHandle, const char channel[], float64* data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Only the setter is defined for this attribute, so the mode cannot be read back through this
// file.
DAQMX_API int32 DAQmxSetAIADCTimingMode(TaskHandle taskHandle, const char channel[], int32 data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Also a setter without a getter here; the requested mode is not validated.
DAQMX_API int32 DAQmxSetAIAutoZeroMode(TaskHandle taskHandle, const char channel[], int32 data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The output limits mirror the input ones above, with names of their own because C linkage rules
// out overloading.
DAQMX_API int32 DAQmxGetAOMax(TaskHandle taskHandle, const char channel[], float64* data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetAOMax(TaskHandle taskHandle, const char channel[], float64 data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxGetAOMin(TaskHandle taskHandle, const char channel[], float64* data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetAOMin(TaskHandle taskHandle, const char channel[], float64 data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// This range attribute is separate from the channel's maximum and minimum above; setting one of
// them has no effect on the other here, as neither is stored.
DAQMX_API int32 DAQmxGetAODACRngHigh(TaskHandle taskHandle, const char channel[], float64* data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetAODACRngHigh(TaskHandle taskHandle, const char channel[], float64 data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Pairs with the high end; a caller that computes a span from the two needs both statuses to be
// good.
DAQMX_API int32 DAQmxGetAODACRngLow(TaskHandle taskHandle, const char channel[], float64* data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetAODACRngLow(TaskHandle taskHandle, const char channel[], float64 data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxGetAOResolution(TaskHandle taskHandle, const char channel[], float64* data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Says how the number from DAQmxGetAOResolution is to be read, so the two results only make sense
// together. Here neither is written.
DAQMX_API int32 DAQmxGetAOResolutionUnits(TaskHandle taskHandle, const char channel[],
                                          int32* data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxGetAOIdleOutputBehavior(TaskHandle taskHandle, const char channel[],
                                             int32* data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The behaviour asked for is not recorded, so a caller must not rely on the output going to a
// particular level when idle.
DAQMX_API int32 DAQmxSetAOIdleOutputBehavior(TaskHandle taskHandle, const char channel[],
                                             int32 data) {
    (void)taskHandle;
    (void)channel;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// A reset takes no value, only the task and channel. It fails even though there is no setting to
// undo.
DAQMX_API int32 DAQmxResetAODataXferMech(TaskHandle taskHandle, const char channel[]) {
    (void)taskHandle;
    (void)channel;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The source may be null in DAQmx to mean the onboard clock; it is not read here, so null and a
// terminal name are alike. The rate and sample count are not checked or stored.
DAQMX_API int32 DAQmxCfgSampClkTiming(TaskHandle taskHandle, const char source[], float64 rate,
                                      int32 activeEdge, int32 sampleMode, uInt64 sampsPerChan) {
    (void)taskHandle;
    (void)source;
    (void)rate;
    (void)activeEdge;
    (void)sampleMode;
    (void)sampsPerChan;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxGetSampTimingType(TaskHandle taskHandle, int32* data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The timing type is not kept, so a rate set afterwards gets the same answer as one set before it.
DAQMX_API int32 DAQmxSetSampTimingType(TaskHandle taskHandle, int32 data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxResetSampTimingType(TaskHandle taskHandle) {
    (void)taskHandle;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxGetSampClkRate(TaskHandle taskHandle, float64* data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// No coercion takes place. Code that sets a rate and reads it back to learn the real one gets an
// error from both calls.
DAQMX_API int32 DAQmxSetSampClkRate(TaskHandle taskHandle, float64 data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Leaves *data alone; a caller that clamps its rate to this maximum would otherwise clamp to its
// own initial value, perhaps 0.
DAQMX_API int32 DAQmxGetSampClkMaxRate(TaskHandle taskHandle, float64* data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The convert rate calls come in two sets: these act on the whole task, and the Ex versions
// further down add a list of device names.
DAQMX_API int32 DAQmxGetAIConvRate(TaskHandle taskHandle, float64* data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetAIConvRate(TaskHandle taskHandle, float64 data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxResetAIConvRate(TaskHandle taskHandle) {
    (void)taskHandle;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxGetAIConvMaxRate(TaskHandle taskHandle, float64* data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The terminal name is a plain pointer that is neither read nor kept, so the caller may free it as
// soon as the call returns.
DAQMX_API int32 DAQmxSetAIConvSrc(TaskHandle taskHandle, const char* data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxResetAIConvSrc(TaskHandle taskHandle) {
    (void)taskHandle;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The Ex form narrows the query to the named devices. The list is not parsed, so unknown devices
// raise no error of their own.
DAQMX_API int32 DAQmxGetAIConvRateEx(TaskHandle taskHandle, const char deviceNames[],
                                     float64* data) {
    (void)taskHandle;
    (void)deviceNames;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetAIConvRateEx(TaskHandle taskHandle, const char deviceNames[],
                                     float64 data) {
    (void)taskHandle;
    (void)deviceNames;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxResetAIConvRateEx(TaskHandle taskHandle, const char deviceNames[]) {
    (void)taskHandle;
    (void)deviceNames;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Falling back from this call to the task-wide version does not help a caller, as both return the
// same status.
DAQMX_API int32 DAQmxGetAIConvMaxRateEx(TaskHandle taskHandle, const char deviceNames[],
                                        float64* data) {
    (void)taskHandle;
    (void)deviceNames;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetAIConvSrcEx(TaskHandle taskHandle, const char deviceNames[],
                                    const char* data) {
    (void)taskHandle;
    (void)deviceNames;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxResetAIConvSrcEx(TaskHandle taskHandle, const char deviceNames[]) {
    (void)taskHandle;
    (void)deviceNames;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The trigger type is not written, so the caller cannot tell from data whether a trigger is set.
DAQMX_API int32 DAQmxGetStartTrigType(TaskHandle taskHandle, int32* data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetStartTrigType(TaskHandle taskHandle, int32 data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Reports failure even though no trigger is armed. Callers that disable the trigger as a routine
// first step have to expect this.
DAQMX_API int32 DAQmxDisableStartTrig(TaskHandle taskHandle) {
    (void)taskHandle;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Sets source, slope and level in one call in DAQmx; the separate setters below cover the same
// attributes one by one. Here neither way configures anything.
DAQMX_API int32 DAQmxCfgAnlgEdgeStartTrig(TaskHandle taskHandle, const char triggerSource[],
                                          int32 triggerSlope, float64 triggerLevel) {
    (void)taskHandle;
    (void)triggerSource;
    (void)triggerSlope;
    (void)triggerLevel;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The edge has its own setter, so a digital trigger built from attributes takes two calls, and
// each of them fails by itself.
DAQMX_API int32 DAQmxSetDigEdgeStartTrigSrc(TaskHandle taskHandle, const char* data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetDigEdgeStartTrigEdge(TaskHandle taskHandle, int32 data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetAnlgEdgeStartTrigSrc(TaskHandle taskHandle, const char* data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetAnlgEdgeStartTrigSlope(TaskHandle taskHandle, int32 data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetAnlgEdgeStartTrigLvl(TaskHandle taskHandle, float64 data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Hysteresis has no parameter in DAQmxCfgAnlgEdgeStartTrig, so this setter is the only way in this
// file to ask for it.
DAQMX_API int32 DAQmxSetAnlgEdgeStartTrigHyst(TaskHandle taskHandle, float64 data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The window trigger is described by four setters: source, condition, top and bottom. As nothing
// is stored, no check is made that the top lies above the bottom.
DAQMX_API int32 DAQmxSetAnlgWinStartTrigSrc(TaskHandle taskHandle, const char* data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetAnlgWinStartTrigWhen(TaskHandle taskHandle, int32 data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetAnlgWinStartTrigTop(TaskHandle taskHandle, float64 data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetAnlgWinStartTrigBtm(TaskHandle taskHandle, float64 data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Exporting a signal is a setter with a matching reset for the start trigger, the sample clock and
// the convert clock alike. No route is made, and the terminal name is not read.
DAQMX_API int32 DAQmxSetExportedStartTrigOutputTerm(TaskHandle taskHandle, const char* data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxResetExportedStartTrigOutputTerm(TaskHandle taskHandle) {
    (void)taskHandle;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetExportedSampClkOutputTerm(TaskHandle taskHandle, const char* data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxResetExportedSampClkOutputTerm(TaskHandle taskHandle) {
    (void)taskHandle;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetExportedAIConvClkOutputTerm(TaskHandle taskHandle, const char* data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxResetExportedAIConvClkOutputTerm(TaskHandle taskHandle) {
    (void)taskHandle;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The count is left unset. A caller that sizes its next read from it must check the status, or it
// asks for a stale number of samples.
DAQMX_API int32 DAQmxGetReadAvailSampPerChan(TaskHandle taskHandle, uInt32* data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// No buffer is allocated, whatever the size, so even a very large request fails with the ordinary
// status and not for lack of memory.
DAQMX_API int32 DAQmxSetBufOutputBufSize(TaskHandle taskHandle, uInt32 data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxResetBufOutputBufSize(TaskHandle taskHandle) {
    (void)taskHandle;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSetWriteRegenMode(TaskHandle taskHandle, int32 data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// A writer that waits for free space by polling this value has to stop on the error status,
// because the value does not change.
DAQMX_API int32 DAQmxGetWriteSpaceAvail(TaskHandle taskHandle, uInt32* data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The total is 64 bits wide, unlike the 32-bit space count above, so the caller's variable must be
// a uInt64.
DAQMX_API int32 DAQmxGetWriteTotalSampPerChanGenerated(TaskHandle taskHandle, uInt64* data) {
    (void)taskHandle;
    (void)data;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Returns at once whatever the timeout, including the negative one that means wait forever.
// Neither readArray nor *sampsPerChanRead is written, so a caller should start the count at 0 and
// must not process the array after a failure.
DAQMX_API int32 DAQmxReadAnalogF64(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                   bool32 fillMode, float64 readArray[], uInt32 arraySizeInSamps,
                                   int32* sampsPerChanRead, bool32* reserved) {
    (void)taskHandle;
    (void)numSampsPerChan;
    (void)timeout;
    (void)fillMode;
    (void)readArray;
    (void)arraySizeInSamps;
    (void)sampsPerChanRead;
    (void)reserved;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Has a single value in place of the array and no count, so the status is the only sign that no
// sample was delivered.
DAQMX_API int32 DAQmxReadAnalogScalarF64(TaskHandle taskHandle, float64 timeout, float64* value,
                                         bool32* reserved) {
    (void)taskHandle;
    (void)timeout;
    (void)value;
    (void)reserved;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Follows the analog array read, with 32-bit samples; array and count are left alone in the same
// way.
DAQMX_API int32 DAQmxReadDigitalU32(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                    bool32 fillMode, uInt32 readArray[], uInt32 arraySizeInSamps,
                                    int32* sampsPerChanRead, bool32* reserved) {
    (void)taskHandle;
    (void)numSampsPerChan;
    (void)timeout;
    (void)fillMode;
    (void)readArray;
    (void)arraySizeInSamps;
    (void)sampsPerChanRead;
    (void)reserved;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The samples are not read from writeArray, and *sampsPerChanWritten keeps its old value. A loop
// that advances by that count must stop on the error. The autoStart flag starts nothing.
DAQMX_API int32 DAQmxWriteAnalogF64(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                    float64 timeout, bool32 dataLayout, const float64 writeArray[],
                                    int32* sampsPerChanWritten, bool32* reserved) {
    (void)taskHandle;
    (void)numSampsPerChan;
    (void)autoStart;
    (void)timeout;
    (void)dataLayout;
    (void)writeArray;
    (void)sampsPerChanWritten;
    (void)reserved;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The value is neither checked against a range nor output.
DAQMX_API int32 DAQmxWriteAnalogScalarF64(TaskHandle taskHandle, bool32 autoStart, float64 timeout,
                                          float64 value, bool32* reserved) {
    (void)taskHandle;
    (void)autoStart;
    (void)timeout;
    (void)value;
    (void)reserved;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxWriteDigitalU32(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                     float64 timeout, bool32 dataLayout, const uInt32 writeArray[],
                                     int32* sampsPerChanWritten, bool32* reserved) {
    (void)taskHandle;
    (void)numSampsPerChan;
    (void)autoStart;
    (void)timeout;
    (void)dataLayout;
    (void)writeArray;
    (void)sampsPerChanWritten;
    (void)reserved;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The file is not opened, so a path that does not exist gives the same status as one that does.
DAQMX_API int32 DAQmxSimLoadSystemFile(const char path[]) {
    (void)path;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The text is not parsed; malformed JSON is not told apart from a valid description.
DAQMX_API int32 DAQmxSimLoadSystemJson(const char json[]) {
    (void)json;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSimLoadDefaultSystem(void) {
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSimSetClockMode(int32 mode) {
    (void)mode;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSimSetClockSpeed(float64 factor) {
    (void)factor;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Time does not move and no callbacks are run, whatever the number of seconds, negative ones
// included.
DAQMX_API int32 DAQmxSimAdvanceClock(float64 seconds) {
    (void)seconds;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSimGetClockTime(float64* seconds) {
    (void)seconds;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSimSetSignal(const char physicalChannel[], const char signalJson[]) {
    (void)physicalChannel;
    (void)signalJson;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The output value is not written, so a test that compares it must check the status first.
DAQMX_API int32 DAQmxSimGetAOValue(const char physicalChannel[], float64* value) {
    (void)physicalChannel;
    (void)value;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSimGetDOPort(const char port[], uInt32* value) {
    (void)port;
    (void)value;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// The level is dropped, so reading the port afterwards cannot show the change.
DAQMX_API int32 DAQmxSimSetDOLine(const char line[], bool32 level) {
    (void)line;
    (void)level;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSimHoldTaskName(const char taskName[]) {
    (void)taskName;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSimReleaseTaskName(const char taskName[]) {
    (void)taskName;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSimResetDeviceExternally(const char deviceName[]) {
    (void)deviceName;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// No fault is recorded and the count is not checked, so later calls are not affected by what was
// asked for here.
DAQMX_API int32 DAQmxSimInjectFault(const char function[], const char target[], int32 count,
                                    int32 status) {
    (void)function;
    (void)target;
    (void)count;
    (void)status;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

DAQMX_API int32 DAQmxSimSetRandomFaults(float64 rate, uInt32 seed, int32 status) {
    (void)rate;
    (void)seed;
    (void)status;
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}

// Fails even though there are no faults to clear, which matters to test setup code that calls it
// first and checks the status.
DAQMX_API int32 DAQmxSimClearFaults(void) {
    return DAQmxErrorAttributeNotSupportedInTaskContext;
}
