// The logged wrappers that read, write and manage the sample buffers.
#include <cinttypes>

#include "nidaqmx/LogValues.h"
#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NidaqmxAdaptor.h"

namespace nidaqmxadaptor {

using logvalues::first;
using logvalues::handle;
using logvalues::value;

// Returns samples through readArray and the count per channel through sampsPerChanRead. After a
// timeout the count can be lower than requested, so callers should go by it and not by
// numSampsPerChan.
int32 loggedDAQmxReadAnalogF64(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                               bool32 fillMode, float64 readArray[], uInt32 arraySizeInSamps,
                               int32* sampsPerChanRead, bool32* reserved) {
    const int32 retVal =
        DAQmxReadAnalogF64(taskHandle, numSampsPerChan, timeout, fillMode, readArray,
                           arraySizeInSamps, sampsPerChanRead, reserved);
    // One element stands for the whole buffer, which keeps the line short however large the read
    // is. Its bound is arraySizeInSamps, because numSampsPerChan can be -1 to request all
    // available samples. The reserved argument goes to the driver but is left out of the line.
    debugLog().writeString(
        "DAQmxReadAnalogF64(taskHandle=%d, numSampsPerChan=%d, timeout=%f, fillMode=%d, "
        "readArray=%f, arraySizeInSamps=%u, sampsPerChanRead=%d); retVal=%d",
        handle(taskHandle), numSampsPerChan, timeout, static_cast<int>(fillMode),
        first(readArray, arraySizeInSamps), arraySizeInSamps, value(sampsPerChanRead), retVal);
    return retVal;
}

int32 loggedDAQmxReadAnalogScalarF64(TaskHandle taskHandle, float64 timeout, float64* value,
                                     bool32* reserved) {
    const int32 retVal = DAQmxReadAnalogScalarF64(taskHandle, timeout, value, reserved);
    // The parameter named value hides the helper brought in by the using declaration, so the
    // helper needs its namespace here. Without the qualifier the call would try to invoke a
    // float64 pointer and not compile.
    debugLog().writeString(
        "DAQmxReadAnalogScalarF64(taskHandle=%d, timeout=%f, value=%f); retVal=%d",
        handle(taskHandle), timeout, logvalues::value(value), retVal);
    return retVal;
}

// Follows the analog read, but each sample is an unsigned 32-bit word, so the element is printed
// with %u. With %d a word whose top bit is set would appear negative.
int32 loggedDAQmxReadDigitalU32(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                bool32 fillMode, uInt32 readArray[], uInt32 arraySizeInSamps,
                                int32* sampsPerChanRead, bool32* reserved) {
    const int32 retVal =
        DAQmxReadDigitalU32(taskHandle, numSampsPerChan, timeout, fillMode, readArray,
                            arraySizeInSamps, sampsPerChanRead, reserved);
    debugLog().writeString(
        "DAQmxReadDigitalU32(taskHandle=%d, numSampsPerChan=%d, timeout=%f, fillMode=%d, "
        "readArray=%u, arraySizeInSamps=%u, sampsPerChanRead=%d); retVal=%d",
        handle(taskHandle), numSampsPerChan, timeout, static_cast<int>(fillMode),
        first(readArray, arraySizeInSamps), arraySizeInSamps, value(sampsPerChanRead), retVal);
    return retVal;
}

// Takes no array length: the driver works it out from numSampsPerChan and the number of channels
// in the task. Two channels with 100 samples each need 200 elements in writeArray, and a shorter
// array would be read past its end.
int32 loggedDAQmxWriteAnalogF64(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                float64 timeout, bool32 dataLayout, const float64 writeArray[],
                                int32* sampsPerChanWritten, bool32* reserved) {
    const int32 retVal = DAQmxWriteAnalogF64(taskHandle, numSampsPerChan, autoStart, timeout,
                                             dataLayout, writeArray, sampsPerChanWritten, reserved);
    // Element 0 is the first channel's first sample in either data layout, so the logged number
    // means the same for both. The per-channel count is enough of a bound for looking at that one
    // element.
    debugLog().writeString(
        "DAQmxWriteAnalogF64(taskHandle=%d, numSampsPerChan=%d, autoStart=%d, timeout=%f, "
        "dataLayout=%d, writeArray[0]=%f, sampsPerChanWritten=%d); retVal=%d",
        handle(taskHandle), numSampsPerChan, static_cast<int>(autoStart), timeout,
        static_cast<int>(dataLayout), first(writeArray, numSampsPerChan),
        value(sampsPerChanWritten), retVal);
    return retVal;
}

// Here value is the sample itself, not a pointer, so it is logged directly and the helper it hides
// is not needed.
int32 loggedDAQmxWriteAnalogScalarF64(TaskHandle taskHandle, bool32 autoStart, float64 timeout,
                                      float64 value, bool32* reserved) {
    const int32 retVal = DAQmxWriteAnalogScalarF64(taskHandle, autoStart, timeout, value, reserved);
    debugLog().writeString(
        "DAQmxWriteAnalogScalarF64(taskHandle=%d, autoStart=%d, timeout=%f, value=%f); retVal=%d",
        handle(taskHandle), static_cast<int>(autoStart), timeout, value, retVal);
    return retVal;
}

// The same length rule applies as for the analog write, with unsigned words in place of float64
// samples.
int32 loggedDAQmxWriteDigitalU32(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                 float64 timeout, bool32 dataLayout, const uInt32 writeArray[],
                                 int32* sampsPerChanWritten, bool32* reserved) {
    const int32 retVal =
        DAQmxWriteDigitalU32(taskHandle, numSampsPerChan, autoStart, timeout, dataLayout,
                             writeArray, sampsPerChanWritten, reserved);
    debugLog().writeString(
        "DAQmxWriteDigitalU32(taskHandle=%d, numSampsPerChan=%d, autoStart=%d, timeout=%f, "
        "dataLayout=%d, writeArray[0]=%u, sampsPerChanWritten=%d); retVal=%d",
        handle(taskHandle), numSampsPerChan, static_cast<int>(autoStart), timeout,
        static_cast<int>(dataLayout), first(writeArray, numSampsPerChan),
        value(sampsPerChanWritten), retVal);
    return retVal;
}

// The count is a snapshot: while the task runs, more samples can arrive between this call and the
// read that follows.
int32 loggedDAQmxGetReadAvailSampPerChan(TaskHandle taskHandle, uInt32* data) {
    const int32 retVal = DAQmxGetReadAvailSampPerChan(taskHandle, data);
    debugLog().writeString("DAQmxGetReadAvailSampPerChan(taskHandle=%d, data=%u); retVal=%d",
                           handle(taskHandle), value(data), retVal);
    return retVal;
}

// Also a snapshot, this time of free room in the output buffer. A running generation can free more
// room after the call.
int32 loggedDAQmxGetWriteSpaceAvail(TaskHandle taskHandle, uInt32* data) {
    const int32 retVal = DAQmxGetWriteSpaceAvail(taskHandle, data);
    debugLog().writeString("DAQmxGetWriteSpaceAvail(taskHandle=%d, data=%u); retVal=%d",
                           handle(taskHandle), value(data), retVal);
    return retVal;
}

// The total is 64 bits wide because it grows for as long as the task generates. At 1,000,000
// samples per second a 32-bit count would wrap after about 4295 seconds.
int32 loggedDAQmxGetWriteTotalSampPerChanGenerated(TaskHandle taskHandle, uInt64* data) {
    const int32 retVal = DAQmxGetWriteTotalSampPerChanGenerated(taskHandle, data);
    // PRIu64 supplies the platform's conversion for std::uint64_t, and the cast makes the argument
    // exactly that type. The driver's uInt64 may be a different 64-bit type on some platforms.
    debugLog().writeString("DAQmxGetWriteTotalSampPerChanGenerated(taskHandle=%d, data=%" PRIu64
                           "); retVal=%d",
                           handle(taskHandle), static_cast<std::uint64_t>(value(data)), retVal);
    return retVal;
}

// Overrides the buffer size the driver would otherwise choose from the task's settings.
int32 loggedDAQmxSetBufOutputBufSize(TaskHandle taskHandle, uInt32 data) {
    const int32 retVal = DAQmxSetBufOutputBufSize(taskHandle, data);
    debugLog().writeString("DAQmxSetBufOutputBufSize(taskHandle=%d, data=%u); retVal=%d",
                           handle(taskHandle), data, retVal);
    return retVal;
}

// Drops an explicit size and returns the choice to the driver, which is not the same as setting a
// size of 0.
int32 loggedDAQmxResetBufOutputBufSize(TaskHandle taskHandle) {
    const int32 retVal = DAQmxResetBufOutputBufSize(taskHandle);
    debugLog().writeString("DAQmxResetBufOutputBufSize(taskHandle=%d); retVal=%d",
                           handle(taskHandle), retVal);
    return retVal;
}

// Decides whether the driver may repeat samples already in the buffer. The mode is logged as its
// numeric constant.
int32 loggedDAQmxSetWriteRegenMode(TaskHandle taskHandle, int32 data) {
    const int32 retVal = DAQmxSetWriteRegenMode(taskHandle, data);
    debugLog().writeString("DAQmxSetWriteRegenMode(taskHandle=%d, data=%d); retVal=%d",
                           handle(taskHandle), data, retVal);
    return retVal;
}

}  // namespace nidaqmxadaptor
