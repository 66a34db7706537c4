/*
 * Turns a DAQmx status code into its message by looking it up in one constant table that errors
 * and warnings share. The table is built at the first lookup and only read after that, so lookups
 * need no lock. A code without an entry gets a general text instead of an error.
 */
#include "ErrorText.h"

#include <unordered_map>

namespace daqmxsim {

namespace {

// Hands out the table by reference, so it is not copied for a lookup. Being inside a function, it
// is built on first use and can serve callers that run during static initialization, whatever the
// order of the source files.
const std::unordered_map<int32, const char*>& messages() {
    // Initialized once, even if several threads ask first at the same moment. The values point to
    // string literals, which last as long as the program. Keys must have distinct values: of two
    // rows with the same code only one would be kept, without a message. A new code needs a row
    // here, or errorText() answers with its fallback.
    static const std::unordered_map<int32, const char*> table{
        {0, "No error."},
        {DAQmxErrorInvalidAttributeValue,
         "Requested value is not a supported value for this property. The property value may be "
         "invalid because it conflicts with another property."},
        {DAQmxErrorMinNotLessThanMax,
         "Minimum is greater than or equal to the maximum. Ensure the maximum value is greater "
         "than the minimum value."},
        {DAQmxErrorInvalidTask, "Task specified is invalid or does not exist."},
        {DAQmxErrorAttrNotSupported, "Specified property is not supported by the device."},
        {DAQmxErrorOperationDoesNotSupportDeviceContext,
         "The operation does not support a device context: the property is the task's, not one "
         "device's."},
        {DAQmxErrorTrigWhenOnDemandSampTiming,
         "A trigger cannot be used with on-demand sample timing; configure a sample clock."},
        {DAQmxErrorWriteBufferTooSmall, "Buffer is too small to hold the requested array."},
        {DAQmxErrorSingleChanWriteMultiChanTask,
         "Write cannot be performed, because the number of channels in the data does not match "
         "the number of channels in the task."},
        {DAQmxErrorNumLinesMismatchInReadOrWrite,
         "Specified read or write operation failed, because the number of lines in the data for "
         "a channel does not match the number of lines in the channel."},
        {DAQmxErrorMismatchedInputArraySizes,
         "The number of arrays does not match the number of channels in the task."},
        {DAQmxErrorEveryNSampsAcqIntoBufferEventNotSupportedByDevice,
         "Every N Samples Acquired into Buffer event is not supported by the channel types or "
         "devices in the task."},
        {DAQmxErrorEveryNSampsTransferredFromBufferEventNotSupportedByDevice,
         "Every N Samples Transferred from Buffer event is not supported by the channel types or "
         "devices in the task."},
        {DAQmxErrorEveryNSampsAcqIntoBufferEventAlreadyRegistered,
         "Every N Samples Acquired into Buffer event is already registered for the task."},
        {DAQmxErrorEveryNSampsTransferredFromBufferEventAlreadyRegistered,
         "Every N Samples Transferred from Buffer event is already registered for the task."},
        {DAQmxErrorDoneEventAlreadyRegistered, "Done event is already registered for the task."},
        {DAQmxErrorSignalEventAlreadyRegistered,
         "Signal event is already registered for the task."},
        {DAQmxErrorSignalEventTypeNotSupportedByChanTypesOrDevices,
         "The signal event type is not supported by the channel types or devices in the task."},
        {DAQmxErrorCannotRegisterEventWhileTaskIsRunning,
         "An event cannot be registered while the task is running."},
        {DAQmxErrorCannotUnregisterEventWhileTaskIsRunning,
         "An event cannot be unregistered while the task is running."},
        {DAQmxErrorDuplicateTask, "Task name specified conflicts with an existing task name."},
        {DAQmxErrorAnalogTrigChanNotFirstInScanList,
         "Analog trigger source must be the first channel in the acquisition or a valid analog "
         "trigger terminal."},
        {DAQmxErrorAnalogTrigChanNotFirstInScanListForDevice,
         "Analog trigger source must be the first channel of the device in the acquisition."},
        {DAQmxErrorPhysicalChanDoesNotExist,
         "Physical channel specified does not exist on this device."},
        {DAQmxErrorInvalidDeviceID, "Device identifier is invalid."},
        {DAQmxErrorBufferTooSmallForString, "Buffer is too small to fit the string."},
        {DAQmxErrorReadBufferTooSmall, "Buffer is too small to fit read data."},
        {DAQmxErrorSamplesWillNeverBeAvailable,
         "Attempted to read a sample beyond the final sample acquired. The acquisition has "
         "stopped, therefore the sample specified will never be available."},
        {DAQmxErrorSamplesNoLongerAvailable,
         "The application is not able to keep up with the hardware acquisition. Increasing the "
         "buffer size, reading the data more frequently, or specifying a fixed number of samples "
         "to read instead of reading all available samples might correct the problem."},
        {DAQmxErrorNegativeReadSampleNumber,
         "The samples requested are before the first sample acquired: the read position and "
         "offset point before the start of the acquisition."},
        {DAQmxErrorCannotReadRelativeToRefTrigUntilDone,
         "Reading relative to the reference trigger or relative to the start of pretrigger samples "
         "position before the acquisition is complete."},
        {DAQmxErrorNoRefTrigConfigured,
         "Reading relative to the reference trigger or relative to the start of pretrigger samples "
         "position is not supported without a reference trigger configured."},
        {DAQmxErrorNegativeWriteSampleNumber,
         "The write position and offset point before the first sample of the buffer."},
        {DAQmxErrorSamplesNoLongerWriteable,
         "Attempted to write samples that have already been generated or have already been sent "
         "to the device for generation."},
        {DAQmxErrorRetriggeringInvalidForGivenSettings,
         "Retriggering is not supported with the given settings: a retriggerable start trigger "
         "needs a finite acquisition without a reference trigger."},
        {DAQmxErrorRefClkRateRefClkSrcMismatch,
         "The reference clock rate does not match the rate of the reference clock source "
         "specified."},
        {DAQmxErrorSamplesNotYetAvailable,
         "Some or all of the samples requested have not yet been acquired."},
        {DAQmxErrorSamplesWillNeverBeGenerated,
         "Attempted to write a sample beyond the final sample generated."},
        {DAQmxErrorGenStoppedToPreventRegenOfOldSamples,
         "The generation has stopped to prevent the regeneration of old samples. Your "
         "application was unable to write samples to the background buffer fast enough to "
         "prevent old samples from being regenerated."},
        {DAQmxErrorSamplesCanNotYetBeWritten,
         "Some or all of the samples to write could not be written to the buffer yet. More space "
         "will free up as samples currently in the buffer are generated."},
        {DAQmxErrorNotEnoughSampsWrittenForInitialXferRqstCondition,
         "Not enough samples were written to satisfy the initial data transfer request "
         "condition."},
        {DAQmxErrorSampClkRateTooLow,
         "Sample clock rate is below the lowest rate the onboard clock can produce."},
        {DAQmxErrorAttributeNotSupportedInTaskContext,
         "Specified property is not supported by the device or is not applicable to the task."},
        {DAQmxErrorAttrNotSupportedForNonBufferedOutput,
         "The property cannot be read because the task is not a buffered output task."},
        {DAQmxErrorWriteBufferEmptyAtStart,
         "Generation cannot be started, because the output buffer is empty."},
        {DAQmxErrorReadNotRunningAndNoAutoStart,
         "The operation cannot be performed when auto start is false, the task is not running, "
         "and timing is hardware-timed."},
        {DAQmxErrorOperationTimedOut,
         "Specified operation did not complete, because the specified timeout expired."},
        {DAQmxErrorNoChansInTask,
         "Specified operation cannot be performed when there are no channels in the task."},
        {DAQmxErrorCannotPerformOpWhenTaskRunning,
         "Specified operation cannot be performed while the task is running."},
        {DAQmxErrorChanNotInTask, "Specified channel is not in the task."},
        {DAQmxErrorChanAlreadyInTask,
         "Specified channel cannot be added to the task, because a channel with the same name is "
         "already in the task."},
        {DAQmxErrorPropertyNotSettableWhenTaskRunning,
         "Specified property cannot be set while the task is running. Set the property prior to "
         "starting the task, or stop the task prior to setting the property."},
        {DAQmxErrorChanTypeMismatchForTask,
         "Task cannot contain a channel of the specified type, because it contains channels of a "
         "different type or of another device."},
        {DAQmxErrorWaitUntilDoneTimedOut,
         "Wait Until Done did not indicate that the task was done within the specified timeout."},
        {DAQmxErrorNULLPtr, "Null pointer passed for a required parameter."},
        {DAQmxErrorOnboardMemUnderflowVariant,
         "Onboard device memory underflow. Because of system and/or bus-bandwidth limitations, "
         "the driver could not write data to the device fast enough to keep up with the device "
         "output rate."},
        {DAQmxErrorOnboardMemUnderflow,
         "Onboard device memory underflow. Because of system and/or bus-bandwidth limitations, "
         "the driver could not write data to the device fast enough to keep up with the device "
         "throughput."},
        {DAQmxErrorDACUnderflow,
         "DAC conversion attempted before data to be converted was available."},
        {DAQmxErrorOnDemandNotSupportedForAI,
         "On-demand timing is not supported for analog input on this device. Use sample clock "
         "timing."},
        {DAQmxErrorOnDemandNotSupportedForAO,
         "On-demand timing is not supported for analog output on this device. Use sample clock "
         "timing."},
        {DAQmxErrorDeviceCannotBeAccessed,
         "Device cannot be accessed. Possible causes: the device is no longer present in the "
         "system, is not powered, or is damaged."},
        {DAQmxErrorRouteSourceNotFound,
         "Source terminal to be routed could not be found on the device."},
        {DAQmxErrorRouteDestinationNotFound,
         "Destination terminal to be routed could not be found on the device."},
        {DAQmxErrorResourcesInUseForRoute,
         "Specified route cannot be satisfied, because it requires resources that are currently "
         "in use by another route."},
        {DAQmxErrorDeviceResetExternally,
         "The device has been reset externally. The task must be cleared and recreated."},
        {DAQmxErrorPALSoftwareFault, "An internal software error occurred in the driver."},
        {DAQmxErrorResourceReserved,
         "The specified resource is reserved. The operation could not be completed as "
         "specified."},
        {DAQmxErrorZeroSlopeLinearScale,
         "Slope of a linear scale cannot be zero: the scale could not be inverted."},
        {DAQmxErrorNoForwardPolyScaleCoeffs,
         "Forward polynomial scale coefficients must be specified."},
        {DAQmxErrorNoReversePolyScaleCoeffs,
         "Reverse polynomial scale coefficients must be specified. Use "
         "DAQmxCalculateReversePolyCoeff "
         "to compute them from the forward coefficients."},
        {DAQmxErrorNoPolyScaleCoeffs, "Polynomial scale coefficients must be specified."},
        {DAQmxErrorReversePolyOrderLessThanNumPtsToCompute,
         "The number of points to compute must be greater than the order of the reverse "
         "polynomial."},
        {DAQmxErrorReversePolyOrderNotPositive, "The reverse polynomial order must be positive."},
        {DAQmxErrorTableScaleNumPreScaledAndScaledValsNotEqual,
         "Number of pre-scaled values of a table scale does not match the number of scaled "
         "values."},
        {DAQmxErrorFewerThan2PreScaledVals, "At least two pre-scaled values must be specified."},
        {DAQmxErrorFewerThan2ScaledValues, "At least two scaled values must be specified."},
        {DAQmxErrorRepeatedNumberInPreScaledValues,
         "Pre-scaled values repeat or change direction: the table scale could not be inverted."},
        {DAQmxErrorRepeatedNumberInScaledValues,
         "Scaled values repeat or change direction: the table scale could not be inverted."},
        {DAQmxErrorPreScaledMinEqualMax,
         "Pre-scaled minimum and maximum are equal: the map scale could not be inverted."},
        {DAQmxErrorScaledMinEqualMax,
         "Scaled minimum and maximum are equal: the map scale could not be inverted."},
        {DAQmxErrorPropertyNotSupportedForScaleType,
         "Specified property is not supported by the scale type."},
        {DAQmxErrorCustomScaleDoesNotExist, "Custom scale specified does not exist."},
        {DAQmxErrorUnitsNotFromCustomScale,
         "A custom scale name was given, but the units are not DAQmx_Val_FromCustomScale."},
        {DAQmxErrorTDMSNotFound, "The TDMS file to open does not exist."},
        {DAQmxErrorGenericFileIO, "A file input/output operation failed."},
        {DAQmxErrorDiskFull, "The disk is full."},
        {DAQmxErrorFilePathInvalid, "The file path is invalid."},
        {DAQmxErrorFileVersionMismatch,
         "The file is not a TDMS file of a version NI-DAQmx writes."},
        {DAQmxErrorFileWriteProtected, "The file cannot be written: it is write-protected."},
        {DAQmxErrorReadNotSupportedForLoggingMode,
         "Reading is not supported when the logging mode is log only. Read the TDMS file, or set "
         "the logging mode to log and read."},
        {DAQmxErrorLoggingNotSupportOnOutputTasks, "Logging is not supported on output tasks."},
        {DAQmxErrorLoggingSampsPerFileNotDivisible,
         "Samples per file must be divisible by the file write size."},
        {DAQmxErrorInvalidIniFileSyntax,
         "The saved configuration file has invalid syntax: nothing was loaded from it."},
        {DAQmxErrorCustomScaleNameUsed,
         "A scale of that name is saved already. Save with DAQmx_Val_Save_Overwrite to "
         "replace it."},
        {DAQmxErrorTaskNotInDataNeighborhood, "Task specified is not saved."},
        {DAQmxErrorInvalidGlobalChan, "Global channel specified is not saved."},
        {DAQmxErrorPhysChanMeasType, "Physical channel does not support the measurement type."},
        {DAQmxErrorTEDSSensorNotDetected,
         "TEDS sensor not detected on the physical channel. Connect a TEDS sensor, or configure "
         "a virtual TEDS file for the channel."},
        {DAQmxErrorTEDSIncompatibleSensorAndMeasType,
         "The TEDS sensor's template does not describe a sensor of the measurement type "
         "specified."},
        {DAQmxErrorTEDSTemplateParametersNotSupported,
         "The parameters of the TEDS template are not supported."},
        {DAQmxErrorTEDSDoesNotContainPROM,
         "The TEDS sensor does not contain a PROM. Write the basic TEDS data to the EEPROM."},
        {DAQmxErrorTEDSSensorDataError, "TEDS data is not valid: nothing was written."},
        {DAQmxErrorVirtualTEDSDataFileError, "The virtual TEDS file contains invalid data."},
        {DAQmxErrorVirtualTEDSFileNotFound, "The virtual TEDS file cannot be found or read."},
        {DAQmxErrorInvalidTEDSPhysChanNotAI,
         "TEDS can be configured only on analog input physical channels."},
        {DAQmxErrorPALMemoryFull, "The driver ran out of memory for the operation."},
        {DAQmxErrorSingleChanReadMultiChanTask,
         "A read of one channel's data was requested from a task of several channels. Read all "
         "channels, or set DAQmx_Read_ChannelsToRead to one channel."},
        {DAQmxErrorCtrMinMax,
         "The counter's minimum is greater than or equal to its maximum, or either lies outside "
         "what the counter can measure."},
        {DAQmxErrorCounterMaxMinRangeFreq,
         "The minimum and maximum frequencies requested lie outside what the counter can "
         "measure with its timebase."},
        {DAQmxErrorCounterInputPauseTriggerAndSampleClockInvalid,
         "Pause trigger is not supported with a counter input task that has a sample clock."},
        {DAQmxErrorCounterMaxMinRangeTime,
         "The minimum and maximum times requested lie outside what the counter can measure "
         "with its timebase."},
        {DAQmxErrorWriteFailedBecauseWatchdogExpired,
         "Write failed, because the watchdog timer expired. Clear the expiration before "
         "writing to the lines again."},
        {DAQmxErrorWatchdogTimeoutOutOfRangeAndNotSpecialVal,
         "Watchdog timeout is outside the range the device supports and is not "
         "DAQmx_Val_WaitInfinitely."},
        {DAQmxErrorWatchdogTimerNotSupported, "The device does not support a watchdog timer."},
        {DAQmxErrorActionNotSupportedTaskNotWatchdog,
         "The action is only supported by a watchdog timer task."},
        {DAQmxErrorCannotGetPropertyWhenTaskNotReservedCommittedOrRunning,
         "The property cannot be read unless the task is reserved, committed or running."},
        {DAQmxWarningPossibleGlitchDuringWrite,
         "The output may have glitched: a write changed the data while it was generated."},
        {DAQmxWarningRateCoercedToMinimum,
         "The requested rate is below the device's minimum and was coerced to the minimum."},
        {DAQmxWarningClockRateCoercedToMinimum,
         "The requested clock rate is below the minimum and was coerced to the minimum."},
        {DAQmxWarningADCOverloaded, "ADC has been overloaded. The data may be invalid."},
        {DAQmxWarningStoppedBeforeDone,
         "Finite acquisition or generation has been stopped before the requested number of "
         "samples were acquired or generated."},
        {DAQmxWarningRateViolatesSettlingTime,
         "Clock rate is too fast for the device's settling time."},
        {DAQmxWarningSampValCoercedToMax,
         "A written sample was above the channel's maximum and was coerced to the maximum."},
        {DAQmxWarningSampValCoercedToMin,
         "A written sample was below the channel's minimum and was coerced to the minimum."},
        {DAQmxWarningStringTruncated, "The string was truncated to fit the buffer."},
    };
    return table;
}

}  // namespace

// Works for any status, including 0, which has a row of its own. The result is a fresh string that
// the caller owns, so nothing refers back into the table.
std::string errorText(int32 status) {
    // Uses find() because the table is constant: operator[] would need to insert a row for an
    // unknown code.
    auto it = messages().find(status);
    // An unknown code is no failure here, so code that is already reporting an error can call this
    // without having to handle a second one.
    return it != messages().end() ? it->second : "Error code could not be found.";
}

}  // namespace daqmxsim
