// Entry points that write samples: on demand to untimed tasks, or into the output buffer of a
// clocked task, waiting up to the time-out for space.
#include <algorithm>
#include <cmath>

#include "ApiCall.h"
#include "CallDeadline.h"

using namespace daqmxsim;
using Clock = std::chrono::steady_clock;

namespace {

// The kind is checked so that the callers can use the AO or the digital channels of the task
// without asking again.
Task& outputTask(ApiCall& call, TaskHandle handle, TaskKind kind) {
    Task& task = call.task(handle);
    task.requireDevice();
    if (task.kind() != kind)
        throw DaqError(DAQmxErrorChanTypeMismatchForTask)
            .hint(kind == TaskKind::AnalogOutput ? "The task holds no AO channels"
                                                 : "The task holds no DO channels");
    return task;
}

void checkLayout(bool32 layout) {
    if (layout != DAQmx_Val_GroupByChannel && layout != DAQmx_Val_GroupByScanNumber)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("dataLayout")
            .requested(std::to_string(layout));
}

// Zero passes: the writes treat it as a call with nothing to do. Negative counts must stop here,
// because the count is cast to an unsigned type later.
void checkCount(int32 count) {
    if (count < 0)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("numSampsPerChan")
            .requested(std::to_string(count));
}

// An untimed write needs the task running: it starts it for the write (auto start) and stops it
// again, or refuses without auto start.
template <class Write>
void writeOnDemand(ApiCall& call, Task& task, bool32 autoStart, Write write) {
    // Remembers who started the task. One that was already running is left running after the
    // write.
    bool started = false;
    if (!task.running()) {
        if (!autoStart) throw DaqError(DAQmxErrorReadNotRunningAndNoAutoStart);
        task.start(call.driver());
        started = true;
    }
    write();
    if (started) task.stop(call.driver());
}

// In the order of the task's channels, so entry c belongs to channel c of the samples.
std::vector<VoltageRange> dacRanges(Task& task) {
    std::vector<VoltageRange> ranges;
    for (const auto& ch : task.aoChannels()) ranges.push_back(ch.dacRange());
    return ranges;
}

// Needs a count of at least 1, as `count - 1` would wrap at 0; `writeAnalog` returns before that.
// The last sample of each channel is the one that stays on the output, so it alone is set.
int32 writeAnalogOnDemand(ApiCall& call, Task& task, uint64_t count, bool32 autoStart, bool byScan,
                          const double* data) {
    int32 warning = 0;
    writeOnDemand(call, task, autoStart, [&] {
        auto ranges = dacRanges(task);
        const size_t n = ranges.size();
        // Read once, so that all channels change at the same simulated time.
        int64_t now = call.driver().now();
        for (size_t c = 0; c < n; ++c) {
            // With 2 channels and 3 samples, the last sample of channel 0 is data[4] when grouped
            // by scan and data[2] when grouped by channel. Channel 1 has data[5] in both.
            double last = byScan ? data[(count - 1) * n + c] : data[c * count + count - 1];
            // These samples are clipped for the warning alone: one out of range has to be reported
            // even if the last is within it.
            for (uint64_t i = 0; i + 1 < count; ++i)
                clip(byScan ? data[i * n + c] : data[c * count + i], ranges[c], warning);
            double value = clip(last, ranges[c], warning);
            task.device()->aoOutput(task.aoChannels()[c].index()).set(value, now);
        }
    });
    // Wakes the calls waiting for a change in the driver, now that the outputs have their new
    // values.
    call.driver().changed().notify_all();
    return warning;
}

// Writes into the output buffer of a clocked task, waiting for space while it runs.
int32 writeBuffered(ApiCall& call, TaskHandle handle, uint64_t count, bool32 autoStart,
                    Clock::time_point deadline, bool byScan, const double* data,
                    uint64_t& written) {
    Driver& driver = call.driver();
    int32 warning = 0;
    // The position of the first sample, fixed on the first pass. Later passes add `written` to it,
    // so the block continues where it stopped, with no gap or overlap.
    std::optional<uint64_t> start;
    while (true) {
        driver.syncStreams();
        // Looked up by handle on every pass, along with its buffer and error state, so that
        // nothing obtained before a wait is used after it.
        Task& task = call.task(handle);
        if (task.streamError() < 0) throw DaqError(task.streamError());
        AoStream& buffer = task.outputBuffer();
        if (!start) start = buffer.startOf(task.writePosition);
        const size_t n = task.aoChannels().size();
        // Points at the first sample not yet written. With 2 channels, 5 samples and 2 written,
        // that is data[4] by scan. By channel it is data[2], and channel 1 goes on at data[7],
        // which is why the full count is passed along.
        const double* from = byScan ? data + written * n : data + written;
        written += buffer.write(*start + written, from, count - written, count, byScan,
                                dacRanges(task), warning);
        if (written == count) {
            // Auto start waits until the whole block is in the buffer, so generation doesn't begin
            // with part of it.
            if (autoStart && !task.running()) task.start(driver);
            return warning;
        }
        // A task that isn't running takes nothing out of its buffer, so waiting for space would be
        // pointless.
        if (!task.running())
            throw DaqError(DAQmxErrorSamplesCanNotYetBeWritten)
                .hint("Samples Written: " + std::to_string(written));
        // The wait may end ahead of the deadline, as the wake time can be earlier. It is a
        // time-out only when the deadline itself has passed; otherwise another pass tries again.
        if (!call.waitUntil(wakeTime(driver, std::nullopt, deadline)) && Clock::now() >= deadline)
            throw DaqError(DAQmxErrorSamplesCanNotYetBeWritten)
                .hint("Samples Written: " + std::to_string(written));
    }
}

int32 writeAnalog(ApiCall& call, TaskHandle handle, int32 count, bool32 autoStart, double timeout,
                  bool byScan, const double* data, int32* writtenOut) {
    Task& task = outputTask(call, handle, TaskKind::AnalogOutput);
    if (writtenOut) *writtenOut = 0;
    // Returns ahead of both paths below, which need at least one sample. The task isn't started,
    // even with auto start.
    if (count == 0) return 0;
    if (!task.timed()) {
        int32 status =
            writeAnalogOnDemand(call, task, static_cast<uint64_t>(count), autoStart, byScan, data);
        if (writtenOut) *writtenOut = count;
        return status;
    }
    // Lives outside the `try` and is updated by reference, so the handler can tell the caller how
    // many samples went in before the error. The bare `throw` then passes on the same error.
    uint64_t written = 0;
    try {
        int32 status = writeBuffered(call, handle, static_cast<uint64_t>(count), autoStart,
                                     deadlineAfter(timeout), byScan, data, written);
        if (writtenOut) *writtenOut = static_cast<int32>(written);
        return status;
    } catch (DaqError&) {
        if (writtenOut) *writtenOut = static_cast<int32>(written);
        throw;
    }
}

}  // namespace

