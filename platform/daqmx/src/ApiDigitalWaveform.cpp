// The digital waveform reads and writes of the vendor's clients: one byte a line (0 or 1) in
// the waveform's column order, which puts a whole port's highest line first (as its value is
// written) and lists lines given one by one lowest first; with a read, the time of the first
// sample, the interval, and the names of each channel and of its lines (in column order).
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ApiCall.h"
#include "WaveformAttributes.h"

using namespace daqmxsim;

namespace {

struct WaveformChannel {
    std::string name;
    std::vector<uint32_t> columns;  // the lines' bits in the channel's value, in column order
    std::vector<std::string> lineNames;
};

struct WaveformLayout {
    std::vector<WaveformChannel> channels;
    int64_t t0 = 0;
    int64_t dt = 0;

    size_t width() const {
        size_t w = 1;
        for (const auto& ch : channels) w = std::max(w, ch.columns.size());
        return w;
    }
};

WaveformChannel columnsOf(const DigitalChannel& ch, const std::string& device) {
    WaveformChannel w{ch.name, ch.lineBits(), {}};
    std::map<uint32_t, std::string> names;  // by the line's bit in the channel's value
    for (const PortLines& part : ch.parts())
        for (int l = 0; l < 32; ++l)
            if (part.mask & (1u << l))
                names[DigitalChannel::valueOf(part, 1u << l)] =
                    device + "/port" + std::to_string(part.port) + "/line" + std::to_string(l);
    for (uint32_t bit : w.columns) w.lineNames.push_back(names[bit]);
    if (ch.physical.find("/line") == std::string::npos && ch.more.empty()) {
        std::reverse(w.columns.begin(), w.columns.end());
        std::reverse(w.lineNames.begin(), w.lineNames.end());
    }
    return w;
}

// The first sample the next read gives: when it was (or is) taken.
int64_t nextSampleTime(Driver& driver, Task& task) {
    if (task.running() && task.digital.active() && task.digital.follow(*task.device()))
        return task.digital.timeOf(task.digital.samplesRead());
    return driver.now();
}

int32 layoutOf(const char* function, TaskHandle handle, WaveformLayout& layout) {
    return callDriver(function, [&](ApiCall& call) {
        Task& task = call.task(handle);
        task.requireDevice();
        if (task.kind() != TaskKind::DigitalInput && task.kind() != TaskKind::DigitalOutput)
            throw DaqError(DAQmxErrorChanTypeMismatchForTask)
                .hint("The task holds no digital channels");
        for (const auto& ch : task.digitalChannels())
            layout.channels.push_back(columnsOf(ch, task.device()->name()));
        call.driver().syncStreams();
        layout.t0 = waveformTicksAt(call.driver(), nextSampleTime(call.driver(), task));
        layout.dt = task.timed() ? waveformInterval(task.timing.rate) : 0;
        return 0;
    });
}

int32 fail(const char* function, const DaqError& error) {
    return callDriver(function, [&](ApiCall&) -> int32 { throw error; });
}

// Port words (by channel: `samples` a channel; by scan: one a channel a sample) to bytes.
void spread(const WaveformLayout& layout, const std::vector<uInt32>& ports, size_t samples,
            bool byScan, uInt8* out) {
    const size_t n = layout.channels.size(), width = layout.width();
    for (size_t c = 0; c < n; ++c) {
        const auto& columns = layout.channels[c].columns;
        for (size_t i = 0; i < samples; ++i) {
            const size_t at = byScan ? i * n + c : c * samples + i;
            uInt8* dest = out + at * width;
            std::fill(dest, dest + width, uInt8{0});
            for (size_t k = 0; k < columns.size(); ++k) dest[k] = (ports[at] & columns[k]) ? 1 : 0;
        }
    }
}

void report(const WaveformLayout& layout, int64* t0, int64* dt, uInt32 timingSize,
            DAQmxSetWfmAttrCallbackPtr setAttribute, void* data) {
    for (uInt32 c = 0; c < timingSize && c < layout.channels.size(); ++c) {
        if (t0) t0[c] = layout.t0;
        if (dt) dt[c] = layout.dt;
    }
    for (uInt32 c = 0; c < layout.channels.size(); ++c) {
        const auto& ch = layout.channels[c];
        std::string lines;
        for (const auto& line : ch.lineNames) lines += (lines.empty() ? "" : ", ") + line;
        setTextAttribute(setAttribute, data, c, "NI_ChannelName", ch.name);
        setTextAttribute(setAttribute, data, c, "NI_LineNames", lines);
    }
}

// Each channel's lines in the data must be its lines; without a count, they are.
DaqError linesMismatch(const WaveformChannel& ch, uInt32 given) {
    return DaqError(DAQmxErrorNumLinesMismatchInReadOrWrite)
        .channel(ch.name)
        .hint("Number of Lines in Channel: " + std::to_string(ch.columns.size()))
        .hint("Number of Lines in Data: " + std::to_string(given));
}

}  // namespace

