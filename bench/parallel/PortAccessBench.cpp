// The cost of a port access on the simulated machine: one register through the port-access
// library, and a port's lines read and written through the engine and the pellmark adaptor.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "com/Registry.h"
#include "engine/AdaptorRegistry.h"
#include "engine/DigitalIO.h"
#include "winio/Simulation.h"
#include "winio/WinIo.h"

namespace {

// pellmark.so registered in a registry of its own, on a machine with a loopback plug.
struct Setup {
    Setup() {
        char pattern[] = "/tmp/bench-parallel-XXXXXX";
        folder = mkdtemp(pattern);
        daqcom::setRegistryPath(folder + "/registry.json");
        daqengine::AdaptorRegistry::registerModule(PELLMARK_MODULE);
        winiosim::loadSimulation(R"({"ports": [{"base": "0x378", "loopback": [
            {"from": "Pin2", "to": "Pin15"}, {"from": "Pin3", "to": "Pin13"}]}]})");
    }
    ~Setup() {
        daqcom::setRegistryPath("");
        std::filesystem::remove_all(folder);
    }
    std::string folder;
};

Setup& setup() {
    static Setup once;
    return once;
}

void BM_GetPortVal(benchmark::State& state) {
    setup();
    InitializeWinIoV2();
    DWORD value = 0;
    for (auto _ : state) {
        GetPortVal(0x379, &value, 1);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_GetPortVal);

void BM_SetPortVal(benchmark::State& state) {
    setup();
    InitializeWinIoV2();
    DWORD value = 0;
    for (auto _ : state) SetPortVal(0x378, ++value & 0xFF, 1);
}
BENCHMARK(BM_SetPortVal);

void BM_EngineGetValue(benchmark::State& state) {
    setup();
    daqengine::DigitalIO dio("parallel", "LPT1");
    dio.addLines({0, 1, 2, 3, 4}, 1, daqengine::DigitalIO::Direction::In);
    for (auto _ : state) benchmark::DoNotOptimize(dio.getValue());
}
BENCHMARK(BM_EngineGetValue);

void BM_EnginePutValue(benchmark::State& state) {
    setup();
    daqengine::DigitalIO dio("parallel", "LPT1");
    dio.addLines({0, 1, 2, 3, 4, 5, 6, 7}, 0, daqengine::DigitalIO::Direction::Out);
    std::vector<bool> values(8, false);
    unsigned n = 0;
    for (auto _ : state) {
        values[n++ % 8].flip();
        dio.putValue(values);
    }
}
BENCHMARK(BM_EnginePutValue);

}  // namespace
