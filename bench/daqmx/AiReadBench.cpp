// Throughput of clocked AI reads on the unpaced clock: samples generated and read per second for
// each signal kind, per read size and channel count, as doubles and (RampCodes) as the
// converter's 16-bit codes. Counters: items_per_second = samples,
// allocs_per_read = heap allocations made by one read (the library's included).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <vector>

#include "NIDAQmx.h"
#include "daqmxsim/Simulator.h"

namespace {

// Atomic because the replaced operator new serves the whole process, so several threads may add to
// it at once.
std::atomic<long> allocations{0};

}  // namespace

// Counting replacement of the global allocation functions; GCC cannot see that the pairs match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// The default array and nothrow forms of new forward to this one, so a vector's storage and a
// new[] both count. The over-aligned forms do not pass through here.
void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would be taken for exhausted memory, so an empty request
    // asks for 1 byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// The extended text belongs to the latest failure, so it is fetched before any other driver call.
// The abort means that check never returns after an error.
void fail(const char* what, int32 status) {
    char text[2048] = {};
    DAQmxGetExtendedErrorInfo(text, sizeof text);
    std::fprintf(stderr, "%s: %d\n%s\n", what, status, text);
    std::abort();
}

// Only negative statuses are errors; positive ones are warnings and pass.
void check(int32 status, const char* what) {
    if (status < 0) fail(what, status);
}

// One continuous task on `channels` channels of Dev1 that all carry `signal`, read as doubles or
// (T = int16) as the converter's codes.
template <class T = double>
void readSignal(benchmark::State& state, const char* signal) {
    const auto samples = static_cast<int32>(state.range(0));
    const auto channels = static_cast<int>(state.range(1));
    check(DAQmxSimLoadDefaultSystem(), "load");
    check(DAQmxSimSetClockMode(DAQmxSim_Clock_Unpaced), "clock");
    for (int c = 0; c < channels; ++c) {
        std::string name = "Dev1/ai" + std::to_string(c);
        check(DAQmxSimSetSignal(name.c_str(), signal), "signal");
    }
    TaskHandle task = nullptr;
    check(DAQmxCreateTask("bench", &task), "create");
    std::string list = "Dev1/ai0:" + std::to_string(channels - 1);
    check(DAQmxCreateAIVoltageChan(task, list.c_str(), nullptr, DAQmx_Val_Cfg_Default, -10, 10,
                                   DAQmx_Val_Volts, nullptr),
          "channel");
    check(DAQmxCfgSampClkTiming(task, "", 1e6 / channels, DAQmx_Val_Rising, DAQmx_Val_ContSamps,
                                static_cast<uInt64>(samples) * 2),
          "timing");
    check(DAQmxStartTask(task), "start");
    std::vector<T> data(static_cast<size_t>(samples) * channels);
    long before = allocations;
    for (auto _ : state) {
        int32 read = 0;
        if constexpr (std::is_same_v<T, double>)
            check(DAQmxReadAnalogF64(task, samples, 1.0, DAQmx_Val_GroupByScanNumber, data.data(),
                                     static_cast<uInt32>(data.size()), &read, nullptr),
                  "read");
        else
            check(DAQmxReadBinaryI16(task, samples, 1.0, DAQmx_Val_GroupByScanNumber, data.data(),
                                     static_cast<uInt32>(data.size()), &read, nullptr),
                  "read");
        if (read != samples) fail("short read", read);
        benchmark::DoNotOptimize(data.data());
    }
    state.counters["allocs_per_read"] =
        static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * samples * channels);
    DAQmxClearTask(task);
}

void args(benchmark::internal::Benchmark* b) {
    for (int64_t samples : {100, 10000, 100000}) b->Args({samples, 1});
    // Compared with the 10000-sample case on one channel, this shows what additional channels
    // cost.
    b->Args({10000, 4});
}

void BM_ReadSine(benchmark::State& state) {
    readSignal(state, R"({"type": "sine", "amplitude": 5, "frequency": 100})");
}
void BM_ReadSineWithNoise(benchmark::State& state) {
    readSignal(state, R"({"type": "sine", "amplitude": 5, "frequency": 100, "noise": 0.01})");
}
void BM_ReadRamp(benchmark::State& state) {
    readSignal(state, R"({"type": "ramp"})");
}
void BM_ReadDc(benchmark::State& state) {
    readSignal(state, R"({"type": "dc", "value": 1.25})");
}
void BM_ReadRampCodes(benchmark::State& state) {
    readSignal<int16>(state, R"({"type": "ramp"})");
}

}  // namespace

BENCHMARK(BM_ReadSine)->Apply(args);
BENCHMARK(BM_ReadSineWithNoise)->Apply(args);
BENCHMARK(BM_ReadRamp)->Apply(args);
BENCHMARK(BM_ReadDc)->Apply(args);
BENCHMARK(BM_ReadRampCodes)->Apply(args);