DAQMX_API int32 DAQmxWriteAnalogF64(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                    float64 timeout, bool32 dataLayout, const float64 writeArray[],
                                    int32* sampsPerChanWritten, bool32* reserved) {
    (void)reserved;
    return callDriver(__func__, [&](ApiCall& call) {
        checkLayout(dataLayout);
        checkCount(numSampsPerChan);
        // The pointer matters only when there are samples to read, so a null array with a count of
        // 0 is accepted.
        if (numSampsPerChan > 0) required(writeArray, "writeArray");
        // The result is 0 or the warning from clipping, which `warn` turns into the status of the
        // call.
        return call.warn(writeAnalog(call, taskHandle, numSampsPerChan, autoStart, timeout,
                                     dataLayout == DAQmx_Val_GroupByScanNumber, writeArray,
                                     sampsPerChanWritten));
    });
}

DAQMX_API int32 DAQmxWriteAnalogScalarF64(TaskHandle taskHandle, bool32 autoStart, float64 timeout,
                                          float64 value, bool32* reserved) {
    (void)reserved;
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = outputTask(call, taskHandle, TaskKind::AnalogOutput);
        // One value can serve one channel only; with two, the write would read past `value`.
        if (task.channelCount() != 1) throw DaqError(DAQmxErrorSingleChanWriteMultiChanTask);
        return call.warn(
            writeAnalog(call, taskHandle, 1, autoStart, timeout, true, &value, nullptr));
    });
}

