// Entry points that write new pulses to counter output tasks: before the start they set what
// the task will generate; while it runs they change the train at the end of its current pulse.
#include "ApiCall.h"
#include "PulseSpec.h"

using namespace daqmxsim;

namespace {

// One sample of a pulse as a write gives it, for one channel.
struct PulseValues {
    double first, second;
};

// The settings a write of `type` sets: the two halves of the pulse.
struct PulseWrite {
    int32 type;
    int32 firstId, secondId;
};

constexpr PulseWrite kFreq{DAQmx_Val_Pulse_Freq, DAQmx_CO_Pulse_Freq, DAQmx_CO_Pulse_DutyCyc};
constexpr PulseWrite kTime{DAQmx_Val_Pulse_Time, DAQmx_CO_Pulse_HighTime, DAQmx_CO_Pulse_LowTime};
constexpr PulseWrite kTicks{DAQmx_Val_Pulse_Ticks, DAQmx_CO_Pulse_HighTicks,
                            DAQmx_CO_Pulse_LowTicks};

void apply(CounterChannel& ch, const PulseWrite& w, const PulseValues& v) {
    if (w.type == DAQmx_Val_Pulse_Ticks) {
        ch.set(w.firstId, static_cast<uInt32>(v.first));
        ch.set(w.secondId, static_cast<uInt32>(v.second));
    } else {
        ch.set(w.firstId, v.first);
        ch.set(w.secondId, v.second);
    }
}

// `value(at)` gives the pulse at index `at` of the arrays. Before the start each sample of a
// channel is a pulse its generation begins with; the last is what it generates from then on.
template <class Value>
int32 writePulses(const char* function, TaskHandle handle, int32 samples, bool32 autoStart,
                  bool32 layout, const PulseWrite& w, int32* written, Value value) {
    return callDriver(function, [&](ApiCall& call) {
        if (written) *written = 0;
        if (layout != DAQmx_Val_GroupByChannel && layout != DAQmx_Val_GroupByScanNumber)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("dataLayout")
                .requested(std::to_string(layout));
        if (samples < 0)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("numSampsPerChan")
                .requested(std::to_string(samples));
        Task& task = call.task(handle);
        const Device& device = task.requireDevice();
        if (task.kind() != TaskKind::CounterOutput)
            throw DaqError(DAQmxErrorChanTypeMismatchForTask).hint("The task holds no CO channels");
        if (samples == 0) return 0;
        auto channels = task.counterChannels();  // changed all together or not at all
        std::vector<PulseSpec> specs;
        std::vector<std::vector<PulseSpec>> buffered(channels.size());
        const auto n = static_cast<uint64_t>(samples);
        const auto at = [&](size_t c, uint64_t i) {
            return layout == DAQmx_Val_GroupByScanNumber ? i * channels.size() + c : c * n + i;
        };
        for (size_t c = 0; c < channels.size(); ++c) {
            if (channels[c].type() != w.type)
                throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
                    .property(w.type == DAQmx_Val_Pulse_Freq   ? "DAQmx_CO_Pulse_Freq"
                              : w.type == DAQmx_Val_Pulse_Time ? "DAQmx_CO_Pulse_HighTime"
                                                               : "DAQmx_CO_Pulse_HighTicks")
                    .channel(channels[c].name());
            // Before the start, each sample is a pulse the generation begins with.
            for (uint64_t i = 0; i + 1 < n && !task.running(); ++i) {
                CounterChannel pulse = channels[c];
                apply(pulse, w, value(at(c, i)));
                buffered[c].push_back(pulseSpecOf(pulse, device.model()));
            }
            apply(channels[c], w, value(at(c, n - 1)));
            specs.push_back(pulseSpecOf(channels[c], device.model()));
            if (!buffered[c].empty()) buffered[c].push_back(specs.back());
        }
        task.counterChannels() = std::move(channels);
        if (!task.running()) task.counters.setWritten(std::move(buffered));
        const int64_t now = call.driver().now();
        if (task.running())
            for (size_t c = 0; c < specs.size(); ++c) task.counters.change(c, now, specs[c]);
        else if (autoStart)
            task.start(call.driver());
        call.driver().changed().notify_all();
        if (written) *written = samples;
        return 0;
    });
}

template <class T>
PulseValues pair(const T* first, const T* second, uint64_t at) {
    return {static_cast<double>(required(first, "writeArray")[at]),
            static_cast<double>(required(second, "writeArray")[at])};
}

}  // namespace

DAQMX_API int32 DAQmxWriteCtrFreq(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                  float64 timeout, bool32 dataLayout, const float64 frequency[],
                                  const float64 dutyCycle[], int32* numSampsPerChanWritten,
                                  bool32* reserved) {
    (void)timeout;
    (void)reserved;
    return writePulses(__func__, taskHandle, numSampsPerChan, autoStart, dataLayout, kFreq,
                       numSampsPerChanWritten,
                       [&](uint64_t at) { return pair(frequency, dutyCycle, at); });
}

DAQMX_API int32 DAQmxWriteCtrTime(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                  float64 timeout, bool32 dataLayout, const float64 highTime[],
                                  const float64 lowTime[], int32* numSampsPerChanWritten,
                                  bool32* reserved) {
    (void)timeout;
    (void)reserved;
    return writePulses(__func__, taskHandle, numSampsPerChan, autoStart, dataLayout, kTime,
                       numSampsPerChanWritten,
                       [&](uint64_t at) { return pair(highTime, lowTime, at); });
}

DAQMX_API int32 DAQmxWriteCtrTicks(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                                   float64 timeout, bool32 dataLayout, const uInt32 highTicks[],
                                   const uInt32 lowTicks[], int32* numSampsPerChanWritten,
                                   bool32* reserved) {
    (void)timeout;
    (void)reserved;
    return writePulses(__func__, taskHandle, numSampsPerChan, autoStart, dataLayout, kTicks,
                       numSampsPerChanWritten,
                       [&](uint64_t at) { return pair(highTicks, lowTicks, at); });
}

DAQMX_API int32 DAQmxWriteCtrFreqScalar(TaskHandle taskHandle, bool32 autoStart, float64 timeout,
                                        float64 frequency, float64 dutyCycle, bool32* reserved) {
    return DAQmxWriteCtrFreq(taskHandle, 1, autoStart, timeout, DAQmx_Val_GroupByChannel,
                             &frequency, &dutyCycle, nullptr, reserved);
}

DAQMX_API int32 DAQmxWriteCtrTimeScalar(TaskHandle taskHandle, bool32 autoStart, float64 timeout,
                                        float64 highTime, float64 lowTime, bool32* reserved) {
    return DAQmxWriteCtrTime(taskHandle, 1, autoStart, timeout, DAQmx_Val_GroupByChannel, &highTime,
                             &lowTime, nullptr, reserved);
}

DAQMX_API int32 DAQmxWriteCtrTicksScalar(TaskHandle taskHandle, bool32 autoStart, float64 timeout,
                                         uInt32 highTicks, uInt32 lowTicks, bool32* reserved) {
    return DAQmxWriteCtrTicks(taskHandle, 1, autoStart, timeout, DAQmx_Val_GroupByChannel,
                              &highTicks, &lowTicks, nullptr, reserved);
}
