// Entry points that read samples: on demand from untimed tasks, or from the stream of a clocked
// task, waiting up to the time-out for samples that are not acquired yet.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "AiRead.h"
#include "ApiCall.h"
#include "AutoStart.h"
#include "CallDeadline.h"
#include "DigitalReader.h"
#include "PortSampler.h"
#include "ReadArray.h"

using namespace daqmxsim;
using Clock = std::chrono::steady_clock;

namespace {

// The device check comes before the kind check, so a task whose device is gone fails for that
// reason even when its kind is wrong too. The hint names the kind the caller wanted, not the kind
// the task has.
Task& inputTask(ApiCall& call, TaskHandle handle, TaskKind kind) {
    Task& task = call.task(handle);
    task.requireDevice();
    if (task.kind() != kind)
        throw DaqError(DAQmxErrorChanTypeMismatchForTask)
            .hint(kind == TaskKind::AnalogInput ? "The task holds no AI channels"
                                                : "The task holds no DI channels");
    return task;
}

// Anything but the two layout constants is refused, so the callers can turn the mode into a plain
// by-scan flag with one comparison.
void checkFillMode(bool32 fillMode) {
    if (fillMode != DAQmx_Val_GroupByChannel && fillMode != DAQmx_Val_GroupByScanNumber)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("fillMode")
            .requested(std::to_string(fillMode));
}

// DAQmx_Val_Auto is -1, so -1, 0 and positive counts pass and -2 fails. A count that has passed
// and is not Auto can be cast to uint64_t without wrapping, which the read paths rely on.
void checkCount(int32 numSampsPerChan) {
    if (numSampsPerChan < DAQmx_Val_Auto)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("numSampsPerChan")
            .requested(std::to_string(numSampsPerChan));
}

void readOnDemand(ApiCall& call, Task& task, uint64_t count, double* out, bool byScan) {
    auto channels = task.sampledChannels();
    const size_t n = channels.size();
    // The driver's clock counts nanoseconds and the renderer takes seconds. The time is read once,
    // so the scans of one call share it and differ only in their tick.
    const double now = static_cast<double>(call.driver().now()) * 1e-9;
    for (uint64_t i = 0; i < count; ++i) {
        // Taken once per scan and outside the channel loop, so that the channels of a scan are
        // rendered at the same tick.
        uint64_t tick = task.nextOnDemandTick();
        for (size_t c = 0; c < n; ++c) {
            const auto& ch = channels[c];
            // With 2 channels and 3 samples each, sample 1 of channel 1 goes to index 1 * 2 + 1 =
            // 3 by scan, and to 1 * 3 + 1 = 4 by channel.
            double* dest = byScan ? out + i * n + c : out + c * count + i;
            renderSignal(ch.signal, ch.loopback, ch.quantizer, {tick, now + ch.offset, 0.0}, 1,
                         dest, 1);
        }
    }
}

// A task that is not running and one without a stream both fail as having no samples yet. A
// negative stream error is passed on as the read's own error. readStream calls this on each pass,
// because a task can stop or fail while the read waits.
AiStream& runningStream(Task& task) {
    AiStream* stream = task.running() ? task.aiStream() : nullptr;
    if (!stream) throw DaqError(DAQmxErrorSamplesNotYetAvailable);
    if (task.streamError() < 0) throw DaqError(task.streamError());
    return *stream;
}

// What DAQmx_Val_Auto means for the stream, and a finite acquisition gives what it holds of a
// larger request.
uint64_t samplesWanted(const Task& task, AiStream& stream, int32 requested) {
    // With 100 samples left in a finite stream, a request for 150 becomes 100, and Auto asks for
    // all 100, which may mean waiting. If readAllAvailable is set, or the stream is continuous,
    // Auto takes what is there now, up to the buffer size, and so does not wait.
    uint64_t want = 0;
    if (requested != DAQmx_Val_Auto)
        want = static_cast<uint64_t>(requested);
    else if (stream.finite() && !task.readAllAvailable)
        want = stream.remaining();
    else
        want = std::min(stream.available(), stream.bufferSize());
    // With nothing left the request is not cut to 0: an explicit request for 10 stays 10, and
    // readStream then fails it instead of reporting success with no samples.
    if (stream.finite() && stream.remaining() > 0) want = std::min(want, stream.remaining());
    return want;
}

// Hands over the samples there are, then fails with `error`.
[[noreturn]] void readShort(AiStream& stream, uint64_t available, double* out, bool byScan,
                            uint64_t& got, DaqError error) {
    // The samples are read before `got` is set, so a failure inside the read leaves `got` at 0 and
    // readAi does not convert an array that was not filled.
    stream.read(available, out, byScan);
    got = available;
    throw error;
}

// The samples a read took from a stream, with the stream kept for rendering them.
struct Taken {
    // Shared ownership keeps the stream alive if another call clears or restarts the task while
    // this read waits or renders without the lock.
    std::shared_ptr<const AiStream> stream;
    // Set only when the whole request was taken. A short read renders its samples at once in
    // readShort and leaves this alone.
    AiStream::Span span;
};

// Takes `requested` samples per channel (or what DAQmx_Val_Auto means) from a running clocked
// task, waiting until `deadline`, and places them in the target. A read that fails renders what
// there was; `got` counts it, also then, and `taken` keeps the stream it came from.
void readStream(ApiCall& call, TaskHandle handle, int32 requested, Clock::time_point deadline,
                AiTarget& target, double*& out, uint64_t& got, Taken& taken) {
    Driver& driver = call.driver();
    // Settled on the first pass and then kept, so that an Auto read does not chase a count that
    // grows while it waits.
    std::optional<uint64_t> want;
    while (true) {
        driver.syncStreams();
        // Looked up again on each pass, since other calls can run during the wait and clear the
        // task. A reference kept from an earlier pass could dangle.
        Task& task = call.task(handle);
        AiStream& stream = runningStream(task);
        // Stored before anything below can throw with samples in hand: the handler in readAi uses
        // this stream whenever `got` is above 0.
        taken.stream = task.sharedAiStream();
        if (!want) {
            // The read position is applied once, before the sample counts are taken from the
            // stream. Seeking again after a wait could move the read away from the samples it is
            // waiting for.
            stream.seek(stream.startOf(task.readPosition));
            want = samplesWanted(task, stream, requested);
            // The caller's array is checked before the target is asked for room. For 100 samples
            // of 4 channels, place() is then asked for 400 values.
            checkReadArray(*want, task.channelCount(), target.arraySize());
            out = target.place(*want * static_cast<uint64_t>(task.channelCount()));
        }
        uint64_t available = stream.available();
        if (available >= *want) {
            got = *want;
            // This only takes the samples; readAi renders them afterwards, possibly without the
            // lock.
            taken.span = stream.take(*want);
            return;
        }
        // A finished acquisition produces nothing more, so the read fails now and does not use up
        // its time-out.
        if (stream.finite() && stream.acquisitionComplete())
            readShort(stream, available, out, target.byScan(), got,
                      DaqError(DAQmxErrorSamplesWillNeverBeAvailable)
                          .hint("Samples Read: " + std::to_string(available)));
        // If 100 are wanted and 60 are there, the wait aims at the time when 40 more are due. Only
        // a wait that returns false with the deadline passed is a time-out; after any other
        // wake-up the loop looks at the stream again.
        if (!call.waitUntil(
                wakeTime(driver, stream.timeWhenAvailable(*want - available), deadline)) &&
            Clock::now() >= deadline)
            readShort(stream, available, out, target.byScan(), got,
                      DaqError(DAQmxErrorSamplesNotYetAvailable)
                          .hint("Samples Read: " + std::to_string(available))
                          .hint("Samples Requested: " + std::to_string(*want)));
    }
}

}  // namespace

