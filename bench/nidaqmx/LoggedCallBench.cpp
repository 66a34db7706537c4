// Cost of the logged call layer over the bare driver calls. Whether lines reach a file is decided
// when the adaptor's log is made: run once without and once with BRAVLOG_DIR set.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NidaqmxAdaptor.h"

namespace {

const char* logState() {
    return nidaqmxadaptor::debugLog().isWriting() ? "logging to file" : "logging off";
}

void BareVersionQuery(benchmark::State& state) {
    uInt32 version = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DAQmxGetSysNIDAQMajorVersion(&version));
    }
}
BENCHMARK(BareVersionQuery);

void LoggedVersionQuery(benchmark::State& state) {
    state.SetLabel(logState());
    uInt32 version = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nidaqmxadaptor::loggedDAQmxGetSysNIDAQMajorVersion(&version));
    }
}
BENCHMARK(LoggedVersionQuery);

// An on-demand read of one sample of the simulator's first device: the widest line of the layer.
template <bool logged>
void OnDemandRead(benchmark::State& state) {
    state.SetLabel(logState());
    char device[256] = {};
    TaskHandle task = nullptr;
    DAQmxGetSysDevNames(device, sizeof device);
    device[std::string_view(device).find(',')] = '\0';
    const std::string channel = std::string(device) + "/ai0";
    if (DAQmxCreateTask("bench", &task) < 0 ||
        DAQmxCreateAIVoltageChan(task, channel.c_str(), "", DAQmx_Val_Cfg_Default, -10.0, 10.0,
                                 DAQmx_Val_Volts, nullptr) < 0) {
        state.SkipWithError("cannot make the read task");
        return;
    }
    float64 sample = 0.0;
    int32 read = 0;
    for (auto _ : state) {
        const int32 status =
            logged ? nidaqmxadaptor::loggedDAQmxReadAnalogF64(
                         task, 1, 1.0, DAQmx_Val_GroupByChannel, &sample, 1, &read, nullptr)
                   : DAQmxReadAnalogF64(task, 1, 1.0, DAQmx_Val_GroupByChannel, &sample, 1, &read,
                                        nullptr);
        benchmark::DoNotOptimize(status);
    }
    DAQmxClearTask(task);
}
BENCHMARK(OnDemandRead<false>)->Name("BareOnDemandRead");
BENCHMARK(OnDemandRead<true>)->Name("LoggedOnDemandRead");

}  // namespace
