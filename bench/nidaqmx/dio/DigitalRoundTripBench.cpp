// One write and one read of a digital port, as a user's putValue + getValue make them: through
// the adaptor's digital I/O subsystem and its task caches, against the bare driver calls on two
// tasks that stay committed. A read drops the device's output task and a write its input task
// (the lines are never held by both), so every round trip through the subsystem builds and
// commits two tasks; the bare calls show how much of that is the driver's own read and write.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "DigitalPorts.h"
#include "TestDigitalEngine.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "nidaqmx/NidaqmxDigitalIO.h"
#include "nidaqmx/mxDevice.h"

namespace {

const char* logLabel() {
    return nidaqmxadaptor::debugLog().isWriting() ? "logging to file" : "logging off";
}

void BareDriverWriteAndRead(benchmark::State& state) {
    benchdigital::runBareRoundTrips(state);
    state.SetLabel(logLabel());
}

void SubsystemWriteAndRead(benchmark::State& state) {
    benchdigital::loadWiredSystem();
    daqtest::TestDigitalEngine engine;
    nidaqmxadaptor::mxDevice device("Dev1", "PCIe-6351");
    nidaqmxadaptor::NidaqmxDigitalIO subsystem(&engine, &device);
    daqtest::TestPortList output{1};
    daqtest::TestPortList input{2};
    std::uint32_t value = 0;
    for (auto _ : state) {
        ++value;
        subsystem.writeValues(&output, &value);
        std::uint32_t read = 0;
        subsystem.readValues(&input, &read);
        benchmark::DoNotOptimize(read);
    }
    subsystem.close();
    state.SetLabel(logLabel());
}

BENCHMARK(BareDriverWriteAndRead);
BENCHMARK(SubsystemWriteAndRead);

}  // namespace
