/*
 * Checks that digital lines, addressed by their index in the object, become the right port-wide
 * calls on a scripted device. Directions are merged into one output mask per port, writes carry
 * port, data and mask, and reads pick single bits out of port words. The recorded calls and the
 * port registers of the rig's device serve as evidence. Indexes shift when lines are deleted, so a
 * line's index and its hardware line number often differ.
 */
#include <gtest/gtest.h>

#include "TestRig.h"
#include "engine/DigitalIO.h"
#include "engine/EngineError.h"

namespace {

using daqengine::DigitalIO;
using daqengine::EngineError;
using daqengine::Value;
using enginetest::TestRig;
using Direction = DigitalIO::Direction;

class DigitalIOTest : public ::testing::Test {
  protected:
    TestRig rig;
    DigitalIO dio{rig.engineAdaptor, "Dev1"};

    // Searches the recorded calls from the newest back and returns the mask of the last direction
    // call for this port. An empty result means there was none, which a comparison can tell apart
    // from a mask of 0.
    std::vector<double> lastDirection(LONG port) {
        const auto calls = rig.device().calls();
        for (auto call = calls.rbegin(); call != calls.rend(); ++call)
            if (call->name == "SetPortDirection" && call->index == port) return {call->value};
        return {};
    }
};

TEST_F(DigitalIOTest, LineDirectionsBecomeThePortsOutputMask) {
    dio.addLines({0, 1, 2, 3}, 0, Direction::Out);
    EXPECT_EQ(lastDirection(0), (std::vector<double>{0x0F}));
    // Input lines add no bits to the mask, so it stays 0x0F. These two become children 4 and 5.
    dio.addLines({6, 7}, 0, Direction::In);
    EXPECT_EQ(lastDirection(0), (std::vector<double>{0x0F}));
    dio.setChild(5, "Direction", "Out");
    EXPECT_EQ(lastDirection(0), (std::vector<double>{0x8F}));
    dio.deleteChildren({0, 1});
    EXPECT_EQ(lastDirection(0), (std::vector<double>{0x8C}));
    EXPECT_EQ(dio.getChild(0, "HwLine"), Value(2.0));
    EXPECT_EQ(dio.getChild(0, "Port"), Value(0.0));
}

TEST_F(DigitalIOTest, LinesMustExistOnTheirPort) {
    EXPECT_THROW(dio.addLines({0}, 1, Direction::Out), EngineError) << "port 1 is input only";
    EXPECT_THROW(dio.addLines({4}, 1, Direction::In), EngineError) << "port 1 has 4 lines";
    EXPECT_THROW(dio.addLines({0}, 2, Direction::In), EngineError) << "there is no port 2";
    dio.addLines({0, 3}, 1, Direction::In);
    // Just the two valid lines count; the refused calls above left no children behind.
    EXPECT_EQ(dio.childCount(), 2u);
}

TEST_F(DigitalIOTest, LinesMovedByTheUserMustExistOnTheirPort) {
    dio.addLines({0}, 0, Direction::Out);
    dio.addLines({0}, 1, Direction::In);
    // Adding lines may have reached the device already, so the record is emptied to show only what
    // the refused changes send.
    rig.device().clearCalls();
    const struct {
        std::size_t line;
        const char* name;
        Value value;
    } refused[] = {
        {0, "HwLine", 40},  // beyond any 32-bit port word
        {1, "HwLine", 4},   // port 1 has lines 0 to 3
        {0, "Port", 2},     // there is no port 2
        {0, "Port", 1},     // port 1 is input only
        {1, "Direction", "Out"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(dio.setChild(c.line, c.name, c.value), EngineError);
    }
    EXPECT_TRUE(rig.device().calls("SetChannelProperty").empty());
    dio.setChild(0, "HwLine", 7);
    dio.putValue({true}, {0});
    EXPECT_EQ(rig.device().calls("WriteValues").back().values,
              (std::vector<double>{0, 0x80, 0x80}));
}

TEST_F(DigitalIOTest, WritesKeepTheOtherOutputLinesOfThePort) {
    dio.addLines({0, 1, 2, 3}, 0, Direction::Out);
    dio.addLines({0}, 1, Direction::In);
    dio.putValue({true, true}, {0, 2});
    auto write = rig.device().calls("WriteValues").back();
    EXPECT_EQ(write.values, (std::vector<double>{0, 0x05, 0x0F})) << "port, data, mask";
    dio.putValue({true}, {1});
    write = rig.device().calls("WriteValues").back();
    EXPECT_EQ(write.values, (std::vector<double>{0, 0x07, 0x0F}));
    dio.putValue({false}, {0});
    EXPECT_EQ(rig.device().portRegister(0), 0x06u);
    EXPECT_THROW(dio.putValue({true}, {4}), EngineError) << "line 4 is an input";
    EXPECT_THROW(dio.putValue({true, false}, {1}), EngineError) << "one value per line";
}

TEST_F(DigitalIOTest, ARefusedWriteKeepsNothingOfWhatItAskedFor) {
    dio.addLines({0, 1}, 0, Direction::Out);
    dio.putValue({true}, {0});
    rig.device().script.refuseWrite = true;
    EXPECT_THROW(dio.putValue({true}, {1}), EngineError);
    rig.device().script.refuseWrite = false;
    dio.putValue({false}, {0});
    EXPECT_EQ(rig.device().calls("WriteValues").back().values, (std::vector<double>{0, 0x0, 0x3}))
        << "line 1 was never written";
}

TEST_F(DigitalIOTest, ReadsPickEachLinesBitFromItsPort) {
    dio.addLines({0, 1}, 0, Direction::In);
    dio.addLines({2, 3}, 1, Direction::In);
    rig.device().setPortRegister(0, 0b10);
    rig.device().setPortRegister(1, 0b0100);
    EXPECT_EQ(dio.getValue(), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(rig.device().calls("ReadValues").back().values, (std::vector<double>{0, 1}))
        << "each port read once";
    // The results come in the order of the indexes asked for, not in the order of the lines.
    EXPECT_EQ(dio.getValue({3, 1}), (std::vector<bool>{false, true}));
}

// Lines changed, deleted or added since the last call are read and written as they are now.
TEST_F(DigitalIOTest, CallsFollowTheLinesAsTheyAreNow) {
    dio.addLines({0, 1}, 0, Direction::Out);
    dio.putValue({true, true});
    auto lastWrite = [&] { return rig.device().calls("WriteValues").back().values; };

    dio.setChild(0, "HwLine", 7);
    dio.putValue({true, false});
    EXPECT_EQ(lastWrite(), (std::vector<double>{0, 0x81, 0x82})) << "port, data, mask";

    dio.deleteChildren({0});
    dio.putValue({true});
    EXPECT_EQ(lastWrite(), (std::vector<double>{0, 0x83, 0x02}));

    dio.addLines({2}, 1, Direction::In);
    rig.device().setPortRegister(1, 0b0100);
    EXPECT_EQ(dio.getValue({1}), (std::vector<bool>{true}));
    EXPECT_THROW(dio.getValue({2}), EngineError) << "there is no third line";
}

TEST_F(DigitalIOTest, DigitalObjectsHaveNoRuns) {
    EXPECT_TRUE(dio.hardwareInfo("portids") == (Value{0, 1}));
    EXPECT_THROW(dio.engineObject().start(), EngineError);
    EXPECT_THROW(dio.getValue(), EngineError) << "no lines yet";
}

}  // namespace
