// Throughput of a clocked DI task at 10 MS/s of u32 on the unpaced clock, reading back a
// regenerated DO pattern on the port wired to it, against memcpy of the same bytes in the same
// process. Every read is checked sample for sample against the pattern. Each benchmark repeats
// nine times and reports min / median / max of the runs; items_per_second = samples (u32).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "NIDAQmx.h"
#include "daqmxsim/Simulator.h"

namespace {

constexpr double kRate = 10e6;
constexpr size_t kPattern = 4096;

void check(int32 status, const char* what) {
    if (status >= 0) return;
    char text[2048] = {};
    DAQmxGetExtendedErrorInfo(text, sizeof text);
    std::fprintf(stderr, "%s: %d\n%s\n", what, status, text);
    std::abort();
}

std::vector<uInt32> pattern() {
    std::vector<uInt32> p(kPattern);
    uInt32 x = 12345;
    for (auto& v : p) v = x = x * 1664525u + 1013904223u;
    return p;
}

// A DO task generating the pattern on Dev1/port0 and a DI task on Dev2/port0, wired to it, both
// clocked at 10 MHz. The unpaced clock runs on between the two starts: the DI task's first
// sample finds the pattern somewhere, and each sample after it the next one.
struct Loopback {
    TaskHandle out = nullptr, in = nullptr;
    std::vector<uInt32> samples = pattern();

    Loopback() {
        check(DAQmxSimLoadSystemJson(R"({"devices": [
            {"name": "Dev1", "productType": "PCIe-6363"},
            {"name": "Dev2", "productType": "PCIe-6363"}],
            "wiring": [{"from": "Dev1/port0", "to": "Dev2/port0"}]})"),
              "system");
        check(DAQmxSimSetClockMode(DAQmxSim_Clock_Unpaced), "clock");
        check(DAQmxCreateTask("out", &out), "create");
        check(DAQmxCreateTask("in", &in), "create");
        check(DAQmxCreateDOChan(out, "Dev1/port0", "", DAQmx_Val_ChanForAllLines), "do");
        check(DAQmxCreateDIChan(in, "Dev2/port0", "", DAQmx_Val_ChanForAllLines), "di");
        check(
            DAQmxCfgSampClkTiming(out, "", kRate, DAQmx_Val_Rising, DAQmx_Val_ContSamps, kPattern),
            "do timing");
        check(
            DAQmxCfgSampClkTiming(in, "", kRate, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 1'000'000),
            "di timing");
        check(DAQmxWriteDigitalU32(out, kPattern, 0, 0, DAQmx_Val_GroupByChannel, samples.data(),
                                   nullptr, nullptr),
              "write");
        check(DAQmxStartTask(out), "start out");
        check(DAQmxStartTask(in), "start in");
    }
    ~Loopback() {
        DAQmxClearTask(in);
        DAQmxClearTask(out);
    }
};

void BM_ClockedDiU32(benchmark::State& state) {
    const auto samples = static_cast<size_t>(state.range(0));
    Loopback loop;
    std::vector<uInt32> data(samples);
    std::optional<uint64_t> first;
    for (auto _ : state) {
        int32 read = 0;
        check(
            DAQmxReadDigitalU32(loop.in, static_cast<int32>(samples), 1.0, DAQmx_Val_GroupByChannel,
                                data.data(), static_cast<uInt32>(samples), &read, nullptr),
            "read");
        state.PauseTiming();
        if (!first)
            first =
                std::find(loop.samples.begin(), loop.samples.end(), data[0]) - loop.samples.begin();
        for (size_t i = 0; i < samples; ++i)
            if (data[i] != loop.samples[(*first + i) % kPattern]) {
                std::fprintf(stderr, "sample %zu of a read: %u, not %u\n", i, data[i],
                             loop.samples[(*first + i) % kPattern]);
                std::abort();
            }
        *first += samples;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * samples));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * samples * sizeof(uInt32)));
}

// The bare side: the same bytes copied from a buffer that holds them.
void BM_MemcpySameBytes(benchmark::State& state) {
    const auto samples = static_cast<size_t>(state.range(0));
    std::vector<uInt32> source(samples), data(samples);
    const auto p = pattern();
    for (size_t i = 0; i < samples; ++i) source[i] = p[i % kPattern];
    for (auto _ : state) {
        std::memcpy(data.data(), source.data(), samples * sizeof(uInt32));
        benchmark::DoNotOptimize(data.data());
        benchmark::ClobberMemory();
    }
    if (data != source) std::abort();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * samples));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * samples * sizeof(uInt32)));
}

}  // namespace

BENCHMARK(BM_ClockedDiU32)->Arg(100000);
BENCHMARK(BM_MemcpySameBytes)->Arg(100000);
