// The real-time clock, plain and sped up: reads wait for the samples they ask for. These take
// a noticeable fraction of a second, so they live in an executable labelled slow.
#include <chrono>
#include <thread>

#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

using Clock = std::chrono::steady_clock;

class RealTimeTest : public DaqmxTest {
  protected:
    // Replaces the base class set-up without calling it. Loading the default system leaves time
    // running by itself, and the tests below depend on that.
    void SetUp() override { ASSERT_EQ(DAQmxSimLoadDefaultSystem(), 0); }
};

double secondsSince(Clock::time_point t) {
    // Uses the steady clock, so a change of the system time cannot upset the measured spans.
    return std::chrono::duration<double>(Clock::now() - t).count();
}

TEST_F(RealTimeTest, AReadWaitsUntilItsSamplesAreAcquired) {
    setSignal("Dev1/ai0", R"({"type": "ramp"})");
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_FiniteSamps, 300);
    auto begin = Clock::now();
    ASSERT_EQ(DAQmxStartTask(task), 0);
    // The 300th sample is due 299 ms after the start. The lower bound of 0.29 s proves the wait,
    // and the upper one is loose to allow for a busy machine.
    auto data = read(task, 300, 1, nullptr, 5.0);
    double took = secondsSince(begin);
    ASSERT_EQ(data.size(), 300u);
    EXPECT_GE(took, 0.29);
    EXPECT_LT(took, 2.0);
    for (int s = 0; s < 300; ++s) ASSERT_EQ(tickOf(data[s]), s);
}

TEST_F(RealTimeTest, ATimeOutEndsTheWaitWithWhatWasAcquired) {
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_ContSamps, 10000);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    auto begin = Clock::now();
    int32 status = 0;
    // 5000 samples would take 5 s, so the 0.2 s limit ends the read. It returns an error together
    // with the roughly 200 samples acquired by then.
    auto data = read(task, 5000, 1, &status, 0.2);
    double took = secondsSince(begin);
    EXPECT_EQ(status, DAQmxErrorSamplesNotYetAvailable);
    EXPECT_GE(took, 0.19);
    EXPECT_GT(data.size(), 100u);
    EXPECT_LT(data.size(), 5000u);
}

TEST_F(RealTimeTest, ASpeedFactorRunsSimulatedTimeFaster) {
    ASSERT_EQ(DAQmxSimSetClockSpeed(10.0), 0);
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_FiniteSamps, 2000);
    auto begin = Clock::now();
    ASSERT_EQ(DAQmxStartTask(task), 0);
    EXPECT_EQ(read(task, 2000, 1, nullptr, 10.0).size(), 2000u);
    double took = secondsSince(begin);
    // 2000 samples at 1 kHz are 2 s of simulated time, which take about 0.2 s at ten times the
    // speed.
    EXPECT_GE(took, 0.19);
    EXPECT_LT(took, 1.5);
    EXPECT_EQ(DAQmxSimSetClockSpeed(0), DAQmxErrorInvalidAttributeValue);
}

TEST_F(RealTimeTest, AGenerationRunsDryInRealTime) {
    Task task;
    addAo(task, "Dev1/ao0");
    ASSERT_EQ(DAQmxSetWriteRegenMode(task, DAQmx_Val_DoNotAllowRegen), 0);
    clocked(task, 1000, DAQmx_Val_ContSamps, 1000);
    std::vector<double> data(100, 1.0);
    // The write also starts the task. Its 100 samples last 100 ms, and with regeneration off the
    // generation then has nothing left to output.
    ASSERT_EQ(DAQmxWriteAnalogF64(task, 100, 1, 1.0, 1, data.data(), nullptr, nullptr), 0);
    bool32 done = 0;
    int32 status = 0;
    auto begin = Clock::now();
    // The error arrives through the status, so the loop polls until that is no longer 0. The 2 s
    // cap keeps the test from hanging if it never comes.
    while ((status = DAQmxIsTaskDone(task, &done)) == 0 && secondsSince(begin) < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(status, DAQmxErrorGenStoppedToPreventRegenOfOldSamples);
    EXPECT_GE(secondsSince(begin), 0.09);
}

}  // namespace
}  // namespace daqmxtest