DAQMX_API int32 DAQmxInternalReadDigitalWaveform(TaskHandle taskHandle, int32 numSampsPerChan,
                                                 float64 timeout, int32 fillMode, int64* t0Array,
                                                 int64* dtArray, uInt32 timingArraySize,
                                                 DAQmxSetWfmAttrCallbackPtr setWfmAttrCallback,
                                                 void* setWfmAttrCallbackData, uInt8 readArray[],
                                                 uInt32 arraySizeInBytes, int32* sampsPerChanRead,
                                                 int32* numBytesPerSamp, uInt32* bytesPerChanArray,
                                                 uInt32 bytesPerChanArraySize, bool32* reserved) {
    if (sampsPerChanRead) *sampsPerChanRead = 0;
    WaveformLayout layout;
    if (int32 status = layoutOf(__func__, taskHandle, layout); status < 0) return status;
    if (!readArray && numSampsPerChan != 0)
        return fail(__func__, DaqError(DAQmxErrorNULLPtr).hint("Parameter: readArray"));
    const size_t width = layout.width();
    std::vector<uInt32> ports(std::max<size_t>(1, arraySizeInBytes / width));
    int32 read = 0;
    const int32 status =
        DAQmxReadDigitalU32(taskHandle, numSampsPerChan, timeout, fillMode, ports.data(),
                            static_cast<uInt32>(arraySizeInBytes / width), &read, reserved);
    spread(layout, ports, static_cast<size_t>(read), fillMode == DAQmx_Val_GroupByScanNumber,
           readArray);
    if (sampsPerChanRead) *sampsPerChanRead = read;
    if (numBytesPerSamp) *numBytesPerSamp = static_cast<int32>(width);
    for (uInt32 c = 0; bytesPerChanArray && c < bytesPerChanArraySize; ++c)
        bytesPerChanArray[c] =
            c < layout.channels.size() ? static_cast<uInt32>(layout.channels[c].columns.size()) : 0;
    if (status >= 0)
        report(layout, t0Array, dtArray, timingArraySize, setWfmAttrCallback,
               setWfmAttrCallbackData);
    return status;
}

// The data holds each channel's samples (by channel) or each sample's channels (by scan), a
// sample of a channel as wide as the widest channel of the data.
DAQMX_API int32 DAQmxInternalWriteDigitalWaveform(TaskHandle taskHandle, int32 numSampsPerChan,
                                                  bool32 autoStart, float64 timeout,
                                                  bool32 dataLayout, const uInt8 writeArray[],
                                                  const uInt32 bytesPerChanArray[],
                                                  uInt32 bytesPerChanArraySize,
                                                  int32* sampsPerChanWritten, bool32* reserved) {
    if (sampsPerChanWritten) *sampsPerChanWritten = 0;
    WaveformLayout layout;
    if (int32 status = layoutOf(__func__, taskHandle, layout); status < 0) return status;
    const size_t n = layout.channels.size();
    if (bytesPerChanArray && bytesPerChanArraySize != n)
        return fail(__func__, DaqError(DAQmxErrorSingleChanWriteMultiChanTask)
                                  .hint("Number of Channels in Data: " +
                                        std::to_string(bytesPerChanArraySize))
                                  .hint("Number of Channels in Task: " + std::to_string(n)));
    size_t width = 1;
    for (size_t c = 0; c < n; ++c) {
        const auto& ch = layout.channels[c];
        const uInt32 given =
            bytesPerChanArray ? bytesPerChanArray[c] : static_cast<uInt32>(ch.columns.size());
        if (given != ch.columns.size()) return fail(__func__, linesMismatch(ch, given));
        width = std::max<size_t>(width, given);
    }
    const size_t samples = numSampsPerChan > 0 ? static_cast<size_t>(numSampsPerChan) : 0;
    if (samples > 0 && !writeArray)
        return fail(__func__, DaqError(DAQmxErrorNULLPtr).hint("Parameter: writeArray"));
    const bool byScan = dataLayout == DAQmx_Val_GroupByScanNumber;
    std::vector<uInt32> ports(samples * n);
    for (size_t c = 0; c < n; ++c) {
        const auto& columns = layout.channels[c].columns;
        for (size_t i = 0; i < samples; ++i) {
            const size_t at = byScan ? i * n + c : c * samples + i;
            const uInt8* src = writeArray + at * width;
            for (size_t k = 0; k < columns.size(); ++k) {
                if (src[k] > 1)
                    return fail(__func__, DaqError(DAQmxErrorInvalidAttributeValue)
                                              .channel(layout.channels[c].name)
                                              .requested(std::to_string(src[k]))
                                              .hint("A line drives 0 (low) or 1 (high)")
                                              .hint("Sample Index: " + std::to_string(i)));
                if (src[k]) ports[at] |= columns[k];
            }
        }
    }
    return DAQmxWriteDigitalU32(taskHandle, numSampsPerChan, autoStart, timeout, dataLayout,
                                ports.data(), sampsPerChanWritten, reserved);
}
