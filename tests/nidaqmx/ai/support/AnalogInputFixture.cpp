/*
 * Builds the simulated system and manages the life of the subsystem under test. The constructor
 * loads the system before it makes the Dev1 subsystem; tests then add channels, set engine
 * properties and make buffers, in that order, before starting. Simulator errors become exceptions,
 * so a broken set-up stops the test early.
 */
#include "AnalogInputFixture.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "daqmxsim/Simulator.h"

namespace nidaqmxtest {

namespace {

// Each Dev1 channel runs the same ramp 1000 ticks ahead of the one before, the offset that
// expectedRampIndex relies on; change both together.
std::string systemJson(const std::string& clockMode) {
    std::ostringstream json;
    json << R"({"devices":[{"name":"Dev1","productType":"PCIe-6351","signals":{)";
    for (int channel = 0; channel < 16; ++channel) {
        json << (channel > 0 ? "," : "") << "\"ai" << channel << R"(":{"type":"ramp","start":)"
             << rampStart << R"(,"step":)" << rampStep << R"(,"period":)" << rampPeriod
             << R"(,"tickOffset":)" << 1000 * channel << "}";
    }
    json
        << R"(}},{"name":"Dev2","productType":"PCI-6221"},)"
        << R"({"name":"Dev4","productType":"PXI-4472"},{"name":"cDAQ1","productType":"cDAQ-9178"},)"
        << R"({"name":"cDAQ1Mod2","productType":"NI 9205"}],"clock":{"mode":")" << clockMode
        << R"("}})";
    return json.str();
}

// Only negative statuses are errors in DAQmx; positive ones are warnings and pass.
void check(int32 status, const char* what) {
    if (status < 0) {
        throw std::runtime_error(std::string("simulator: ") + what + " failed");
    }
}

}  // namespace

// Rounds, because the division may land just beside a whole number: -7.5 V gives 1.5 / 0.001,
// hence 1500.
std::int64_t rampIndex(double value) {
    return std::llround((value - rampStart) / rampStep);
}

// Sample 17500 on channel 2 gives 19500, which wraps to 1500.
std::int64_t expectedRampIndex(std::int64_t sample, int channel) {
    return (sample + 1000 * channel) % rampPeriod;
}

AnalogInputTest::AnalogInputTest() {
    loadSystem();
    useDevice("Dev1", "PCIe-6351");
}

// Simulator faults outlive the fixture object, so they are cleared here to keep them from the next
// test.
AnalogInputTest::~AnalogInputTest() {
    closeSubsystem();
    DAQmxSimClearFaults();
}

// As the bridge does: close, then delete.
void AnalogInputTest::closeSubsystem() {
    // Lets this be called with no subsystem, as the first useDevice does.
    if (ai) {
        ai->close();
        ai.reset();
    }
}

void AnalogInputTest::loadSystem(const std::string& clockMode) {
    check(DAQmxSimLoadSystemJson(systemJson(clockMode).c_str()), "loading the system");
}

void AnalogInputTest::setSignal(int channel, const std::string& signalJson) {
    const std::string name = "Dev1/ai" + std::to_string(channel);
    check(DAQmxSimSetSignal(name.c_str(), signalJson.c_str()), "setting a signal");
}

void AnalogInputTest::useDevice(const char* name, const char* productType) {
    // The old subsystem holds a pointer to the old device record, so it has to go before the
    // record is replaced.
    closeSubsystem();
    device = std::make_unique<nidaqmxadaptor::mxDevice>(name, productType);
    // What the capability fill finds on the multiplexed devices.
    device->convRateSettable = true;
    ai = std::make_unique<nidaqmxadaptor::NidaqmxAnalogInput>(&engine, device.get());
}

nidaqmxadaptor::NidaqmxAIChannel& AnalogInputTest::addChannel(int hwChannel) {
    addChannelOrThrow(hwChannel);
    return static_cast<nidaqmxadaptor::NidaqmxAIChannel&>(*engine.channelList.getChannels().back());
}

void AnalogInputTest::addChannelOrThrow(int hwChannel) {
    engine.addChannel(*ai, hwChannel);
}

void AnalogInputTest::makeFinite(double samplesPerTrigger) {
    engine.set("SamplesPerTrigger", samplesPerTrigger);
    engine.setLong("TriggerType", 1);
    engine.set("TriggerDelay", 0.0);
}

void AnalogInputTest::makeBuffers(int count) {
    // The channel count is read now, so channels have to be added first.
    engine.makeBuffers(count, engine.getNumberOfChannels());
}

bool AnalogInputTest::waitForStop(std::size_t count) {
    return engine.waitFor(EngineEvent::Kind::stop, count);
}

}  // namespace nidaqmxtest
