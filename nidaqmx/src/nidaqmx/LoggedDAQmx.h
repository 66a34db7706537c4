/*
 * Puts a thin logged layer between the adaptor and the NI-DAQmx C library, so a task's whole life
 * can be followed in the debug log. The functions share no state of their own; what links them is
 * the task the driver keeps behind the TaskHandle. A caller creates a task, adds channels, then
 * sets timing, triggers and exported signals, and only then starts it and moves samples. Many of
 * the settings queried here depend on the channels already in the task, so channels come first.
 * Statuses pass straight through: negative is an error, positive a warning or, for string queries,
 * a size.
 */
#pragma once

#include <NIDAQmx.h>

// The logged NI-DAQmx call layer. Each loggedDAQmxXxx calls DAQmxXxx with its arguments
// unchanged, writes one line to the adaptor's debug log (the arguments, the values that output
// arguments hold afterwards, the first element of read and write arrays, and the status) and
// returns the status unchanged. Nothing here throws or interprets a status: callers decide whether
// to pass it to checkNIDAQmxError. Stateless and lock-free: the engine's thread and the background
// threads call it at the same time; the log object serialises its lines.

namespace nidaqmxadaptor {

// Tasks and their control.
int32 loggedDAQmxCreateTask(const char taskName[], TaskHandle* taskHandle);
// Stops the task first if it is still running and frees its driver resources. The handle is
// invalid afterwards, so no other thread may still be using it.
int32 loggedDAQmxClearTask(TaskHandle taskHandle);
int32 loggedDAQmxStartTask(TaskHandle taskHandle);
// Returns the task to the state it had before the start. The driver's generated-sample count goes
// with it, so read that count first.
int32 loggedDAQmxStopTask(TaskHandle taskHandle);
// The action is one of the DAQmx_Val_Task_ values. Committing ahead of the start programs the
// hardware early, which leaves less to do when the task is started.
int32 loggedDAQmxTaskControl(TaskHandle taskHandle, int32 action);
// Done does not mean drained: a finished finite task may still hold unread samples in its buffer.
// The status also carries an error that ended the task.
int32 loggedDAQmxIsTaskDone(TaskHandle taskHandle, bool32* isTaskDone);

// Timing.
int32 loggedDAQmxGetAIConvRate(TaskHandle taskHandle, float64* data);
// In Hz, counted over all channels of a multiplexed device, so it must be at least channels times
// sample rate: 4 channels scanned at 1000 Hz need 4000 Hz or more.
int32 loggedDAQmxSetAIConvRate(TaskHandle taskHandle, float64 data);
// Drops an explicit rate, so that the driver chooses the convert rate itself again.
int32 loggedDAQmxResetAIConvRate(TaskHandle taskHandle);
int32 loggedDAQmxGetAIConvRateEx(TaskHandle taskHandle, const char deviceNames[], float64* data);
// The Ex forms limit the property to the named devices, for tasks whose channels span more than
// one device.
int32 loggedDAQmxSetAIConvRateEx(TaskHandle taskHandle, const char deviceNames[], float64 data);
int32 loggedDAQmxResetAIConvRateEx(TaskHandle taskHandle, const char deviceNames[]);
// The limit belongs to the task as configured, so ask after its channels have been added.
int32 loggedDAQmxGetAIConvMaxRate(TaskHandle taskHandle, float64* data);
int32 loggedDAQmxGetAIConvMaxRateEx(TaskHandle taskHandle, const char deviceNames[], float64* data);
int32 loggedDAQmxSetAIConvSrc(TaskHandle taskHandle, const char data[]);
int32 loggedDAQmxResetAIConvSrc(TaskHandle taskHandle);
int32 loggedDAQmxSetAIConvSrcEx(TaskHandle taskHandle, const char deviceNames[], const char data[]);
int32 loggedDAQmxResetAIConvSrcEx(TaskHandle taskHandle, const char deviceNames[]);
int32 loggedDAQmxGetSampTimingType(TaskHandle taskHandle, int32* data);
// Selects how samples are timed, for example on demand or by the sample clock. Sample clock
// properties have an effect only under the sample clock type.
int32 loggedDAQmxSetSampTimingType(TaskHandle taskHandle, int32 data);
int32 loggedDAQmxResetSampTimingType(TaskHandle taskHandle);
int32 loggedDAQmxGetSampClkMaxRate(TaskHandle taskHandle, float64* data);
// The driver coerces a requested rate to one its clock divider can produce, so the rate read back
// may differ from the one set.
int32 loggedDAQmxGetSampClkRate(TaskHandle taskHandle, float64* data);
int32 loggedDAQmxSetSampClkRate(TaskHandle taskHandle, float64 data);
// Sets timing type, source, rate, edge and quantity together. In finite mode sampsPerChan is the
// number of samples to transfer per channel; in continuous mode it only helps the driver size its
// buffer.
int32 loggedDAQmxCfgSampClkTiming(TaskHandle taskHandle, const char source[], float64 rate,
                                  int32 activeEdge, int32 sampleMode, uInt64 sampsPerChan);

// Start triggers.
int32 loggedDAQmxGetStartTrigType(TaskHandle taskHandle, int32* data);
int32 loggedDAQmxSetStartTrigType(TaskHandle taskHandle, int32 data);
// Without a start trigger the task begins to sample or generate as soon as it is started.
int32 loggedDAQmxDisableStartTrig(TaskHandle taskHandle);
int32 loggedDAQmxSetDigEdgeStartTrigSrc(TaskHandle taskHandle, const char data[]);
int32 loggedDAQmxSetDigEdgeStartTrigEdge(TaskHandle taskHandle, int32 data);
// Sets trigger type, source, slope and level in one call. Hysteresis is not among the arguments
// and needs its own setter.
int32 loggedDAQmxCfgAnlgEdgeStartTrig(TaskHandle taskHandle, const char triggerSource[],
                                      int32 triggerSlope, float64 triggerLevel);
int32 loggedDAQmxSetAnlgEdgeStartTrigSrc(TaskHandle taskHandle, const char data[]);
int32 loggedDAQmxSetAnlgEdgeStartTrigSlope(TaskHandle taskHandle, int32 data);
int32 loggedDAQmxSetAnlgEdgeStartTrigLvl(TaskHandle taskHandle, float64 data);
// An amount in the level's units, not a second level. On a rising slope with level 2.0 and
// hysteresis 0.5, the signal must first drop below 1.5 before crossing 2.0 triggers.
int32 loggedDAQmxSetAnlgEdgeStartTrigHyst(TaskHandle taskHandle, float64 data);
int32 loggedDAQmxSetAnlgWinStartTrigSrc(TaskHandle taskHandle, const char data[]);
// Chooses whether entering or leaving the window triggers. The window lies between the bottom and
// top levels, and bottom must be below top.
int32 loggedDAQmxSetAnlgWinStartTrigWhen(TaskHandle taskHandle, int32 data);
int32 loggedDAQmxSetAnlgWinStartTrigTop(TaskHandle taskHandle, float64 data);
int32 loggedDAQmxSetAnlgWinStartTrigBtm(TaskHandle taskHandle, float64 data);

// Exported signals.
int32 loggedDAQmxSetExportedStartTrigOutputTerm(TaskHandle taskHandle, const char data[]);
// Removes the export, so the signal is no longer routed to a terminal.
int32 loggedDAQmxResetExportedStartTrigOutputTerm(TaskHandle taskHandle);
int32 loggedDAQmxSetExportedSampClkOutputTerm(TaskHandle taskHandle, const char data[]);
int32 loggedDAQmxResetExportedSampClkOutputTerm(TaskHandle taskHandle);
int32 loggedDAQmxSetExportedAIConvClkOutputTerm(TaskHandle taskHandle, const char data[]);
int32 loggedDAQmxResetExportedAIConvClkOutputTerm(TaskHandle taskHandle);

// Analog input channels.
int32 loggedDAQmxCreateAIVoltageChan(TaskHandle taskHandle, const char physicalChannel[],
                                     const char nameToAssignToChannel[], int32 terminalConfig,
                                     float64 minVal, float64 maxVal, int32 units,
                                     const char customScaleName[]);
// On devices that offer it, trades conversion speed against resolution and noise, so it can change
// the highest rate the task allows.
int32 loggedDAQmxSetAIADCTimingMode(TaskHandle taskHandle, const char channel[], int32 data);
int32 loggedDAQmxSetAIAutoZeroMode(TaskHandle taskHandle, const char channel[], int32 data);
int32 loggedDAQmxGetAICoupling(TaskHandle taskHandle, const char channel[], int32* data);
int32 loggedDAQmxSetAICoupling(TaskHandle taskHandle, const char channel[], int32 data);
int32 loggedDAQmxGetAIResolution(TaskHandle taskHandle, const char channel[], float64* data);
int32 loggedDAQmxGetAIMax(TaskHandle taskHandle, const char channel[], float64* data);
// Maximum and minimum together describe the expected signal, from which the driver picks an input
// range that covers both.
int32 loggedDAQmxSetAIMax(TaskHandle taskHandle, const char channel[], float64 data);
int32 loggedDAQmxGetAIMin(TaskHandle taskHandle, const char channel[], float64* data);
int32 loggedDAQmxSetAIMin(TaskHandle taskHandle, const char channel[], float64 data);
int32 loggedDAQmxGetAITermCfg(TaskHandle taskHandle, const char channel[], int32* data);
int32 loggedDAQmxSetAITermCfg(TaskHandle taskHandle, const char channel[], int32 data);

// Analog output channels.
int32 loggedDAQmxCreateAOVoltageChan(TaskHandle taskHandle, const char physicalChannel[],
                                     const char nameToAssignToChannel[], float64 minVal,
                                     float64 maxVal, int32 units, const char customScaleName[]);
int32 loggedDAQmxGetAOResolution(TaskHandle taskHandle, const char channel[], float64* data);
// The resolution value means nothing without this unit: it may be a number of bits or a voltage
// step.
int32 loggedDAQmxGetAOResolutionUnits(TaskHandle taskHandle, const char channel[], int32* data);
int32 loggedDAQmxGetAODACRngLow(TaskHandle taskHandle, const char channel[], float64* data);
int32 loggedDAQmxGetAODACRngHigh(TaskHandle taskHandle, const char channel[], float64* data);
int32 loggedDAQmxSetAODACRngHigh(TaskHandle taskHandle, const char channel[], float64 data);
int32 loggedDAQmxSetAODACRngLow(TaskHandle taskHandle, const char channel[], float64 data);
int32 loggedDAQmxSetAOMax(TaskHandle taskHandle, const char channel[], float64 data);
int32 loggedDAQmxSetAOMin(TaskHandle taskHandle, const char channel[], float64 data);
// Decides what the output does while no task drives it, such as going to zero volts or holding its
// last value.
int32 loggedDAQmxSetAOIdleOutputBehavior(TaskHandle taskHandle, const char channel[], int32 data);
int32 loggedDAQmxResetAODataXferMech(TaskHandle taskHandle, const char channel[]);

// Digital channels.
int32 loggedDAQmxCreateDIChan(TaskHandle taskHandle, const char lines[],
                              const char nameToAssignToLines[], int32 lineGrouping);
// The grouping decides whether each line becomes a channel or all lines share one, and with it how
// the written data must be laid out.
int32 loggedDAQmxCreateDOChan(TaskHandle taskHandle, const char lines[],
                              const char nameToAssignToLines[], int32 lineGrouping);

// Reading, writing and buffers. A read or write line shows the array's first element; an
// empty or missing array shows 0.
int32 loggedDAQmxReadAnalogF64(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                               bool32 fillMode, float64 readArray[], uInt32 arraySizeInSamps,
                               int32* sampsPerChanRead, bool32* reserved);
int32 loggedDAQmxReadAnalogScalarF64(TaskHandle taskHandle, float64 timeout, float64* value,
                                     bool32* reserved);
// The array size counts elements over all channels: 2 channels of 100 samples need 200. On a
// timeout the samples that did arrive are still delivered and counted in sampsPerChanRead.
int32 loggedDAQmxReadDigitalU32(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                bool32 fillMode, uInt32 readArray[], uInt32 arraySizeInSamps,
                                int32* sampsPerChanRead, bool32* reserved);
// The array must hold numSampsPerChan values for every channel, ordered as dataLayout says. Pass
// autoStart as false to preload the buffer of a clocked task before it is started.
int32 loggedDAQmxWriteAnalogF64(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                float64 timeout, bool32 dataLayout, const float64 writeArray[],
                                int32* sampsPerChanWritten, bool32* reserved);
int32 loggedDAQmxWriteAnalogScalarF64(TaskHandle taskHandle, bool32 autoStart, float64 timeout,
                                      float64 value, bool32* reserved);
int32 loggedDAQmxWriteDigitalU32(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                 float64 timeout, bool32 dataLayout, const uInt32 writeArray[],
                                 int32* sampsPerChanWritten, bool32* reserved);
int32 loggedDAQmxGetReadAvailSampPerChan(TaskHandle taskHandle, uInt32* data);
// Counted per channel, so compare it with a buffer's samples per channel, not with its total
// number of values.
int32 loggedDAQmxGetWriteSpaceAvail(TaskHandle taskHandle, uInt32* data);
int32 loggedDAQmxGetWriteTotalSampPerChanGenerated(TaskHandle taskHandle, uInt64* data);
// Samples per channel. An explicit size replaces the one the driver would derive from the first
// write.
int32 loggedDAQmxSetBufOutputBufSize(TaskHandle taskHandle, uInt32 data);
int32 loggedDAQmxResetBufOutputBufSize(TaskHandle taskHandle);
// With regeneration off the driver never repeats old samples, and running out of new ones is an
// error, so the buffer has to be kept fed.
int32 loggedDAQmxSetWriteRegenMode(TaskHandle taskHandle, int32 data);

// System and devices.
int32 loggedDAQmxGetSysDevNames(char* data, uInt32 bufferSize);
// Major and minor version are separate queries; a version comparison needs both.
int32 loggedDAQmxGetSysNIDAQMajorVersion(uInt32* data);
int32 loggedDAQmxGetSysNIDAQMinorVersion(uInt32* data);
// With a null buffer or size 0 the driver returns the size it needs, so a positive status here is
// a length, not a warning.
int32 loggedDAQmxGetDevProductType(const char device[], char* data, uInt32 bufferSize);
int32 loggedDAQmxGetDevProductCategory(const char device[], int32* data);
int32 loggedDAQmxGetDevIsSimulated(const char device[], bool32* data);
int32 loggedDAQmxGetDevAnlgTrigSupported(const char device[], bool32* data);

// The custom-channel plug-in's entry point "AddCustomAIChannel": the arguments of
// DAQmxCreateAIVoltageChan, C calling convention.
extern "C" {
using CustomAIChannelEntry = int32 (*)(TaskHandle taskHandle, const char physicalChannel[],
                                       const char nameToAssignToChannel[], int32 terminalConfig,
                                       float64 minVal, float64 maxVal, int32 units,
                                       const char customScaleName[]);
}

// Creates the channel through the plug-in's entry and logs it like a driver call.
int32 loggedDAQmxCustomAddChannelAI(CustomAIChannelEntry entry, TaskHandle taskHandle,
                                    const char physicalChannel[],
                                    const char nameToAssignToChannel[], int32 terminalConfig,
                                    float64 minVal, float64 maxVal, int32 units,
                                    const char customScaleName[]);

// Every analog input voltage channel is made here: through the custom-channel plug-in when one
// is loaded, otherwise through DAQmxCreateAIVoltageChan.
int32 createAIVoltageChannel(TaskHandle taskHandle, const char physicalChannel[],
                             const char nameToAssignToChannel[], int32 terminalConfig,
                             float64 minVal, float64 maxVal, int32 units,
                             const char customScaleName[]);

}  // namespace nidaqmxadaptor
