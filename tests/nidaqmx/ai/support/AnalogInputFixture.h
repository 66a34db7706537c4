#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "ThreadCount.h"
#include "nidaqmx/NidaqmxAIChannel.h"
#include "nidaqmx/NidaqmxAnalogInput.h"
#include "nidaqmx/mxDevice.h"

namespace nidaqmxtest {

// The shared engine services: TestEngine, EngineEvent, ReceivedBuffer, TestEngineChannel, ...
using namespace daqtest;

// The ramp the test systems put on AI channels: channel c shows sample index i + 1000 c,
// starting at rampStart volts in steps of rampStep, repeating every rampPeriod samples.
inline constexpr double rampStart = -9.0;
inline constexpr double rampStep = 0.001;
inline constexpr std::int64_t rampPeriod = 18000;

// The sample index a ramp value encodes.
std::int64_t rampIndex(double value);
// The index that channel `channel` shows at sample `sample` of a run.
std::int64_t expectedRampIndex(std::int64_t sample, int channel);

// An analog input subsystem on a simulated device, with the engine services of the tests and the
// channels added the way the bridge adds them. The system has PCIe-6351 "Dev1" whose channels
// carry the ramp, PCI-6221 "Dev2", PXI-4472 "Dev4" and the C Series module NI 9205 "cDAQ1Mod2".
class AnalogInputTest : public ::testing::Test {
  protected:
    AnalogInputTest();
    ~AnalogInputTest() override;

    // Replaces the simulated system (clock: "realtime", "manual" or "unpaced").
    static void loadSystem(const std::string& clockMode = "unpaced");
    // Puts a signal (JSON, as the simulator takes it) on a channel of Dev1.
    static void setSignal(int channel, const std::string& signalJson);

    // Closes and deletes the subsystem, as the bridge does.
    void closeSubsystem();
    // Makes the subsystem for a device; the fixture starts with Dev1.
    void useDevice(const char* name, const char* productType);
    // Creates and adds a channel as the bridge does.
    nidaqmxadaptor::NidaqmxAIChannel& addChannel(int hwChannel);
    // A channel the subsystem refused is removed again; the exception is passed on.
    void addChannelOrThrow(int hwChannel);
    // Finite acquisition settings: TriggerType Manual without delay.
    void makeFinite(double samplesPerTrigger);
    // Engine buffers for every channel.
    void makeBuffers(int count = 8);

    // Waits for the acquisition's own end; false when it does not come.
    bool waitForStop(std::size_t count = 1);

    TestEngine engine;
    std::unique_ptr<nidaqmxadaptor::mxDevice> device;
    std::unique_ptr<nidaqmxadaptor::NidaqmxAnalogInput> ai;
};

using daqtest::threadCount;
inline int threadCountSettlingAt(int expected) {
    return daqtest::settledThreadCount(expected);
}

}  // namespace nidaqmxtest
