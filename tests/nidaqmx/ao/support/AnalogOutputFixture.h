#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestOutputEngine.h"
#include "ThreadCount.h"
#include "kit/Range.h"
#include "nidaqmx/NidaqmxAnalogOutput.h"
#include "nidaqmx/mxDevice.h"

namespace nidaqmxtest {

// A simulated device of each analog output family.
struct OutputDevice {
    const char* name;
    const char* productType;
    std::int32_t category;
};

// X Series, M Series, the AO Series PCI-6733 and the C Series module NI 9263: the four ways the
// driver says that the output data ran out.
extern const OutputDevice xSeries;
extern const OutputDevice mSeries;
extern const OutputDevice aoSeries;
extern const OutputDevice cSeries;
// The USB-6008: on-demand output only, 0 to 5 V.
extern const OutputDevice usbDevice;

// An analog output subsystem on a simulated device, with the engine services of the tests and
// channels added the way the bridge adds them. Dev1/ao0 is wired to Dev1/ai0.
class AnalogOutputTest : public ::testing::Test {
  protected:
    AnalogOutputTest();
    ~AnalogOutputTest() override;

    // Replaces the simulated system (clock: "realtime", "manual" or "unpaced").
    static void loadSystem(const std::string& clockMode = "unpaced");

    // Closes and deletes the subsystem, as the bridge does.
    void closeSubsystem();
    // Makes the subsystem for a device; the fixture starts with the X Series device.
    void useDevice(const OutputDevice& device, std::vector<double> maxRates = {1e6});
    daqkit::IAOChannel& addChannel(int hwChannel, daqkit::Range range = {-10.0, 10.0},
                                   double defaultValue = 0.0);
    // `scans` scans of every channel: scan i of channel c is (i + 1) / 1000 + c / 10 volts.
    std::vector<double> ramp(int scans);
    // Engine buffers, then the data.
    void queue(const std::vector<double>& data, int buffers = 4);
    void startAndTrigger();
    bool waitForStop(std::size_t count = 1);
    // What the AO channel outputs now.
    double outputNow(int hwChannel) const;

    daqtest::TestOutputEngine engine;
    std::unique_ptr<nidaqmxadaptor::mxDevice> device;
    std::unique_ptr<nidaqmxadaptor::NidaqmxAnalogOutput> ao;
};

using daqtest::settledThreadCount;
using daqtest::threadCount;

}  // namespace nidaqmxtest
