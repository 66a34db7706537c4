// Entry points that the vendor's clients use to do in one call what others do in several:
// waiting for a task, configuring a digital start trigger or implicit timing, and digital
// lines and scalars on top of the port-wide reads and writes.
#include <algorithm>
#include <bit>
#include <vector>

#include "ApiCall.h"
#include "CallDeadline.h"

using namespace daqmxsim;

namespace {

using Clock = std::chrono::steady_clock;

// The lines of each digital channel of a task, lowest first, as masks.
std::vector<std::vector<uint32_t>> channelLines(TaskHandle handle, int32& status) {
    std::vector<std::vector<uint32_t>> lines;
    status = callDriver("DAQmxReadDigitalLines", [&](ApiCall& call) {
        Task& task = call.task(handle);
        task.requireDevice();
        if (task.kind() != TaskKind::DigitalInput && task.kind() != TaskKind::DigitalOutput)
            throw DaqError(DAQmxErrorChanTypeMismatchForTask)
                .hint("The task holds no digital channels");
        for (const auto& ch : task.digitalChannels()) lines.push_back(ch.lineBits());
        return 0;
    });
    return lines;
}

// A failure found outside a driver call, reported through one.
int32 fail(const char* function, const DaqError& error) {
    return callDriver(function, [&](ApiCall&) -> int32 { throw error; });
}

// Starting at 1 keeps the result above zero even when there are no channels or a channel has no
// lines.
size_t widest(const std::vector<std::vector<uint32_t>>& lines) {
    size_t width = 1;
    for (const auto& l : lines) width = std::max(width, l.size());
    return width;
}

}  // namespace

DAQMX_API int32 DAQmxWaitUntilTaskDone(TaskHandle taskHandle, float64 timeToWait) {
    return callDriver(__func__, [&](ApiCall& call) {
        const auto deadline = deadlineAfter(timeToWait);
        while (true) {
            call.driver().syncStreams();
            if (call.task(taskHandle).done(call.driver())) return 0;
            auto until = std::min(deadline, Clock::now() + std::chrono::milliseconds(1));
            if (!call.waitUntil(until) && Clock::now() >= deadline)
                throw DaqError(DAQmxErrorWaitUntilDoneTimedOut);
        }
    });
}

DAQMX_API int32 DAQmxCfgDigEdgeStartTrig(TaskHandle taskHandle, const char triggerSource[],
                                         int32 triggerEdge) {
    // The edge is checked before the first setter runs, so a wrong edge changes nothing in the
    // task.
    if (triggerEdge != DAQmx_Val_Rising && triggerEdge != DAQmx_Val_Falling)
        return fail(__func__, DaqError(DAQmxErrorInvalidAttributeValue)
                                  .property("DAQmx_DigEdge_StartTrig_Edge")
                                  .requested(valueName(triggerEdge))
                                  .hint(possibleValues({DAQmx_Val_Rising, DAQmx_Val_Falling})));
    // One after the other: a refused source must leave the trigger type as it was.
    int32 status = DAQmxSetDigEdgeStartTrigSrc(taskHandle, triggerSource);
    if (status >= 0) status = DAQmxSetDigEdgeStartTrigEdge(taskHandle, triggerEdge);
    // The type comes last, so the task switches to a digital edge trigger only after both the
    // source and the edge were accepted.
    if (status >= 0) status = DAQmxSetStartTrigType(taskHandle, DAQmx_Val_DigEdge);
    // Errors are negative and go back as they are; a positive status, which is a warning, becomes
    // 0.
    return status < 0 ? status : 0;
}

