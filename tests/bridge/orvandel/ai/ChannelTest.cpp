// Channel batches from the engine (additions, deletions, re-indexing, a hardware channel
// changed) reach the adaptor's channel list in step with the engine's: each run afterwards
// must read the ramps of the engine's channels in the engine's order.
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "AinFixture.h"

namespace aintest {
namespace {

using daqengine::AnalogInput;
using daqengine::Value;
using ::testing::HasSubstr;

class ChannelTest : public AinTest {
  protected:
    void SetUp() override {
        AinTest::SetUp();
        useRamps();
    }

    // The engine's HwChannel of every channel, in order.
    static std::vector<long> hwChannels(const AnalogInput& ai) {
        std::vector<long> ids;
        for (std::size_t i = 0; i < ai.childCount(); ++i)
            ids.push_back(static_cast<long>(ai.getChild(i, "HwChannel").number()));
        return ids;
    }

    // A short finite run must show the ramps of exactly these channels, in this order.
    static void expectRunReads(AnalogInput& ai, const std::vector<long>& expected) {
        ASSERT_EQ(hwChannels(ai), expected);
        ai.set("SamplesPerTrigger", 600);
        ai.start();
        const auto data = ai.getData(600);
        ASSERT_TRUE(ai.wait(10));
        expectRamps(data, expected, 0);
    }
};

// The engine flags the first addition of a batch with START_CHANGE (0x101) and the last with
// END_CHANGE: batches of one, two and three channels give every combination, each an addition.
TEST_F(ChannelTest, EveryAdditionOfABatchIsAnAdditionWhateverItsFlags) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.set("SampleRate", 10000);
    ai.addChannels({4});
    expectRunReads(ai, {4});
    ai.addChannels({0, 1});
    expectRunReads(ai, {4, 0, 1});
    ai.addChannels({7, 2, 5});
    expectRunReads(ai, {4, 0, 1, 7, 2, 5});
}

TEST_F(ChannelTest, ReindexingMovesTheAdaptorsChannelsWithTheEngines) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.set("SampleRate", 10000);
    ai.addChannels({0, 1, 2, 3});
    ai.reorderChildren({3, 0, 1, 2});
    expectRunReads(ai, {3, 0, 1, 2});
    ai.reorderChildren({2, 3, 1, 0});
    expectRunReads(ai, {1, 2, 0, 3});
    EXPECT_EQ(ai.getChild(3, "Index"), Value(4));
}

TEST_F(ChannelTest, DeletionsLeaveTheOthersInOrder) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.set("SampleRate", 10000);
    ai.addChannels({0, 1, 2, 3, 4});
    ai.deleteChildren({1, 3});
    expectRunReads(ai, {0, 2, 4});
    ai.deleteChildren({0});
    ai.addChannels({6});
    expectRunReads(ai, {2, 4, 6});
}

TEST_F(ChannelTest, ARefusedAdditionTakesBackTheWholeBatch) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.set("SampleRate", 10000);
    ai.addChannels({5});
    EXPECT_THAT(engineError([&] {
                    ai.addChannels({1, 2, 12});
                }),
                HasSubstr("The channel(s) being added are invalid for the current input type."));
    expectRunReads(ai, {5});
}

TEST_F(ChannelTest, AChangedHardwareChannelIsReadFromThen) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.set("SampleRate", 10000);
    ai.addChannels({0, 1});
    ai.getSample();
    ai.setChild(1, "HwChannel", 6);
    EXPECT_EQ(ai.get("HasCachedTask"), Value(0));
    expectRunReads(ai, {0, 6});
}

}  // namespace
}  // namespace aintest
