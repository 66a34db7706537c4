// Channel lists, trigger specifications, numbers and plot sizes as users write them.
#include <gtest/gtest.h>

#include "vxdaq/ChannelList.h"
#include "vxdaq/NumberText.h"
#include "vxdaq/PlotWriter.h"
#include "vxdaq/TriggerSpec.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

// Ids come back in the order written, not sorted: "5,2,7" stays 5, 2, 7. A range includes both
// ends, so "0:3" gives four ids and "4:4" gives one.
TEST(ParseTest, ChannelLists) {
    struct Case {
        const char* text;
        std::vector<long> ids;
    };
    for (const Case& c : {Case{"0", {0}}, Case{"0:3", {0, 1, 2, 3}}, Case{"5,2,7", {5, 2, 7}},
                          Case{"0:1,8:9", {0, 1, 8, 9}}, Case{"4:4", {4}}})
        EXPECT_EQ(parseChannelList(c.text), c.ids) << c.text;
    // Each bad text breaks one rule: an item or range end is missing, a range runs down ("3:1"), a
    // channel comes twice ("0:2,1" repeats 1), a number is not a plain whole one, or it is too
    // large for a long. The refusal is a UsageError, not a shortened list.
    for (const char* bad : {"", ",", "0,", "a", "1:", ":3", "3:1", "0:2,1", "-1", "0.5", "1e3",
                            "99999999999999999999", "0:3:5"})
        EXPECT_THROW(parseChannelList(bad), UsageError) << bad;
}

// Compares every field of the parsed specification, so the values left in fields that a kind does
// not use are fixed here too.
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
    // Channel -1 stands for no channel, Rising is the condition when none is written, and a single
    // level fills both low and high: "software:0:-250m:falling" gives -0.25 twice. The window row
    // is the one where low and high differ.
    const Case cases[] = {
        {"immediate", Kind::Immediate, "", -1, Condition::Rising, 0, 0},
        {"software", Kind::Software, "", -1, Condition::Rising, 0, 0},
        {"software:1:0.5", Kind::Software, "", 1, Condition::Rising, 0.5, 0.5},
        {"software:0:-250m:falling", Kind::Software, "", 0, Condition::Falling, -0.25, -0.25},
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
    // Near misses of the accepted forms: "software" alone is valid but "software:1" lacks its
    // level, and "analog:0:window:2:1" has its low above its high.
    for (const char* bad :
         {"", "now", "immediate:1", "digital", "digital:", "digital:PFI0:up", "analog:0",
          "analog:x:1", "analog:0:one", "analog:0:1:sideways", "analog:0:window:2:1",
          "analog:0:window:1", "analog:0:inf", "analog:-1:0.5", "software:1", "software:x:1",
          "software:0:1:up", "software:0:1:rising:2"})
        EXPECT_THROW(parseTrigger(bad), UsageError) << bad;
}

TEST(ParseTest, NumbersWithSiPrefixes) {
    struct Case {
        const char* text;
        double value;
    };
    // The comparison is exact, so scaling by a prefix must give the same double as the literal:
    // "2.5m" is 0.0025, not merely close to it. The micro sign takes two bytes in UTF-8, so a
    // prefix is not always one char.
    for (const Case& c :
         {Case{"12", 12}, Case{"+5", 5}, Case{"-3.5", -3.5}, Case{"2.5e3", 2500}, Case{"10k", 1e4},
          Case{"1M", 1e6}, Case{"1.5G", 1.5e9}, Case{"2.5m", 0.0025}, Case{"0.1k", 100},
          Case{"3u", 3e-6}, Case{"3\u00b5", 3e-6}, Case{"7n", 7e-9}})
        EXPECT_EQ(readNumber(c.text), c.value) << c.text;
    // A bad number gives nullopt rather than an exception. An exponent and a prefix exclude each
    // other ("1e3k"), prefixes are case-sensitive ("10K"), and a value beyond the range of a
    // double is refused instead of becoming infinity.
    for (const char* bad : {"", "k", "+", "nan", "inf", "-inf", "1e999", "1e999k", "1e3k", "10 k",
                            "10K", "0x10", "1..2", "1,5", "5kk"})
        EXPECT_EQ(readNumber(bad), std::nullopt) << bad;
}

TEST(ParseTest, PlainNumbers) {
    struct Case {
        double value;
        const char* text;
    };
    // Whole numbers up to at least 9e15 are written digit by digit, while 1e20 takes an exponent.
    // The last row is the largest finite double, whose 17 digits are needed to read back the same
    // value.
    for (const Case& c : {Case{9e15, "9000000000000000"}, Case{1e9, "1000000000"}, Case{-3, "-3"},
                          Case{0.5, "0.5"}, Case{704225.35, "704225.35"}, Case{1e20, "1e+20"},
                          Case{1.7976931348623157e308, "1.7976931348623157e+308"}})
        EXPECT_EQ(plainNumber(c.value), c.text);
}

TEST(ParseTest, PlotSizes) {
    EXPECT_EQ(parsePlotSize("640x480"), std::make_pair(640, 480));
    EXPECT_EQ(parsePlotSize("16x10000"), std::make_pair(16, 10000));
    // The limits are inclusive: width 16 and height 10000 pass above, while 15 and 10001 are
    // refused here.
    for (const char* bad :
         {"640", "640x", "x480", "15x100", "100x10001", "64 0x480", "640x480x2", "-640x480"})
        EXPECT_THROW(parsePlotSize(bad), UsageError) << bad;
}

}  // namespace
}  // namespace vxdaq
