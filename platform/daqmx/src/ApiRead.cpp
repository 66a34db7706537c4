// Entry points that read samples: on demand from untimed tasks, or from the stream of a clocked
// task, waiting up to the time-out for samples that are not acquired yet.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "ApiCall.h"
#include "AutoStart.h"

using namespace daqmxsim;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kPoll = std::chrono::milliseconds(1);

Task& inputTask(ApiCall& call, TaskHandle handle, TaskKind kind) {
    Task& task = call.task(handle);
    task.requireDevice();
    if (task.kind() != kind)
        throw DaqError(DAQmxErrorChanTypeMismatchForTask)
            .hint(kind == TaskKind::AnalogInput ? "The task holds no AI channels"
                                                : "The task holds no DI channels");
    return task;
}

void checkFillMode(bool32 fillMode) {
    if (fillMode != DAQmx_Val_GroupByChannel && fillMode != DAQmx_Val_GroupByScanNumber)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("fillMode")
            .requested(std::to_string(fillMode));
}

void checkCount(int32 numSampsPerChan) {
    if (numSampsPerChan < DAQmx_Val_Auto)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("numSampsPerChan")
            .requested(std::to_string(numSampsPerChan));
}

void checkArray(uint64_t samples, int channels, uInt32 arraySize) {
    uint64_t needed = samples * static_cast<uint64_t>(channels);
    if (needed > arraySize)
        throw DaqError(DAQmxErrorReadBufferTooSmall)
            .hint("Required Size: " + std::to_string(needed))
            .hint("Array Size: " + std::to_string(arraySize));
}

void readOnDemand(ApiCall& call, Task& task, uint64_t count, double* out, bool byScan) {
    auto channels = task.sampledChannels();
    const size_t n = channels.size();
    const double now = static_cast<double>(call.driver().now()) * 1e-9;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t tick = task.nextOnDemandTick();
        for (size_t c = 0; c < n; ++c) {
            const auto& ch = channels[c];
            double* dest = byScan ? out + i * n + c : out + c * count + i;
            renderSignal(ch.signal, ch.loopback, ch.quantizer, {tick, now + ch.offset, 0.0}, 1,
                         dest, 1);
        }
    }
}

// Reads `requested` samples per channel (or what DAQmx_Val_Auto means) from a running clocked
// task, waiting until `deadline`. `got` counts what was read, also when the read fails.
void readStream(ApiCall& call, TaskHandle handle, int32 requested, Clock::time_point deadline,
                double* out, uInt32 arraySize, bool byScan, uint64_t& got) {
    Driver& driver = call.driver();
    std::optional<uint64_t> want;
    while (true) {
        driver.syncStreams();
        Task& task = call.task(handle);
        AiStream* stream = task.running() ? task.aiStream() : nullptr;
        if (!stream) throw DaqError(DAQmxErrorSamplesNotYetAvailable);
        if (task.streamError() < 0) throw DaqError(task.streamError());
        if (!want) {
            bool all = requested == DAQmx_Val_Auto;
            bool readAvailable = task.readAllAvailable;
            want = !all ? static_cast<uint64_t>(requested)
                   : stream->finite() && !readAvailable
                       ? stream->remaining()
                       : std::min(stream->available(), stream->bufferSize());
            // A finite acquisition gives what it holds of a larger request.
            if (stream->finite() && stream->remaining() > 0)
                want = std::min(*want, stream->remaining());
            checkArray(*want, task.channelCount(), arraySize);
        }
        uint64_t available = stream->available();
        if (available >= *want) {
            stream->read(*want, out, byScan);
            got = *want;
            return;
        }
        if (stream->finite() && stream->acquisitionComplete()) {
            stream->read(available, out, byScan);
            got = available;
            throw DaqError(DAQmxErrorSamplesWillNeverBeAvailable)
                .hint("Samples Read: " + std::to_string(available));
        }
        auto when = stream->timeWhenAvailable(*want - available);
        auto until = when ? std::min(deadline, driver.clock().realTimeAt(*when))
                          : std::min(deadline, Clock::now() + kPoll);
        if (driver.clock().mode() == SimClock::Mode::Manual) until = deadline;
        if (!call.waitUntil(until) && Clock::now() >= deadline) {
            stream->read(available, out, byScan);
            got = available;
            throw DaqError(DAQmxErrorSamplesNotYetAvailable)
                .hint("Samples Read: " + std::to_string(available))
                .hint("Samples Requested: " + std::to_string(*want));
        }
    }
}

Clock::time_point deadlineAfter(double timeout) {
    if (timeout < 0 || timeout > 1e7) return Clock::time_point::max();
    return Clock::now() + std::chrono::nanoseconds(static_cast<int64_t>(timeout * 1e9));
}

