// Runs of an analog input object from the engine's user API down to the simulated driver:
// finite and continuous acquisitions, hardware and repeated manual triggers, a reader that falls
// behind, a driver failure during a run, the debug log of a whole run, and an object given up
// while it runs.
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "AinFixture.h"
#include "NIDAQmx.h"
#include "daqmxsim/Simulator.h"

namespace aintest {
namespace {

using daqengine::AnalogInput;
using daqengine::EngineEvent;
using daqengine::EventKind;
using daqengine::Value;

// Used as SamplesPerTrigger to make a run that ends only by a stop or a failure.
constexpr double infinite = std::numeric_limits<double>::infinity();

// Everything of a run, in blocks of `block` scans, until `scans` have come.
std::vector<double> collect(AnalogInput& ai, std::size_t scans, std::size_t block) {
    // Sizes are in scans, while the result holds one value per channel and scan, interleaved. The
    // last block is shortened to fit: 2500 scans in blocks of 1000 are read as 1000, 1000 and 500.
    // A block of 0 would never finish.
    std::vector<double> all;
    for (std::size_t taken = 0; taken < scans; taken += block) {
        const auto data = ai.getData(std::min(block, scans - taken));
        all.insert(all.end(), data.begin(), data.end());
    }
    return all;
}

class AcquisitionTest : public AinTest {
  protected:
    void SetUp() override {
        // Both calls leave the clock unpaced, so a test that needs real time has to call setClock
        // in its own body, after this.
        AinTest::SetUp();
        useRamps();
    }
};

TEST_F(AcquisitionTest, AFiniteRunDeliversEverySampleOnceInOrder) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0, 1, 2, 3});
    ai.set("SampleRate", 10000);
    // Longer than the ramp period of 18000 ticks, so the check also covers the wrap: channel 0 is
    // back at index 0 at tick 18000, channel 3 already at tick 15000.
    ai.set("SamplesPerTrigger", 25000);
    ai.start();
    const auto data = collect(ai, 25000, 1000);
    ASSERT_TRUE(ai.wait(10));
    expectRamps(data, {0, 1, 2, 3}, 0);
    EXPECT_EQ(ai.samplesAvailable(), 0u);
    // Counts scans, not values: four channels deliver 100000 values here.
    EXPECT_EQ(ai.get("SamplesAcquired"), Value(25000));
    const auto stops = eventsOf(ai, EventKind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_TRUE(eventsOf(ai, EventKind::Error).empty());
}

TEST_F(AcquisitionTest, AContinuousRunGoesOnUntilTheUserStopsIt) {
    // With the real-time clock the 3000 scans read below take about 0.3 s at 10000 per second.
    setClock("realtime");
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({2, 5});
    ai.set("SampleRate", 10000);
    ai.set("SamplesPerTrigger", infinite);
    ai.start();
    const auto data = collect(ai, 3000, 1500);
    // Having read all that was asked for must not end the run; only stop() below does.
    EXPECT_TRUE(ai.isRunning());
    ai.stop();
    EXPECT_FALSE(ai.isRunning());
    expectRamps(data, {2, 5}, 0);
    EXPECT_EQ(eventsOf(ai, EventKind::Stop).size(), 1u);
    EXPECT_TRUE(eventsOf(ai, EventKind::Error).empty());
}

TEST_F(AcquisitionTest, EveryDigitalTriggerGivesOneWindow) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0, 1});
    ai.set("SampleRate", 10000);
    ai.set("TriggerType", "HwDigital");
    ai.set("HwDigitalTriggerSource", "PFI3");
    ai.set("SamplesPerTrigger", 500);
    // Two repeats after the first trigger make three windows, 3 x 500 = 1500 scans.
    ai.set("TriggerRepeat", 2);
    ai.start();
    const auto data = collect(ai, 1500, 500);
    ASSERT_TRUE(ai.wait(10));
    std::vector<std::int64_t> triggers;
    for (const EngineEvent& event : eventsOf(ai, EventKind::Trigger))
        triggers.push_back(event.sample);
    // Event positions count acquired samples, so the windows follow each other without gaps here,
    // however much time lay between the triggers.
    EXPECT_EQ(triggers, (std::vector<std::int64_t>{0, 500, 1000}));
    // Each window is one stretch of the ramps.
    for (std::size_t window = 0; window < 3; ++window) {
        // 500 scans of two channels are 1000 values, so window 1 covers values 1000 to 1999.
        const std::vector<double> part(data.begin() + window * 1000,
                                       data.begin() + (window + 1) * 1000);
        // Where a trigger falls on the ramp is not fixed, so the starting tick is read from the
        // data. This works because hardware channel 0 comes first: its ramp has no offset and
        // shows the tick itself, modulo the period.
        const std::int64_t first = rampIndex(part[0]);
        expectRamps(part, {0, 1}, first);
    }
    EXPECT_EQ(ai.get("SamplesAcquired"), Value(1500));
}

