// Entry points that read counter input tasks: values, counts and the two halves of pulses.
#include <cmath>

#include "AutoStart.h"
#include "CounterReader.h"

using namespace daqmxsim;

namespace {

// Order matters here: the handle is resolved first, then requireDevice runs, and only then is the
// kind compared. A task that fails an earlier step therefore reports that error rather than the
// channel type mismatch.
Task& counterInputTask(ApiCall& call, TaskHandle handle) {
    Task& task = call.task(handle);
    task.requireDevice();
    if (task.kind() != TaskKind::CounterInput)
        throw DaqError(DAQmxErrorChanTypeMismatchForTask).hint("The task holds no CI channels");
    return task;
}

// Only the two layout constants pass. The pulse functions send their interleaved argument through
// here too, so it is matched against these constants and not treated as a general true or false.
void checkFill(bool32 fillMode) {
    if (fillMode != DAQmx_Val_GroupByChannel && fillMode != DAQmx_Val_GroupByScanNumber)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("fillMode")
            .requested(std::to_string(fillMode));
}

// Reads into one or two arrays laid out by channel or by scan; `store` writes one sample.
template <class Store>
int32 readCounter(const char* function, TaskHandle handle, int32 samples, double timeout,
                  bool32 fillMode, uInt32 arraySize, int32* samplesRead, Store store) {
    // The whole body runs inside callDriver, under the name the entry point supplied. Capturing by
    // reference works because the arguments outlive this call.
    return callDriver(function, [&](ApiCall& call) {
        checkFill(fillMode);
        // DAQmx_Val_Auto is -1 and is the lowest value accepted. It goes on to the reader
        // unchanged, as does 0, while -2 is rejected here.
        if (samples < DAQmx_Val_Auto)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("numSampsPerChan")
                .requested(std::to_string(samples));
        Task& task = counterInputTask(call, handle);
        // Cleared once the arguments and task have been accepted, so a later failure does not
        // leave an old count behind. If an earlier check throws, the caller's variable is
        // untouched.
        if (samplesRead) *samplesRead = 0;
        const size_t channels = task.counterChannels().size();
        // Constructed after the checks, so rejected arguments never get this far. As a local it
        // stays alive through the read and the placing of samples, on success and on failure
        // alike.
        AutoStart autoStart(call, handle);
        CounterReader reader(call, handle);
        uint64_t read = 0;
        // Samples are placed once their count is known.
        std::vector<std::pair<uint64_t, CounterSample>> got;
        // Packs scan and channel into one number, which place can split again because c is below
        // channels. With 2 channels, scan 1 of channel 1 becomes 1 * 2 + 1 = 3.
        auto put = [&](size_t c, uint64_t i, const CounterSample& v) {
            got.push_back({i * channels + c, v});
        };
        // The by-channel layout needs the final number of samples per channel, since each
        // channel's block starts at c * n. That is why samples are buffered first and not stored
        // as they arrive.
        auto place = [&] {
            const uint64_t n = read;
            for (const auto& [at, v] : got) {
                const uint64_t i = at / channels, c = at % channels;
                // The packed position already is the by-scan index. With 2 channels and n = 3,
                // position 3 splits into i = 1, c = 1, so it stays at 3 by scan but moves to 1 * 3
                // + 1 = 4 by channel.
                store(fillMode == DAQmx_Val_GroupByScanNumber ? at : c * n + i, v);
            }
            if (samplesRead) *samplesRead = static_cast<int32>(n);
        };
        try {
            reader.read(samples, timeout, arraySize, put, read);
        } catch (DaqError&) {
            // A failed read still delivers the samples gathered before the error and their count,
            // then rethrows the same exception so callDriver sees the original error.
            place();
            throw;
        }
        place();
        return 0;
    });
}

// Rounds to the nearest integer, halves upwards: 2.5 gives 3. Negative values become 0, and so
// does NaN, because std::max returns its first argument when the comparison is false; swapping the
// arguments would change that. Results above the 32-bit range keep only their low 32 bits.
uInt32 asCount(double value) {
    return static_cast<uInt32>(std::llround(std::max(0.0, value)));
}

}  // namespace

DAQMX_API int32 DAQmxReadCounterF64Ex(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                      bool32 fillMode, float64 readArray[], uInt32 arraySizeInSamps,
                                      int32* sampsPerChanRead, bool32* reserved) {
    (void)reserved;
    return readCounter(__func__, taskHandle, numSampsPerChan, timeout, fillMode, arraySizeInSamps,
                       sampsPerChanRead, [&](uint64_t at, const CounterSample& v) {
                           // The array pointer is checked as each sample is stored, so a read that
                           // yields no samples never evaluates it.
                           required(readArray, "readArray")[at] = v.first;
                       });
}

DAQMX_API int32 DAQmxReadCounterF64(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                    float64 readArray[], uInt32 arraySizeInSamps,
                                    int32* sampsPerChanRead, bool32* reserved) {
    // Forwards with the by-channel layout fixed. The inner function passes its own __func__, so
    // callDriver receives the Ex name.
    return DAQmxReadCounterF64Ex(taskHandle, numSampsPerChan, timeout, DAQmx_Val_GroupByChannel,
                                 readArray, arraySizeInSamps, sampsPerChanRead, reserved);
}

