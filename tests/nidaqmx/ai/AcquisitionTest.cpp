/*
 * Drives analog input acquisitions from start to stop against a simulated NI-DAQmx driver and
 * checks what the test engine received. A test adds channels, sets engine properties and calls
 * makeBuffers before ai->start() and ai->trigger(). The worker then hands buffers and events to
 * the engine, and the test reads them back after waiting for a stop, a number of points or a
 * message. Where the engine cannot show the effect, the debug log is searched for the driver calls
 * made, and injected faults give a chosen driver call a chosen status. Events and buffers add up
 * over the runs of one test, so later runs compare with running totals.
 */
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AnalogInputFixture.h"
#include "daqmxsim/Simulator.h"
#include "kit/AdaptorException.h"
#include "nidaqmx/BackgroundAcquisition.h"
#include "support/DebugLogReader.h"
#include "support/FaultInjection.h"

namespace nidaqmxtest {
namespace {

using Kind = EngineEvent::Kind;

// Every point of the buffers, in order, is the ramp of its channel at its scan; scans count
// from firstScan.
void expectRamp(const std::vector<ReceivedBuffer>& buffers, int channels,
                std::int64_t firstScan = 0) {
    // The count runs on across buffers, so a sample lost or repeated at a buffer boundary shifts
    // every later comparison and is caught.
    std::int64_t point = 0;
    for (const ReceivedBuffer& buffer : buffers) {
        for (double value : buffer.data) {
            // Points are interleaved by scan. With two channels, point 5 is scan 2 (5 / 2),
            // channel 1 (5 % 2).
            const std::int64_t scan = firstScan + point / channels;
            const int channel = static_cast<int>(point % channels);
            // A fatal assertion in a helper leaves only the helper. It saves a flood of messages
            // after the first mismatch, but the calling test goes on.
            ASSERT_EQ(rampIndex(value), expectedRampIndex(scan, channel))
                << "scan " << scan << " channel " << channel;
            ++point;
        }
    }
}

// Each buffer starts where the previous one ended.
void expectContiguous(const std::vector<ReceivedBuffer>& buffers) {
    // Positions are in points, not scans: after a buffer of 512 scans of two channels the next one
    // must start at 1024. The expected position follows the counts and is not reset to a wrong
    // startPoint, so one gap also fails the buffers after it.
    std::int64_t next = 0;
    for (const ReceivedBuffer& buffer : buffers) {
        EXPECT_EQ(buffer.startPoint, next);
        next += buffer.validPoints;
    }
}

// Sums over all channels, so a test with two channels halves the result before comparing it with a
// scan count such as the sample of a stop event.
std::int64_t pointsOf(const std::vector<ReceivedBuffer>& buffers) {
    std::int64_t points = 0;
    for (const ReceivedBuffer& buffer : buffers) {
        points += buffer.validPoints;
    }
    return points;
}

// Callers end the name of a driver function with its opening parenthesis, so that a longer
// function name with the same beginning is not counted.
std::size_t countStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
    return linesStartingWith(lines, prefix).size();
}

class AcquisitionTest : public AnalogInputTest {
  protected:
    // Sets up an acquisition that has no end of its own: a test must stop it, flag a last buffer
    // or provoke an error. The buffer size is in scans per channel. Call it before makeBuffers, as
    // the tests here do.
    void makeContinuous(double rate, int bufferSize) {
        engine.set("SampleRate", rate);
        engine.setLong("BufferSize", bufferSize);
        engine.set("SamplesPerTrigger", TestEngine::infinite);
        engine.setLong("TriggerType", 0);
    }
};

// 1000 scans do not fill two buffers of 512, so the second must arrive short with the remaining
// 488. Each validPoints counts both channels, which gives 1024 and 976, while the stop event
// counts scans and says 1000.
TEST_F(AcquisitionTest, FiniteAcquisitionDeliversEverySampleOnceInEngineSizedBuffers) {
    addChannel(0);
    addChannel(1);
    makeFinite(1000);
    engine.setLong("BufferSize", 512);
    makeBuffers();

    ai->start();
    ai->trigger();
    ASSERT_TRUE(waitForStop());

    const std::vector<ReceivedBuffer> buffers = engine.receivedBuffers();
    ASSERT_EQ(buffers.size(), 2u);
    EXPECT_EQ(buffers[0].validPoints, 2 * 512);
    EXPECT_EQ(buffers[1].validPoints, 2 * 488);
    expectContiguous(buffers);
    expectRamp(buffers, 2);
    // The acquisition has already ended by itself here. This stop must not add a second stop
    // event.
    ai->stop();
    const auto stops = engine.events(Kind::stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].sample, 1000u);
    EXPECT_TRUE(engine.events(Kind::error).empty());
}