namespace {

// A clocked DO task takes the samples into its buffer (and starts when asked to); an untimed
// one sets its lines to each sample in turn. A scalar write's one value serves one channel only.
template <class T>
int32 writeDigital(const char* function, TaskHandle taskHandle, int32 numSampsPerChan,
                   bool32 autoStart, bool32 dataLayout, const T writeArray[],
                   int32* sampsPerChanWritten, bool scalar = false) {
    // Nothing in this frame waits for space, which is why it takes no time-out and its callers
    // drop theirs.
    return callDriver(function, [&](ApiCall& call) {
        checkLayout(dataLayout);
        checkCount(numSampsPerChan);
        Task& task = outputTask(call, taskHandle, TaskKind::DigitalOutput);
        if (sampsPerChanWritten) *sampsPerChanWritten = 0;
        if (numSampsPerChan == 0) return 0;
        required(writeArray, "writeArray");
        auto count = static_cast<uint64_t>(numSampsPerChan);
        const bool byScan = dataLayout == DAQmx_Val_GroupByScanNumber;
        const auto& channels = task.digitalChannels();
        const size_t n = channels.size();
        if (scalar && n != 1) throw DaqError(DAQmxErrorSingleChanWriteMultiChanTask);
        call.driver().syncStreams();
        // Every line of every channel is checked before the first sample is buffered or driven, so
        // a held line stops the write while nothing has changed.
        for (const auto& ch : channels)
            for (const PortLines& part : ch.parts())
                checkNotHeld(call.driver(), *task.device(), part.port, part.mask);
        // Hides the caller's layout and sample width. For 2 channels of 3 samples, sample 1 of
        // channel 1 is element 3 by scan and element 4 by channel. Narrower types are widened with
        // zeros, 0xFF to 0x000000FF.
        auto sample = [&](uint64_t i, size_t c) -> uint32_t {
            return writeArray[byScan ? i * n + c : c * count + i];
        };
        if (task.timed()) {
            auto& buffer = task.digital.buffer();
            // The buffer is always filled scan by scan, whatever layout the caller used: a0 a1 a2
            // b0 b1 b2 goes in as a0 b0 a1 b1 a2 b2. The task is started after the last sample is
            // in.
            for (uint64_t i = 0; i < count; ++i)
                for (size_t c = 0; c < n; ++c) buffer.push_back(sample(i, c));
            if (autoStart && !task.running()) task.start(call.driver());
        } else {
            writeOnDemand(call, task, autoStart, [&] {
                Device& device = *task.device();
                int64_t now = call.driver().now();
                // All samples are driven with the same time, in order, so the lines end up at the
                // last one. A channel may span several ports, and each part gets its own share of
                // the sample.
                for (uint64_t i = 0; i < count; ++i)
                    for (size_t c = 0; c < n; ++c)
                        for (const PortLines& part : channels[c].parts())
                            device.driveLines(part.port, part.mask,
                                              DigitalChannel::portValueOf(part, sample(i, c)), now);
            });
        }
        call.driver().changed().notify_all();
        if (sampsPerChanWritten) *sampsPerChanWritten = numSampsPerChan;
        return 0;
    });
}

}  // namespace

DAQMX_API int32 DAQmxWriteDigitalU32(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                     float64 timeout, bool32 dataLayout, const uInt32 writeArray[],
                                     int32* sampsPerChanWritten, bool32* reserved) {
    (void)reserved;
    (void)timeout;
    // The array's element type picks the template's `T`, here uInt32, one element for each sample
    // of a channel.
    return writeDigital(__func__, taskHandle, numSampsPerChan, autoStart, dataLayout, writeArray,
                        sampsPerChanWritten);
}

DAQMX_API int32 DAQmxWriteDigitalScalarU32(TaskHandle taskHandle, bool32 autoStart, float64 timeout,
                                           uInt32 value, bool32* reserved) {
    (void)reserved;
    (void)timeout;
    // The flag makes the frame insist on a single channel, since `&value` points at one element.
    // With one sample of one channel the layout makes no difference.
    return writeDigital(__func__, taskHandle, 1, autoStart, DAQmx_Val_GroupByChannel, &value,
                        nullptr, true);
}

DAQMX_API int32 DAQmxWriteDigitalU16(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                     float64 timeout, bool32 dataLayout, const uInt16 writeArray[],
                                     int32* sampsPerChanWritten, bool32* reserved) {
    (void)reserved;
    (void)timeout;
    // A uInt16 sample can set bits 0 to 15 of a channel; the higher bits arrive as 0.
    return writeDigital(__func__, taskHandle, numSampsPerChan, autoStart, dataLayout, writeArray,
                        sampsPerChanWritten);
}

DAQMX_API int32 DAQmxWriteDigitalU8(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                    float64 timeout, bool32 dataLayout, const uInt8 writeArray[],
                                    int32* sampsPerChanWritten, bool32* reserved) {
    (void)reserved;
    (void)timeout;
    // A uInt8 sample can set bits 0 to 7 of a channel; the higher bits arrive as 0.
    return writeDigital(__func__, taskHandle, numSampsPerChan, autoStart, dataLayout, writeArray,
                        sampsPerChanWritten);
}