// Each sample of a channel is one byte per line, 0 or 1; channels with fewer lines than the
// widest leave the rest 0.
DAQMX_API int32 DAQmxReadDigitalLines(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                      bool32 fillMode, uInt8 readArray[], uInt32 arraySizeInBytes,
                                      int32* sampsPerChanRead, int32* numBytesPerSamp,
                                      bool32* reserved) {
    int32 status = 0;
    auto lines = channelLines(taskHandle, status);
    if (status < 0) return status;
    const size_t width = widest(lines), n = lines.size();
    if (numBytesPerSamp) *numBytesPerSamp = static_cast<int32>(width);
    const size_t samples = numSampsPerChan < 0 ? 1 : static_cast<size_t>(numSampsPerChan);
    // Checked before the read takes the samples, so that a refused read loses none.
    if (samples * n * width > arraySizeInBytes)
        return fail(__func__, DaqError(DAQmxErrorReadBufferTooSmall)
                                  .hint("Required Size: " + std::to_string(samples * n * width))
                                  .hint("Array Size: " + std::to_string(arraySizeInBytes)));
    if (samples > 0 && !readArray)
        return fail(__func__, DaqError(DAQmxErrorNULLPtr).hint("Parameter: readArray"));
    std::vector<uInt32> ports(samples * n);
    int32 read = 0;
    status = DAQmxReadDigitalU32(taskHandle, numSampsPerChan, timeout, fillMode, ports.data(),
                                 static_cast<uInt32>(ports.size()), &read, reserved);
    if (sampsPerChanRead) *sampsPerChanRead = read;
    if (status < 0) return status;
    const size_t got = static_cast<size_t>(read);
    const bool byScan = fillMode == DAQmx_Val_GroupByScanNumber;
    for (size_t i = 0; i < got; ++i)
        for (size_t c = 0; c < n; ++c) {
            uInt32 value = ports[byScan ? i * n + c : c * got + i];
            uInt8* dest = readArray + (byScan ? (i * n + c) : (c * got + i)) * width;
            std::fill(dest, dest + width, uInt8{0});
            for (size_t l = 0; l < lines[c].size(); ++l) dest[l] = (value & lines[c][l]) ? 1 : 0;
        }
    return status;
}

DAQMX_API int32 DAQmxWriteDigitalLines(TaskHandle taskHandle, int32 numSampsPerChan,
                                       bool32 autoStart, float64 timeout, bool32 dataLayout,
                                       const uInt8 writeArray[], int32* sampsPerChanWritten,
                                       bool32* reserved) {
    int32 status = 0;
    auto lines = channelLines(taskHandle, status);
    if (status < 0) return status;
    const size_t n = lines.size();
    // A negative count converts nothing here and goes on to DAQmxWriteDigitalU32 as it came.
    const size_t samples = numSampsPerChan < 0 ? 0 : static_cast<size_t>(numSampsPerChan);
    if (samples > 0 && !writeArray)
        return fail(__func__, DaqError(DAQmxErrorNULLPtr).hint("Parameter: writeArray"));
    // The bytes of one sample of one channel are its lines; the array holds exactly those.
    std::vector<uInt32> ports(samples * n);
    const bool byScan = dataLayout == DAQmx_Val_GroupByScanNumber;
    // Running sums of the line counts, with the total at the end. Channels of 8, 4 and 1 lines
    // give 0, 8, 12, 13, so one scan takes 13 bytes; unlike in the read, narrow channels are not
    // padded.
    std::vector<size_t> offsets(n + 1, 0);
    for (size_t c = 0; c < n; ++c) offsets[c + 1] = offsets[c] + lines[c].size();
    const size_t perScan = offsets[n];
    for (size_t i = 0; i < samples; ++i)
        for (size_t c = 0; c < n; ++c) {
            // With those three channels and 10 samples, sample 2 of channel 1 starts at 2 * 13 + 8
            // = 34 by scan, and at 8 * 10 + 2 * 4 = 88 by channel.
            const uInt8* src = byScan ? writeArray + i * perScan + offsets[c]
                                      : writeArray + offsets[c] * samples + i * lines[c].size();
            uInt32 value = 0;
            // Any byte other than 0 sets its line. Bits of the port that are not in the channel
            // stay 0.
            for (size_t l = 0; l < lines[c].size(); ++l)
                if (src[l]) value |= lines[c][l];
            ports[byScan ? i * n + c : c * samples + i] = value;
        }
    return DAQmxWriteDigitalU32(taskHandle, numSampsPerChan, autoStart, timeout, dataLayout,
                                ports.data(), sampsPerChanWritten, reserved);
}

DAQMX_API int32 DAQmxReadDigitalScalarU32(TaskHandle taskHandle, float64 timeout, uInt32* value,
                                          bool32* reserved) {
    // Checked here so that the error names this function's own parameter instead of readArray.
    if (!value) return fail(__func__, DaqError(DAQmxErrorNULLPtr).hint("Parameter: value"));
    int32 read = 0;
    // The array size of 1 makes a task with several channels fail in checkArray before anything is
    // stored in value.
    return DAQmxReadDigitalU32(taskHandle, 1, timeout, DAQmx_Val_GroupByChannel, value, 1, &read,
                               reserved);
}