// TriggerRepeat 2 means two runs after the first, so there are three runs of 500 samples. Each run
// needs its own DAQmxStartTask, while the sample positions go on counting across the runs.
TEST_F(AcquisitionTest, RepeatedHardwareTriggersRestartTheTaskAndReportEachTrigger) {
    addChannel(0);
    engine.set("SamplesPerTrigger", 500);
    engine.set("TriggerRepeat", 2);
    engine.setLong("TriggerType", 3);
    engine.setLong("HwDigitalTriggerSource", 1);
    engine.setLong("TriggerCondition", 4);
    // 200 does not divide 500, so the runs do not end on a full buffer of this size. The total and
    // the contiguity check show that nothing is lost or counted twice there.
    engine.setLong("BufferSize", 200);
    makeBuffers();
    DebugLogReader log;

    ai->start();
    ai->trigger();
    ASSERT_TRUE(waitForStop());

    std::vector<std::uint64_t> triggers;
    for (const EngineEvent& event : engine.events(Kind::trigger)) {
        triggers.push_back(event.sample);
    }
    // Each trigger is reported at the sample where its run begins, counted from the start of the
    // acquisition: 0, then 500, then 1000.
    EXPECT_EQ(triggers, (std::vector<std::uint64_t>{0, 500, 1000}));
    const std::vector<std::string> lines = log.newLines();
    EXPECT_EQ(countStartingWith(lines, "DAQmxStartTask("), 3u);
    EXPECT_EQ(countStartingWith(lines,
                                "BackgroundAcquisition::retrieveDataFromNIDAQmx: "
                                "reporting trigger"),
              3u);
    const auto buffers = engine.receivedBuffers();
    EXPECT_EQ(pointsOf(buffers), 1500);
    expectContiguous(buffers);
    EXPECT_EQ(engine.events(Kind::stop).at(0).sample, 1500u);
    EXPECT_TRUE(engine.events(Kind::error).empty());
}

TEST_F(AcquisitionTest, ContinuousAcquisitionRunsUntilTheEngineStopsIt) {
    loadSystem("realtime");
    addChannel(0);
    addChannel(1);
    makeContinuous(2000, 100);
    makeBuffers();

    ai->start();
    ai->trigger();
    // waitForPoints counts the points of both channels, so this waits for 1000 scans.
    ASSERT_TRUE(engine.waitForPoints(2 * 1000));
    // Checked before ai->stop(), so a stop event here could only come from an acquisition that
    // ended by itself.
    EXPECT_TRUE(engine.events(Kind::stop).empty());
    ai->stop();

    const auto buffers = engine.receivedBuffers();
    expectContiguous(buffers);
    expectRamp(buffers, 2);
    const auto stops = engine.events(Kind::stop);
    ASSERT_EQ(stops.size(), 1u);
    // The stop must report exactly the scans delivered, however many arrived before it took
    // effect. The two channels make it half the points.
    EXPECT_EQ(stops[0].sample, static_cast<std::uint64_t>(pointsOf(buffers) / 2));
    EXPECT_TRUE(engine.events(Kind::error).empty());
}

