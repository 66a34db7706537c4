// Entry points that read and write converter codes instead of doubles. The codes are the ones
// the double reads come from: volts = DAQmx_AI_DevScalingCoeff[0] + [1] * code.
#include <algorithm>
#include <cstring>
#include <vector>

#include "AiConversion.h"
#include "AiRead.h"

using namespace daqmxsim;

namespace {

// A signed code as an integer type of the caller's choice; an unsigned one takes its bits.
template <class T>
T codeAs(int64_t code) {
    // A code of -1 becomes 65535 as uInt16 and stays -1 as int16, with the same 16 bits in both.
    return static_cast<T>(code);
}

// The volts of a read in room of the calling thread, reused from one read to the next, then each
// channel's codes in the caller's layout. Without an array it stores nothing (a raw read fails
// on that once it knows it read something).
template <class T>
class CodesTarget : public AiTarget {
  public:
    // `arraySize` counts samples, not bytes; readRaw converts its byte count before it gets here.
    CodesTarget(T* out, uInt32 arraySize, bool byScan) : AiTarget(arraySize, byScan), out_(out) {}
    double* place(size_t samples) override {
        // The caller's array cannot take the volts, since its elements may be narrower than a
        // double. The room grows but does not shrink, and a larger request may move it, so the
        // pointer is good until the next such request on the same thread.
        thread_local std::vector<double> room;
        if (room.size() < samples) room.resize(samples);
        return room.data();
    }
    // Rendered samples are what a double read would return. If they are plain volts they are used
    // directly; otherwise conversion.volts turns each back into volts for its channel, because
    // codes are defined on volts and not on scaled values.
    void fromRendered(const AiConversion& conversion, double* samples, uint64_t count) override {
        if (conversion.plainVolts()) return fromVolts(conversion, samples, count);
        store(conversion, samples, count,
              [&](size_t c, double rendered) { return conversion.volts(c, rendered); });
    }
    void fromVolts(const AiConversion& conversion, double* samples, uint64_t count) override {
        store(conversion, samples, count, [](size_t, double volts) { return volts; });
    }

  private:
    // Channel by channel, so that what a channel's codes need stays at hand.
    template <class Volts>
    void store(const AiConversion& conversion, const double* samples, uint64_t count, Volts volts) {
        // A missing array is passed over here instead of raising an error; readCodes tests for it
        // beforehand and readRaw afterwards.
        if (!out_) return;
        const size_t n = conversion.channels();
        const auto perChannel = static_cast<size_t>(count);
        // With 2 channels of 3 samples, channel 1 sits at 1, 3, 5 by scan (first 1, step 2) and at
        // 3, 4, 5 by channel (first 3, step 1). Samples and codes share the index k, so the layout
        // of the volts is also that of the output.
        const size_t step = byScan() ? n : 1;
        for (size_t c = 0; c < n; ++c) {
            const size_t first = byScan() ? c : c * perChannel;
            for (size_t i = 0, k = first; i < perChannel; ++i, k += step)
                out_[k] = codeAs<T>(conversion.code(c, volts(c, samples[k])));
        }
    }

    T* out_;
};

template <class T>
int32 readCodes(const char* function, TaskHandle handle, int32 count, double timeout,
                bool32 fillMode, T* out, uInt32 arraySize, int32* sampsPerChanRead) {
    return callDriver(function, [&](ApiCall& call) {
        // The fill mode is tested before the read, so a wrong one does not use up samples.
        if (fillMode != DAQmx_Val_GroupByChannel && fillMode != DAQmx_Val_GroupByScanNumber)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("fillMode")
                .requested(std::to_string(fillMode));
        // A count of 0 may come without an array. The negative count that asks for all available
        // samples needs one, like a positive count.
        if (count != 0) required(out, "readArray");
        CodesTarget<T> target(out, arraySize, fillMode == DAQmx_Val_GroupByScanNumber);
        return readAi(call, handle, count, timeout, target, sampsPerChanRead);
    });
}

}  // namespace

// The element type of the array picks the template instance, so the four functions differ in the
// type of `readArray` alone. The last parameter is ignored.
DAQMX_API int32 DAQmxReadBinaryI16(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                   bool32 fillMode, int16 readArray[], uInt32 arraySizeInSamps,
                                   int32* sampsPerChanRead, bool32*) {
    return readCodes(__func__, taskHandle, numSampsPerChan, timeout, fillMode, readArray,
                     arraySizeInSamps, sampsPerChanRead);
}

