/*
 * Runs hardware-clocked analog output generations against the simulated driver and checks how they
 * start, end and fail. A test adds channels first, because a scan holds a value for every channel,
 * then sets engine properties, queues data, starts and triggers. The outcome is read from the
 * events the test engine recorded, the buffers it got back and the voltage left on the output.
 * Events pile up within a test, so the number of stops grows with each generation that ends. The
 * clock mode is chosen before the channels are added, and it decides whether a generation can be
 * caught while it is still running.
 */
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnalogOutputFixture.h"
#include "daqmxsim/Simulator.h"
#include "kit/AdaptorException.h"
#include "nidaqmx/BackgroundGeneration.h"
#include "support/DebugLogReader.h"
#include "support/FaultInjection.h"

namespace nidaqmxtest {
namespace {

using daqtest::EngineEvent;
using Kind = EngineEvent::Kind;
using nidaqmxadaptor::BackgroundGeneration;
using ::testing::HasSubstr;

class GenerationTest : public AnalogOutputTest {
  protected:
    // With no stop recorded this gives the largest 64-bit value, so a missing stop cannot pass for
    // a count of zero. With several stops it gives the count of the newest.
    std::uint64_t stopCount() {
        const auto stops = engine.events(Kind::stop);
        return stops.empty() ? std::numeric_limits<std::uint64_t>::max() : stops.back().sample;
    }
    std::size_t countOf(Kind kind) { return engine.events(kind).size(); }
    // Joins the recorded messages for the failure text of checks that expect no error, so that a
    // failing run shows what was reported.
    std::string errors() {
        std::string all;
        for (const EngineEvent& event : engine.events(Kind::error)) {
            all += event.message + "\n";
        }
        return all;
    }
    // The scans that came back from the driver, in order.
    std::vector<double> returnedData() {
        std::vector<double> data;
        for (const auto& buffer : engine.outputQueue().returned()) {
            data.insert(data.end(), buffer.data.begin(), buffer.data.end());
        }
        return data;
    }
    bool running() {
        std::uint64_t samples = 0;
        bool isRunning = false;
        ao->getStatus(&samples, &isRunning);
        return isRunning;
    }
};

// The interval is in whole milliseconds, rounded down: 1000 scans at 2000 Hz play for 500 ms, so
// 250; at 3000 Hz they play for 333.3 ms, so 166. Ten scans at 1 MHz play for 0.01 ms, which
// rounds to 0.
TEST(PollInterval, IsHalfOfOneEngineBuffersPlayingTime) {
    EXPECT_EQ(BackgroundGeneration::pollInterval(1000, 2000), 250u);
    EXPECT_EQ(BackgroundGeneration::pollInterval(1000, 3000), 166u);
    EXPECT_EQ(BackgroundGeneration::pollInterval(10, 1e6), 0u);
    // A rate so low that the interval overflows waits as long as a wait can.
    EXPECT_EQ(BackgroundGeneration::pollInterval(100000, 1e-9), 0xFFFFFFFEu);
}

// The counts are in scans, not values: two channels make 5000 values, yet the stop reports 2500.
// Comparing the returned data with the queued data also shows that the buffers came back in order
// and unchanged.
TEST_F(GenerationTest, QueuedDataIsOutputThenTheGenerationEndsWithTheCountOfEverySample) {
    addChannel(0);
    addChannel(1);
    engine.setLong("BufferSize", 100);
    const std::vector<double> data = ramp(2500);
    queue(data);

    startAndTrigger();
    ASSERT_TRUE(waitForStop());

    EXPECT_EQ(stopCount(), 2500u);
    EXPECT_EQ(countOf(Kind::stop), 1u);
    EXPECT_EQ(countOf(Kind::error), 0u) << errors();
    EXPECT_EQ(returnedData(), data);
    EXPECT_FALSE(running());
}

// The driver's output buffer holds eight engine buffers, or the device's minimum when that is
// larger.
TEST_F(GenerationTest, TheOutputBufferHoldsEightEngineBuffersOrTheDevicesMinimum) {
    addChannel(0);
    engine.setLong("BufferSize", 1000);
    // Eight buffers of 1000 scans give 8000, which beats a minimum of 0 but not one of 20000.
    for (const auto& [minimum, expected] : {std::pair{0, 8000}, std::pair{20000, 20000}}) {
        device->minAOAdaptorBufferSize = minimum;
        queue(ramp(3000));
        // A new reader for each pass, opened just before the start, keeps the sizing call of the
        // first pass out of the count for the second.
        DebugLogReader log;
        startAndTrigger();
        ASSERT_TRUE(waitForStop());
        const auto sized = linesStartingWith(log.newLines(), "DAQmxSetBufOutputBufSize(");
        ASSERT_EQ(sized.size(), 1u) << "minimum " << minimum;
        EXPECT_THAT(sized[0], HasSubstr("data=" + std::to_string(expected) + "); retVal=0"))
            << "minimum " << minimum;
    }
}

TEST_F(GenerationTest, TheOutputHoldsTheLastValueOrTheDefaultOnceTheDataHasRunOut) {
    for (const auto& [mode, held] : {std::pair{0, 0.25}, std::pair{1, -1.5}}) {
        // The first pass has no channel yet. The second removes the one left by the first, from
        // the engine's list and then with notice to the subsystem, so that just one channel is
        // output.
        if (engine.getNumberOfChannels() > 0) {
            engine.channelList.removeLast();
            ao->endChannelDelete();
        }
        engine.setLong("OutOfDataMode", mode);
        engine.setLong("BufferSize", 50);
        addChannel(0, {-10, 10}, -1.5);
        std::vector<double> data(120, 0.1);
        // Only the last of the 120 values is 0.25, so a held 0.25 can come from no other sample.
        // 120 is also not a multiple of the buffer size of 50: the last buffer carries 20 scans,
        // and the stop count must not include what is output after them.
        data.back() = 0.25;
        queue(data);

        startAndTrigger();
        // The stop of the first pass is still recorded, so the second pass has to wait for two:
        // mode + 1 is 1, then 2.
        ASSERT_TRUE(waitForStop(mode + 1));
        EXPECT_EQ(outputNow(0), held) << "OutOfDataMode " << mode;
        EXPECT_EQ(stopCount(), 120u);
    }
}

TEST_F(GenerationTest, FewerSamplesThanTheDeviceMinimumFailTheStartAndLeaveNothing) {
    addChannel(0);
    device->minAONumSamples = 100;
    // Taken before the start as the baseline; a worker or stop thread left behind by the failed
    // start would show up as a higher settled count.
    const int threads = threadCount();
    queue(ramp(99));

    try {
        ao->start();
        FAIL() << "the start went ahead";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_EQ(e.getId(), "daq:nidaq:toofewaosamples");
        EXPECT_EQ(e.getMessage(),
                  "To run in a hardware-clocked output mode, this hardware requires that at least "
                  "100 samples be queued using PUTDATA. You must pad your output with additional "
                  "samples to use PUTDATA, or use PUTSAMPLE instead.");
    }
    EXPECT_FALSE(running());
    EXPECT_EQ(settledThreadCount(threads), threads);
    // Nothing holds the device: a generation of enough samples runs.
    queue(ramp(100));
    startAndTrigger();
    ASSERT_TRUE(waitForStop());
    EXPECT_EQ(stopCount(), 100u);
}

// A start that fails part-way leaves no generation, thread or task behind.
TEST_F(GenerationTest, APreparationFailingPartWayLeavesNothingBehind) {
    addChannel(0);
    queue(ramp(1000));
    const int threads = threadCount();
    // Each function belongs to a different step of the preparation, so the start is broken off
    // with more or less already set up, and the cleanup has to cope with each state.
    for (const char* function : {"DAQmxCreateAOVoltageChan", "DAQmxSetWriteRegenMode",
                                 "DAQmxCfgSampClkTiming", "DAQmxTaskControl"}) {
        InjectedFault fault(function, DAQmxErrorInvalidAttributeValue);
        EXPECT_THROW(ao->start(), daqkit::AdaptorException) << function;
        EXPECT_FALSE(running()) << function;
        EXPECT_EQ(settledThreadCount(threads), threads) << function;
    }
}

// The device's minimum output buffer is larger than the eight engine buffers the padding is
// sized for: the padding still fills it.
TEST_F(GenerationTest, AnOutputBufferLargerThanEightEngineBuffersIsPaddedInFull) {
    addChannel(0, {-10, 10}, 1.5);
    engine.setLong("OutOfDataMode", 1);
    engine.setLong("BufferSize", 100);
    device->minAOAdaptorBufferSize = 5000;
    queue(ramp(300));

    startAndTrigger();
    ASSERT_TRUE(waitForStop());
    EXPECT_EQ(stopCount(), 300u);
    EXPECT_EQ(countOf(Kind::error), 0u) << errors();
    // The ramp ends at 300 / 1000 = 0.3 V, so 1.5 V can only come from padding with the default
    // value, and the stop count above leaves that padding out.
    EXPECT_EQ(outputNow(0), 1.5);
}

TEST_F(GenerationTest, DataThatCannotBeOutputFailsTheStartBeforeAnythingIsOutput) {
    addChannel(0, {-1, 1});
    const double before = outputNow(0);
    std::vector<double> data = ramp(600);
    // The ramp itself only reaches 0.6 V and fits the range of -1 to 1 V, so this one value is
    // what the start refuses.
    data[550] = 1.5;
    queue(data);

    try {
        ao->start();
        FAIL() << "the start went ahead";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_EQ(e.getId(), "daq:nidaq:invalidoutputvalue");
        EXPECT_THAT(e.getMessage(), HasSubstr("value 1.5 for channel Dev1/ao0"));
    }
    EXPECT_FALSE(running());
    EXPECT_EQ(outputNow(0), before);
    // Every buffer taken went back, the refused one too.
    const auto handedOut = static_cast<std::int64_t>(600 - engine.outputQueue().queuedScans());
    // Index 550 is the 551st scan, so the buffer that holds it must have been taken from the queue
    // before the value could be refused. With one channel, scans and points are the same number.
    EXPECT_GT(handedOut, 550);
    EXPECT_EQ(engine.outputQueue().returnedPoints(), handedOut);
}

TEST_F(GenerationTest, AHardwareTriggerIsReportedOnceAtSampleZero) {
    addChannel(0);
    engine.setLong("TriggerType", 3);
    engine.setLong("BufferSize", 100);
    queue(ramp(3000));

    startAndTrigger();
    ASSERT_TRUE(waitForStop());

    const auto triggers = engine.events(Kind::trigger);
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0].sample, 0u);
    EXPECT_EQ(stopCount(), 3000u);
}