// The unpaced clock has samples whenever the worker asks.
TEST_F(AcquisitionTest, TheEngineStopsAnAcquisitionWhoseDriverAlwaysHasSamples) {
    addChannel(0);
    makeContinuous(1000, 100);
    makeBuffers();

    ai->start();
    ai->trigger();
    // A worker that looked for the stop only once the driver had run dry would never see it here.
    ASSERT_TRUE(engine.waitForPoints(10000));
    ai->stop();

    const auto stops = engine.events(Kind::stop);
    ASSERT_EQ(stops.size(), 1u);
    // With one channel, points and scans are the same number, so nothing is divided.
    EXPECT_EQ(stops[0].sample, static_cast<std::uint64_t>(pointsOf(engine.receivedBuffers())));
    expectRamp(engine.receivedBuffers(), 1);
    EXPECT_TRUE(engine.events(Kind::error).empty());
}

TEST_F(AcquisitionTest, AnEngineThatFlagsTheLastBufferEndsAContinuousAcquisition) {
    addChannel(0);
    makeContinuous(1000, 100);
    makeBuffers();
    // Buffers are counted from zero, so 2 flags the third one. That gives the three buffers and 3
    // * 100 = 300 samples expected below, although SamplesPerTrigger is infinite.
    engine.flagLastBuffer(2);

    ai->start();
    ai->trigger();
    ASSERT_TRUE(waitForStop());

    EXPECT_EQ(engine.receivedBuffers().size(), 3u);
    EXPECT_EQ(engine.events(Kind::stop).at(0).sample, 300u);
}

TEST_F(AcquisitionTest, WithoutAFreeEngineBufferTheAcquisitionWarnsAndGoesOn) {
    loadSystem("manual");
    addChannel(0);
    makeContinuous(1000, 100);
    makeBuffers();
    // Stalled before the start, so the worker finds no free buffer for its very first samples.
    // That is why the message below carries sample 0.
    engine.setStalled(true);

    ai->start();
    ai->trigger();
    // At 1000 samples per second, half a second makes 500 samples while the engine is stalled.
    DAQmxSimAdvanceClock(0.5);
    // Waiting for the message makes sure that the worker has met the stall before it is lifted.
    ASSERT_TRUE(engine.waitFor(Kind::message));
    engine.setStalled(false);
    DAQmxSimAdvanceClock(0.5);
    // The two clock steps make 500 + 500 samples. All 1000 can arrive only if those from the
    // stalled half were kept, and the ramp check confirms that none is missing.
    ASSERT_TRUE(engine.waitForPoints(1000));
    ai->stop();

    const EngineEvent message = engine.events(Kind::message).at(0);
    EXPECT_EQ(message.message, "No buffers available for data. Check BufferingConfig property.");
    EXPECT_EQ(message.sample, 0u);
    expectRamp(engine.receivedBuffers(), 1);
    EXPECT_TRUE(engine.events(Kind::error).empty());
    EXPECT_EQ(engine.events(Kind::stop).size(), 1u);
}

// A finished finite task with triggers to come must not spin while the engine is full.
TEST_F(AcquisitionTest, WithoutAFreeEngineBufferAFinishedTaskWaitsForTheNextPoll) {
    addChannel(0);
    makeFinite(1000);
    // One repeat gives two runs of 1000 samples, hence the total of 2000 at the end.
    engine.set("TriggerRepeat", 1);
    makeBuffers();
    engine.setStalled(true);

    ai->start();
    ai->trigger();
    ASSERT_TRUE(engine.waitFor(Kind::message));
    // 300 ms spans one or two polls, which with the first message makes three at most. A spinning
    // worker would post far more in that time.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Polls come every 256 ms.
    EXPECT_LE(engine.events(Kind::message).size(), 3u);
    engine.setStalled(false);

    ASSERT_TRUE(waitForStop());
    EXPECT_EQ(pointsOf(engine.receivedBuffers()), 2000);
    EXPECT_EQ(engine.events(Kind::stop).at(0).sample, 2000u);
}

