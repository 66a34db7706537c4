// vxdaq on the NI-DAQmx adaptor and the simulated driver: every device kind acquires, ramps
// arrive whole, and a clock that does not move ends in a time-out error instead of a hang.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Hdf5Reader.h"
#include "Workspace.h"

namespace vxdaqtest {
namespace {

// Every AI channel of every device a plain ramp: converter code n at sample-clock tick n.
std::string rampSystem(const std::string& clock) {
    std::ostringstream s;
    s << R"({"clock":)" << clock << R"(,"devices":[)";
    const char* devices[][2] = {{"Dev1", "PCIe-6351"},  {"Dev2", "PCI-6221"},
                                {"Dev3", "USB-6008"},   {"Dev4", "PXI-4472"},
                                {"cDAQ1", "cDAQ-9178"}, {"cDAQ1Mod1", "NI 9215"}};
    for (std::size_t i = 0; i < std::size(devices); ++i) {
        s << (i ? "," : "") << R"({"name":")" << devices[i][0] << R"(","productType":")"
          << devices[i][1] << '"';
        // A chassis has no channels of its own.
        if (std::string(devices[i][0]) != "cDAQ1")
            s << R"(,"signals":{"ai0":{"type":"ramp"},"ai1":{"type":"ramp"}})";
        s << "}";
    }
    s << "]}";
    return s.str();
}

class SimulatedDeviceTest : public ::testing::Test {
  protected:
    void useSystem(const std::string& json) {
        std::ofstream(ws.path("system.json")) << json;
        ws.extra = {{"DAQMXSIM_SYSTEM", ws.path("system.json")}};
        const RunResult r = ws.run({"register", ORVANDEL_MODULE});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }

    Workspace ws;
};

// A ramp rises one converter step per scan and wraps from the top of the range to its bottom,
// so a lost scan shows as a double step and a repeated one as no step.
void expectWholeRamp(const std::vector<double>& data, std::size_t channels, std::size_t channel,
                     const std::string& what) {
    const std::size_t scans = data.size() / channels;
    ASSERT_GE(scans, 3u) << what;
    auto at = [&](std::size_t s) { return data[s * channels + channel]; };
    const double step = at(1) - at(0);
    ASSERT_GT(step, 0) << what;
    double top = at(0), bottom = at(0);
    for (std::size_t s = 0; s < scans; ++s) {
        top = std::max(top, at(s));
        bottom = std::min(bottom, at(s));
    }
    for (std::size_t s = 1; s < scans; ++s) {
        const double d = at(s) - at(s - 1);
        const bool wrap = at(s) == bottom && at(s - 1) == top;
        ASSERT_TRUE(wrap || std::abs(d - step) <= step * 1e-6)
            << what << ": scan " << s << " steps by " << d << " instead of " << step;
    }
}

TEST_F(SimulatedDeviceTest, EveryDeviceKindAcquiresItsRampWhole) {
    useSystem(rampSystem(R"({"mode":"unpaced"})"));
    struct Case {
        const char* device;
        const char* rate;
    };
    const Case cases[] = {
        {"Dev1", "100000"}, {"Dev2", "100000"}, {"Dev3", "1000"}, {"Dev4", "10000"}};
    // Every device the adaptor lists with analog input is in the table (CompactDAQ chassis
    // and their modules are not listed).
    const auto listed = nlohmann::json::parse(ws.run({"hwinfo", "nidaqmx", "--json"}).out);
    for (const auto& device : listed["devices"]) {
        bool inTable = false;
        for (const Case& c : cases) inTable |= device["id"] == c.device;
        EXPECT_TRUE(inTable || device["subsystems"].empty() ||
                    device["subsystems"][0] != "analoginput")
            << device["id"];
    }
    for (const Case& c : cases) {
        const RunResult r = ws.run({"acquire", "nidaqmx", c.device, "--channels", "0:1", "--rate",
                                    c.rate, "--samples", "3000", "--out", ws.path("run.h5")},
                                   60);
        ASSERT_EQ(r.exitCode, 0) << c.device << ": " << r.err;
        Hdf5Reader file(ws.path("run.h5"));
        ASSERT_EQ(file.scans(), 3000u) << c.device;
        const auto data = file.data();
        expectWholeRamp(data, 2, 0, c.device);
        expectWholeRamp(data, 2, 1, c.device);
        EXPECT_EQ(file.text("adaptor"), "nidaqmx");
        EXPECT_FALSE(file.text("product").empty()) << c.device;
        EXPECT_FALSE(file.text("driver_version").empty()) << c.device;
    }
}

TEST_F(SimulatedDeviceTest, AClockThatDoesNotMoveTimesOut) {
    for (const char* clock : {R"({"mode":"manual"})", R"({"mode":"realtime","speed":1e-6})"}) {
        useSystem(rampSystem(clock));
        const RunResult r =
            ws.run({"acquire", "nidaqmx", "Dev1", "--channels", "0:3", "--rate", "1000",
                    "--samples", "1000", "--timeout", "1", "--out", ws.path("run.h5")},
                   30);
        EXPECT_FALSE(r.timedOut) << clock;
        EXPECT_EQ(r.exitCode, 1) << clock << "\n" << r.err;
        EXPECT_NE(r.err.find("timed out"), std::string::npos) << clock << "\n" << r.err;
        for (const auto& entry : ws.entries())
            EXPECT_TRUE(entry == "system.json") << clock << " left " << entry;
    }
}

TEST_F(SimulatedDeviceTest, ARateTheDeviceCannotDoIsOneLineAndNoFile) {
    useSystem(rampSystem(R"({"mode":"unpaced"})"));
    const RunResult r = ws.run({"acquire", "nidaqmx", "Dev3", "--channels", "0", "--rate", "1e6",
                                "--samples", "100", "--out", ws.path("run.h5")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("SampleRate"), std::string::npos) << r.err;
    EXPECT_EQ(ws.entries(), std::vector<std::string>{"system.json"});
}

}  // namespace
}  // namespace vxdaqtest
