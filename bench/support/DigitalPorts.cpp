/*
 * Times a digital write and its read-back through bare driver calls, with the simulator wiring
 * port1 to port2 so that a written value can be read again. The system must be loaded before the
 * tasks are created, because they name its ports. Both tasks then serve every round trip of the
 * loop.
 */
#include "DigitalPorts.h"

#include <stdexcept>
#include <string>

#include "daqmxsim/Simulator.h"

namespace benchdigital {

void loadWiredSystem() {
    if (DAQmxSimLoadSystemJson(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"}],
                                   "wiring": [{"from": "Dev1/port1", "to": "Dev1/port2"}]})") < 0) {
        throw std::runtime_error("the simulator refused the system");
    }
}

void check(int32 status) {
    // DAQmx gives warnings positive codes, so only negative ones throw.
    if (status < 0) {
        throw std::runtime_error("driver call failed: " + std::to_string(status));
    }
}

PortTask::PortTask(const char* port, bool output) {
    check(DAQmxCreateTask("", &handle));
    check(output ? DAQmxCreateDOChan(handle, port, nullptr, DAQmx_Val_ChanForAllLines)
                 : DAQmxCreateDIChan(handle, port, nullptr, DAQmx_Val_ChanForAllLines));
    // Committing up front keeps reserving and programming the device out of the timed calls.
    check(DAQmxTaskControl(handle, DAQmx_Val_Task_Commit));
}

PortTask::~PortTask() {
    DAQmxClearTask(handle);
}

BareRoundTrip::BareRoundTrip() : output("Dev1/port1", true), input("Dev1/port2", false) {}

std::uint32_t BareRoundTrip::writeAndRead(std::uint32_t value) {
    int32 done = 0;
    check(DAQmxWriteDigitalU32(output.get(), 1, true, 1.0, DAQmx_Val_GroupByScanNumber, &value,
                               &done, nullptr));
    std::uint32_t read = 0;
    check(DAQmxReadDigitalU32(input.get(), 1, 1.0, DAQmx_Val_GroupByScanNumber, &read, 1, &done,
                              nullptr));
    return read;
}

void runBareRoundTrips(benchmark::State& state) {
    loadWiredSystem();
    BareRoundTrip bare;
    std::uint32_t value = 0;
    for (auto _ : state) {
        // Incrementing first makes each write differ from the one before, starting at 1.
        benchmark::DoNotOptimize(bare.writeAndRead(++value));
    }
}

}  // namespace benchdigital