TEST_F(AcquisitionTest, AnEngineThatStopsTakingDataMakesTheDriverOverflowAndEndsTheAcquisition) {
    loadSystem("manual");
    addChannel(0);
    makeContinuous(1000, 100);
    makeBuffers();

    ai->start();
    ai->trigger();
    DAQmxSimAdvanceClock(0.2);
    // 0.2 s at 1000 samples per second fills two buffers of 100. They must have arrived before the
    // stall begins, so that the error can be expected at sample 200.
    ASSERT_TRUE(engine.waitForPoints(200));
    engine.setStalled(true);
    // More than the driver's buffer holds: at this rate NI-DAQmx keeps at least 10000 samples.
    DAQmxSimAdvanceClock(15.0);
    // The engine is released only after the worker has reported the stall, so the samples had no
    // way out while the clock ran the 15 s.
    ASSERT_TRUE(engine.waitFor(Kind::message));
    engine.setStalled(false);

    ASSERT_TRUE(waitForStop());
    // Stopping the task reports the overflow once more.
    const auto errors = engine.events(Kind::error);
    // More than one error may be reported, so the number is left open and only the first is
    // examined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].message.find("-200279"), std::string::npos) << errors[0].message;
    EXPECT_EQ(errors[0].sample, 200u);
}

TEST_F(AcquisitionTest, AWarningFromTheDriverIsPassedOnAndTheDataStillArrive) {
    addChannel(0);
    makeFinite(1000);
    makeBuffers();
    // The status is a warning, not an error, so the samples of that read count as valid: all 1000
    // must arrive with the right values.
    InjectedFault warning("DAQmxReadAnalogF64", DAQmxWarningADCOverloaded);

    ai->start();
    ai->trigger();
    ASSERT_TRUE(waitForStop());

    const auto warnings = engine.events(Kind::warning);
    ASSERT_EQ(warnings.size(), 1u);
    // rfind with position 0 tests whether the text starts with the prefix. The prefix says "error"
    // for a warning too.
    EXPECT_EQ(warnings[0].message.rfind("NIDAQmx error : ", 0), 0u);
    const auto buffers = engine.receivedBuffers();
    EXPECT_EQ(pointsOf(buffers), 1000);
    expectRamp(buffers, 1);
    EXPECT_TRUE(engine.events(Kind::error).empty());
}

TEST_F(AcquisitionTest, AnEngineThatRefusesABufferEndsTheAcquisitionWithAnError) {
    addChannel(0);
    makeFinite(1000);
    makeBuffers();
    // The refusal has to end the acquisition with both a stop event, which waitForStop needs, and
    // one error.
    engine.refuseBuffers();

    ai->start();
    ai->trigger();
    ASSERT_TRUE(waitForStop());

    const auto errors = engine.events(Kind::error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "Error putting buffer to engine");
}

TEST_F(AcquisitionTest, ADriverFailureWhileReadingEndsTheAcquisition) {
    addChannel(0);
    makeFinite(1000);
    makeBuffers();
    // Fails the first read, so no sample has been delivered and the stop must report 0.
    InjectedFault failure("DAQmxReadAnalogF64", DAQmxErrorDeviceCannotBeAccessed);

    ai->start();
    ai->trigger();
    ASSERT_TRUE(waitForStop());

    EXPECT_EQ(engine.events(Kind::error).size(), 1u);
    EXPECT_EQ(engine.events(Kind::stop).at(0).sample, 0u);
}

