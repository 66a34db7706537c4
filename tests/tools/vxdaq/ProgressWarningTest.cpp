// An acquisition of vxdaq in this process on the NI-DAQmx adaptor and the simulated driver,
// whose reads are made to answer one warning three times: the progress line left on the screen
// counts each time the engine was warned, the messages tell the warning once.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "NIDAQmx.h"
#include "Workspace.h"
#include "daqmxsim/Simulator.h"
#include "vxdaq/Acquisition.h"
#include "vxdaq/Registration.h"

namespace vxdaqtest {
namespace {

std::string contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    return text;
}

TEST(ProgressWarningTest, TheProgressLineCountsTheEnginesWarnings) {
    Workspace ws;
    ASSERT_EQ(setenv("DAQCOM_REGISTRY", ws.path("registry.json").c_str(), 1), 0);
    ASSERT_EQ(
        DAQmxSimLoadSystemJson(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"}]})"),
        0);
    vxdaq::registerModules({ORVANDEL_MODULE});
    constexpr int kWarnings = 3;
    ASSERT_EQ(DAQmxSimInjectFault("DAQmxReadAnalogF64", "", kWarnings, DAQmxWarningADCOverloaded),
              0);

    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> err(std::tmpfile(), std::fclose);
    vxdaq::Console console(err.get(), true);
    vxdaq::AcquireOptions options;
    options.adaptor = "nidaqmx";
    options.device = "Dev1";
    options.channels = {0};
    options.rate = 10000;
    options.samples = 2000;
    options.out = ws.path("run.h5");
    vxdaq::InterruptFlag interrupt;
    const vxdaq::AcquisitionResult result = vxdaq::Acquisition(options, console).run(interrupt);
    EXPECT_EQ(result.scans, 2000u) << result.failure;

    const std::string shown = contents(err.get());
    std::size_t warningLines = 0;
    for (std::size_t at = 0; (at = shown.find("ADC has been overloaded", at)) != std::string::npos;
         ++at)
        ++warningLines;
    // One warning given again is told once.
    EXPECT_EQ(warningLines, 1u) << shown;
    // The last redraw of the progress line is the one left on the screen.
    const std::regex line(R"(2000 scans  [0-9.]+ S/s  [0-9.]+ s  triggers 1  warnings (\d+))");
    std::string last;
    for (auto it = std::sregex_iterator(shown.begin(), shown.end(), line);
         it != std::sregex_iterator(); ++it)
        last = (*it)[1];
    EXPECT_EQ(last, std::to_string(kWarnings)) << shown;
}

}  // namespace
}  // namespace vxdaqtest
