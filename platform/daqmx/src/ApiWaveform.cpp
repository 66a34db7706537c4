// The waveform reads of the vendor's clients: samples as DAQmxReadAnalogF64 reads them, plus
// the time of the first sample and the interval (in 100 ns ticks from 0001-01-01 UTC) and the
// channel names and units as waveform attributes.
#include <cstring>
#include <string>
#include <vector>

#include "ApiCall.h"
#include "WaveformAttributes.h"

using namespace daqmxsim;

namespace {

// One start time and one interval stand for all channels of the task; only the names are per
// channel. An interval of 0 means that the task has no sample clock.
struct WaveformTiming {
    int64_t t0 = 0;
    int64_t dt = 0;
    std::vector<std::string> channels;
};

// Where the next read starts: the wall-clock time of its first sample, by how far the simulated
// clock is past it; a task the read will start begins now.
int32 timingOfNextRead(TaskHandle handle, WaveformTiming& timing) {
    // Runs under the name of the read that follows it, not its own, so both steps of a waveform
    // read go by one function name.
    return callDriver("DAQmxReadAnalogF64", [&](ApiCall& call) {
        Task& task = call.task(handle);
        task.requireDevice();
        call.driver().syncStreams();
        // Both parts are needed: the stream is asked for its next read time only when it exists
        // and the task runs. In all other cases the current simulated time stands in.
        const bool streaming = task.running() && task.aiStream();
        timing.t0 = waveformTicksAt(
            call.driver(), streaming ? task.aiStream()->nextReadTime() : call.driver().now());
        timing.dt = task.timed() ? waveformInterval(task.timing.rate) : 0;
        // The order of the names is the order of the channels in the samples; `report` and the
        // count check of the per-channel read both use it.
        for (const auto& ch : task.aiChannels()) timing.channels.push_back(ch.name());
        return 0;
    });
}

// Two limits apply. The time arrays are filled for at most `timingSize` channels, while the
// callback is called for every channel. With 3 channels and a size of 2, two times are written and
// three channels get their names. Either time array may be null.
void report(const WaveformTiming& timing, int64* t0, int64* dt, uInt32 timingSize,
            DAQmxSetWfmAttrCallbackPtr setAttribute, void* data) {
    for (uInt32 c = 0; c < timingSize && c < timing.channels.size(); ++c) {
        if (t0) t0[c] = timing.t0;
        if (dt) dt[c] = timing.dt;
    }
    // Comes after the loop above, so a caller without a callback still gets its times.
    if (!setAttribute) return;
    for (uInt32 c = 0; c < timing.channels.size(); ++c) {
        const std::string& name = timing.channels[c];
        setTextAttribute(setAttribute, data, c, "NI_ChannelName", name);
        setTextAttribute(setAttribute, data, c, "NI_UnitDescription", "Volts");
    }
}

}  // namespace

DAQMX_API int32 DAQmxInternalReadAnalogWaveformEx(TaskHandle taskHandle, int32 numSampsPerChan,
                                                  float64 timeout, int32 fillMode, int64* t0Array,
                                                  int64* dtArray, uInt32 timingArraySize,
                                                  DAQmxSetWfmAttrCallbackPtr setWfmAttrCallback,
                                                  void* setWfmAttrCallbackData, float64 readArray[],
                                                  uInt32 arraySizeInSamps, int32* sampsPerChanRead,
                                                  bool32* reserved) {
    WaveformTiming timing;
    // Has to happen before the read, which moves the stream's read position on; taken afterwards,
    // the time would be that of the sample after the block. Warnings are positive and don't stop
    // the call.
    if (int32 status = timingOfNextRead(taskHandle, timing); status < 0) return status;
    int32 status = DAQmxReadAnalogF64(taskHandle, numSampsPerChan, timeout, fillMode, readArray,
                                      arraySizeInSamps, sampsPerChanRead, reserved);
    // The caller's time arrays and attributes are left alone when the read failed, but are filled
    // when it ended in a warning.
    if (status >= 0)
        report(timing, t0Array, dtArray, timingArraySize, setWfmAttrCallback,
               setWfmAttrCallbackData);
    return status;
}