// The worker goes on polling a task that did not start, so the engine's stop still ends it.
TEST_F(AcquisitionTest, ATaskThatFailsToStartIsReportedAndTheEngineCanStillStopIt) {
    addChannel(0);
    makeFinite(1000);
    makeBuffers();
    InjectedFault failure("DAQmxStartTask", DAQmxErrorResourceReserved);

    ai->start();
    ai->trigger();
    // Waits for the error instead of a stop, because a failed task start does not end the
    // acquisition. The stop event may come only after ai->stop() below.
    ASSERT_TRUE(engine.waitFor(Kind::error));
    EXPECT_TRUE(engine.events(Kind::stop).empty());
    ai->stop();

    const auto errors = engine.events(Kind::error);
    EXPECT_NE(errors.at(0).message.find("already reserved"), std::string::npos)
        << errors.at(0).message;
    EXPECT_EQ(errors.at(0).sample, 0u);
    EXPECT_TRUE(engine.receivedBuffers().empty());
    ASSERT_EQ(engine.events(Kind::stop).size(), 1u);
    EXPECT_EQ(engine.events(Kind::stop)[0].sample, 0u);
}

// The worker's own end and the engine's stop meet in every order.
TEST_F(AcquisitionTest, TheEnginesStopRacingTheAcquisitionsOwnEndReportsOneStop) {
    addChannel(0);
    makeContinuous(1000, 100);
    makeBuffers();
    for (int round = 0; round < 20; ++round) {
        // Flags the first, second or third buffer in turn, so the worker's own end falls at
        // different moments relative to the stop that follows the trigger at once.
        engine.flagLastBuffer(round % 3);
        ai->start();
        ai->trigger();
        ai->stop();
        // Events add up over the rounds, so after round 4 there must be exactly 5 stops. Both a
        // missing and a doubled stop show up in the round that caused it.
        ASSERT_EQ(engine.events(Kind::stop).size(), static_cast<std::size_t>(round + 1));
    }
    EXPECT_TRUE(engine.events(Kind::error).empty());
}

// An acquisition that ends by itself leaves a stop thread behind, which may run only after the
// engine's own stop and the next start: it must leave the next acquisition alone.
TEST_F(AcquisitionTest, ARestartRightAfterAnAcquisitionsOwnEndKeepsTheNewAcquisition) {
    addChannel(0);
    makeContinuous(1000, 100);
    makeBuffers();
    for (std::size_t round = 0; round < 20; ++round) {
        // Received buffers add up over the rounds, so the waits below are for totals counted from
        // this point.
        const std::int64_t before = pointsOf(engine.receivedBuffers());
        engine.flagLastBuffer(0);
        ai->start();
        ai->trigger();
        // Once the flagged buffer of 100 samples has arrived, the first acquisition is ending by
        // itself, and the engine's stop and the restart follow closely.
        ASSERT_TRUE(engine.waitForPoints(before + 100));
        ai->stop();
        ai->start();
        // The engine's own work between start and trigger gives a late stop thread its chance.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ai->trigger();
        // The second acquisition is not flagged: it runs until the engine stops it.
        ASSERT_TRUE(engine.waitForPoints(before + 100 + 2000)) << "round " << round;
        // Each round runs two acquisitions. At this point only the first has stopped, which makes
        // 2 * round + 1; one more would mean that the new acquisition was cut off.
        EXPECT_EQ(engine.events(Kind::stop).size(), 2 * round + 1) << "round " << round;
        ai->stop();
        ASSERT_EQ(engine.events(Kind::stop).size(), 2 * round + 2) << "round " << round;
    }
    EXPECT_TRUE(engine.events(Kind::error).empty());
}

TEST_F(AcquisitionTest, ASecondTriggerOfARunningAcquisitionDoesNothing) {
    loadSystem("realtime");
    addChannel(0);
    makeContinuous(1000, 100);
    makeBuffers();
    DebugLogReader log;

    ai->start();
    ai->trigger();
    // Must neither start the task again nor raise an error, so the log holds a single
    // DAQmxStartTask call.
    ai->trigger();
    ASSERT_TRUE(engine.waitForPoints(200));
    ai->stop();

    EXPECT_EQ(countStartingWith(log.newLines(), "DAQmxStartTask("), 1u);
    EXPECT_TRUE(engine.events(Kind::error).empty());
    EXPECT_EQ(engine.events(Kind::stop).size(), 1u);
}

