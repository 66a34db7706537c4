/*
 * Builds the simulated system the analog output tests run against and gives them helpers to make
 * output objects, drive the clock and read results back. Suite setup registers the module and
 * loads the device description; each test then begins on the unpaced clock and has its injected
 * faults cleared at the end. A test reads its outcome from two places: the simulator's channel
 * values and the object's event log.
 */
#include "OutputFixture.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "NIDAQmx.h"
#include "daqmxsim/Simulator.h"

namespace orvandelaotest {

std::vector<Family> families() {
    return {{"Dev1", "PCIe-6351", DAQmxErrorGenStoppedToPreventRegenOfOldSamples},
            {"Dev2", "PCI-6221", DAQmxErrorDACUnderflow},
            {"Dev6", "PCI-6733", DAQmxErrorOnboardMemUnderflow},
            {"Dev7", "NI 9263", DAQmxErrorOnboardMemUnderflowVariant}};
}

const char* const usbDevice = "Dev3";
const char* const inputOnlyDevice = "Dev4";
const char* const unopenedDevice = "Dev8";

namespace {

// The adaptor leaves C Series modules out of its devices, so the NI 9263 stands here as a
// device of the AO Series category: what matters is how its driver runs dry.
const char* const systemJson =
    R"({"devices":[{"name":"Dev1","productType":"PCIe-6351"},)"
    R"({"name":"Dev2","productType":"PCI-6221"},{"name":"Dev3","productType":"USB-6008"},)"
    R"({"name":"Dev4","productType":"PXI-4472"},{"name":"Dev6","productType":"PCI-6733"},)"
    R"({"name":"Dev7","productType":"NI 9263","overrides":{"category":14647}},)"
    R"({"name":"Dev8","productType":"PCIe-6363"}],)"
    R"("wiring":[{"from":"Dev1/ao0","to":"Dev1/ai0"},{"from":"Dev1/ao1","to":"Dev1/ai1"}],)"
    R"("clock":{"mode":"unpaced"}})";

}  // namespace

void OutputTest::SetUpTestSuite() {
    orvandeltest::registerOrvandel();
    // GoogleTest calls SetUpTestSuite() for each suite built on this fixture; the static's
    // initializer runs only on the first call, so the system is loaded once per process.
    static const bool loaded = [] {
        orvandeltest::useSystem(systemJson);
        return true;
    }();
    (void)loaded;
}

void OutputTest::SetUp() {
    useClock("unpaced");
}

void OutputTest::TearDown() {
    DAQmxSimClearFaults();
}

// A mode other than "manual" or "realtime" falls through to unpaced. A failed ASSERT here leaves
// only this helper, so the test itself goes on.
void OutputTest::useClock(const std::string& mode) {
    const int32 code = mode == "manual"     ? DAQmxSim_Clock_Manual
                       : mode == "realtime" ? DAQmxSim_Clock_RealTime
                                            : DAQmxSim_Clock_Unpaced;
    ASSERT_EQ(DAQmxSimSetClockMode(code), 0);
}

// Checks done() before each step, so a condition that already holds moves no time, and once more
// after the last step. With step 0.01 the default limit covers 200 simulated seconds.
bool OutputTest::advanceUntil(const std::function<bool()>& done, double step, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        DAQmxSimAdvanceClock(step);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return done();
}

daqengine::AnalogOutput OutputTest::output(const std::string& device, std::vector<long> ids) {
    daqengine::AnalogOutput ao("nidaqmx", device);
    if (!ids.empty()) ao.addChannels(ids);
    return ao;
}

double OutputTest::outputNow(const std::string& channel) {
    float64 value = 0.0;
    // Throwing keeps a failed read from passing as a real output of 0 V.
    if (DAQmxSimGetAOValue(channel.c_str(), &value) < 0) {
        throw std::runtime_error("simulator: no value for " + channel);
    }
    return value;
}

std::vector<daqengine::EngineEvent> OutputTest::eventsOf(const daqengine::DaqObject& object,
                                                         daqengine::EventKind kind) {
    std::vector<daqengine::EngineEvent> found;
    for (const auto& event : object.events()) {
        if (event.kind == kind) found.push_back(event);
    }
    return found;
}

std::string OutputTest::errors(const daqengine::DaqObject& object) {
    std::string all;
    for (const auto& event : eventsOf(object, daqengine::EventKind::Error)) {
        all += event.message + "\n";
    }
    return all;
}

std::vector<double> OutputTest::ramp(int scans, double from, double step) {
    std::vector<double> data;
    // Multiplying by i instead of adding step repeatedly keeps rounding errors from building up.
    for (int i = 0; i < scans; ++i) data.push_back(from + i * step);
    return data;
}

}  // namespace orvandelaotest
