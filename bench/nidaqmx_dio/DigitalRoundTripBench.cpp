// One write and one read of a digital port, as a user's putValue + getValue make them: through
// the adaptor's digital I/O subsystem and its task caches, against the bare driver calls on two
// tasks that stay committed. A read drops the device's output task and a write its input task
// (the lines are never held by both), so every round trip through the subsystem builds and
// commits two tasks; the bare calls show how much of that is the driver's own read and write.
#include <cstdint>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "TestDigitalEngine.h"
#include "daqmxsim/Simulator.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "nidaqmx/NidaqmxDigitalIO.h"
#include "nidaqmx/mxDevice.h"

namespace {

void loadWiredSystem() {
    if (DAQmxSimLoadSystemJson(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"}],
                                   "wiring": [{"from": "Dev1/port1", "to": "Dev1/port2"}]})") < 0) {
        throw std::runtime_error("the simulator refused the system");
    }
}

const char* logLabel() {
    return nidaqmxadaptor::debugLog().isWriting() ? "logging to file" : "logging off";
}

void check(int32 status) {
    if (status < 0) {
        throw std::runtime_error("driver call failed: " + std::to_string(status));
    }
}

// A committed task of one whole-port channel, cleared at the end.
class PortTask {
  public:
    PortTask(const char* port, bool output) {
        check(DAQmxCreateTask("", &handle));
        check(output ? DAQmxCreateDOChan(handle, port, nullptr, DAQmx_Val_ChanForAllLines)
                     : DAQmxCreateDIChan(handle, port, nullptr, DAQmx_Val_ChanForAllLines));
        check(DAQmxTaskControl(handle, DAQmx_Val_Task_Commit));
    }
    ~PortTask() { DAQmxClearTask(handle); }
    PortTask(const PortTask&) = delete;
    PortTask& operator=(const PortTask&) = delete;
    TaskHandle get() const { return handle; }

  private:
    TaskHandle handle = nullptr;
};

void BareDriverWriteAndRead(benchmark::State& state) {
    loadWiredSystem();
    const PortTask output("Dev1/port1", true);
    const PortTask input("Dev1/port2", false);
    std::uint32_t value = 0;
    for (auto _ : state) {
        ++value;
        int32 done = 0;
        check(DAQmxWriteDigitalU32(output.get(), 1, true, 1.0, DAQmx_Val_GroupByScanNumber, &value,
                                   &done, nullptr));
        std::uint32_t read = 0;
        check(DAQmxReadDigitalU32(input.get(), 1, 1.0, DAQmx_Val_GroupByScanNumber, &read, 1, &done,
                                  nullptr));
        benchmark::DoNotOptimize(read);
    }
    state.SetLabel(logLabel());
}

void SubsystemWriteAndRead(benchmark::State& state) {
    loadWiredSystem();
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

BENCHMARK_MAIN();