// With TriggerRepeat Inf the engine has no total to acquire; the stop reports what arrived.
TEST_F(AcquisitionTest, AnEndlessRunOfHardwareTriggersReportsTheSamplesAcquiredAtItsStop) {
    addChannel(0);
    engine.set("SamplesPerTrigger", 500);
    engine.set("TriggerRepeat", TestEngine::infinite);
    engine.setLong("TriggerType", 3);
    engine.setLong("HwDigitalTriggerSource", 1);
    engine.setLong("TriggerCondition", 4);
    engine.setLong("BufferSize", 250);
    makeBuffers();

    ai->start();
    ai->trigger();
    // 2000 points at 500 per trigger take at least four runs, which is the lower bound for trigger
    // events below. More may have begun before the stop takes effect.
    ASSERT_TRUE(engine.waitForPoints(2000));
    ai->stop();

    const auto stops = engine.events(Kind::stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].sample, static_cast<std::uint64_t>(pointsOf(engine.receivedBuffers())));
    EXPECT_GE(engine.events(Kind::trigger).size(), 4u);
    EXPECT_TRUE(engine.events(Kind::error).empty());
}

// The parameter is the TriggerType. Values 3 and 4 are the two hardware triggers that the error
// message names.
class EndlessTriggeredBlockTest : public AcquisitionTest,
                                  public ::testing::WithParamInterface<int> {};

// The check comes before any driver call that would create a task, so a refusal leaves nothing to
// clear. The trigger and stop that follow find no acquisition and must stay silent.
TEST_P(EndlessTriggeredBlockTest, IsRefusedNamingSamplesPerTrigger) {
    addChannel(0);
    engine.set("SamplesPerTrigger", TestEngine::infinite);
    engine.setLong("TriggerType", GetParam());
    engine.setLong("HwDigitalTriggerSource", 1);
    makeBuffers();
    DebugLogReader log;

    try {
        ai->start();
        FAIL() << "the start was accepted";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_EQ(e.getMessage(),
                  "SamplesPerTrigger must be finite when TriggerType is "
                  "HwDigital or HwAnalogChannel.");
    }
    EXPECT_EQ(countStartingWith(log.newLines(), "DAQmxCreateTask("), 0u);
    ai->trigger();
    ai->stop();
    EXPECT_TRUE(engine.events().empty());
}

INSTANTIATE_TEST_SUITE_P(HardwareTriggers, EndlessTriggeredBlockTest, ::testing::Values(3, 4));

// The driver keeps a task it failed to clear, and with it the device's reservation.
TEST_F(AcquisitionTest, ATaskTheDriverWouldNotClearIsClearedBeforeTheNextTask) {
    addChannel(0);
    makeFinite(1000);
    makeBuffers();
    DebugLogReader log;
    {
        // The fault lasts only for this block: the first run's clear fails, and the later runs
        // reach the driver normally.
        InjectedFault failure("DAQmxClearTask", DAQmxErrorDeviceCannotBeAccessed);
        ai->start();
        ai->trigger();
        ASSERT_TRUE(waitForStop());
    }
    const auto kept = linesStartingWith(log.newLines(), "mxTask: task ");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept[0].find("was not cleared (status -201003)"), std::string::npos) << kept[0];

    // Starts at 2 because the stop of the first run is already among the events, and waitForStop
    // is given the total to wait for.
    for (std::size_t run = 2; run <= 3; ++run) {
        ai->start();
        ai->trigger();
        ASSERT_TRUE(waitForStop(run)) << "run " << run;
    }
    EXPECT_TRUE(engine.events(Kind::error).empty());
    EXPECT_EQ(pointsOf(engine.receivedBuffers()), 3000);
    const auto lines = log.newLines();
    // One clear more than there are creates: the extra call is for the task kept from the first
    // run.
    EXPECT_EQ(countStartingWith(lines, "DAQmxClearTask("),
              countStartingWith(lines, "DAQmxCreateTask(") + 1);
}