TEST_F(GenerationTest, StatusWithoutAGenerationIsNotRunningWithNoSamples) {
    // Both results start out wrong on purpose, so the check fails if getStatus leaves either of
    // them untouched.
    std::uint64_t samples = 7;
    bool isRunning = true;
    ao->getStatus(&samples, &isRunning);
    EXPECT_EQ(samples, 0u);
    EXPECT_FALSE(isRunning);
    // Without a generation, trigger and stop have to return quietly: neither may throw or send the
    // engine an event.
    ao->trigger();
    ao->stop();
    EXPECT_TRUE(engine.events().empty());
}

// A generation that ends by itself and a stop that comes at the same moment: one stop event
// each time, and the stop thread of a finished generation never stops the next one.
TEST_F(GenerationTest, StopsRacingTheEndAndQuickRestartsGiveOneStopEventPerGeneration) {
    addChannel(0);
    engine.setLong("BufferSize", 10);
    constexpr int rounds = 40;
    for (int round = 0; round < rounds; ++round) {
        // Lengths from 20 to 26 scans with buffers of 10 make the data end both on a buffer
        // boundary and inside a buffer.
        queue(ramp(20 + round % 7));
        startAndTrigger();
        // Even rounds wait 0 to 200 microseconds and odd rounds not at all, which moves the stop
        // to different points around the natural end.
        if (round % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(50 * (round % 5)));
        }
        ao->stop();
        // Checked right after stop returns, so the event has to be recorded by then, whichever
        // side ended the generation. A wrong count ends the test here, since it would spoil the
        // count of each later round.
        ASSERT_EQ(countOf(Kind::stop), static_cast<std::size_t>(round + 1)) << round;
    }
    // The last stop threads find nothing to stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(countOf(Kind::stop), static_cast<std::size_t>(rounds));
    EXPECT_EQ(countOf(Kind::error), 0u) << errors();
}