namespace daqmxsim {

// Shared path of the analog reads: `target` supplies the memory and decides the final form of the
// samples. `count` must have been through checkCount, because it is cast to unsigned here. `*read`
// is zeroed once the task is accepted, so later failures without samples leave it at 0.
int32 readAi(ApiCall& call, TaskHandle handle, int32 count, double timeout, AiTarget& target,
             int32* read) {
    Task& task = inputTask(call, handle, TaskKind::AnalogInput);
    if (read) *read = 0;
    // Refused before the auto-start below, so that a read that cannot succeed does not start the
    // task.
    if (task.log.logging() && !task.log.readable())
        throw DaqError(DAQmxErrorReadNotSupportedForLoggingMode)
            .property("DAQmx_Logging_Mode")
            .requested("DAQmx_Val_Log");
    const bool byScan = target.byScan();
    // Held in a local so that it spans the whole read, including the wait and the conversion.
    AutoStart autoStart(call, handle);
    double* out = nullptr;
    uint64_t got = 0;
    // Also what a read that fails part way got is converted, logged and counted.
    auto finish = [&](const AiConversion& conversion) {
        if (read) *read = static_cast<int32>(got);
        if (got == 0) return;
        // The wait may have let another call clear the task. Its samples are still delivered then,
        // just not logged.
        Task* now = call.driver().findTask(handle);
        if (!now || !now->log.logging()) return target.fromRendered(conversion, out, got);
        // The log takes volts, so a logged read goes from rendered samples to volts, is appended,
        // and only then becomes readings. The conversions work in the same array, so appending
        // after fromVolts would log the readings instead.
        conversion.toVolts(out, got, byScan);
        now->log.append(now->logSource(), conversion, out, got, byScan);
        target.fromVolts(conversion, out, got);
    };
    if (!task.timed()) {
        // Without a clock there is no backlog to measure, so Auto means one sample per channel.
        uint64_t n = count == DAQmx_Val_Auto ? 1 : static_cast<uint64_t>(count);
        checkReadArray(n, task.channelCount(), target.arraySize());
        out = target.place(n * static_cast<uint64_t>(task.channelCount()));
        readOnDemand(call, task, n, out, byScan);
        got = n;
        // An untimed task has no stream to carry a conversion, so one is built from its channels
        // for this call.
        finish(AiConversion(task.aiChannels()));
        return 0;
    }
    Taken taken;
    try {
        readStream(call, handle, count, deadlineAfter(timeout), target, out, got, taken);
    } catch (DaqError&) {
        // readShort has already rendered these samples, so they only need converting and counting.
        // The bare throw then passes the same error on, with its hints.
        if (got > 0) finish(taken.stream->conversion());
        throw;
    }
    // The reference points into the stream that `taken` owns, so it stays valid while the lock is
    // released.
    const AiConversion& conversion = taken.stream->conversion();
    // The samples are the caller's now: other tasks' calls go on while they are rendered.
    if (taken.stream->selfContained() && !call.driver().findTask(handle)->log.logging()) {
        // Only the stream, the target and this call's locals are used in here, not the task. That
        // is why a logging task takes the path below: its log belongs to the task and needs the
        // lock.
        call.unlocked([&] {
            taken.stream->render(taken.span, out, byScan);
            target.fromRendered(conversion, out, got);
        });
        // Set here because this path does not go through finish, and only after rendering and
        // conversion have succeeded.
        if (read) *read = static_cast<int32>(got);
        return 0;
    }
    taken.stream->render(taken.span, out, byScan);
    finish(conversion);
    return 0;
}

}  // namespace daqmxsim