TEST_F(AcquisitionTest, ASecondStartWhileAnAcquisitionExistsChangesNothing) {
    addChannel(0);
    makeFinite(1000);
    makeBuffers();
    DebugLogReader log;

    ai->start();
    // The second start neither throws nor makes another task. The acquisition that exists goes on
    // and delivers its 1000 samples once.
    ai->start();
    ai->trigger();
    ASSERT_TRUE(waitForStop());

    EXPECT_EQ(countStartingWith(log.newLines(), "DAQmxCreateTask("), 1u);
    EXPECT_EQ(pointsOf(engine.receivedBuffers()), 1000);
}

// Neither call may throw or send an event when nothing has been started.
TEST_F(AcquisitionTest, StopAndTriggerWithoutAnAcquisitionDoNothing) {
    addChannel(0);
    ai->trigger();
    ai->stop();
    EXPECT_TRUE(engine.events().empty());
}

TEST_F(AcquisitionTest, DestroyingTheSubsystemStopsItsAcquisitionFirst) {
    loadSystem("realtime");
    addChannel(0);
    makeContinuous(1000, 100);
    makeBuffers();
    // Taken before the start, so a thread left behind by the acquisition shows up as a difference
    // at the end.
    const int threadsBefore = threadCount();
    DebugLogReader log;

    ai->start();
    ai->trigger();
    ASSERT_TRUE(engine.waitForPoints(200));
    // Destroys the subsystem in mid-acquisition without a stop call. The destructor itself has to
    // end the acquisition, report one stop, clear the task and let its threads go.
    ai.reset();

    EXPECT_EQ(engine.events(Kind::stop).size(), 1u);
    EXPECT_EQ(threadCountSettlingAt(threadsBefore), threadsBefore);
    const auto lines = log.newLines();
    EXPECT_EQ(countStartingWith(lines, "DAQmxClearTask("),
              countStartingWith(lines, "DAQmxCreateTask("));
}

// One ClockSource value with the text expected in the log for the sample clock and for the convert
// clock. The two are set by different driver calls, so a case checks both.
struct ClockCase {
    int clockSource;
    const char* sampleClockSource;  // in the timing line
    const char* convertClockCall;   // the convert clock source call
};

void PrintTo(const ClockCase& c, std::ostream* out) {
    *out << "ClockSource " << c.clockSource;
}

class ClockSourceTest : public AcquisitionTest, public ::testing::WithParamInterface<ClockCase> {};

// Only the configuration matters here, not the data, so the acquisition is stopped right after its
// trigger and the driver calls are read from the log.
TEST_P(ClockSourceTest, TheEnginesClockTerminalsAndDriveLinesReachTheTask) {
    addChannel(0);
    makeContinuous(1000, 100);
    makeBuffers();
    engine.setLong("ClockSource", GetParam().clockSource);
    engine.setLong("ChannelSkewMode", 0);
    engine.setLong("ExternalTriggerDriveLine", 2);
    DebugLogReader log;

    ai->start();
    ai->trigger();
    ai->stop();

    const auto lines = log.newLines();
    const auto timing = linesStartingWith(lines, "DAQmxCfgSampClkTiming(");
    ASSERT_EQ(timing.size(), 1u);
    EXPECT_NE(timing[0].find(GetParam().sampleClockSource), std::string::npos) << timing[0];
    EXPECT_EQ(countStartingWith(lines, GetParam().convertClockCall), 1u);
    const auto exported = linesStartingWith(lines, "DAQmxSetExportedStartTrigOutputTerm(");
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_NE(exported[0].find("data='PFI1'"), std::string::npos) << exported[0];
    EXPECT_EQ(engine.events(Kind::stop).size(), 1u);
}