TEST_F(GenerationTest, AStopWhileGeneratingEndsItWithTheSamplesOutputSoFar) {
    loadSystem("realtime");
    addChannel(0);
    engine.setLong("BufferSize", 100);
    queue(ramp(100000));

    startAndTrigger();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ao->stop();

    ASSERT_EQ(countOf(Kind::stop), 1u);
    // The bounds are wide because the exact count depends on thread timing: more than one engine
    // buffer was output, but not all the data.
    EXPECT_GT(stopCount(), 100u);
    EXPECT_LT(stopCount(), 100000u);
    EXPECT_FALSE(running());
    EXPECT_EQ(countOf(Kind::error), 0u) << errors();
}

TEST_F(GenerationTest, ASecondTriggerReturnsAtOnce) {
    // Paced output is meant to keep the generation going while the second trigger comes; that
    // trigger must not wait for the data to end.
    loadSystem("realtime");
    addChannel(0);
    queue(ramp(5000));
    startAndTrigger();
    const auto before = std::chrono::steady_clock::now();
    ao->trigger();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    ao->stop();
    EXPECT_EQ(countOf(Kind::error), 0u) << errors();
}

// With the manual clock the hardware runs dry exactly when the test says so.
struct RunDryCase {
    OutputDevice device;
    // The driver's code for running out of data on this device; its number must appear in the
    // reported error.
    int32 status;
};