DAQMX_API int32 DAQmxReadCounterU32Ex(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                      bool32 fillMode, uInt32 readArray[], uInt32 arraySizeInSamps,
                                      int32* sampsPerChanRead, bool32* reserved) {
    (void)reserved;
    return readCounter(__func__, taskHandle, numSampsPerChan, timeout, fillMode, arraySizeInSamps,
                       sampsPerChanRead, [&](uint64_t at, const CounterSample& v) {
                           // Same path as the floating-point version, except that each value is
                           // rounded and clamped by asCount.
                           required(readArray, "readArray")[at] = asCount(v.first);
                       });
}

DAQMX_API int32 DAQmxReadCounterU32(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                    uInt32 readArray[], uInt32 arraySizeInSamps,
                                    int32* sampsPerChanRead, bool32* reserved) {
    return DAQmxReadCounterU32Ex(taskHandle, numSampsPerChan, timeout, DAQmx_Val_GroupByChannel,
                                 readArray, arraySizeInSamps, sampsPerChanRead, reserved);
}

DAQMX_API int32 DAQmxReadCounterScalarF64(TaskHandle taskHandle, float64 timeout, float64* value,
                                          bool32* reserved) {
    // The caller's variable serves as a one-element array: one sample, capacity 1. The count is
    // not wanted, and readCounter accepts a null pointer for it.
    return DAQmxReadCounterF64Ex(taskHandle, 1, timeout, DAQmx_Val_GroupByChannel, value, 1,
                                 nullptr, reserved);
}

DAQMX_API int32 DAQmxReadCounterScalarU32(TaskHandle taskHandle, float64 timeout, uInt32* value,
                                          bool32* reserved) {
    return DAQmxReadCounterU32Ex(taskHandle, 1, timeout, DAQmx_Val_GroupByChannel, value, 1,
                                 nullptr, reserved);
}

namespace {

// Both arrays use the same index, so they share one layout and each needs room for arraySize
// elements. Interleaving orders channels within each array; it never mixes the two halves of a
// pair into one array.
template <class T, class Convert>
int32 readPairs(const char* function, TaskHandle handle, int32 samples, double timeout,
                bool32 interleaved, T* first, T* second, uInt32 arraySize, int32* read,
                Convert convert) {
    return readCounter(function, handle, samples, timeout, interleaved, arraySize, read,
                       [&](uint64_t at, const CounterSample& v) {
                           required(first, "readArray")[at] = convert(v.first);
                           required(second, "readArray")[at] = convert(v.second);
                       });
}

// Identity conversion, letting the floating-point pulse reads share readPairs with the tick read.
double same(double v) {
    return v;
}

}  // namespace

DAQMX_API int32 DAQmxReadCtrFreq(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                 bool32 interleaved, float64 readArrayFrequency[],
                                 float64 readArrayDutyCycle[], uInt32 arraySizeInSamps,
                                 int32* sampsPerChanRead, bool32* reserved) {
    (void)reserved;
    // The reader is not told which quantities are wanted: it supplies first and second, and this
    // function only decides which array each goes to.
    return readPairs(__func__, taskHandle, numSampsPerChan, timeout, interleaved,
                     readArrayFrequency, readArrayDutyCycle, arraySizeInSamps, sampsPerChanRead,
                     same);
}

DAQMX_API int32 DAQmxReadCtrTime(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                 bool32 interleaved, float64 readArrayHighTime[],
                                 float64 readArrayLowTime[], uInt32 arraySizeInSamps,
                                 int32* sampsPerChanRead, bool32* reserved) {
    (void)reserved;
    return readPairs(__func__, taskHandle, numSampsPerChan, timeout, interleaved, readArrayHighTime,
                     readArrayLowTime, arraySizeInSamps, sampsPerChanRead, same);
}

DAQMX_API int32 DAQmxReadCtrTicks(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                  bool32 interleaved, uInt32 readArrayHighTicks[],
                                  uInt32 readArrayLowTicks[], uInt32 arraySizeInSamps,
                                  int32* sampsPerChanRead, bool32* reserved) {
    (void)reserved;
    // Both halves are rounded separately by asCount, so each tick count is a whole number of its
    // own.
    return readPairs(__func__, taskHandle, numSampsPerChan, timeout, interleaved,
                     readArrayHighTicks, readArrayLowTicks, arraySizeInSamps, sampsPerChanRead,
                     asCount);
}

DAQMX_API int32 DAQmxReadCtrFreqScalar(TaskHandle taskHandle, float64 timeout, float64* frequency,
                                       float64* dutyCycle, bool32* reserved) {
    // With a single sample per channel both layouts give the same index, c * 1 + 0 = c, so the
    // choice of by-channel here has no effect on placement.
    return DAQmxReadCtrFreq(taskHandle, 1, timeout, DAQmx_Val_GroupByChannel, frequency, dutyCycle,
                            1, nullptr, reserved);
}

DAQMX_API int32 DAQmxReadCtrTimeScalar(TaskHandle taskHandle, float64 timeout, float64* highTime,
                                       float64* lowTime, bool32* reserved) {
    return DAQmxReadCtrTime(taskHandle, 1, timeout, DAQmx_Val_GroupByChannel, highTime, lowTime, 1,
                            nullptr, reserved);
}

DAQMX_API int32 DAQmxReadCtrTicksScalar(TaskHandle taskHandle, float64 timeout, uInt32* highTicks,
                                        uInt32* lowTicks, bool32* reserved) {
    return DAQmxReadCtrTicks(taskHandle, 1, timeout, DAQmx_Val_GroupByChannel, highTicks, lowTicks,
                             1, nullptr, reserved);
}
