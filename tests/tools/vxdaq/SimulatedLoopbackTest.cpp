// vxdaq generate on the NI-DAQmx adaptor and the simulated driver, whose Dev1 has AO 0 wired
// to AI 4: what is played comes back in the recording of the same run.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <numbers>
#include <regex>
#include <thread>

#include "Hdf5Reader.h"
#include "Workspace.h"

namespace vxdaqtest {
namespace {

constexpr double kRate = 10000;

class SimulatedLoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ofstream(ws.path("system.json"))
            << R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"}],
                   "wiring": [{"from": "Dev1/ao0", "to": "Dev1/ai4"}]})";
        ws.extra = {{"DAQMXSIM_SYSTEM", ws.path("system.json")}};
        const RunResult r = ws.run({"register", ORVANDEL_MODULE});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }

    Workspace ws;
};

// The largest difference between the recording's second half and the wave, at the delay that
// fits it best. The recording and the generation start one after the other, as far apart as
// the machine's load makes them, so every delay of one period of the wave is tried.
double worstMismatch(const std::vector<double>& recorded, double amplitude, double frequency) {
    double best = INFINITY;
    const auto period = static_cast<std::size_t>(kRate / frequency);
    for (std::size_t delay = 0; delay < period; ++delay) {
        double worst = 0;
        for (std::size_t k = recorded.size() / 2; k < recorded.size(); ++k) {
            const double t = static_cast<double>(k - delay) / kRate;
            const double wave = amplitude * std::sin(2 * std::numbers::pi * frequency * t);
            worst = std::max(worst, std::abs(recorded[k] - wave));
        }
        best = std::min(best, worst);
    }
    return best;
}

TEST_F(SimulatedLoopbackTest, ThePlayedSineIsRecordedOnTheWiredInput) {
    const RunResult r = ws.run({"generate", "nidaqmx", "Dev1", "--channels", "0", "--rate", "10000",
                                "--wave", "sine:2:50", "--duration", "0.5", "--repeat", "1",
                                "--record", "4", "--out", ws.path("loop.h5")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "10000 scans of 1 channel generated at 10000 S/s\n"
              "10000 scans of 1 channel recorded to " +
                  ws.path("loop.h5") + "\n");
    Hdf5Reader file(ws.path("loop.h5"));
    ASSERT_EQ(file.scans(), 10000u);
    EXPECT_EQ(file.numbers("hw_channels"), std::vector<double>{4});
    // Both converters quantise to well below a millivolt on these ranges.
    EXPECT_LT(worstMismatch(file.data(), 2, 50), 2e-3);
}

// Stopped after about a second of a five-second wave: the count is what went out, as the
// recording of the wired input shows, never the planned count.
TEST_F(SimulatedLoopbackTest, AnInterruptedGenerationCountsWhatWentOut) {
    TerminalRun run({"generate", "nidaqmx", "Dev1", "--channels", "0", "--rate", "10000", "--wave",
                     "sine:2:50", "--duration", "5", "--record", "4", "--out", ws.path("loop.h5")},
                    ws.environment());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    run.signal(SIGINT);
    ASSERT_EQ(run.wait(30), 0) << run.output();
    std::smatch found;
    const std::string out = run.output();
    ASSERT_TRUE(std::regex_search(
        out, found,
        std::regex(R"((\d+) scans of 1 channel generated at 10000 S/s \(interrupted\))")))
        << out;
    const std::size_t generated = std::stoull(found[1]);
    EXPECT_GT(generated, 0u);
    EXPECT_LT(generated, 50000u);
    Hdf5Reader file(ws.path("loop.h5"));
    // The recording stops with the output, within the buffers in flight.
    EXPECT_NEAR(static_cast<double>(file.scans()), static_cast<double>(generated), 2000) << out;
}

TEST_F(SimulatedLoopbackTest, AValueOutsideTheOutputRangeIsRefusedBeforeAnythingPlays) {
    const RunResult r =
        ws.run({"generate", "nidaqmx", "Dev1", "--channels", "0", "--rate", "1000", "--wave",
                "dc:50", "--duration", "0.1", "--record", "4", "--out", ws.path("loop.h5")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("OutputRange"), std::string::npos) << r.err;
    EXPECT_EQ(ws.entries(), std::vector<std::string>{"system.json"});
}

}  // namespace
}  // namespace vxdaqtest