class RunDryTest : public GenerationTest, public ::testing::WithParamInterface<RunDryCase> {
  protected:
    // The fixture's constructor has already made a subsystem under the default clock. The manual
    // system is loaded first and the subsystem then made anew for the device of this case, before
    // the channel is added to it.
    void SetUp() override {
        loadSystem("manual");
        useDevice(GetParam().device);
        addChannel(0);
        engine.setLong("BufferSize", 100);
    }
};

TEST_P(RunDryTest, AfterTheDataEndedItOnlyEndsTheGeneration) {
    queue(ramp(250));
    DebugLogReader log;
    startAndTrigger();
    // Output part of the data, so that the worker finds it at its end and pads, then let the
    // hardware run far past everything written.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    DAQmxSimAdvanceClock(0.2);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // By now the worker has had real time to see the end of the data, so the driver's complaint
    // about running dry counts as the normal end: no error event, and 250 samples although the
    // clock ran far longer.
    DAQmxSimAdvanceClock(100.0);

    ASSERT_TRUE(waitForStop());
    EXPECT_EQ(stopCount(), 250u);
    EXPECT_EQ(countOf(Kind::error), 0u) << errors();
    const auto stoppedLines =
        linesStartingWith(log.newLines(), "BackgroundGeneration::generationLoop stopped.");
    ASSERT_EQ(stoppedLines.size(), 1u);
    EXPECT_THAT(stoppedLines[0], HasSubstr(", Queued: 250"));
}

TEST_P(RunDryTest, WhileDataIsStillComingItIsTheDriversError) {
    queue(ramp(5000));
    startAndTrigger();
    // The clock jumps right after the trigger, while most of the 5000 scans are still to be
    // written, so here the same condition is a real loss of data and must be reported.
    DAQmxSimAdvanceClock(100.0);

    ASSERT_TRUE(waitForStop());
    const auto reported = engine.events(Kind::error);
    ASSERT_FALSE(reported.empty());
    EXPECT_THAT(reported.front().message,
                HasSubstr("Status Code: " + std::to_string(GetParam().status)));
    EXPECT_LE(stopCount(), 5000u);
}

// Both tests above run for each device, eight in all, because each family reports running dry with
// a different status.
INSTANTIATE_TEST_SUITE_P(
    Families, RunDryTest,
    ::testing::Values(RunDryCase{xSeries, DAQmxErrorGenStoppedToPreventRegenOfOldSamples},
                      RunDryCase{mSeries, DAQmxErrorDACUnderflow},
                      RunDryCase{aoSeries, DAQmxErrorOnboardMemUnderflow},
                      RunDryCase{cSeries, DAQmxErrorOnboardMemUnderflowVariant}));

TEST_F(GenerationTest, AnEngineBufferClaimingMorePointsThanItHoldsIsWrittenOnlyAsFarAsItHolds) {
    addChannel(0);
    engine.setLong("BufferSize", 100);
    queue(ramp(300));
    // Called once the data is queued, so that the next buffer handed out claims about a billion
    // points. The stop count of 300 shows that the claim was cut to the data really held.
    engine.outputQueue().overstateNextBuffer(1 << 30);

    startAndTrigger();
    ASSERT_TRUE(waitForStop());
    EXPECT_EQ(stopCount(), 300u);
}

}  // namespace
}  // namespace nidaqmxtest
