// vxdaq dio on the NI-DAQmx adaptor and the simulated driver, whose Dev1 has port 1 wired to
// port 2: what one step writes the next reads where it is wired.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "Workspace.h"

namespace vxdaqtest {
namespace {

class SimulatedDigitalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ofstream(ws.path("system.json"))
            << R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"}],
                   "wiring": [{"from": "Dev1/port1", "to": "Dev1/port2"}]})";
        ws.extra = {{"DAQMXSIM_SYSTEM", ws.path("system.json")}};
        const RunResult r = ws.run({"register", ORVANDEL_MODULE});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }

    static std::string shown(const char* lines, unsigned value) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %u (0x%x)\n", lines, value, value);
        return text;
    }

    Workspace ws;
};

TEST_F(SimulatedDigitalTest, AWrittenPortIsReadOnThePortWiredToIt) {
    for (const unsigned value : {0x00u, 0xFFu, 0x5Au, 0x81u}) {
        const RunResult r = ws.run(
            {"dio", "nidaqmx", "Dev1", "write", "port1", std::to_string(value), "read", "port2"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, shown("port1", value) + shown("port2", value));
    }
}

// The lines of a port not written in a step keep what an earlier step wrote.
TEST_F(SimulatedDigitalTest, LinesNotWrittenKeepTheirValue) {
    const RunResult r = ws.run({"dio", "nidaqmx", "Dev1", "write", "port1", "0x5a", "write",
                                "port1/line0:3", "0b1001", "read", "port2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, shown("port1", 0x5A) + shown("port1/line0:3", 0x9) + shown("port2", 0x59));
}

TEST_F(SimulatedDigitalTest, LinesTheDeviceDoesNotHaveAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"port7", "no port 7"},
        {"port0/line8", "no line 8"},
    };
    for (const auto& [lines, named] : cases) {
        const RunResult r = ws.run({"dio", "nidaqmx", "Dev1", "read", lines});
        EXPECT_NE(r.exitCode, 0) << lines;
        EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << lines;
    }
}

}  // namespace
}  // namespace vxdaqtest