TEST_F(AcquisitionTest, EachRepeatOfAManualTriggerWaitsForItsOwnTrigger) {
    setClock("realtime");
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0, 1});
    ai.set("SampleRate", 10000);
    ai.set("TriggerType", "Manual");
    ai.set("SamplesPerTrigger", 200);
    ai.set("TriggerRepeat", 2);
    ai.start();
    for (int window = 0; window < 3; ++window) {
        SCOPED_TRACE("trigger " + std::to_string(window + 1));
        // The trigger has to come before getData, since a window has no data until it is
        // triggered.
        ai.trigger();
        const auto data = ai.getData(200);
        expectRamps(data, {0, 1}, rampIndex(data[0]));
        // Skipped after the third window, because the run then ends by itself and wait would
        // return true.
        if (window < 2) {
            EXPECT_FALSE(ai.wait(0.05)) << "the next window waits for its trigger";
            EXPECT_EQ(ai.samplesAvailable(), 0u);
        }
    }
    ASSERT_TRUE(ai.wait(10));
    EXPECT_EQ(ai.get("TriggersExecuted"), Value(3));
    std::vector<std::int64_t> triggers;
    for (const EngineEvent& event : eventsOf(ai, EventKind::Trigger))
        triggers.push_back(event.sample);
    ASSERT_EQ(triggers.size(), 3u);
    // The 50 ms wait above is 500 scans at 10000 per second, and the scans between windows count
    // here. With a first trigger at 0 the second is at 700 or later and the third at 1400 or
    // later.
    EXPECT_GE(triggers[1], triggers[0] + 200 + 500) << "50 ms of scans between the windows";
    EXPECT_GE(triggers[2], triggers[1] + 200 + 500);
    EXPECT_TRUE(eventsOf(ai, EventKind::Error).empty());
}

TEST_F(AcquisitionTest, AReaderFallingBehindHearsOfTheMissingBuffersOnce) {
    setClock("realtime");
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0});
    ai.set("SampleRate", 100000);
    ai.set("SamplesPerTrigger", infinite);
    // Kept small on purpose: the 300 ms without a reader bring about 30000 scans at this rate, far
    // more than such buffers take.
    ai.set("BufferingConfig", std::vector<double>{100, 2});
    // Filled by the callback through a reference and destroyed before ai, being declared after it.
    // The close() below therefore has to come before told is read and before the test ends.
    std::vector<EngineEvent> told;
    ai.onEvent([&](const EngineEvent& event) {
        if (event.kind == EventKind::Message) told.push_back(event);
    });
    ai.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // nobody reads
    ai.stop();
    ai.close();  // the callbacks have run

    const auto messages = eventsOf(ai, EventKind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message,
              "No buffers available for data. Check BufferingConfig property.");
    // Repeats of the same message are folded into one event whose count goes up, which is why the
    // list above has a single entry.
    EXPECT_GT(messages[0].count, 10u) << "the worker asks for a buffer every poll";
    ASSERT_EQ(told.size(), 1u) << "a callback hears of it once";
    EXPECT_EQ(told[0].message, messages[0].message);
}

TEST_F(AcquisitionTest, AnAnalogTriggerStartsWhereTheFirstChannelCrossesItsLevel) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0, 1});
    ai.set("SampleRate", 10000);
    ai.set("TriggerType", "HwAnalogChannel");
    EXPECT_THAT(ai.propertyInfo("TriggerCondition").values,
                ::testing::ElementsAre("AboveHighLevel", "BelowLowLevel", "InsideRegion",
                                       "LowHysteresis", "HighHysteresis"));
    ai.set("TriggerCondition", "AboveHighLevel");
    // 0 V is ramp index 9000, since (0 + 9) / 0.001 = 9000. Channel 0 is at or above the level
    // from there to index 17999.
    ai.set("TriggerConditionValue", 0.0);
    ai.set("SamplesPerTrigger", 400);
    ai.set("TriggerRepeat", 1);
    ai.start();
    const auto data = collect(ai, 800, 400);
    ASSERT_TRUE(ai.wait(10));
    EXPECT_EQ(eventsOf(ai, EventKind::Trigger).size(), 2u);
    for (std::size_t window = 0; window < 2; ++window) {
        // 400 scans of two channels make 800 values per window.
        const std::vector<double> part(data.begin() + window * 800,
                                       data.begin() + (window + 1) * 800);
        // Only the side of the level is checked, not the exact scan; the ramp check then takes its
        // starting tick from this value.
        EXPECT_GE(part[0], 0.0) << "window " << window;
        expectRamps(part, {0, 1}, rampIndex(part[0]));
    }
}

