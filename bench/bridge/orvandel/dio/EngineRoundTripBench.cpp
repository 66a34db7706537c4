// One putValue + getValue round trip of one port through the whole stack: the engine's user API,
// orvandel.so's device object, the adaptor's cached tasks and the simulated driver, against the
// bare driver write + read on two committed tasks in the same run. A read drops the device's
// output task and a write its input task, so every round trip builds and commits two tasks. On a
// port that mixes input and output lines a write reads the port first, so that the input lines
// keep their level: one more task swap.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "DigitalPorts.h"
#include "OrvandelTestSupport.h"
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

BENCHMARK(BareDriverWriteAndRead);
BENCHMARK(EngineWriteAndRead);
BENCHMARK(EngineWriteAndReadOfAMixedPort);

}  // namespace

BENCHMARK_MAIN();
