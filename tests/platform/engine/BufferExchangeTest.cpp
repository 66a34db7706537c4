/*
 * Checks how scans travel from a scripted device through a limited set of buffers to the caller of
 * getData. Channels and properties are set first and start() begins the run; the device then takes
 * buffers with GetBuffer and returns them filled with PutBuffer, while getData removes scans and
 * peekData leaves them. In two tests a manual trigger keeps the device idle, so that the test can
 * make the device's calls itself. The scripted signal encodes scan and channel, so a lost,
 * repeated or misplaced scan shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "TestRig.h"
#include "engine/AnalogInput.h"
#include "engine/EngineError.h"

namespace {

using daqengine::AnalogInput;
using daqengine::EngineError;
using daqengine::EventKind;
using daqengine::Value;
using enginetest::eventually;
using enginetest::TestRig;

// As SamplesPerTrigger this gives a run with no end of its own, so the tests that use it call
// stop().
constexpr double kInf = std::numeric_limits<double>::infinity();

class BufferExchangeTest : public ::testing::Test {
  protected:
    // Declared before ai because ai is built from its adaptor. Members are destroyed in reverse
    // order, so the input goes before the device it talks to.
    TestRig rig;
    AnalogInput ai{rig.engineAdaptor, "Dev1"};

    // Expects interleaved data in which each value is ten times its scan number plus its channel's
    // position. With three channels and firstScan 2003, data[4] belongs to scan 2004, position 1,
    // and must be 20041. A failed assertion leaves this helper but not the calling test, and empty
    // data passes because there is nothing to compare.
    void expectSignal(const std::vector<double>& data, std::int64_t firstScan,
                      std::size_t channels) {
        for (std::size_t i = 0; i < data.size(); ++i) {
            const auto scan = firstScan + static_cast<std::int64_t>(i / channels);
            ASSERT_EQ(data[i], static_cast<double>(scan) * 10 + static_cast<double>(i % channels))
                << "value " << i;
        }
    }
};

TEST_F(BufferExchangeTest, ScansArriveFromTheWorkerInOrderWithNoneLost) {
    ai.addChannels({0, 1, 2});
    ai.set("SamplesPerTrigger", kInf);
    // Eight buffers of 100 scans hold 800, so the read of 1000 scans below cannot be met from one
    // filling of the buffers.
    ai.set("BufferingConfig", Value{100, 8});
    ai.set("Timeout", 5);
    rig.device().script.pace = std::chrono::microseconds(50);
    ai.start();
    std::vector<double> collected;
    std::thread reader([&] {
        // Odd request sizes, so that reads straddle buffers.
        for (std::size_t n : {1, 99, 250, 37, 613, 1000, 3}) {
            const auto part = ai.getData(n);
            collected.insert(collected.end(), part.begin(), part.end());
        }
    });
    // The join must come before collected is looked at, since the reader fills it without a lock.
    // The requests add up to 1 + 99 + 250 + 37 + 613 + 1000 + 3 = 2003 scans.
    reader.join();
    ai.stop();
    ASSERT_EQ(collected.size(), 2003u * 3);
    expectSignal(collected, 0, 3);
    // Scans that arrived between the last read and the stop are still there, and must continue at
    // 2003, the first one not yet taken.
    const auto rest = ai.getData(ai.samplesAvailable());
    expectSignal(rest, 2003, 3);
    EXPECT_EQ(rig.device().callsOnWorker(), 0);
}

// A reader already waiting when the scans come has the device fill its own array; the windows
// the trigger keeps must come out whole and in order, whether a window fills whole buffers or
// starts or ends inside one.
TEST_F(BufferExchangeTest, AWaitingReaderGetsEachWindowWhole) {
    struct Case {
        const char* name;
        const char* triggerType;
        double delaySeconds;  // at 1000 scans/s: a scan per millisecond
        double samplesPerTrigger;
        double repeat;
        // The start is the trigger scan plus the delay in scans, and a repeat of n gives n + 1
        // windows. A delay of -0.01 s is 10 scans back, so 34 becomes 24 and the window runs to
        // 143; the crossing at 134 lies inside it, so the next window belongs to 234 and starts at
        // 224.
        std::vector<std::pair<std::int64_t, std::int64_t>> windows;  // first scan, scans
    };
    // The signal crosses 33.5 upwards at scans 34, 134, 234, ...
    const Case cases[] = {
        {"immediate", "Immediate", 0, 1000, 0, {{0, 1000}}},
        {"pre-trigger scans", "Software", -0.01, 120, 1, {{24, 120}, {224, 120}}},
        {"delayed windows", "Software", 0.007, 60, 2, {{41, 60}, {141, 60}, {241, 60}}},
    };
    // Channel 0 carries the scan number itself, which identifies every scan in the result. Channel
    // 1 is a sawtooth of 100 scans that the trigger watches.
    rig.device().script.signal = [](std::int64_t scan, std::size_t channel) {
        return channel == 0 ? static_cast<double>(scan) : static_cast<double>(scan % 100);
    };
    rig.device().script.pace = std::chrono::microseconds(100);
    ai.addChannels({0, 1});
    ai.set("SampleRate", 1000);
    ai.set("TriggerChannel", 1);
    ai.set("TriggerConditionValue", 33.5);
    // The 1000 scans of the first case fill exactly 20 buffers of 50, while a window starting at
    // scan 41 begins inside the first buffer.
    ai.set("BufferingConfig", Value{50, 10});
    ai.set("Timeout", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ai.set("TriggerType", c.triggerType);
        ai.set("TriggerDelay", c.delaySeconds);
        ai.set("SamplesPerTrigger", c.samplesPerTrigger);
        ai.set("TriggerRepeat", c.repeat);
        ai.start();
        std::size_t total = 0;
        for (const auto& window : c.windows) total += static_cast<std::size_t>(window.second);
        const auto data = ai.getData(total);
        std::size_t i = 0;
        // The windows must follow each other in the data without a gap. The index moves by two
        // because each scan holds two values, and only channel 0 is compared.
        for (const auto& [first, count] : c.windows)
            for (std::int64_t scan = first; scan < first + count; ++scan, i += 2)
                ASSERT_EQ(data[i], static_cast<double>(scan)) << "value " << i;
        // The run has to be over before the next case changes the trigger properties and starts
        // again.
        ASSERT_TRUE(ai.wait(2));
    }
}

// The device writes into a waiting reader's array: the reader may not leave before the device
// hands that buffer back, even when its time is up, and what arrived then is kept for the next
// request.
TEST_F(BufferExchangeTest, AReaderWhoseArrayIsLentWaitsForItBeyondItsTimeout) {
    ai.addChannels({0});
    ai.set("TriggerType", "Manual");  // the device waits for the trigger; the test acts for it
    ai.set("BufferingConfig", Value{10, 4});
    ai.set("Timeout", 0.05);
    ai.start();
    auto& engine = ai.engineObject();
    // The -1 fill is a value the test never writes as data. Thirty scans are three buffers' worth,
    // so the single buffer filled below cannot complete the request.
    std::vector<double> array(30, -1.0);
    std::atomic<bool> returned{false};
    std::string failure;
    std::thread reader([&] {
        try {
            ai.getData(array.data(), 30);
        } catch (const EngineError& e) {
            failure = e.what();
        }
        // Set after getData has left by either way, return or exception, so it shows whether the
        // reader is still held.
        returned = true;
    });
    tagBUFFER* buffer = nullptr;
    // Until the reader waits, the buffers handed out are the engine's own.
    for (;;) {
        ASSERT_EQ(engine.GetBuffer(0, &buffer), S_OK);
        // The buffer's address is the only sign that the reader is now waiting and that its array
        // has been lent.
        if (buffer->ptr == array.data()) break;
        // Handing the buffer back empty adds no data and keeps the loop from using up the four
        // buffers.
        buffer->ValidPoints = 0;
        ASSERT_EQ(engine.PutBuffer(buffer), S_OK);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Three times the 0.05 s timeout, so the reader's time is well past when the flag is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(returned) << "the device still writes into the reader's array";
    auto* values = static_cast<double*>(buffer->ptr);
    for (int i = 0; i < 10; ++i) values[i] = i;
    buffer->ValidPoints = 10;
    ASSERT_EQ(engine.PutBuffer(buffer), S_OK);
    reader.join();
    // The text can be read without a lock because the reader thread has been joined. The ten late
    // scans are already counted in it.
    EXPECT_EQ(failure, "Timed out after 0.05 s waiting for 30 samples; 10 are available.");
    ASSERT_EQ(ai.samplesAvailable(), 10u);
    const auto kept = ai.getData(10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(kept[static_cast<std::size_t>(i)], i);
    ai.stop();
}

TEST_F(BufferExchangeTest, RequestLargerThanTheBuffersIsServedAsDataComes) {
    ai.addChannels({0, 1});
    ai.set("SamplesPerTrigger", kInf);
    ai.set("BufferingConfig", Value{50, 2});
    ai.set("Timeout", 5);
    ai.start();
    // The request is five times the 100 scans that the two buffers hold, so waiting for all of it
    // to lie in buffers at once would never end.
    expectSignal(ai.getData(500), 0, 2);
    ai.stop();
}

TEST_F(BufferExchangeTest, FailedRequestLeavesTheDataInPlace) {
    ai.addChannels({0});
    ai.set("SamplesPerTrigger", 30);
    ai.set("BufferingConfig", Value{10, 8});
    ai.start();
    ASSERT_TRUE(ai.wait(2));
    // One scan more than the finished run produced. The request must fail as a whole instead of
    // handing over the 30 scans it could.
    EXPECT_THROW(ai.getData(31), EngineError);
    EXPECT_EQ(ai.samplesAvailable(), 30u);
    expectSignal(ai.getData(30), 0, 1);
}

TEST_F(BufferExchangeTest, RequestTooLargeToHoldIsRefused) {
    ai.addChannels({0, 1, 2, 3});
    ai.set("SamplesPerTrigger", 100);
    ai.start();
    ASSERT_TRUE(ai.wait(2));
    // Scans x channels of this request wraps around to 4 values.
    const std::size_t scans = std::numeric_limits<std::size_t>::max() / 4 + 2;
    // Four values are a single scan here, which the 100 stored scans could supply, so a check made
    // only on the wrapped product would let the request through.
    EXPECT_THROW(ai.getData(scans), EngineError);
    EXPECT_THROW(ai.peekData(scans), EngineError);
    EXPECT_EQ(ai.samplesAvailable(), 100u);
}

TEST_F(BufferExchangeTest, FiniteRunFlagsTheBufferThatCompletesIt) {
    ai.addChannels({0, 1});
    ai.set("SamplesPerTrigger", 1000);
    ai.set("BufferingConfig", Value{256, 8});
    ai.start();
    ASSERT_TRUE(ai.wait(2));
    // Three full buffers give 768 scans, so only 232 of the fourth buffer's 256 count; the other
    // 24 lie beyond the run's end.
    EXPECT_EQ(ai.get("SamplesAcquired"), Value(1000.0));
    EXPECT_EQ(ai.get("SamplesAvailable"), Value(1000.0));
    const auto data = ai.getData(1000);
    expectSignal(data, 0, 2);
    EXPECT_EQ(ai.samplesAvailable(), 0u);
    // The device stops on the flag: four buffers of 256 scans cover 1000.
    EXPECT_TRUE(eventually([&] { return !rig.device().acquiring(); }));
    LONGLONG scans = 0;
    LONG running = 0;
    rig.device().GetStatus(&scans, &running);
    EXPECT_EQ(scans, 1024);
    EXPECT_THROW(ai.getData(1), EngineError) << "no more data will come";
}

TEST_F(BufferExchangeTest, EngineEndsARunWhenTheDeviceIgnoresTheFlag) {
    ai.addChannels({0});
    ai.set("SamplesPerTrigger", 300);
    ai.set("BufferingConfig", Value{100, 4});
    // The device goes on after the flagged buffer, so the run can end only if the engine itself
    // calls Stop.
    rig.device().script.ignoreLastFlag = true;
    ai.start();
    ASSERT_TRUE(ai.wait(2));
    EXPECT_EQ(ai.get("SamplesAcquired"), Value(300.0));
    // Polled because the Stop call may come after wait() has returned.
    EXPECT_TRUE(eventually([&] { return !rig.device().calls("Stop").empty(); }));
    const auto stops = rig.device().calls("Stop");
    ASSERT_FALSE(stops.empty());
    EXPECT_NE(stops.front().thread, rig.device().workerThread())
        << "the engine stops the device from its own thread";
}

TEST_F(BufferExchangeTest, FullEngineAnswersNoFreeBufferUntilDataIsRead) {
    ai.addChannels({0});
    ai.set("SamplesPerTrigger", kInf);
    ai.set("BufferingConfig", Value{64, 2});
    ai.start();
    // A starved poll means the device asked for a buffer and got none: both buffers are full with
    // 2 x 64 = 128 scans.
    ASSERT_TRUE(eventually([&] { return rig.device().starvedPolls() > 0; }));
    EXPECT_EQ(ai.samplesAvailable(), 128u);
    expectSignal(ai.getData(128), 0, 1);
    ASSERT_TRUE(eventually([&] { return ai.samplesAvailable() >= 64; }));
    // The numbering goes on at 128, so the time without a free buffer cost no scans.
    expectSignal(ai.getData(64), 128, 1);
    ai.stop();
    bool messageLogged = false;
    for (const auto& event : ai.events())
        messageLogged |=
            event.kind == EventKind::Message && event.message == "No buffers available.";
    EXPECT_TRUE(messageLogged);
}

TEST_F(BufferExchangeTest, BufferCallsOutsideARunAndBadBuffersAreRefused) {
    ai.addChannels({0, 1});
    auto& engine = ai.engineObject();
    tagBUFFER stale{};
    // Starts out non-null so that the check below proves GetBuffer clears the pointer when it
    // refuses.
    tagBUFFER* buffer = &stale;
    EXPECT_EQ(engine.GetBuffer(0, &buffer), ENGINE_NOT_RUNNING);
    EXPECT_EQ(buffer, nullptr);
    ai.set("TriggerType", "Manual");  // the device waits for the trigger, the engine runs
    ai.set("BufferingConfig", Value{10, 2});
    ai.start();
    ASSERT_EQ(engine.GetBuffer(0, &buffer), S_OK);
    tagBUFFER foreign{};
    EXPECT_EQ(engine.PutBuffer(&foreign), E_INVALIDARG);
    // Two channels need an even number of points. The refused buffer still goes back to the pool,
    // so putting it a second time fails because it is no longer handed out.
    buffer->ValidPoints = 3;  // not whole scans
    EXPECT_EQ(engine.PutBuffer(buffer), E_INVALIDARG);
    EXPECT_EQ(engine.PutBuffer(buffer), E_INVALIDARG) << "it is back in the pool";
    EXPECT_EQ(ai.samplesAvailable(), 0u);
    ASSERT_EQ(engine.GetBuffer(0, &buffer), S_OK);
    // A buffer of 10 scans and two channels holds 20 points; 22 are whole scans, so only the
    // capacity check can refuse them.
    buffer->ValidPoints = 2 * 11;  // more than it holds
    EXPECT_EQ(engine.PutBuffer(buffer), E_INVALIDARG);
    LONG perBuffer = 0, count = 0;
    engine.GetBufferingConfig(&perBuffer, &count);
    EXPECT_EQ(perBuffer, 10);
    EXPECT_EQ(count, 2);
    ai.stop();
    EXPECT_EQ(engine.GetBuffer(0, &buffer), ENGINE_NOT_RUNNING);
}

TEST_F(BufferExchangeTest, GetDataWaitsUpToTheTimeout) {
    ai.addChannels({0});
    ai.set("TriggerType", "Manual");
    ai.set("Timeout", 0.05);
    ai.start();
    // The same request fails in two ways: while the run lasts it waits out the timeout, and once
    // the run is stopped the message says that nothing more will come.
    try {
        ai.getData(10);
        FAIL() << "no data came";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(), "Timed out after 0.05 s waiting for 10 samples; 0 are available.");
    }
    ai.stop();
    try {
        ai.getData(10);
        FAIL() << "the run has ended";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(),
                     "10 samples requested, but only 0 are available and no more are coming.");
    }
}

TEST_F(BufferExchangeTest, PeekShowsTheNewestScansAndLeavesThem) {
    ai.addChannels({0, 1});
    ai.set("SamplesPerTrigger", 50);
    ai.set("BufferingConfig", Value{20, 4});
    ai.start();
    ASSERT_TRUE(ai.wait(2));
    const auto newest = ai.peekData(5);
    // The newest 5 of 50 scans are 45 to 49, in the order they were acquired.
    expectSignal(newest, 45, 2);
    // A peek for more than there is gives what there is, 50 scans of two values, where getData
    // would throw.
    EXPECT_EQ(ai.peekData(500).size(), 100u);
    EXPECT_EQ(ai.samplesAvailable(), 50u);
    expectSignal(ai.getData(50), 0, 2);
}

TEST_F(BufferExchangeTest, BuffersGoBackToTheDevice) {
    ai.addChannels({0});
    ai.set("SamplesPerTrigger", 100);
    ai.set("BufferingConfig", Value{50, 5});
    ai.start();
    // The device's count of live buffers follows the configuration: five for the first run, three
    // once the second has started, none after close().
    EXPECT_EQ(rig.device().liveBuffers(), 5);
    ASSERT_TRUE(ai.wait(2));
    ai.set("BufferingConfig", Value{10, 3});
    ai.set("SamplesPerTrigger", 30);  // all of it fits in the three buffers
    ai.start();
    ASSERT_TRUE(ai.wait(2));
    EXPECT_EQ(rig.device().liveBuffers(), 3) << "a new run replaces the buffers";
    ai.close();
    EXPECT_EQ(rig.device().liveBuffers(), 0);
}

}  // namespace
