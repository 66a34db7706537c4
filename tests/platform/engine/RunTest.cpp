/*
 * Takes an AnalogInput through whole runs on a scripted test device, with immediate, manual,
 * software and hardware triggers, and compares the events, the samples and the calls the device
 * received. Properties and script are set first, then start, then trigger where the type needs
 * one. Samples come from the device's worker thread and callbacks from an event thread, so the
 * tests use wait or poll with eventually before they look at results. Unless a test scripts
 * another signal, a sample is ten times its scan plus its channel, which lets a value be traced
 * back to its scan.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

#include "TestRig.h"
#include "engine/AnalogInput.h"
#include "engine/EngineError.h"

namespace {

using daqengine::AnalogInput;
using daqengine::EngineError;
using daqengine::EngineEvent;
using daqengine::EventKind;
using daqengine::Value;
using enginetest::eventually;
using enginetest::TestRig;

constexpr double kInf = std::numeric_limits<double>::infinity();

// The kinds of the events, leaving out messages (a busy machine may starve the device).
std::vector<EventKind> kinds(const std::vector<EngineEvent>& events) {
    std::vector<EventKind> list;
    for (const auto& event : events)
        if (event.kind != EventKind::Message) list.push_back(event.kind);
    return list;
}

// A trigger event's sample is the scan at which the trigger fell, counted from the start of the
// run.
std::vector<std::int64_t> triggerScans(const std::vector<EngineEvent>& events) {
    std::vector<std::int64_t> scans;
    for (const auto& event : events)
        if (event.kind == EventKind::Trigger) scans.push_back(event.sample);
    return scans;
}

// Keeps the calls that control a run, in their order, and drops the others, such as the property
// sets made by SetUp.
std::vector<std::string> callNames(const enginetest::TestDevice& device) {
    std::vector<std::string> names;
    for (const auto& call : device.calls())
        if (call.name == "Start" || call.name == "Trigger" || call.name == "Stop")
            names.push_back(call.name);
    return names;
}

class RunTest : public ::testing::Test {
  protected:
    TestRig rig;
    AnalogInput ai{rig.engineAdaptor, "Dev1"};

    void SetUp() override {
        ai.addChannels({0, 1});
        // Buffers of 50 scans, ten of them. The scan count expected in the error test follows from
        // the 50.
        ai.set("BufferingConfig", Value{50, 10});
    }
};

TEST_F(RunTest, ImmediateRunStartsTriggersAndEndsByItself) {
    ai.set("SamplesPerTrigger", 200);
    ai.start();
    ASSERT_TRUE(ai.wait(2));
    EXPECT_EQ(ai.get("Running"), Value("Off"));
    EXPECT_EQ(kinds(ai.events()),
              (std::vector<EventKind>{EventKind::Start, EventKind::Trigger, EventKind::Stop}));
    EXPECT_EQ(ai.get("TriggersExecuted"), Value(1.0));
    // Polled because wait may report the end of the run before the device has recorded its Stop.
    EXPECT_TRUE(eventually([&] { return callNames(rig.device()).size() == 3; }));
    EXPECT_EQ(callNames(rig.device()), (std::vector<std::string>{"Start", "Trigger", "Stop"}))
        << "the engine stops the device once it has its data";
}

TEST_F(RunTest, ErrorFromTheWorkerEndsTheRunFromAnotherThread) {
    // Without a sample limit, the scripted error is what ends this run.
    ai.set("SamplesPerTrigger", kInf);
    rig.device().script.errorAfterBuffers = 3;
    ai.start();
    ASSERT_TRUE(ai.wait(2));
    const auto events = ai.events();
    EXPECT_EQ(kinds(events), (std::vector<EventKind>{EventKind::Start, EventKind::Trigger,
                                                     EventKind::Error, EventKind::Stop}));
    const auto error = std::find_if(events.begin(), events.end(), [](const EngineEvent& e) {
        return e.kind == EventKind::Error;
    });
    ASSERT_NE(error, events.end());
    EXPECT_EQ(error->message, "Simulated overrun.");
    // Three buffers of 50 scans were delivered before the error, so it is placed at scan 150.
    EXPECT_EQ(error->sample, 150);
    const auto stops = rig.device().calls("Stop");
    ASSERT_EQ(stops.size(), 1u);
    // The worker reported the error, but Stop must arrive on another thread: a device that joins
    // its worker in Stop would otherwise wait for itself.
    EXPECT_NE(stops[0].thread, rig.device().workerThread());
    EXPECT_EQ(rig.device().callsOnWorker(), 0);
    EXPECT_FALSE(ai.isRunning());
}

TEST_F(RunTest, ErrorCallbackSeesTheRunOver) {
    // 0 means that no error event has come yet, 1 that the object still counted as running inside
    // the callback, 2 that the run was already over. It is atomic because the callback writes it
    // on another thread.
    std::atomic<int> outcome{0};
    ai.onEvent([&](const EngineEvent& event) {
        if (event.kind == EventKind::Error) outcome = ai.isRunning() ? 1 : 2;
    });
    ai.set("SamplesPerTrigger", kInf);
    rig.device().script.errorAfterBuffers = 1;
    ai.start();
    ASSERT_TRUE(eventually([&] { return outcome != 0; }));
    EXPECT_EQ(outcome, 2);
}

TEST_F(RunTest, CallbacksSeeEveryEventOnTheEventThread) {
    std::mutex mutex;
    std::vector<EngineEvent> seen;
    std::thread::id callbackThread;
    ai.onEvent([&](const EngineEvent& event) {
        // Guards seen and callbackThread, which the callback writes while the test thread polls
        // them.
        std::lock_guard lock(mutex);
        seen.push_back(event);
        callbackThread = std::this_thread::get_id();
    });
    ai.set("SamplesPerTrigger", 100);
    ai.start();
    ASSERT_TRUE(ai.wait(2));
    ASSERT_TRUE(eventually([&] {
        std::lock_guard lock(mutex);
        return seen.size() == 3;
    }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(kinds(seen), kinds(ai.events()));
    EXPECT_NE(callbackThread, std::this_thread::get_id());
    EXPECT_NE(callbackThread, rig.device().workerThread());
}

TEST_F(RunTest, ManualTriggerWaitsForTheUser) {
    ai.set("TriggerType", "Manual");
    ai.set("SamplesPerTrigger", 100);
    ai.start();
    // With neither a delay nor repeats, the device is started but not triggered until the user
    // calls trigger.
    EXPECT_EQ(callNames(rig.device()), (std::vector<std::string>{"Start"}));
    EXPECT_TRUE(ai.isRunning());
    // False means that the time ran out, not that the run failed; the object is still waiting for
    // its trigger.
    EXPECT_FALSE(ai.wait(0.02));
    ai.trigger();
    ASSERT_TRUE(ai.wait(2));
    // 100 scans of two channels make 200 values.
    EXPECT_EQ(ai.getData(100).size(), 200u);
    EXPECT_EQ(ai.get("TriggersExecuted"), Value(1.0));
    EXPECT_THROW(ai.trigger(), EngineError) << "not running any more";
}

TEST_F(RunTest, ManualTriggerWithDelayIsTheEnginesOwn) {
    ai.set("TriggerType", "Manual");
    ai.set("SampleRate", 1000);
    // At 1000 scans a second, -0.01 s is ten scans. They have to exist before the trigger comes,
    // so the device is triggered during start and the engine picks out the window itself.
    ai.set("TriggerDelay", -0.01);  // ten scans from before the trigger
    ai.set("SamplesPerTrigger", 40);
    ai.start();
    EXPECT_EQ(callNames(rig.device()), (std::vector<std::string>{"Start", "Trigger"}))
        << "the device acquires from the start";
    // Lets 100 scans go by first, so that the ten before the trigger are sure to have been
    // acquired.
    ASSERT_TRUE(eventually([&] {
        LONGLONG scans = 0;
        LONG running = 0;
        rig.device().GetStatus(&scans, &running);
        return scans >= 100;
    }));
    // Scans acquired before the trigger are not offered to the user yet.
    EXPECT_EQ(ai.samplesAvailable(), 0u);
    ai.trigger();
    ASSERT_TRUE(ai.wait(2));
    const auto data = ai.getData(40);
    const auto triggers = triggerScans(ai.events());
    ASSERT_EQ(triggers.size(), 1u);
    // The first value belongs to channel 0 ten scans before the trigger. For a trigger at scan 120
    // it would be 110 * 10 = 1100.
    EXPECT_EQ(data[0], static_cast<double>(triggers[0] - 10) * 10);
    // Steps of two stay on channel 0, where neighbouring scans differ by 10; a lost or doubled
    // scan would break the difference.
    for (std::size_t i = 2; i < data.size(); i += 2) EXPECT_EQ(data[i] - data[i - 2], 10);
}

TEST_F(RunTest, ManualTriggerWithRepeatsWaitsForEachTrigger) {
    ai.set("TriggerType", "Manual");
    ai.set("SamplesPerTrigger", 30);
    // Repeats come on top of the first trigger, so 2 gives three windows and 3 * 30 = 90 scans.
    ai.set("TriggerRepeat", 2);
    ai.start();
    EXPECT_EQ(callNames(rig.device()), (std::vector<std::string>{"Start", "Trigger"}))
        << "the device acquires from the start; the engine keeps each trigger's window";
    for (int window = 1; window <= 3; ++window) {
        SCOPED_TRACE("trigger " + std::to_string(window));
        ai.trigger();
        ASSERT_TRUE(eventually([&] { return ai.samplesAvailable() == 30u * window; }));
        if (window < 3) {
            EXPECT_FALSE(ai.wait(0.05)) << "the next window waits for its own trigger";
            EXPECT_EQ(ai.samplesAvailable(), 30u * window);
        }
    }
    ASSERT_TRUE(ai.wait(2));
    EXPECT_EQ(ai.get("TriggersExecuted"), Value(3.0));
    const auto triggers = triggerScans(ai.events());
    ASSERT_EQ(triggers.size(), 3u);
    const auto data = ai.getData(90);
    for (std::size_t window = 0; window < 3; ++window) {
        // A window is 30 scans of two channels, so window 1 begins at value 60 and window 2 at
        // 120.
        EXPECT_EQ(data[window * 60], static_cast<double>(triggers[window]) * 10)
            << "window " << window << " starts at its trigger";
        if (window > 0) {
            // A trigger falls no earlier than the end of the window before it, so windows do not
            // share scans.
            EXPECT_GE(triggers[window], triggers[window - 1] + 30);
        }
    }
    EXPECT_THROW(ai.trigger(), EngineError) << "not running any more";
}

TEST_F(RunTest, SoftwareTriggerKeepsTheScansFromEachCrossing) {
    // Channel 1 climbs from 0 to 99 and falls back to 0 every 100 scans. Channel 0 stays at -1, so
    // watching the wrong channel would never trigger.
    rig.device().script.signal = [](std::int64_t scan, std::size_t channel) {
        return channel == 1 ? static_cast<double>(scan % 100) : -1.0;
    };
    ai.set("TriggerType", "Software");
    ai.set("TriggerChannel", 1);
    ai.set("TriggerConditionValue", 33.5);
    ai.set("SamplesPerTrigger", 20);
    ai.set("TriggerRepeat", 1);
    ai.start();
    ASSERT_TRUE(ai.wait(2));
    const auto data = ai.getData(40);
    // Odd positions are channel 1. The level 33.5 is first passed at scan 34, and twenty scans on
    // from there end at 53, in value 39.
    EXPECT_EQ(data[1], 34) << "the first scan at or above the level";
    EXPECT_EQ(data[39], 53);
    // After the first window the signal is still above the level. It has to drop and rise through
    // 33.5 again, which happens at scan 134, where the value is 34 once more.
    EXPECT_EQ(data[41], 34) << "the second window starts at the next crossing";
    EXPECT_EQ(data[79], 53);
    EXPECT_EQ(ai.get("TriggersExecuted"), Value(2.0));
    EXPECT_EQ(triggerScans(ai.events()), (std::vector<std::int64_t>{34, 134}));
}

TEST_F(RunTest, HardwareTriggerLeavesTheCountToTheDevice) {
    ai.set("TriggerType", "HwDigital");
    ai.set("SamplesPerTrigger", 120);
    ai.start();
    ASSERT_TRUE(ai.wait(2));
    // The device stops after the 120 scans by its own count, which is why no Stop appears among
    // its calls below.
    EXPECT_EQ(ai.get("SamplesAcquired"), Value(120.0));
    EXPECT_EQ(ai.get("TriggersExecuted"), Value(1.0)) << "from the device's trigger event";
    EXPECT_EQ(callNames(rig.device()), (std::vector<std::string>{"Start", "Trigger"}))
        << "the device ended by itself";
}

TEST_F(RunTest, RefusedStartReportsTheDeviceText) {
    // The device's refusal must reach the caller as an exception with the device's text, and must
    // not leave the object marked as running.
    rig.device().script.refuseStart = true;
    try {
        ai.start();
        FAIL() << "the device refused";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(), "The test device cannot start.");
    }
    EXPECT_FALSE(ai.isRunning());
    EXPECT_EQ(ai.get("Running"), Value("Off"));
}

TEST_F(RunTest, StartNeedsChannelsAndOnlyOneRunAtATime) {
    // Keeps the first run going, so the second start is certain to meet it.
    ai.set("SamplesPerTrigger", kInf);
    ai.start();
    EXPECT_THROW(ai.start(), EngineError);
    EXPECT_EQ(ai.get("Running"), Value("On"));
    ai.stop();
    ai.stop();  // stopping a stopped object does nothing
    ai.deleteChildren({0, 1});
    EXPECT_THROW(ai.start(), EngineError);
}

TEST_F(RunTest, ImmediateTriggerRefusesANegativeDelay) {
    // An immediate trigger comes with the start, so there are no earlier scans to reach back to.
    // The refusal comes before the device is started.
    ai.set("TriggerDelay", -1);
    EXPECT_THROW(ai.start(), EngineError);
    EXPECT_TRUE(rig.device().calls("Start").empty());
}

TEST_F(RunTest, DelayBeyondAnyScanCountIsRefused) {
    ai.set("TriggerType", "Manual");
    // The delay is turned into scans by multiplying with the sample rate, and 1e300 seconds exceed
    // any count a double holds exactly.
    ai.set("TriggerDelay", 1e300);
    try {
        ai.start();
        FAIL() << "the delay cannot be counted in scans";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(), "TriggerDelay x SampleRate is more than 2^53 scans.");
    }
    EXPECT_TRUE(rig.device().calls("Start").empty());
    EXPECT_FALSE(ai.isRunning());
}

TEST_F(RunTest, WaitWithoutALimitWaitsForTheEnd) {
    ai.set("SamplesPerTrigger", 200);
    ai.start();
    // Infinity means no time limit, whereas a negative limit or NaN is an error even though the
    // run has ended. Zero asks without waiting.
    EXPECT_TRUE(ai.wait(kInf));
    EXPECT_FALSE(ai.isRunning());
    EXPECT_THROW(ai.wait(-1), EngineError);
    EXPECT_THROW(ai.wait(std::nan("")), EngineError);
    EXPECT_TRUE(ai.wait(0)) << "an ended run needs no waiting";
}

TEST_F(RunTest, AWaitThatSeesTheEndSeesItsStopEvent) {
    ai.set("SamplesPerTrigger", 100);
    // Polls without pausing so that the end is seen at the earliest moment, and repeats 200 times
    // to give a wrong order the chance to show: the Stop event has to be recorded before wait
    // answers true.
    for (int round = 0; round < 200; ++round) {
        ai.start();
        while (!ai.wait(0)) {
        }
        const auto events = kinds(ai.events());
        ASSERT_FALSE(events.empty());
        ASSERT_EQ(events.back(), EventKind::Stop) << "round " << round;
    }
}

TEST_F(RunTest, SingleValuesComeOnePerChannel) {
    // Taken without a start: one value per channel, in the order in which the channels were added.
    EXPECT_EQ(ai.getSample(), (std::vector<double>{0.5, 1.5}));
}

}  // namespace