int32 readAnalog(ApiCall& call, TaskHandle handle, int32 count, double timeout, bool byScan,
                 double* out, uInt32 arraySize, int32* read) {
    Task& task = inputTask(call, handle, TaskKind::AnalogInput);
    if (read) *read = 0;
    AutoStart autoStart(call, handle);
    if (!task.timed()) {
        uint64_t n = count == DAQmx_Val_Auto ? 1 : static_cast<uint64_t>(count);
        checkArray(n, task.channelCount(), arraySize);
        readOnDemand(call, task, n, out, byScan);
        if (read) *read = static_cast<int32>(n);
        return 0;
    }
    uint64_t got = 0;
    try {
        readStream(call, handle, count, deadlineAfter(timeout), out, arraySize, byScan, got);
    } catch (DaqError&) {
        if (read) *read = static_cast<int32>(got);
        throw;
    }
    if (read) *read = static_cast<int32>(got);
    return 0;
}

}  // namespace

DAQMX_API int32 DAQmxReadAnalogF64(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                   bool32 fillMode, float64 readArray[], uInt32 arraySizeInSamps,
                                   int32* sampsPerChanRead, bool32* reserved) {
    (void)reserved;
    return callDriver(__func__, [&](ApiCall& call) {
        checkFillMode(fillMode);
        checkCount(numSampsPerChan);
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
        Task& task = inputTask(call, taskHandle, TaskKind::AnalogInput);
        required(value, "value");
        if (task.channelCount() != 1) throw DaqError(DAQmxErrorSingleChanReadMultiChanTask);
        return readAnalog(call, taskHandle, 1, timeout, true, value, 1, nullptr);
    });
}

DAQMX_API int32 DAQmxReadDigitalU32(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                    bool32 fillMode, uInt32 readArray[], uInt32 arraySizeInSamps,
                                    int32* sampsPerChanRead, bool32* reserved) {
    (void)reserved;
    (void)timeout;
    return callDriver(__func__, [&](ApiCall& call) {
        checkFillMode(fillMode);
        checkCount(numSampsPerChan);
        Task& task = call.task(taskHandle);
        task.requireDevice();
        // An output task reads back what it drives.
        const bool output = task.kind() == TaskKind::DigitalOutput;
        if (!output) inputTask(call, taskHandle, TaskKind::DigitalInput);
        if (sampsPerChanRead) *sampsPerChanRead = 0;
        uint64_t n = numSampsPerChan == DAQmx_Val_Auto ? 1 : static_cast<uint64_t>(numSampsPerChan);
        if (n) required(readArray, "readArray");
        const auto& channels = task.digitalChannels();
        checkArray(n, task.channelCount(), arraySizeInSamps);
        std::optional<AutoStart> autoStart;
        if (!output) autoStart.emplace(call, taskHandle);
        const size_t count = channels.size();
        const Device& device = *task.device();
        for (size_t c = 0; c < count; ++c) {
            const int port = channels[c].port;
            uInt32 value =
                (output ? device.portOutput(port) : device.portInput(port)) & channels[c].mask;
            for (uint64_t i = 0; i < n; ++i)
                readArray[fillMode == DAQmx_Val_GroupByScanNumber ? i * count + c : c * n + i] =
                    value;
        }
        if (sampsPerChanRead) *sampsPerChanRead = static_cast<int32>(n);
        return 0;
    });
}

// The converter codes of the samples, by scan: signed, 0 at the middle of each channel's range.
DAQMX_API int32 DAQmxReadRaw(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                             void* readArray, uInt32 arraySizeInBytes, int32* sampsRead,
                             int32* numBytesPerSamp, bool32* reserved) {
    (void)reserved;
    return callDriver(__func__, [&](ApiCall& call) {
        checkCount(numSampsPerChan);
        Task& task = inputTask(call, taskHandle, TaskKind::AnalogInput);
        int bits = 0;
        for (const auto& ch : task.aiChannels()) bits = std::max(bits, ch.resolution());
        const uInt32 width = bits <= 16 ? 2 : 4;
        if (numBytesPerSamp) *numBytesPerSamp = static_cast<int32>(width);
        const auto n = static_cast<uInt32>(task.channelCount());
        std::vector<double> volts(arraySizeInBytes / width / n * n);
        int32 read = 0;
        int32 status = 0;
        try {
            status = readAnalog(call, taskHandle, numSampsPerChan, timeout, true, volts.data(),
                                static_cast<uInt32>(volts.size()), &read);
        } catch (DaqError&) {
            if (sampsRead) *sampsRead = read;
            throw;
        }
        if (read > 0) required(readArray, "readArray");
        // Bytes the samples do not fill are cleared.
        const size_t used = static_cast<size_t>(read) * n * width;
        if (readArray && arraySizeInBytes > used)
            std::memset(static_cast<char*>(readArray) + used, 0, arraySizeInBytes - used);
        auto channels = task.sampledChannels();
        for (size_t i = 0; i < static_cast<size_t>(read) * n; ++i) {
            const Quantizer& q = channels[i % n].quantizer;
            const double middle = static_cast<double>(q.maxCode() + 1) / 2;
            const int64_t code = std::llround((volts[i] - q.low()) / q.lsb() - middle);
            if (width == 2)
                static_cast<int16*>(readArray)[i] = static_cast<int16>(code);
            else
                static_cast<int32*>(readArray)[i] = static_cast<int32>(code);
        }
        if (sampsRead) *sampsRead = read;
        return status;
    });
}
