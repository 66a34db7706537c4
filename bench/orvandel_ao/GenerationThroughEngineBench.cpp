// A continuous generation of 2 channels through the engine's user API and orvandel.so into the
// simulated PCIe-6351, regeneration off, on the unpaced clock: the data points (samples) per
// second that go from the engine's buffers into the driver, against a memcpy of the same bytes
// in the same run ("vs_memcpy": the fastest run's rate over the fastest memcpy's,
// "memcpy_per_s" the latter in points per second). Queuing the data
// with putData is the user's side and is not timed; the run is, from START to its stop event.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <benchmark/benchmark.h>

#include "NIDAQmx.h"
#include "OrvandelTestSupport.h"
#include "daqmxsim/Simulator.h"
#include "engine/AnalogOutput.h"

namespace {

constexpr int channels = 2;
constexpr int scansPerBuffer = 1000;
constexpr int buffersPerRun = 10000;
constexpr std::int64_t pointsPerRun = std::int64_t{buffersPerRun} * scansPerBuffer * channels;

// A sine on each channel, the second a quarter period behind the first.
std::vector<double> sines() {
    std::vector<double> data;
    data.reserve(static_cast<std::size_t>(pointsPerRun));
    for (std::int64_t scan = 0; scan < pointsPerRun / channels; ++scan) {
        const double phase = 2 * M_PI * static_cast<double>(scan % 500) / 500;
        data.push_back(4 * std::sin(phase));
        data.push_back(4 * std::cos(phase));
    }
    return data;
}

void setUp() {
    static const bool done = [] {
        orvandeltest::registerOrvandel();
        if (DAQmxSimLoadSystemJson(R"({"devices":[{"name":"Dev1","productType":"PCIe-6351"}],)"
                                   R"("clock":{"mode":"unpaced"}})") < 0) {
            throw std::runtime_error("the simulator refused the system");
        }
        return true;
    }();
    (void)done;
}

// Points per second of one memcpy of the run's bytes, the best of a few.
double memcpyRate(const std::vector<double>& from) {
    std::vector<double> to(from.size());
    double best = 0;
    for (int i = 0; i < 5; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), from.size() * sizeof(double));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        best = std::max(best, static_cast<double>(from.size()) / took.count());
    }
    return best;
}

void GenerationThroughTheEngine(benchmark::State& state) {
    setUp();
    daqengine::AnalogOutput ao("nidaqmx", "Dev1");
    ao.addChannels({0, 1});
    ao.set("SampleRate", 2e6);
    ao.set("BufferingConfig", {scansPerBuffer, 30});
    const std::vector<double> data = sines();
    const double copyRate = memcpyRate(data);

    double fastest = INFINITY;
    for (auto _ : state) {
        state.PauseTiming();
        ao.putData(data);
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        ao.start();
        if (!ao.wait(INFINITY)) state.SkipWithError("the generation did not end");
        fastest = std::min(
            fastest,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    state.SetItemsProcessed(state.iterations() * pointsPerRun);
    // Both the fastest of their runs, so that other work on the machine weighs on neither.
    state.counters["memcpy_per_s"] = copyRate;
    state.counters["vs_memcpy"] = static_cast<double>(pointsPerRun) / fastest / copyRate;
}

BENCHMARK(GenerationThroughTheEngine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
