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
    benchdigital::loadWiredSystem();
    benchdigital::BareRoundTrip bare;
    std::uint32_t value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare.writeAndRead(++value));
    }
}

// Port1's eight lines out, the wired port2's eight lines in.
void EngineWriteAndRead(benchmark::State& state) {
    benchdigital::loadWiredSystem();
    orvandeltest::registerOrvandel();
    DigitalIO dio("nidaqmx", "Dev1");
    dio.addLines({0, 1, 2, 3, 4, 5, 6, 7}, 1, Direction::Out);
    dio.addLines({0, 1, 2, 3, 4, 5, 6, 7}, 2, Direction::In);
    const auto outputs = positions(0, 8);
    const auto inputs = positions(8, 8);
    std::uint32_t value = 0;
    for (auto _ : state) {
        dio.putValue(bitsOf(++value, 8), outputs);
        benchmark::DoNotOptimize(dio.getValue(inputs));
    }
}

// Port0's lines 0 to 3 out and 4 to 7 in.
void EngineWriteAndReadOfAMixedPort(benchmark::State& state) {
    benchdigital::loadWiredSystem();
    orvandeltest::registerOrvandel();
    DigitalIO dio("nidaqmx", "Dev1");
    dio.addLines({0, 1, 2, 3}, 0, Direction::Out);
    dio.addLines({4, 5, 6, 7}, 0, Direction::In);
    const auto outputs = positions(0, 4);
    const auto inputs = positions(4, 4);
    std::uint32_t value = 0;
    for (auto _ : state) {
        dio.putValue(bitsOf(++value, 4), outputs);
        benchmark::DoNotOptimize(dio.getValue(inputs));
    }
}

BENCHMARK(BareDriverWriteAndRead);
BENCHMARK(EngineWriteAndRead);
BENCHMARK(EngineWriteAndReadOfAMixedPort);

}  // namespace

BENCHMARK_MAIN();