namespace {

// Doubles straight into the caller's array, as what a read answers.
class ReadingsTarget : public AiTarget {
  public:
    ReadingsTarget(double* out, uInt32 arraySize, bool byScan)
        : AiTarget(arraySize, byScan), out_(out) {}
    // The size is not needed: checkReadArray has been given the array's size by now, and samples
    // are rendered and converted in the caller's memory without a copy.
    double* place(size_t) override { return out_; }
    void fromRendered(const AiConversion& conversion, double* samples, uint64_t count) override {
        conversion.renderedToReadings(samples, count, byScan());
    }
    void fromVolts(const AiConversion& conversion, double* samples, uint64_t count) override {
        conversion.toReadings(samples, count, byScan());
    }

  private:
    // Borrowed from the caller, and may be null when no samples are requested.
    double* out_;
};

int32 readAnalog(ApiCall& call, TaskHandle handle, int32 count, double timeout, bool byScan,
                 double* out, uInt32 arraySize, int32* read) {
    ReadingsTarget target(out, arraySize, byScan);
    return readAi(call, handle, count, timeout, target, read);
}

}  // namespace

DAQMX_API int32 DAQmxReadAnalogF64(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                   bool32 fillMode, float64 readArray[], uInt32 arraySizeInSamps,
                                   int32* sampsPerChanRead, bool32* reserved) {
    (void)reserved;
    return callDriver(__func__, [&](ApiCall& call) {
        checkFillMode(fillMode);
        checkCount(numSampsPerChan);
        // A null array is accepted only for a count of 0. Auto needs one as well, since it may
        // deliver samples.
        if (numSampsPerChan != 0) required(readArray, "readArray");
        return readAnalog(call, taskHandle, numSampsPerChan, timeout,
                          fillMode == DAQmx_Val_GroupByScanNumber, readArray, arraySizeInSamps,
                          sampsPerChanRead);
    });
}

DAQMX_API int32 DAQmxReadAnalogScalarF64(TaskHandle taskHandle, float64 timeout, float64* value,
                                         bool32* reserved) {
    (void)reserved;
    return callDriver(__func__, [&](ApiCall& call) {
        // readAi makes this check again. It is needed here first so that a wrong handle or kind is
        // reported before a null `value` or the number of channels.
        Task& task = inputTask(call, taskHandle, TaskKind::AnalogInput);
        required(value, "value");
        if (task.channelCount() != 1) throw DaqError(DAQmxErrorSingleChanReadMultiChanTask);
        // One sample of one channel sits at index 0 in either layout, so the by-scan flag makes no
        // difference.
        return readAnalog(call, taskHandle, 1, timeout, true, value, 1, nullptr);
    });
}