DAQMX_API int32 DAQmxInternalReadAnalogWaveformPerChan(
    TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, int64* t0Array, int64* dtArray,
    uInt32 timingArraySize, DAQmxSetWfmAttrCallbackPtr setWfmAttrCallback,
    void* setWfmAttrCallbackData, float64* readArrayPtrs[], uInt32 readArrayCount,
    uInt32 arraySizeInSampsPerChan, int32* sampsPerChanRead, bool32* reserved) {
    WaveformTiming timing;
    if (int32 status = timingOfNextRead(taskHandle, timing); status < 0) return status;
    // The count can be checked only now, as the channel names gathered above supply the number of
    // channels. The error is thrown inside a frame of its own because this code runs outside any,
    // and the frame turns it into a status.
    if (!readArrayPtrs || readArrayCount != timing.channels.size())
        return callDriver(__func__, [&](ApiCall&) -> int32 {
            throw DaqError(readArrayPtrs ? DAQmxErrorReadBufferTooSmall : DAQmxErrorNULLPtr)
                .hint("Parameter: readArrayPtrs");
        });
    // One block for all channels, since the read underneath fills a single array: 2 channels of
    // 1000 samples need 2000 doubles.
    std::vector<double> all(static_cast<size_t>(arraySizeInSampsPerChan) * readArrayCount);
    int32 read = 0;
    int32 status =
        DAQmxReadAnalogF64(taskHandle, numSampsPerChan, timeout, DAQmx_Val_GroupByChannel,
                           all.data(), static_cast<uInt32>(all.size()), &read, reserved);
    // Passed on even when the read failed, together with the copy below, so samples that arrived
    // before an error still reach the caller.
    if (sampsPerChanRead) *sampsPerChanRead = read;
    // Channel c starts at c * read, not at c times the array size. With room for 1000 samples and
    // 100 read, channel 1 begins at element 100. A null entry skips its channel.
    for (uInt32 c = 0; c < readArrayCount && read > 0; ++c)
        if (readArrayPtrs[c])
            std::memcpy(readArrayPtrs[c], all.data() + static_cast<size_t>(c) * read,
                        static_cast<size_t>(read) * sizeof(double));
    if (status >= 0)
        report(timing, t0Array, dtArray, timingArraySize, setWfmAttrCallback,
               setWfmAttrCallbackData);
    return status;
}

// Each channel's samples from an array of its own; the write is DAQmxWriteAnalogF64's.
DAQMX_API int32 DAQmxInternalWriteAnalogWaveformPerChan(
    TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart, float64 timeout,
    const float64* writeArrayPtrs[], uInt32 writeArrayCount, int32* sampsPerChanWritten,
    bool32* reserved) {
    int32 channels = 0;
    // The checks have a frame to themselves, which is closed again before the write opens its own.
    int32 status = callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        task.requireDevice();
        channels = task.channelCount();
        // Compared before the array pointer is checked, so a wrong count is the error reported
        // even if the pointer is null as well.
        if (static_cast<int32>(writeArrayCount) != channels)
            throw DaqError(DAQmxErrorSingleChanWriteMultiChanTask)
                .hint("Number of Arrays: " + std::to_string(writeArrayCount))
                .hint("Number of Channels: " + std::to_string(channels));
        required(writeArrayPtrs, "writeArrayPtrs");
        return 0;
    });
    if (status < 0) return status;
    // A negative count becomes an empty block here, but the original number is passed on, and the
    // write refuses it through its own `checkCount`.
    const size_t count = numSampsPerChan > 0 ? static_cast<size_t>(numSampsPerChan) : 0;
    std::vector<double> all(count * writeArrayCount);
    for (uInt32 c = 0; c < writeArrayCount && count > 0; ++c) {
        // Unlike the read, which skips a null entry, the write refuses it, and does so before any
        // sample has gone out.
        if (!writeArrayPtrs[c])
            return callDriver(__func__, [&](ApiCall&) -> int32 {
                throw DaqError(DAQmxErrorNULLPtr).hint("Parameter: writeArrayPtrs");
            });
        // Lays the channels end to end, as grouping by channel expects: with 3 samples each,
        // channel 1 fills elements 3 to 5.
        std::memcpy(all.data() + c * count, writeArrayPtrs[c], count * sizeof(double));
    }
    return DAQmxWriteAnalogF64(taskHandle, numSampsPerChan, autoStart, timeout,
                               DAQmx_Val_GroupByChannel, all.data(), sampsPerChanWritten, reserved);
}
