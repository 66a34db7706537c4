// vxdaq on the parallel-port adaptor and the simulated port-access backend (LPT1 at 0x378).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "Workspace.h"

namespace vxdaqtest {
namespace {

class ParallelPortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const RunResult r = ws.run({"register", PELLMARK_MODULE});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.out, std::string("registered adaptor parallel (") + PELLMARK_MODULE + ")\n");
    }
    Workspace ws;
};

TEST_F(ParallelPortTest, Lpt1IsADigitalDeviceWithItsThreeRegisters) {
    const auto devices = nlohmann::json::parse(ws.run({"hwinfo", "parallel", "--json"}).out);
    ASSERT_EQ(devices["devices"].size(), 1u);
    EXPECT_EQ(devices["devices"][0]["id"], "LPT1");
    EXPECT_EQ(devices["devices"][0]["subsystems"], nlohmann::json::parse(R"(["digitalio"])"));
    const auto lpt1 = nlohmann::json::parse(ws.run({"hwinfo", "parallel", "LPT1", "--json"}).out);
    EXPECT_EQ(lpt1["subsystems"]["digitalio"]["daqhwinfo"]["portlinemasks"],
              nlohmann::json::parse("[255, 31, 15]"));
}

TEST_F(ParallelPortTest, DataLinesAreWrittenAndStatusLinesRead) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
    };
    const Case cases[] = {
        {{"write", "port0", "0xa5"}, 0, "port0 165 (0xa5)\n"},
        {{"write", "port0/line0:3", "0b0110"}, 0, "port0/line0:3 6 (0x6)\n"},
        {{"write", "port2/line0", "1"}, 0, "port2/line0 1 (0x1)\n"},
        {{"write", "port1/line0", "1"}, 2, ""},
        {{"read", "port0/line8"}, 2, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"dio", "parallel", "LPT1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = ws.run(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[1] << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1];
    }
    const RunResult status = ws.run({"dio", "parallel", "LPT1", "read", "port1"});
    ASSERT_EQ(status.exitCode, 0) << status.err;
    EXPECT_EQ(status.out.rfind("port1 ", 0), 0u) << status.out;
}

// A plug wiring data pins 2 to 5 to the status pins of lines 0 to 3 (none of them inverted):
// a write comes back on the wired lines when read in the same run, on the same object.
TEST_F(ParallelPortTest, StepsOfOneRunReadBackWhatAWriteDrives) {
    std::ofstream(ws.path("plug.json")) << R"({"ports": [{"base": "0x378", "loopback": [
        {"from": "Pin2", "to": "Pin15"}, {"from": "Pin3", "to": "Pin13"},
        {"from": "Pin4", "to": "Pin12"}, {"from": "Pin5", "to": "Pin10"}]}]})";
    ws.extra = {{"WINIO_SIMULATION", ws.path("plug.json")}};
    const RunResult r = ws.run({"dio", "parallel", "LPT1", "write", "port0/line0:3", "0xa", "read",
                                "port1/line0:3", "write", "port0/line0:3", "0b0101", "read",
                                "port1/line0:3", "read", "port0/line0:3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "port0/line0:3 10 (0xa)\n"
              "port1/line0:3 10 (0xa)\n"
              "port0/line0:3 5 (0x5)\n"
              "port1/line0:3 5 (0x5)\n"
              "port0/line0:3 5 (0x5)\n");
    // --parallel names the description for one run, instead of the environment.
    ws.extra.clear();
    const RunResult named = ws.run({"--parallel", ws.path("plug.json"), "dio", "parallel", "LPT1",
                                    "write", "port0/line0:3", "0xa", "read", "port1/line0:3"});
    ASSERT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(named.out, "port0/line0:3 10 (0xa)\nport1/line0:3 10 (0xa)\n");
    // A step the device refuses ends the run there, after what came before it; the command line
    // could not work.
    const RunResult refused =
        ws.run({"dio", "parallel", "LPT1", "write", "port0", "3", "write", "port1/line0", "1"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "port0 3 (0x3)\n");
}

TEST_F(ParallelPortTest, TheVersionsNameTheModuleAndItsVersionData) {
    const RunResult r = ws.run({"--version"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::regex expected(
        std::string(R"(vxdaq \d+\.\d+\nengine \d+\.\d+\nadaptor parallel: )") + PELLMARK_MODULE +
        R"( \d+(\.\d+)+ \(\w+ \d+ \d{4}\)\n)");
    EXPECT_TRUE(std::regex_match(r.out, expected)) << r.out;
}

}  // namespace
}  // namespace vxdaqtest