// Codes are signed inside the driver; here the caller gets their low 16 bits as an unsigned
// number.
DAQMX_API int32 DAQmxReadBinaryU16(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                   bool32 fillMode, uInt16 readArray[], uInt32 arraySizeInSamps,
                                   int32* sampsPerChanRead, bool32*) {
    return readCodes(__func__, taskHandle, numSampsPerChan, timeout, fillMode, readArray,
                     arraySizeInSamps, sampsPerChanRead);
}

DAQMX_API int32 DAQmxReadBinaryI32(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                   bool32 fillMode, int32 readArray[], uInt32 arraySizeInSamps,
                                   int32* sampsPerChanRead, bool32*) {
    return readCodes(__func__, taskHandle, numSampsPerChan, timeout, fillMode, readArray,
                     arraySizeInSamps, sampsPerChanRead);
}

DAQMX_API int32 DAQmxReadBinaryU32(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                                   bool32 fillMode, uInt32 readArray[], uInt32 arraySizeInSamps,
                                   int32* sampsPerChanRead, bool32*) {
    return readCodes(__func__, taskHandle, numSampsPerChan, timeout, fillMode, readArray,
                     arraySizeInSamps, sampsPerChanRead);
}

namespace {

// The codes by scan in `T`; bytes the samples do not fill are cleared.
template <class T>
int32 readRaw(ApiCall& call, TaskHandle handle, int32 count, double timeout, void* readArray,
              uInt32 arraySizeInBytes, size_t channels, int32* sampsRead) {
    // Rounds down to whole scans: 21 bytes of 2-byte codes for 3 channels hold 10 codes, hence 3
    // scans or 9 samples. `channels` must not be 0, which DAQmxReadRaw sees to.
    const auto samples = static_cast<uInt32>(arraySizeInBytes / sizeof(T) / channels * channels);
    CodesTarget<T> target(static_cast<T*>(readArray), samples, true);
    int32 got = 0;
    // Runs after success and after failure. The count is reported before the null test, so a
    // caller without an array still learns how much was read. Then the rest is cleared: 2 scans of
    // 3 channels at 2 bytes use 12 bytes, and in an array of 20 the last 8 become 0.
    auto finish = [&] {
        if (sampsRead) *sampsRead = got;
        const size_t used = static_cast<size_t>(got) * channels * sizeof(T);
        if (got > 0) required(readArray, "readArray");
        if (readArray && arraySizeInBytes > used)
            std::memset(static_cast<char*>(readArray) + used, 0, arraySizeInBytes - used);
    };
    try {
        // `got` is filled by readAi, possibly before it throws, as when a read ends early. The
        // handler therefore finishes the output for the samples that did arrive and then passes
        // the error on.
        readAi(call, handle, count, timeout, target, &got);
    } catch (DaqError&) {
        finish();
        throw;
    }
    finish();
    return 0;
}

}  // namespace

// The codes by scan, 2 bytes each up to 16 bits of resolution, else 4.
DAQMX_API int32 DAQmxReadRaw(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                             void* readArray, uInt32 arraySizeInBytes, int32* sampsRead,
                             int32* numBytesPerSamp, bool32*) {
    return callDriver(__func__, [&](ApiCall& call) {
        // DAQmx_Val_Auto, which is -1, is the lowest count let through.
        if (numSampsPerChan < DAQmx_Val_Auto)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("numSampsPerChan")
                .requested(std::to_string(numSampsPerChan));
        Task& task = call.task(taskHandle);
        int bits = 0;
        // The channel with the highest resolution sets the width for the whole task: one of 18
        // bits beside others of 16 makes every code 4 bytes wide.
        for (const auto& ch : task.aiChannels()) bits = std::max(bits, ch.resolution());
        // A task without AI channels counts as 1 here, since readRaw divides by this number.
        const size_t n = std::max<size_t>(task.aiChannels().size(), 1);
        const uInt32 width = bits <= 16 ? 2 : 4;
        // Set before the read, so the caller has the width even if the read fails.
        if (numBytesPerSamp) *numBytesPerSamp = static_cast<int32>(width);
        if (width == 2)
            return readRaw<int16>(call, taskHandle, numSampsPerChan, timeout, readArray,
                                  arraySizeInBytes, n, sampsRead);
        return readRaw<int32>(call, taskHandle, numSampsPerChan, timeout, readArray,
                              arraySizeInBytes, n, sampsRead);
    });
}

