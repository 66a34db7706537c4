// What the end-to-end analog output tests share: orvandel.so registered with the engine, one
// simulated device of each analog output family (Dev1's outputs wired to its inputs), analog
// output objects made through the engine's user API, and the simulated clock driven by the test.
//
// Threads: the test's main thread; the engine's and the adaptor's threads run meanwhile.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EngineErrorText.h"
#include "OrvandelTestSupport.h"
#include "ThreadCount.h"
#include "engine/AnalogOutput.h"
#include "engine/EventLog.h"

namespace orvandelaotest {

class OutputTest : public orvandeltest::OrvandelTest {
  protected:
    // Registers the module and loads the test's devices, once per process.
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // "realtime", "manual" or "unpaced".
    static void useClock(const std::string& mode);
    // Advances the manual clock by step seconds at a time, giving the threads a moment after
    // each step, until done() holds; false when limit steps did not make it.
    static bool advanceUntil(const std::function<bool()>& done, double step, int limit = 20000);

    // An analog output object of the device with channels for the hardware IDs.
    static daqengine::AnalogOutput output(const std::string& device, std::vector<long> ids);
    // What the simulated AO channel ("Dev1/ao0") puts out now.
    static double outputNow(const std::string& channel);
    static std::vector<daqengine::EngineEvent> eventsOf(const daqengine::DaqObject& object,
                                                        daqengine::EventKind kind);
    // All error events of the object's latest run, one a line.
    static std::string errors(const daqengine::DaqObject& object);
    // scans values from `from` volts, `step` volts apart, for one channel.
    static std::vector<double> ramp(int scans, double from, double step);
};

// A device of each analog output family and the status with which its driver says that the
// output data ran out: X Series, M Series, the AO Series PCI-6733 and the NI 9263.
struct Family {
    const char* device;
    const char* productType;
    std::int32_t runDryStatus;
};
std::vector<Family> families();
// The USB-6008: on-demand output only, 0 to 5 V.
extern const char* const usbDevice;
// A device without analog output.
extern const char* const inputOnlyDevice;
// A device that only the test of a failing first fill opens.
extern const char* const unopenedDevice;

using daqtest::engineErrorText;
using daqtest::settledThreadCount;
using daqtest::threadCount;

}  // namespace orvandelaotest
