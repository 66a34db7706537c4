/*
 * Checks the way of output data from putData through the queue and the buffers to a scripted
 * device that records what it played. Channels come first, because data is accepted only in whole
 * scans of them and a later channel change drops the queue. start() then plays the queue once plus
 * the set number of repeats, and a finished run leaves it empty. Other tests check refusals, which
 * must leave the queue, the properties and the device as they were.
 */
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TestRig.h"
#include "engine/AnalogOutput.h"
#include "engine/EngineError.h"

namespace {

using daqengine::AnalogOutput;
using daqengine::EngineError;
using daqengine::Value;
using enginetest::eventually;
using enginetest::TestRig;

class OutputTest : public ::testing::Test {
  protected:
    TestRig rig;
    AnalogOutput ao{rig.engineAdaptor, "Dev1"};

    // Builds interleaved data for exactly two channels: scan s is the pair s, -s. A value
    // therefore tells its scan, and its sign tells its channel, except in scan 0.
    std::vector<double> ramp(std::size_t scans) {
        std::vector<double> data;
        for (std::size_t s = 0; s < scans; ++s) {
            data.push_back(static_cast<double>(s));
            data.push_back(-static_cast<double>(s));
        }
        return data;
    }
};

TEST_F(OutputTest, QueuedDataIsCutIntoBuffersAndRepeated) {
    ao.addChannels({0, 1});
    ao.set("BufferingConfig", Value{100, 3});
    // Two repeats mean three passes. Each pass is cut into buffers of 100, 100 and 50 scans, and 3
    // x 250 gives the 750 scans reported as output.
    ao.set("RepeatOutput", 2);
    const auto data = ramp(250);
    ao.putData(data);
    EXPECT_EQ(ao.get("SamplesAvailable"), Value(250.0));
    ao.start();
    ASSERT_TRUE(ao.wait(2));
    std::vector<double> expected;
    for (int pass = 0; pass < 3; ++pass) expected.insert(expected.end(), data.begin(), data.end());
    EXPECT_EQ(rig.device().played(), expected);
    EXPECT_EQ(ao.get("SamplesOutput"), Value(750.0));
    EXPECT_EQ(ao.get("SamplesAvailable"), Value(0.0)) << "played data is gone";
    EXPECT_THROW(ao.start(), EngineError) << "nothing queued any more";
}

TEST_F(OutputTest, EachPassEndsWithAPartialBuffer) {
    ao.addChannels({0, 1});
    ao.set("BufferingConfig", Value{100, 3});
    ao.set("RepeatOutput", 1);
    ao.putData(ramp(150));
    ao.start();
    ASSERT_TRUE(ao.wait(2));
    // Buffers of 100 and 50 scans, twice: the second pass starts at scan 0 of the data.
    const auto played = rig.device().played();
    // Two passes of 150 scans with two values each make 600 values. Index 298 is the first channel
    // of the first pass's last scan, 149, and index 300 opens the second pass.
    ASSERT_EQ(played.size(), 600u);
    EXPECT_EQ(played[300], 0);
    EXPECT_EQ(played[298], 149);
}

// Buffers point into the queued blocks where they can; those that span two blocks, and every
// pass after the first, must still play each scan once and in order.
TEST_F(OutputTest, BuffersAcrossQueuedBlocksPlayEveryScanInOrder) {
    ao.addChannels({0, 1});
    ao.set("BufferingConfig", Value{100, 3});
    ao.set("RepeatOutput", 1);
    const auto data = ramp(260);
    // Blocks of 130, 120 and 10 scans: the second and third buffers of a pass span two blocks.
    for (const auto& [first, scans] : {std::pair{0, 130}, std::pair{130, 120}, std::pair{250, 10}})
        ao.putData(
            std::vector<double>(data.begin() + 2 * first, data.begin() + 2 * (first + scans)));
    ao.start();
    ASSERT_TRUE(ao.wait(2));
    std::vector<double> expected = data;
    // The second pass must equal the first, although the blocks were queued as three separate
    // vectors.
    expected.insert(expected.end(), data.begin(), data.end());
    EXPECT_EQ(rig.device().played(), expected);
    EXPECT_EQ(ao.get("SamplesOutput"), Value(520.0));
}

// A buffer the device still holds points into data the run dropped when it stopped: that memory
// may serve the next putData only once the buffer is back.
TEST_F(OutputTest, ABufferHeldPastTheStopKeepsItsData) {
    ao.addChannels({0});
    ao.set("TriggerType", "Manual");  // the device waits for the trigger; the test acts for it
    ao.set("BufferingConfig", Value{4, 2});
    ao.putData({1, 2, 3, 4, 5, 6, 7, 8});
    ao.start();
    auto& engine = ao.engineObject();
    tagBUFFER* buffer = nullptr;
    // The test now holds the first buffer, scans 1 to 4, as a device would that is slow to give it
    // back.
    ASSERT_EQ(engine.GetBuffer(0, &buffer), S_OK);
    ao.stop();
    // New data of the same size as the dropped block is the likeliest to be given its memory. If
    // that happened too early, the held buffer would show nines.
    ao.putData({9, 9, 9, 9, 9, 9, 9, 9});
    ASSERT_EQ(buffer->ValidPoints, 4);
    const auto* values = static_cast<const double*>(buffer->ptr);
    EXPECT_EQ(std::vector<double>(values, values + 4), (std::vector<double>{1, 2, 3, 4}));
    // A buffer handed out during the run is still accepted after the stop.
    EXPECT_EQ(engine.PutBuffer(buffer), S_OK);
}

// The output object's own value rules: whole repeat counts and [min max] output ranges.
TEST_F(OutputTest, RepeatsAreWholeAndRangesArePairs) {
    ao.addChannels({0});
    struct Case {
        const char* name;
        Value value;
        const char* message;
    };
    // The message need only be contained in the error text, so a case can give just the part that
    // matters. 1e17 is whole, but lies beyond 2^53, about 9.007e15, up to which a double holds
    // every whole number exactly.
    const Case cases[] = {
        {"RepeatOutput", 1.5,
         "Invalid value for property 'RepeatOutput': a whole number (or Inf) is expected."},
        {"RepeatOutput", 1e17, "1e+17 is more than 2^53"},
        {"BufferingConfig", Value{100.5, 3}, "it must be [samples per buffer, number of buffers]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ao.set(c.name, c.value);
            ADD_FAILURE() << "accepted";
        } catch (const EngineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The refused values changed nothing: the property still reads 0, and the checks below show
    // that none of them reached the device.
    EXPECT_EQ(ao.get("RepeatOutput"), Value(0.0));
    EXPECT_THROW(ao.setChild(0, "OutputRange", Value{5}), EngineError);
    EXPECT_THROW(ao.setChild(0, "UnitsRange", Value{-1, 0, 1}), EngineError);
    EXPECT_TRUE(rig.device().calls("SetProperty").empty());
    EXPECT_TRUE(rig.device().calls("SetChannelProperty").empty());
    EXPECT_EQ(ao.getChild(0, "OutputRange"), (Value{-10, 10}));
}

TEST_F(OutputTest, OutputDataMustFitTheChannels) {
    EXPECT_THROW(ao.putData({1, 2}), EngineError) << "no channels yet";
    ao.addChannels({0, 1});
    try {
        ao.putData({1, 2, 3});
        FAIL() << "not whole scans";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(),
                     "Output data must hold whole scans: 3 values do not divide into 2 "
                     "channels.");
    }
    // One valid scan is queued so that the channel change below has something to drop. With the
    // queue empty, start() must then refuse.
    ao.putData({1, 2});
    ao.addChannels({2});
    EXPECT_EQ(ao.get("SamplesAvailable"), Value(0.0)) << "a channel change drops queued data";
    EXPECT_THROW(ao.start(), EngineError);
}

// Nothing of a refused putData is queued.
TEST_F(OutputTest, EmptyOrNonFiniteOutputDataIsRefused) {
    ao.addChannels({0, 1});
    // This one scan is the baseline: the count at the end must still be 1.
    ao.putData({1, 2});
    struct Case {
        std::vector<double> data;
        const char* message;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The message counts scans and channels from 1. In the second case the NaN has index 3, so
    // with two channels it is scan 3 / 2 + 1 = 2 and channel 3 % 2 + 1 = 2.
    const Case cases[] = {
        {{}, "putData needs at least one scan of data."},
        {{1, 2, 3, std::nan("")}, "Output data must be finite numbers: scan 2, channel 2 is NaN."},
        {{inf, 0}, "Output data must be finite numbers: scan 1, channel 1 is Inf."},
        {{0, 0, 0, 0, -inf, 0}, "Output data must be finite numbers: scan 3, channel 1 is -Inf."},
    };
    for (const auto& c : cases) {
        try {
            ao.putData(c.data);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const EngineError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_EQ(ao.get("SamplesAvailable"), Value(1.0));
}

TEST_F(OutputTest, ManualTriggerStartsTheOutput) {
    ao.addChannels({0});
    ao.set("TriggerType", "Manual");
    ao.putData({1, 2, 3});
    ao.start();
    // start() alone must not trigger the device; that is left to the trigger() call.
    EXPECT_TRUE(rig.device().calls("Trigger").empty());
    ao.trigger();
    ASSERT_TRUE(ao.wait(2));
    EXPECT_EQ(rig.device().played(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(ao.get("TriggersExecuted"), Value(1.0));
}

TEST_F(OutputTest, RefusedStartKeepsTheQueuedData) {
    ao.addChannels({0, 1});
    const auto data = ramp(120);
    ao.putData(data);
    rig.device().script.refuseStart = true;
    EXPECT_THROW(ao.start(), EngineError);
    // All 120 scans are still queued, so the second start needs no new putData.
    EXPECT_EQ(ao.get("SamplesAvailable"), Value(120.0));
    rig.device().script.refuseStart = false;
    ao.start();
    ASSERT_TRUE(ao.wait(2));
    // An exact match also shows that the refused start played nothing ahead of the data.
    EXPECT_EQ(rig.device().played(), data);
}

TEST_F(OutputTest, SingleValuesGoOnePerChannel) {
    ao.addChannels({0, 3});
    // Values go to the channels in the order these were added, so 0.25 is for channel 0 and -1 for
    // channel 3.
    ao.putSample({0.25, -1});
    EXPECT_EQ(rig.device().calls("PutSingleValues").back().values, (std::vector<double>{0.25, -1}));
    EXPECT_THROW(ao.putSample({1}), EngineError);
}

}  // namespace
