// Channel lists, trigger specifications and plot sizes as users write them.
#include <gtest/gtest.h>

#include "vxdaq/ChannelList.h"
#include "vxdaq/PlotWriter.h"
#include "vxdaq/TriggerSpec.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

// Ranges include both ends, so "0:3" gives four ids and "4:4" gives one. Ids keep the order they
// were typed in: "5,2,7" is not sorted.
TEST(ParseTest, ChannelLists) {
    struct Case {
        const char* text;
        std::vector<long> ids;
    };
    for (const Case& c : {Case{"0", {0}}, Case{"0:3", {0, 1, 2, 3}}, Case{"5,2,7", {5, 2, 7}},
                          Case{"0:1,8:9", {0, 1, 8, 9}}, Case{"4:4", {4}}})
        EXPECT_EQ(parseChannelList(c.text), c.ids) << c.text;
    // Each string breaks one rule of the syntax. "0:2,1" is refused because the range already
    // covers 1, "3:1" because a range may not run downwards, and the twenty nines because they do
    // not fit in a long.
    for (const char* bad : {"", ",", "0,", "a", "1:", ":3", "3:1", "0:2,1", "-1", "0.5", "1e3",
                            "99999999999999999999", "0:3:5"})
        EXPECT_THROW(parseChannelList(bad), UsageError) << bad;
}

TEST(ParseTest, Triggers) {
    using Kind = TriggerSpec::Kind;
    using Condition = TriggerSpec::Condition;
    struct Case {
        const char* text;
        Kind kind;
        std::string terminal;
        long channel;
        Condition condition;
        double low, high;
    };
    // Fields a trigger kind does not use keep fixed values: an empty terminal, channel -1, limits
    // 0. A single analog level fills both low and high, so "analog:2:0.5" gives 0.5 twice; only a
    // window has two different limits.
    const Case cases[] = {
        {"immediate", Kind::Immediate, "", -1, Condition::Rising, 0, 0},
        {"software", Kind::Software, "", -1, Condition::Rising, 0, 0},
        {"manual", Kind::Manual, "", -1, Condition::Rising, 0, 0},
        {"digital:PFI0", Kind::Digital, "PFI0", -1, Condition::Rising, 0, 0},
        {"digital:RTSI3:falling", Kind::Digital, "RTSI3", -1, Condition::Falling, 0, 0},
        {"analog:2:0.5", Kind::Analog, "", 2, Condition::Rising, 0.5, 0.5},
        {"analog:0:-1.25:falling", Kind::Analog, "", 0, Condition::Falling, -1.25, -1.25},
        {"analog:1:window:-0.5:2", Kind::Analog, "", 1, Condition::Window, -0.5, 2},
    };
    for (const Case& c : cases) {
        const TriggerSpec t = parseTrigger(c.text);
        EXPECT_EQ(t.kind, c.kind) << c.text;
        EXPECT_EQ(t.terminal, c.terminal) << c.text;
        EXPECT_EQ(t.channel, c.channel) << c.text;
        EXPECT_EQ(t.condition, c.condition) << c.text;
        EXPECT_EQ(t.low, c.low) << c.text;
        EXPECT_EQ(t.high, c.high) << c.text;
    }
    // "analog:0:inf" reads as a number but is refused, so a level has to be finite.
    // "analog:0:window:2:1" has its low limit above its high one.
    for (const char* bad :
         {"", "now", "immediate:1", "digital", "digital:", "digital:PFI0:up", "analog:0",
          "analog:x:1", "analog:0:one", "analog:0:1:sideways", "analog:0:window:2:1",
          "analog:0:window:1", "analog:0:inf", "analog:-1:0.5"})
        EXPECT_THROW(parseTrigger(bad), UsageError) << bad;
}

TEST(ParseTest, PlotSizes) {
    EXPECT_EQ(parsePlotSize("640x480"), std::make_pair(640, 480));
    // Both limits are themselves allowed: 16 and 10000 pass here, while 15 and 10001 are refused
    // below.
    EXPECT_EQ(parsePlotSize("16x10000"), std::make_pair(16, 10000));
    for (const char* bad :
         {"640", "640x", "x480", "15x100", "100x10001", "64 0x480", "640x480x2", "-640x480"})
        EXPECT_THROW(parsePlotSize(bad), UsageError) << bad;
}

}  // namespace
}  // namespace vxdaq
