// Registering adaptor modules in the user's registry, and what hwinfo shows of them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "Workspace.h"
#include "vxdaq/HardwareReport.h"

namespace vxdaqtest {
namespace {

// Follows one registry from empty to filled and back to empty.
TEST(RegisterHwinfoTest, RegisteringTwiceListsTheAdaptorOnceAndUnregisterRemovesIt) {
    Workspace ws;
    EXPECT_EQ(ws.run({"hwinfo"}).out, "No adaptors are registered; run 'vxdaq register'.\n");
    // The second registration succeeds with the same output as the first. The listing after the
    // loop shows that it replaced the entry instead of adding another.
    for (int i = 0; i < 2; ++i) {
        const RunResult r = ws.run({"register", ENGINE_TEST_MODULE});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out,
                  std::string("registered adaptor enginetest (") + ENGINE_TEST_MODULE + ")\n");
    }
    const auto listed = nlohmann::json::parse(ws.run({"hwinfo", "--json"}).out);
    EXPECT_EQ(listed,
              nlohmann::json::parse(
                  R"({"adaptors": [{"name": "enginetest", "progid": "enginetest.Adaptor.1"}]})"));
    ASSERT_EQ(ws.run({"unregister", ENGINE_TEST_MODULE}).exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(ws.run({"hwinfo", "--json"}).out)["adaptors"].size(), 0u);
    // Asking for an adaptor that is not registered is a fault of the command line, hence exit code
    // 2, where a module that cannot be registered gives 1.
    const RunResult gone = ws.run({"hwinfo", "enginetest"});
    EXPECT_EQ(gone.exitCode, 2);
    EXPECT_NE(gone.err.find("There is no adaptor named 'enginetest'"), std::string::npos)
        << gone.err;
}

// A refused module among several leaves the registry as it was, the good one before it too.
TEST(RegisterHwinfoTest, AMissingFileOrANonModuleIsRefusedByPathAndNothingIsRegistered) {
    // The registry starts empty, so a count of zero after each refusal proves that the good
    // module, which stands first on the command line, was not left registered.
    Workspace ws;
    {
        std::ofstream text(ws.file("notamodule.so"));
        text << "not a shared object\n";
    }
    // Three ways a path can fail to be a module: nothing there, a file that is not a shared
    // library, and a folder. The folder gets the same message as the missing file although the
    // path exists.
    const struct {
        std::string module;
        std::string error;
    } cases[] = {
        {ws.path("missing.so"), "no adaptor module at " + ws.path("missing.so")},
        {ws.path("notamodule.so"), "The module " + ws.path("notamodule.so")},
        {ws.dir().string(), "no adaptor module at " + ws.dir().string()},
    };
    for (const auto& c : cases) {
        const RunResult r = ws.run({"register", ENGINE_TEST_MODULE, c.module});
        EXPECT_EQ(r.exitCode, 1) << c.module;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        // Output stays empty, so the good module is not announced as registered before the call as
        // a whole has succeeded.
        EXPECT_EQ(r.out, "") << c.module;
        EXPECT_EQ(nlohmann::json::parse(ws.run({"hwinfo", "--json"}).out)["adaptors"].size(), 0u)
            << c.module;
    }
    // One listed before stays listed when a later call is refused.
    ws.registerTestAdaptor();
    // Here the module is already listed and is also part of the refused call, so undoing that call
    // must restore the earlier state and not simply remove what the call named.
    EXPECT_EQ(ws.run({"register", ENGINE_TEST_MODULE, ws.path("notamodule.so")}).exitCode, 1);
    EXPECT_EQ(nlohmann::json::parse(ws.run({"hwinfo", "--json"}).out)["adaptors"].size(), 1u);
}

TEST(RegisterHwinfoTest, DevicesAsAnAlignedTable) {
    Workspace ws;
    ws.registerTestAdaptor();
    const RunResult r = ws.run({"hwinfo", "enginetest"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Searched for rather than compared whole, because the adaptor has a further device, Dev2,
    // with a row of its own. Subsystems are joined by commas and constructors by blanks, in the
    // same order.
    EXPECT_NE(r.out.find("DEVICE  PRODUCT     SUBSYSTEMS                          CONSTRUCTORS\n"
                         "Dev1    Test Board  analoginput,analogoutput,digitalio  "
                         "analoginput('enginetest','Dev1') analogoutput('enginetest','Dev1') "
                         "digitalio('enginetest','Dev1')\n"),
              std::string::npos)
        << r.out;
}

TEST(RegisterHwinfoTest, DeviceDescriptionPerSubsystem) {
    Workspace ws;
    ws.registerTestAdaptor();
    // The device ID is matched without regard to case.
    const RunResult r = ws.run({"hwinfo", "enginetest", "dev2", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto device = nlohmann::json::parse(r.out);
    // Asked for as "dev2", the device is reported in the adaptor's own spelling.
    EXPECT_EQ(device["device"], "Dev2");
    EXPECT_EQ(device["subsystems"]["analoginput"]["daqhwinfo"]["id"], "Dev2");
    EXPECT_EQ(device["subsystems"]["analoginput"]["triggertypes"],
              nlohmann::json::parse(R"(["Immediate", "Manual", "Software", "HwDigital"])"));
    // Each mask has one bit set per line of its port: 255 is eight lines, 15 is four.
    EXPECT_EQ(device["subsystems"]["digitalio"]["daqhwinfo"]["portlinemasks"],
              nlohmann::json::parse("[255, 15]"));
    EXPECT_TRUE(device["subsystems"].contains("analogoutput"));

    // The text form shows the same facts as the JSON, with a list printed in brackets and its
    // items parted by blanks: [255 15].
    const RunResult text = ws.run({"hwinfo", "enginetest", "Dev2"});
    EXPECT_NE(text.out.find("digitalio\nFIELD           VALUE\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("portlinemasks   [255 15]\n"), std::string::npos) << text.out;
}

// A device whose analog output object cannot be opened still shows its other subsystems, and
// says why for that one.
TEST(HardwareReportTest, ASubsystemThatCannotBeOpenedIsShownWithItsReason) {
    // The report is built by hand and rendered directly, without running the program. ordered_json
    // keeps keys in the order written, and the sections and fields are expected in that order; the
    // plain json type would sort them by name.
    const auto report = nlohmann::ordered_json::parse(R"({
        "adaptor": "nidaqmx", "device": "Dev1", "product": "PCIe-6351",
        "subsystems": {
            "analoginput": {"daqhwinfo": {"id": "Dev1"}, "inputtypes": ["Differential"]},
            "analogoutput": {"error": "Not built.\nAsk the maker."}}})");
    EXPECT_EQ(vxdaq::renderDevice(report),
              "Dev1 (PCIe-6351) on adaptor nidaqmx\n"
              "\nanaloginput\n"
              "FIELD       VALUE\n"
              "id          Dev1\n"
              "inputtypes  [Differential]\n"
              "\nanalogoutput\n"
              "cannot be opened: Not built.\nAsk the maker.\n");
    // The error list is separate from the rendered text: one entry per failed subsystem, led by
    // its name, with a reason of two lines kept as a single entry.
    EXPECT_EQ(vxdaq::reportErrors(report),
              std::vector<std::string>{"analogoutput: Not built.\nAsk the maker."});
}

}  // namespace
}  // namespace vxdaqtest
