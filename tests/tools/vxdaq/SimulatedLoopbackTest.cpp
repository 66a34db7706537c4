// vxdaq generate on the NI-DAQmx adaptor and the simulated driver, whose Dev1 has AO 0 wired
// to AI 4: what is played comes back in the recording of the same run.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <regex>
#include <thread>

#include "CoreLoad.h"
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

// The largest difference between the recording and the wave, sample for sample from the
// first.
double worstMismatch(const std::vector<double>& recorded, double amplitude, double frequency) {
    double worst = 0;
    for (std::size_t k = 0; k < recorded.size(); ++k) {
        const double t = static_cast<double>(k) / kRate;
        worst = std::max(worst, std::abs(recorded[k] - amplitude * std::sin(2 * std::numbers::pi *
                                                                            frequency * t)));
    }
    return worst;
}

// The recording starts on the output's first sample clock tick, so no load of the machine
// between the two starts can shift it.
TEST_F(SimulatedLoopbackTest, ThePlayedSineIsRecordedOnTheWiredInputFromItsFirstSample) {
    const CoreLoad load;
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
    EXPECT_LT(worstMismatch(file.data(), 2, 50), 2e-3)
        << "under " << load.processes() << " busy processes";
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

// A run that was armed but never started (the output waiting for the recording, a manual
// trigger not yet given) ends at once: nothing waits for a worker that never ran. Both waited
// for the adaptor's 10 s hand-over time-out before.
TEST_F(SimulatedLoopbackTest, ARunStoppedBeforeItsStartEndsAtOnce) {
    constexpr double kWellBelowTheHandOver = 5;
    const RunResult refused =
        ws.run({"generate", "nidaqmx", "Dev1", "--channels", "0", "--rate", "1000", "--wave",
                "sine:1:10", "--duration", "0.1", "--record", "99", "--out", ws.path("loop.h5")},
               kWellBelowTheHandOver);
    EXPECT_FALSE(refused.timedOut);
    EXPECT_EQ(refused.exitCode, 2) << refused.err;
    EXPECT_NE(refused.err.find("HwChannel"), std::string::npos) << refused.err;

    TerminalRun manual({"acquire", "nidaqmx", "Dev1", "--channels", "0", "--rate", "1000",
                        "--samples", "100", "--trigger", "manual", "--out", ws.path("manual.h5")},
                       ws.environment());
    ASSERT_TRUE(manual.waitFor("press Enter", 20)) << manual.output();
    manual.signal(SIGINT);
    EXPECT_EQ(manual.wait(kWellBelowTheHandOver), 0) << manual.output();
    EXPECT_EQ(ws.entries(), (std::vector<std::string>{"manual.h5", "system.json"}));
}

// The output range is the device's nearest to the one asked for; the recording keeps both, and
// the wave plays on the range the device chose.
TEST_F(SimulatedLoopbackTest, TheOutputRangeAskedForAndGotAreBothKept) {
    for (const char* file : {"loop.h5", "loop.csv"}) {
        const RunResult r = ws.run({"generate", "nidaqmx", "Dev1", "--channels", "0", "--rate",
                                    "10000", "--wave", "sine:4:50", "--duration", "0.1", "--range",
                                    "-3,3", "--record", "4", "--out", ws.path(file)});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "vxdaq: note: OutputRange -3,3 became -5,5 (the device's nearest)\n");
    }
    Hdf5Reader h5(ws.path("loop.h5"));
    EXPECT_EQ(h5.numbers("requested_output_range"), (std::vector<double>{-3, 3}));
    EXPECT_EQ(h5.numbers("output_range"), (std::vector<double>{-5, 5}));
    EXPECT_LT(worstMismatch(h5.data(), 4, 50), 2e-3);
    std::ifstream csv(ws.path("loop.csv"));
    const std::string text((std::istreambuf_iterator<char>(csv)), {});
    EXPECT_NE(text.find("\n# requested_output_range: -3:3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n# output_range: -5:5\n"), std::string::npos);

    // Without --range the file has the range the output ran on, and nothing asked.
    const RunResult plain =
        ws.run({"generate", "nidaqmx", "Dev1", "--channels", "0", "--rate", "1000", "--wave",
                "dc:1", "--duration", "0.1", "--record", "4", "--out", ws.path("plain.h5")});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
    Hdf5Reader unasked(ws.path("plain.h5"));
    EXPECT_EQ(unasked.numbers("output_range"), (std::vector<double>{-10, 10}));
    EXPECT_FALSE(unasked.hasAttribute("requested_output_range"));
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
