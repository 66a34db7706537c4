// One putValue + getValue round trip of one port through the whole stack: the engine's user API,
// orvandel.so's device object, the adaptor's cached tasks and the simulated driver, against the
// bare driver write + read on two committed tasks in the same run. A read drops the device's
// output task and a write its input task, so every round trip builds and commits two tasks.
// Writes alone reuse the cached output task, also on a port that mixes input and output lines
// (written over its output lines only): the write benchmarks compare the two with a bare write,
// each checking what the port drives at the end.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include <algorithm>

#include "DigitalPorts.h"
#include "OrvandelTestSupport.h"
#include "daqmxsim/Simulator.h"
#include "engine/DigitalIO.h"

namespace {

using daqengine::DigitalIO;
using Direction = daqengine::DigitalIO::Direction;

std::vector<bool> bitsOf(std::uint32_t value, int count) {
    std::vector<bool> bits;
    for (int i = 0; i < count; ++i) bits.push_back(((value >> i) & 1u) != 0);
    return bits;
}

std::vector<std::size_t> positions(std::size_t first, std::size_t count) {
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < count; ++i) all.push_back(first + i);
    return all;
}

void BareDriverWriteAndRead(benchmark::State& state) {
    benchdigital::runBareRoundTrips(state);
}

struct PortLines {
    long port;
    std::vector<long> lines;
};

// Writes the output lines and reads the input lines of one object on Dev1, once per iteration.
void roundTrips(benchmark::State& state, const PortLines& out, const PortLines& in) {
    benchdigital::loadWiredSystem();
    orvandeltest::registerOrvandel();
    DigitalIO dio("nidaqmx", "Dev1");
    dio.addLines(out.lines, out.port, Direction::Out);
    dio.addLines(in.lines, in.port, Direction::In);
    const auto outputs = positions(0, out.lines.size());
    const auto inputs = positions(out.lines.size(), in.lines.size());
    const int bits = static_cast<int>(out.lines.size());
    std::uint32_t value = 0;
    for (auto _ : state) {
        dio.putValue(bitsOf(++value, bits), outputs);
        benchmark::DoNotOptimize(dio.getValue(inputs));
    }
}

// Port1's eight lines out, the wired port2's eight lines in.
void EngineWriteAndRead(benchmark::State& state) {
    roundTrips(state, {1, {0, 1, 2, 3, 4, 5, 6, 7}}, {2, {0, 1, 2, 3, 4, 5, 6, 7}});
}

// Port0's lines 0 to 3 out and 4 to 7 in.
void EngineWriteAndReadOfAMixedPort(benchmark::State& state) {
    roundTrips(state, {0, {0, 1, 2, 3}}, {0, {4, 5, 6, 7}});
}

// What port0 drives on the lines of mask, against what was written last.
void checkDriven(benchmark::State& state, std::uint32_t written, std::uint32_t mask) {
    std::uint32_t driven = 0;
    benchdigital::check(DAQmxSimGetDOPort("Dev1/port0", &driven));
    if ((driven & mask) != (written & mask)) state.SkipWithError("port0 drives the wrong value");
}

void BareDriverWrite(benchmark::State& state) {
    benchdigital::loadWiredSystem();
    benchdigital::PortTask output("Dev1/port0", true);
    std::uint32_t value = 0;
    for (auto _ : state) {
        int32 done = 0;
        ++value;
        benchdigital::check(DAQmxWriteDigitalU32(
            output.get(), 1, true, 1.0, DAQmx_Val_GroupByScanNumber, &value, &done, nullptr));
    }
    checkDriven(state, value, 0xFFu);
}

// Writes the output lines of port0 once per iteration.
void writes(benchmark::State& state, const std::vector<long>& out, const std::vector<long>& in) {
    benchdigital::loadWiredSystem();
    orvandeltest::registerOrvandel();
    DigitalIO dio("nidaqmx", "Dev1");
    dio.addLines(out, 0, Direction::Out);
    if (!in.empty()) dio.addLines(in, 0, Direction::In);
    const auto outputs = positions(0, out.size());
    const int bits = static_cast<int>(out.size());
    std::uint32_t value = 0;
    for (auto _ : state) dio.putValue(bitsOf(++value, bits), outputs);
    checkDriven(state, value, (1u << bits) - 1);
}

// Port0's eight lines out.
void EngineWriteOfAnOutputPort(benchmark::State& state) {
    writes(state, {0, 1, 2, 3, 4, 5, 6, 7}, {});
}

// Port0's lines 0 to 3 out and 4 to 7 in.
void EngineWriteOfAMixedPort(benchmark::State& state) {
    writes(state, {0, 1, 2, 3}, {4, 5, 6, 7});
}

// Each write benchmark repeated, with its fastest, median and slowest repetition.
void spread(benchmark::internal::Benchmark* benchmark) {
    benchmark->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    benchmark->ComputeStatistics(
        "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

BENCHMARK(BareDriverWriteAndRead);
BENCHMARK(EngineWriteAndRead);
BENCHMARK(EngineWriteAndReadOfAMixedPort);
BENCHMARK(BareDriverWrite)->Apply(spread);
BENCHMARK(EngineWriteOfAnOutputPort)->Apply(spread);
BENCHMARK(EngineWriteOfAMixedPort)->Apply(spread);

}  // namespace

BENCHMARK_MAIN();