TEST_F(AcquisitionTest, ADriverFailureDuringARunReachesTheUserWithTheDriversText) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0});
    ai.set("SampleRate", 10000);
    ai.set("SamplesPerTrigger", infinite);
    // Set before start() so that the reads of this run meet it. TearDown clears the driver's
    // faults, even when an ASSERT leaves the test early.
    ASSERT_EQ(DAQmxSimInjectFault("DAQmxReadAnalogF64", "", 1, DAQmxErrorSamplesNoLongerAvailable),
              0);
    ai.start();
    // The run has no end of its own and nobody stops it, so a true result means that the failure
    // ended it.
    ASSERT_TRUE(ai.wait(10));
    const auto errors = eventsOf(ai, EventKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    char text[2048] = "";
    DAQmxGetErrorString(DAQmxErrorSamplesNoLongerAvailable, text, sizeof text);
    // Searched for within the message, which may hold more than the driver's own text.
    EXPECT_NE(errors[0].message.find(text), std::string::npos) << errors[0].message;
    EXPECT_FALSE(ai.isRunning());
    // The device is free again.
    ai.set("SamplesPerTrigger", 100);
    ai.start();
    EXPECT_EQ(ai.getData(100).size(), 100u);
}

// Every driver call of the process goes through the adaptor: the lines of its debug log that
// name a driver call must match the driver's own count of its calls, function by function, each
// line in its format.
TEST_F(AcquisitionTest, TheDebugLogHasOneLinePerDriverCall) {
    {
        // The object lives in its own scope so that the driver calls made by its destruction are
        // over, and counted, before the totals are taken.
        AnalogInput ai("nidaqmx", "Dev2");
        ai.addChannels({0, 1});
        ai.set("SampleRate", 5000);
        ai.set("SamplesPerTrigger", 3000);
        ai.start();
        collect(ai, 3000, 1000);
        ASSERT_TRUE(ai.wait(10));
        ai.getSample();
    }
    const auto calls = driverCalls();
    std::vector<std::string> lines;
    // The log may lag behind the calls, so it is read again until it has enough lines, for 2000
    // attempts 5 ms apart, about 10 s. Running out of attempts is not an error here; the
    // comparison after the loop reports it.
    for (int attempt = 0; attempt < 2000 && lines.size() < calls; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        lines = logLines();
        // rfind from position 0 can match only at the start of the line, so lines that merely
        // mention a driver function are dropped.
        std::erase_if(lines, [](const std::string& line) { return line.rfind("DAQmx", 0) != 0; });
    }
    EXPECT_EQ(lines.size(), calls);
    // The timing line ends with a blank.
    const std::regex format(R"(^(DAQmx\w+)\(.*\); retVal=-?\d+ ?$)");
    std::map<std::string, std::uint64_t> perFunction;
    for (const auto& line : lines) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, format)) << line;
        ++perFunction[match[1]];
    }
    for (const auto& [function, count] : perFunction)
        EXPECT_EQ(count, driverCalls(function)) << function;
    // Makes sure that the run really used the driver, as the comparisons above would also hold for
    // an empty log and no calls. A missing function reads as 0 from the map and fails the check.
    for (const char* function : {"DAQmxCreateTask", "DAQmxCfgSampClkTiming", "DAQmxStartTask",
                                 "DAQmxReadAnalogF64", "DAQmxStopTask", "DAQmxClearTask"})
        EXPECT_GE(perFunction[function], 1u) << function;
}

TEST_F(AcquisitionTest, GivingUpARunningObjectStopsItsRun) {
    setClock("realtime");
    // The driver's counts run on across tests, so only the increase since here says anything about
    // this object.
    const auto stops = driverCalls("DAQmxStopTask");
    const auto clears = driverCalls("DAQmxClearTask");
    {
        AnalogInput ai("nidaqmx", "Dev1");
        ai.addChannels({0, 1});
        ai.set("SampleRate", 20000);
        ai.set("SamplesPerTrigger", infinite);
        ai.start();
        // Reading 1000 scans, 50 ms at this rate, proves that the run is under way before the
        // object is given up.
        ai.getData(1000);
        ASSERT_TRUE(ai.isRunning());
    }
    // Lower bounds, as the object may stop or clear more than one task.
    EXPECT_GE(driverCalls("DAQmxStopTask"), stops + 1);
    EXPECT_GE(driverCalls("DAQmxClearTask"), clears + 1);
    // Nothing of the old run holds the device.
    AnalogInput again("nidaqmx", "Dev1");
    again.addChannels({0});
    again.set("SampleRate", 20000);
    again.set("SamplesPerTrigger", 500);
    again.start();
    // Waits before reading: the 500 scans have to stay available after the run has ended.
    EXPECT_TRUE(again.wait(5));
    EXPECT_EQ(again.getData(500).size(), 500u);
}

}  // namespace
}  // namespace aintest