namespace {

// The volts of AO codes: each channel's DAC range split into its resolution's codes, 0 at the
// middle. Read under the lock; the write itself goes through the double write.
template <class T>
int32 writeCodes(const char* function, TaskHandle handle, int32 count, bool32 autoStart,
                 double timeout, bool32 layout, const T* codes, int32* written) {
    // Declared outside the lambda because the volts are worked out in one driver call and written
    // in a second one after it has ended.
    std::vector<double> volts;
    int32 status = callDriver(function, [&](ApiCall& call) {
        Task& task = call.task(handle);
        if (task.kind() != TaskKind::AnalogOutput)
            throw DaqError(DAQmxErrorChanTypeMismatchForTask).hint("The task holds no AO channels");
        // A negative count is refused before it is cast to size_t, where it would become a huge
        // size for the resize below.
        if (count < 0)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("numSampsPerChan")
                .requested(std::to_string(count));
        const auto& channels = task.aoChannels();
        const size_t n = channels.size();
        const auto samples = static_cast<size_t>(count);
        if (samples) required(codes, "writeArray");
        const int bits = task.device()->model().ao.resolution;
        volts.resize(samples * n);
        for (size_t i = 0; i < volts.size(); ++i) {
            // With 2 channels of 3 samples, element 4 belongs to channel 0 by scan (4 % 2) and to
            // channel 1 by channel (4 / 3). With no samples or no channels `volts` is empty and
            // the loop does not run, so neither division meets a zero.
            const size_t c = layout == DAQmx_Val_GroupByScanNumber ? i % n : i / samples;
            // k[0] is the offset and k[1] the volts per code. They depend on the channel's own DAC
            // range, so the same code can mean different voltages on two channels of the task.
            const auto k = rawToVolts(Quantizer(channels[c].dacRange(), bits));
            volts[i] = k[0] + k[1] * static_cast<double>(codes[i]);
        }
        return 0;
    });
    // If the conversion failed, `volts` may be incomplete, so the write is not attempted.
    if (status < 0) return status;
    return DAQmxWriteAnalogF64(handle, count, autoStart, timeout, layout, volts.data(), written,
                               nullptr);
}

}  // namespace

DAQMX_API int32 DAQmxWriteBinaryI16(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                    float64 timeout, bool32 dataLayout, const int16 writeArray[],
                                    int32* sampsPerChanWritten, bool32*) {
    return writeCodes(__func__, taskHandle, numSampsPerChan, autoStart, timeout, dataLayout,
                      writeArray, sampsPerChanWritten);
}

DAQMX_API int32 DAQmxWriteBinaryU16(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                    float64 timeout, bool32 dataLayout, const uInt16 writeArray[],
                                    int32* sampsPerChanWritten, bool32*) {
    // The bits are read as signed codes, the reverse of what codeAs does on reading: 65535 is
    // taken as -1, just below the middle of the range. Converting the unsigned value itself would
    // give a voltage far above it.
    const auto* signedCodes = reinterpret_cast<const int16*>(writeArray);
    return writeCodes(__func__, taskHandle, numSampsPerChan, autoStart, timeout, dataLayout,
                      signedCodes, sampsPerChanWritten);
}

DAQMX_API int32 DAQmxWriteBinaryI32(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                    float64 timeout, bool32 dataLayout, const int32 writeArray[],
                                    int32* sampsPerChanWritten, bool32*) {
    return writeCodes(__func__, taskHandle, numSampsPerChan, autoStart, timeout, dataLayout,
                      writeArray, sampsPerChanWritten);
}

DAQMX_API int32 DAQmxWriteBinaryU32(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                    float64 timeout, bool32 dataLayout, const uInt32 writeArray[],
                                    int32* sampsPerChanWritten, bool32*) {
    // The same reading of the bits at 32 bits: 4294967295 is taken as -1.
    const auto* signedCodes = reinterpret_cast<const int32*>(writeArray);
    return writeCodes(__func__, taskHandle, numSampsPerChan, autoStart, timeout, dataLayout,
                      signedCodes, sampsPerChanWritten);
}

// Scans of 16-bit codes: every AO resolution here fits.
DAQMX_API int32 DAQmxWriteRaw(TaskHandle taskHandle, int32 numSamps, bool32 autoStart,
                              float64 timeout, const void* writeArray, int32* sampsPerChanWritten,
                              bool32*) {
    // The raw form has no layout argument, so the samples are taken by scan: one code for each
    // channel of the task, then the next scan. `numSamps` counts scans, so 2 channels and a count
    // of 3 read 6 codes, or 12 bytes.
    return writeCodes(__func__, taskHandle, numSamps, autoStart, timeout,
                      DAQmx_Val_GroupByScanNumber, static_cast<const int16*>(writeArray),
                      sampsPerChanWritten);
}