namespace {

// A read of the lines of a DI task, or of what a DO task drives; a clocked DI task reads its
// samples, an untimed one the lines as they are now.
template <class T>
int32 readDigital(const char* function, TaskHandle taskHandle, int32 numSampsPerChan,
                  float64 timeout, bool32 fillMode, T readArray[], uInt32 arraySizeInSamps,
                  int32* sampsPerChanRead) {
    return callDriver(function, [&](ApiCall& call) {
        checkFillMode(fillMode);
        checkCount(numSampsPerChan);
        Task& task = call.task(taskHandle);
        task.requireDevice();
        // An output task reads back what it drives.
        const bool output = task.kind() == TaskKind::DigitalOutput;
        // Output tasks skip the kind check, so DI and DO tasks are accepted and other kinds fail
        // here.
        if (!output) inputTask(call, taskHandle, TaskKind::DigitalInput);
        if (sampsPerChanRead) *sampsPerChanRead = 0;
        const bool byScan = fillMode == DAQmx_Val_GroupByScanNumber;
        if (!output && task.timed()) {
            if (numSampsPerChan != 0) required(readArray, "readArray");
            AutoStart autoStart(call, taskHandle);
            uint64_t got = 0;
            try {
                // `got` is filled by reference, so the handler below can report how many samples
                // arrived before the failure.
                DigitalReader(call, taskHandle)
                    .read(numSampsPerChan, timeout, byScan, readArray, arraySizeInSamps, got);
            } catch (DaqError&) {
                if (sampsPerChanRead) *sampsPerChanRead = static_cast<int32>(got);
                throw;
            }
            if (sampsPerChanRead) *sampsPerChanRead = static_cast<int32>(got);
            return 0;
        }
        uint64_t n = numSampsPerChan == DAQmx_Val_Auto ? 1 : static_cast<uint64_t>(numSampsPerChan);
        if (n) required(readArray, "readArray");
        const auto& channels = task.digitalChannels();
        checkReadArray(n, task.channelCount(), arraySizeInSamps);
        // Optional because an output task is read without being started, while for an input task
        // the object has to outlive this if statement.
        std::optional<AutoStart> autoStart;
        if (!output) autoStart.emplace(call, taskHandle);
        const size_t count = channels.size();
        // Numbering goes on from the previous reads: after 5 samples, a read of 3 uses sample
        // numbers 5, 6 and 7 and leaves the count at 8.
        const uint64_t first = task.digital.samplesRead();
        for (size_t c = 0; c < count; ++c) {
            // Each run of the channel's lines comes from its own port.
            for (uint64_t i = 0; i < n; ++i) readArray[byScan ? i * count + c : c * n + i] = 0;
            // The channel's elements were zeroed just above, so each part can OR in its own bits
            // without disturbing those of the others.
            for (const PortLines& part : channels[c].parts()) {
                PortSampler port(call.driver(), *task.device(), part.port, output);
                // The port is read once for each part, and the samples of this read are derived
                // from that one state and their sample number.
                const uint32_t now = port.at(call.driver().now());
                for (uint64_t i = 0; i < n; ++i) {
                    T& to = readArray[byScan ? i * count + c : c * n + i];
                    to = static_cast<T>(to |
                                        DigitalChannel::valueOf(part, port.sample(now, first + i)));
                }
            }
        }
        // Advanced after the loops, so a read that throws in them does not use up sample numbers.
        // Reading back an output does not count.
        if (!output) task.digital.samplesRead() += n;
        if (sampsPerChanRead) *sampsPerChanRead = static_cast<int32>(n);
        return 0;
    });
}

}  // namespace

// The element type is deduced from readArray. __func__ is passed along because inside readDigital
// it would name the template and not the entry point.
DAQMX_API int32 DAQmxReadDigitalU32(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                    bool32 fillMode, uInt32 readArray[], uInt32 arraySizeInSamps,
                                    int32* sampsPerChanRead, bool32* reserved) {
    (void)reserved;
    return readDigital(__func__, taskHandle, numSampsPerChan, timeout, fillMode, readArray,
                       arraySizeInSamps, sampsPerChanRead);
}

// The value is cut to its low 16 bits when stored: 0x10001 would arrive as 1.
DAQMX_API int32 DAQmxReadDigitalU16(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                    bool32 fillMode, uInt16 readArray[], uInt32 arraySizeInSamps,
                                    int32* sampsPerChanRead, bool32* reserved) {
    (void)reserved;
    return readDigital(__func__, taskHandle, numSampsPerChan, timeout, fillMode, readArray,
                       arraySizeInSamps, sampsPerChanRead);
}

// Here only the low 8 bits are kept: 0x1FF would arrive as 0xFF.
DAQMX_API int32 DAQmxReadDigitalU8(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                   bool32 fillMode, uInt8 readArray[], uInt32 arraySizeInSamps,
                                   int32* sampsPerChanRead, bool32* reserved) {
    (void)reserved;
    return readDigital(__func__, taskHandle, numSampsPerChan, timeout, fillMode, readArray,
                       arraySizeInSamps, sampsPerChanRead);
}
