// A continuous acquisition of 8 ramp channels of the simulated PCIe-6351 through the engine's
// user API and orvandel.so, on the simulator's unpaced clock, in 1000-scan engine buffers:
// getData in 10000-scan blocks gives samples per second, and "vs_memcpy" divides them by the
// rate of a memcpy of the same bytes measured in the same run (the path should reach 0.4 of
// it); "vs_memcpy_streaming" by that of the same memcpy over buffers too many for the cache.
// getData in 10-scan blocks shows the fixed cost of one call ("call_us"): its time less ten scans
// at the large blocks' rate. The blocks are checked against the ramp; a scan out of step ends the
// benchmark with an error.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "OrvandelTestSupport.h"
#include "daqmxsim/Simulator.h"
#include "engine/AnalogInput.h"

namespace {

constexpr int channels = 8;
constexpr std::size_t bufferScans = 1000;
constexpr std::size_t largeBlock = 10000;
constexpr std::size_t bufferCount = 1024;

// Seconds of one memcpy of `bytes`: from the best of several rounds over the same buffers
// (cache-resident), or, streaming, over a ring of buffers four times the size of a large cache,
// as a long run's bytes flow (each block is new to the cache).
double memcpySeconds(std::size_t bytes, bool streaming) {
    const std::size_t count = streaming ? (std::size_t{128} << 20) / bytes + 1 : 1;
    std::vector<std::vector<char>> from(count, std::vector<char>(bytes, 1));
    std::vector<std::vector<char>> to(count, std::vector<char>(bytes));
    double best = 1e9;
    for (int round = 0; round < 10; ++round) {
        const auto begin = std::chrono::steady_clock::now();
        const std::size_t copies = std::max<std::size_t>(count, 50);
        for (std::size_t i = 0; i < copies; ++i) {
            std::memcpy(to[i % count].data(), from[i % count].data(), bytes);
            benchmark::ClobberMemory();
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        best = std::min(best, took.count() / static_cast<double>(copies));
    }
    return best;
}

// The plain ramp counts converter codes from the bottom of the range: channel 0 of scan n
// reads code n mod 2^16 of its -10 to 10 V range.
constexpr double codeVolts = 20.0 / 65536;
constexpr std::int64_t codes = 65536;

void loadRampSystem() {
    std::string system = R"({"devices":[{"name":"Dev1","productType":"PCIe-6351","signals":{)";
    for (int channel = 0; channel < channels; ++channel)
        system +=
            (channel > 0 ? ",\"ai" : "\"ai") + std::to_string(channel) + R"(":{"type":"ramp"})";
    system += R"(}}],"clock":{"mode":"unpaced"}})";
    if (DAQmxSimLoadSystemJson(system.c_str()) < 0)
        throw std::runtime_error("the simulator refused the system");
}

// Blocks must follow each other: a block's first scan is the one after the previous block's
// last, and its last scan is as far from its first as the block is long. Only the ends are
// looked at, so that checking costs the reader next to nothing; a lost or repeated scan
// anywhere shifts them.
class RampFollower {
  public:
    bool follows(const std::vector<double>& data) {
        const std::int64_t scans = static_cast<std::int64_t>(data.size() / channels);
        const std::int64_t first = code(data.front());
        const std::int64_t last = code(data[data.size() - channels]);
        const bool inStep = (next < 0 || first == next) && (first + scans - 1) % codes == last;
        next = (last + 1) % codes;
        return inStep;
    }

  private:
    static std::int64_t code(double volts) { return std::llround((volts + 10.0) / codeVolts); }

    std::int64_t next = -1;
};

// One object for the whole program: the adaptor and its devices exist once per process.
daqengine::AnalogInput& analogInput() {
    static const std::unique_ptr<daqengine::AnalogInput> ai = [] {
        loadRampSystem();
        orvandeltest::registerOrvandel();
        auto made = std::make_unique<daqengine::AnalogInput>("nidaqmx", "Dev1");
        made->addChannels({0, 1, 2, 3, 4, 5, 6, 7});
        made->set("SampleRate", made->propertyInfo("SampleRate").range->second);
        made->set("SamplesPerTrigger", INFINITY);
        made->set("BufferingConfig", daqengine::Value({static_cast<double>(bufferScans),
                                                       static_cast<double>(bufferCount)}));
        return made;
    }();
    return *ai;
}

// Set by the large blocks, which run first.
double secondsPerScanOfLargeBlocks = 0;

void UserApiGetData(benchmark::State& state) {
    const auto block = static_cast<std::size_t>(state.range(0));
    auto& ai = analogInput();
    std::vector<double> data(block * channels);
    RampFollower ramp;
    ai.start();
    bool inStep = true;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ai.getData(data.data(), block);
        inStep = ramp.follows(data) && inStep;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    ai.stop();
    const double perBlock = took.count() / static_cast<double>(state.iterations());
    if (block == largeBlock)
        secondsPerScanOfLargeBlocks = perBlock / static_cast<double>(block);
    else
        state.counters["call_us"] =
            (perBlock - static_cast<double>(block) * secondsPerScanOfLargeBlocks) * 1e6;
    if (!inStep) state.SkipWithError("a scan was lost or repeated");
    const auto points = static_cast<std::int64_t>(block * channels) * state.iterations();
    state.SetItemsProcessed(points);
    state.SetBytesProcessed(points * static_cast<std::int64_t>(sizeof(double)));
    state.SetLabel(std::to_string(static_cast<int>(ai.get("SampleRate").number())) +
                   " S/s per channel");
    if (block == largeBlock) {
        const std::size_t bytes = block * channels * sizeof(double);
        const double rate = static_cast<double>(points) / took.count();
        const double points1 = static_cast<double>(block * channels);
        state.counters["vs_memcpy"] = rate / (points1 / memcpySeconds(bytes, false));
        state.counters["vs_memcpy_streaming"] = rate / (points1 / memcpySeconds(bytes, true));
    }
}
BENCHMARK(UserApiGetData)->Arg(largeBlock)->Arg(10)->UseRealTime()->Unit(benchmark::kMicrosecond);

void MemcpyOfTheSameBytes(benchmark::State& state) {
    const std::size_t bytes = largeBlock * channels * sizeof(double);
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    const auto points = static_cast<std::int64_t>(largeBlock * channels) * state.iterations();
    state.SetItemsProcessed(points);
    state.SetBytesProcessed(points * static_cast<std::int64_t>(sizeof(double)));
}
BENCHMARK(MemcpyOfTheSameBytes)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
