// vxdaq on the parallel-port adaptor and the simulated port-access backend (LPT1 at 0x378).
#include <gtest/gtest.h>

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
        {{"write", "port1/line0", "1"}, 1, ""},
        {{"read", "port0/line8"}, 1, ""},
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

}  // namespace
}  // namespace vxdaqtest