// Sources 10 and 12 take the sample clock from PFI7, and sources 11 and 12 set a convert clock
// source. The four cases cover each combination of the two.
INSTANTIATE_TEST_SUITE_P(
    Clocks, ClockSourceTest,
    ::testing::Values(ClockCase{0, "source=''", "DAQmxResetAIConvSrc("},
                      ClockCase{10, "source='PFI7'", "DAQmxResetAIConvSrc("},
                      ClockCase{11, "source=''", "DAQmxSetAIConvSrc(taskHandle="},
                      ClockCase{12, "source='PFI7'", "DAQmxSetAIConvSrc(taskHandle="}));

// A driver call that start() makes while preparing the task, and the error status it is to return.
struct PreparationFault {
    const char* function;
    int32 status;
};

void PrintTo(const PreparationFault& fault, std::ostream* out) {
    *out << fault.function << " " << fault.status;
}

class FailedPreparationTest : public AcquisitionTest,
                              public ::testing::WithParamInterface<PreparationFault> {};

// Start must throw and undo its work: the one task created is cleared and no thread stays. After
// that the same subsystem has to behave as if it had never been started.
TEST_P(FailedPreparationTest, LeavesNoTaskOrThreadBehind) {
    addChannel(0);
    makeFinite(1000);
    makeBuffers();
    const int threadsBefore = threadCount();
    DebugLogReader log;
    {
        // Confined to this block so that the start at the end of the test meets a working driver.
        InjectedFault fault(GetParam().function, GetParam().status);
        EXPECT_THROW(ai->start(), daqkit::AdaptorException);
    }
    EXPECT_EQ(threadCountSettlingAt(threadsBefore), threadsBefore);
    const auto lines = log.newLines();
    EXPECT_EQ(countStartingWith(lines, "DAQmxCreateTask("), 1u);
    EXPECT_EQ(countStartingWith(lines, "DAQmxClearTask("), 1u);

    // After a failed start there is no acquisition, so trigger and stop have to be silent.
    ai->trigger();
    ai->stop();
    EXPECT_TRUE(engine.events().empty());
    // A full run on the same object shows that the failed start left no state that blocks the next
    // one.
    ai->start();
    ai->trigger();
    ASSERT_TRUE(waitForStop());
    EXPECT_EQ(pointsOf(engine.receivedBuffers()), 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedPreparationTest,
    ::testing::Values(PreparationFault{"DAQmxCreateAIVoltageChan",
                                       DAQmxErrorPhysicalChanDoesNotExist},
                      PreparationFault{"DAQmxCfgSampClkTiming", DAQmxErrorInvalidAttributeValue},
                      PreparationFault{"DAQmxGetSampClkRate", DAQmxErrorInvalidAttributeValue},
                      PreparationFault{"DAQmxTaskControl", DAQmxErrorResourceReserved}));

// A buffer size in samples, a rate in samples per second and the poll interval expected from them
// in milliseconds.
struct PollCase {
    int bufferSize;
    double rate;
    std::uint32_t pollMs;
};

void PrintTo(const PollCase& c, std::ostream* out) {
    *out << c.bufferSize << " at " << c.rate;
}

// Needs no engine or device, because pollInterval is called without an object.
class PollIntervalTest : public ::testing::TestWithParam<PollCase> {};

// 512 samples at 1000 per second last 512 ms, half of which is 256. 100 at 300 give 166.67, cut to
// 166, and 100 at 1e6 give 0.05, cut to 0. 100000 at 0.01 would give 5e9 ms, more than 32 bits
// hold.
TEST_P(PollIntervalTest, IsHalfABufferOfTimeInWholeMilliseconds) {
    EXPECT_EQ(
        nidaqmxadaptor::BackgroundAcquisition::pollInterval(GetParam().bufferSize, GetParam().rate),
        GetParam().pollMs);
}

// A slow rate's interval beyond 32 bits stays the longest one.
INSTANTIATE_TEST_SUITE_P(Cases, PollIntervalTest,
                         ::testing::Values(PollCase{512, 1000.0, 256}, PollCase{100, 300.0, 166},
                                           PollCase{100, 1e6, 0},
                                           PollCase{100000, 0.01, 4294967295u}));

}  // namespace
}  // namespace nidaqmxtest
