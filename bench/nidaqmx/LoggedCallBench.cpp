// Cost of the logged call layer over a bare driver call. Whether lines reach a file is decided
// when the adaptor's log is made: run once without and once with BRAVLOG_DIR set.
#include <benchmark/benchmark.h>

#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NidaqmxAdaptor.h"

namespace {

void BareDriverCall(benchmark::State& state) {
    uInt32 version = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DAQmxGetSysNIDAQMajorVersion(&version));
    }
}
BENCHMARK(BareDriverCall);

void LoggedDriverCall(benchmark::State& state) {
    state.SetLabel(nidaqmxadaptor::debugLog().isWriting() ? "logging to file" : "logging off");
    uInt32 version = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nidaqmxadaptor::loggedDAQmxGetSysNIDAQMajorVersion(&version));
    }
}
BENCHMARK(LoggedDriverCall);

// The widest line of the layer: a read with its arguments, first sample and status.
void LoggedReadLine(benchmark::State& state) {
    state.SetLabel(nidaqmxadaptor::debugLog().isWriting() ? "logging to file" : "logging off");
    float64 samples[4] = {0.125, 0.25, 0.5, 1.0};
    int32 read = 4;
    const TaskHandle task = reinterpret_cast<TaskHandle>(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(nidaqmxadaptor::loggedDAQmxReadAnalogF64(
            task, 4, 0.1, DAQmx_Val_GroupByScanNumber, samples, 4, &read, nullptr));
    }
}
BENCHMARK(LoggedReadLine);

}  // namespace

BENCHMARK_MAIN();
