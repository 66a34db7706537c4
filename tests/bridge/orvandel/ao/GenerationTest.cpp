// Clocked generations through the engine's user API: what reaches the outputs, how the
// generation ends, the driver's end-of-data statuses of each family, and the failed starts.
#include <chrono>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FreshProcess.h"
#include "NIDAQmx.h"
#include "OutputFixture.h"
#include "daqmxsim/Simulator.h"

namespace orvandelaotest {
namespace {

using daqengine::EventKind;
using ::testing::HasSubstr;

class GenerationTest : public OutputTest {};

class RunDryTest : public GenerationTest, public ::testing::WithParamInterface<Family> {
  protected:
    // Engine buffers of 100 scans at 1 kS/s: the output buffer holds 800 scans.
    daqengine::AnalogOutput prepared(int scans) {
        useClock("manual");
        auto ao = output(GetParam().device, {0});
        ao.set("BufferingConfig", {100, 30});
        ao.set("SampleRate", 1000);
        ao.putData(ramp(scans, 0.001, 0.001));
        return ao;
    }
};

TEST_P(RunDryTest, AfterTheDataEndedTheDriversStatusOnlyEndsTheGeneration) {
    auto ao = prepared(250);
    ao.start();
    // The worker finds the data at its end and pads; then the hardware runs past all it has.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    DAQmxSimAdvanceClock(0.2);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    DAQmxSimAdvanceClock(100.0);

    ASSERT_TRUE(ao.wait(10));
    EXPECT_EQ(errors(ao), "");
    const auto stops = eventsOf(ao, EventKind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].sample, 250);
}

TEST_P(RunDryTest, WhileDataIsStillComingTheDriversStatusReachesTheUser) {
    auto ao = prepared(5000);
    ao.start();
    DAQmxSimAdvanceClock(100.0);

    ASSERT_TRUE(ao.wait(10));
    const auto reported = eventsOf(ao, EventKind::Error);
    ASSERT_FALSE(reported.empty());
    EXPECT_THAT(reported.front().message,
                HasSubstr("Status Code: " + std::to_string(GetParam().runDryStatus)));
    EXPECT_FALSE(ao.isRunning());
}

INSTANTIATE_TEST_SUITE_P(Families, RunDryTest, ::testing::ValuesIn(families()),
                         [](const auto& tested) { return std::string(tested.param.device); });

TEST_F(GenerationTest, FewerSamplesThanTheMinimumFailTheStartAndLeaveNothingRunning) {
    auto ao = output("Dev1", {0});
    ao.putData({0.5});
    const int threads = threadCount();

    EXPECT_EQ(engineErrorText([&] { ao.start(); }),
              "To run in a hardware-clocked output mode, this hardware requires that at least 2 "
              "samples be queued using PUTDATA. You must pad your output with additional samples "
              "to use PUTDATA, or use PUTSAMPLE instead.");
    EXPECT_FALSE(ao.isRunning());
    EXPECT_EQ(settledThreadCount(threads), threads);

    // The queue is kept and the device is free: one more sample makes a generation.
    ao.putData({0.25});
    ao.start();
    ASSERT_TRUE(ao.wait(10));
    EXPECT_EQ(errors(ao), "");
    EXPECT_EQ(eventsOf(ao, EventKind::Stop).at(0).sample, 2);
    EXPECT_EQ(outputNow("Dev1/ao0"), 0.25);
}

TEST_F(GenerationTest, APreparationFailingPartWayLeavesNothingAndKeepsTheQueue) {
    auto ao = output("Dev1", {0});
    ao.putData(ramp(3000, 0.001, 0.001));
    const int threads = threadCount();
    DAQmxSimInjectFault("DAQmxTaskControl", "", 1, DAQmxErrorResourceReserved);

    EXPECT_THAT(engineErrorText([&] { ao.start(); }), HasSubstr("is already reserved"));
    EXPECT_FALSE(ao.isRunning());
    EXPECT_EQ(settledThreadCount(threads), threads);

    ao.start();
    ASSERT_TRUE(ao.wait(10));
    EXPECT_EQ(errors(ao), "");
    EXPECT_EQ(eventsOf(ao, EventKind::Stop).at(0).sample, 3000);
}

TEST_F(GenerationTest, AStopWhileGeneratingGivesOneStopEventWithTheSamplesOutputSoFar) {
    useClock("manual");
    auto ao = output("Dev1", {0});
    ao.set("BufferingConfig", {100, 30});
    ao.set("SampleRate", 1000);
    const std::vector<double> data = ramp(5000, 0.001, 0.001);
    ao.putData(data);
    ao.start();
    for (int i = 0; i < 100; ++i) {
        DAQmxSimAdvanceClock(0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    ao.stop();
    ASSERT_TRUE(ao.wait(10));
    EXPECT_EQ(errors(ao), "");
    const auto stops = eventsOf(ao, EventKind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NEAR(static_cast<double>(stops[0].sample), 1000, 2);
    // Sample n goes out at tick n: after n ticks the output holds sample n, also after the stop.
    EXPECT_NEAR(outputNow("Dev1/ao0"), data[static_cast<std::size_t>(stops[0].sample)], 1e-9);
}

// A stop that races the generation's own end must not reach the next run: each run ends with
// its own count.
TEST_F(GenerationTest, StopsRacingTheEndLeaveEachRunItsOwnSingleStopEvent) {
    auto ao = output("Dev1", {0, 1});
    for (int run = 0; run < 20; ++run) {
        ao.putData(std::vector<double>(2 * 300, 0.125));
        ao.start();
        if (run % 2 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(run % 5));
        ao.stop();
        ASSERT_TRUE(ao.wait(10));
        ASSERT_EQ(eventsOf(ao, EventKind::Stop).size(), 1u) << "run " << run;
    }
    ao.putData(std::vector<double>(2 * 700, -0.5));
    ao.start();
    ASSERT_TRUE(ao.wait(10));
    EXPECT_EQ(errors(ao), "");
    const auto stops = eventsOf(ao, EventKind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].sample, 700);
}

// The driver failing under the worker, the count query included: the run ends with the driver's
// text and the count known, the host process lives on (a child process here, since the fault
// was an abort), and the same object generates again.
struct WorkerFault {
    const char* name;
    const char* expected;
    std::function<void()> beforeStart;
    std::function<void()> whileRunning;
};

void PrintTo(const WorkerFault& fault, std::ostream* out) {
    *out << fault.name;
}

class WorkerFaultTest : public GenerationTest, public ::testing::WithParamInterface<WorkerFault> {};

TEST_P(WorkerFaultTest, EndsTheRunWithOneErrorAndOneStopAndTheObjectGeneratesAgain) {
    daqtest::inFreshProcess([] {
        useClock("realtime");
        auto ao = output("Dev1", {0});
        ao.set("SampleRate", 1000);
        ao.putData(ramp(100000, 0.0, 0.00001));
        GetParam().beforeStart();
        ao.start();
        GetParam().whileRunning();

        ASSERT_TRUE(ao.wait(10));
        const auto reported = eventsOf(ao, EventKind::Error);
        ASSERT_EQ(reported.size(), 1u) << errors(ao);
        EXPECT_THAT(reported[0].message, HasSubstr(GetParam().expected));
        const auto stops = eventsOf(ao, EventKind::Stop);
        ASSERT_EQ(stops.size(), 1u);
        // At most what 1 kS/s puts out in the time the run had, not what was queued.
        EXPECT_LT(stops[0].sample, 5000);

        DAQmxSimClearFaults();
        useClock("unpaced");
        ao.putData(ramp(3000, 0.001, 0.001));
        ao.start();
        ASSERT_TRUE(ao.wait(10));
        EXPECT_EQ(errors(ao), "");
        EXPECT_EQ(eventsOf(ao, EventKind::Stop).at(0).sample, 3000);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WorkerFaultTest,
    ::testing::Values(WorkerFault{"ResetWhileGenerating", "The device has been reset externally.",
                                  [] {},
                                  [] {
                                      std::this_thread::sleep_for(std::chrono::milliseconds(300));
                                      ASSERT_EQ(DAQmxSimResetDeviceExternally("Dev1"), 0);
                                  }},
                      WorkerFault{"StartAndCountFailing", "Status Code: -200088",
                                  [] {
                                      DAQmxSimInjectFault("DAQmxStartTask", "", 1,
                                                          DAQmxErrorInvalidTask);
                                      DAQmxSimInjectFault("DAQmxGetWriteTotalSampPerChanGenerated",
                                                          "", 100, DAQmxErrorInvalidTask);
                                  },
                                  [] {}}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace orvandelaotest
