/*
 * Drives a TriggerTracker with short signals and checks which scans it keeps, at which scan
 * numbers it triggers and when it is complete. A small feeder passes each buffer to process() and
 * then collects the kept pieces at once, because a piece may refer by index to the buffer just
 * pushed. Ramps make a value equal to its scan number in most cases, so the kept values show which
 * scans were chosen. Immediate, software and manual triggering are covered, with delays in both
 * directions, as well as keeping everything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/TriggerTracker.h"

namespace {

using daqengine::TriggerCondition;
using daqengine::TriggerPlan;
using daqengine::TriggerTracker;
using Mode = TriggerPlan::Mode;

// Feeds a one-channel signal in buffers and collects what the tracker keeps, in order.
struct Feed {
    TriggerTracker tracker;
    // First channel only, one value per kept scan.
    std::vector<double> kept;
    std::vector<std::int64_t> triggers;

    // The channel count here must match the one given to push(), which turns a buffer's length
    // into scans.
    Feed(const TriggerPlan& plan, std::size_t channels = 1) { tracker.reset(plan, channels); }

    void push(const std::vector<double>& data, std::size_t channels = 1) {
        // process() counts scans, not values: 4 values on 2 channels are 2 scans.
        tracker.process(data.data(), data.size() / channels);
        collect(data, channels);
    }
    void manual() {
        tracker.trigger();
        // There is no buffer here, so a piece must bring its own copy of the scans.
        collect({}, 1);
    }
    void collect(const std::vector<double>& data, std::size_t channels) {
        for (const auto& piece : tracker.pieces()) {
            // A piece either carries its values in copy or names a range of scans in the buffer
            // just pushed. Both are interleaved, so the stride of channels picks the first one.
            if (!piece.copy.empty()) {
                for (std::size_t s = 0; s < piece.count; ++s)
                    kept.push_back(piece.copy[s * channels]);
                continue;
            }
            for (std::size_t s = piece.first; s < piece.first + piece.count; ++s)
                kept.push_back(data[s * channels]);
        }
        std::vector<std::int64_t> found;
        tracker.takeOutput(found);
        // The tests expect each trigger number once over all calls, so a number handed out twice
        // would show as a duplicate.
        triggers.insert(triggers.end(), found.begin(), found.end());
    }
};

std::vector<double> ramp(double from, std::size_t count) {
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i) values[i] = from + static_cast<double>(i);
    return values;
}

TEST(TriggerTracker, ImmediateWindowsFollowEachOtherAfterTheDelay) {
    // Trigger 0 skips 2 scans and keeps 2..6. The next trigger is scan 7, right after that window,
    // and keeps 9..13. Both windows cross buffer borders, and scan 13 lies in the fourth buffer,
    // 12..15.
    Feed feed({.mode = Mode::Immediate, .samplesPerTrigger = 5, .triggers = 2, .delayScans = 2});
    for (int b = 0; b < 4 && !feed.tracker.complete(); ++b) feed.push(ramp(b * 4, 4));
    EXPECT_EQ(feed.kept, (std::vector<double>{2, 3, 4, 5, 6, 9, 10, 11, 12, 13}));
    EXPECT_EQ(feed.triggers, (std::vector<std::int64_t>{0, 7}));
    EXPECT_TRUE(feed.tracker.complete());
    EXPECT_EQ(feed.tracker.triggersExecuted(), 2);
}

TEST(TriggerTracker, ImmediateKnowsFromTheStartWhereItsDataEnds) {
    TriggerTracker tracker;
    tracker.reset({.mode = Mode::Immediate, .samplesPerTrigger = 1000, .triggers = 3}, 2);
    // Three windows of 1000 scans cover 0..2999, so the end is exclusive; the two channels do not
    // enter into it.
    EXPECT_EQ(tracker.neededUntil(), 3000);
    tracker.reset({.mode = Mode::Immediate, .samplesPerTrigger = 0, .triggers = 1}, 2);
    EXPECT_FALSE(tracker.neededUntil().has_value()) << "unlimited samples per trigger";
    // The product is 2^106, which would wrap to 0 in 64 bits and look like an end already reached.
    const std::int64_t huge = std::int64_t{1} << 53;
    tracker.reset({.mode = Mode::Immediate, .samplesPerTrigger = huge, .triggers = huge}, 2);
    EXPECT_FALSE(tracker.neededUntil().has_value()) << "an end beyond any scan count";
}

TEST(TriggerTracker, DataAfterTheLastWindowIsNotKept) {
    // The window ends inside the first buffer, so scans 3..9 must be cut off there and the second
    // buffer must add nothing.
    Feed feed({.mode = Mode::Immediate, .samplesPerTrigger = 3, .triggers = 1});
    feed.push(ramp(0, 10));
    feed.push(ramp(10, 10));
    EXPECT_EQ(feed.kept, (std::vector<double>{0, 1, 2}));
}

struct ConditionCase {
    TriggerCondition condition;
    // Rising and Falling use one level, given twice; Entering and Leaving use the band from low to
    // high.
    double low, high;
    std::vector<double> signal;
    std::int64_t expected;  // -1: no trigger
};

// GoogleTest finds this by argument-dependent lookup and names a failing case with it instead of
// dumping its bytes.
void PrintTo(const ConditionCase& c, std::ostream* out) {
    *out << "condition " << static_cast<int>(c.condition) << " expecting " << c.expected;
}

class SoftwareCondition : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(SoftwareCondition, TriggersWhereTheSignalMeetsIt) {
    const auto& c = GetParam();
    // One sample without delay makes the kept scan the triggering scan itself.
    Feed feed({.mode = Mode::Software,
               .samplesPerTrigger = 1,
               .triggers = 1,
               .condition = c.condition,
               .low = c.low,
               .high = c.high});
    feed.push(c.signal);
    if (c.expected < 0) {
        EXPECT_TRUE(feed.triggers.empty());
        EXPECT_TRUE(feed.kept.empty());
    } else {
        EXPECT_EQ(feed.triggers, (std::vector<std::int64_t>{c.expected}));
        EXPECT_EQ(feed.kept, (std::vector<double>{c.signal[static_cast<std::size_t>(c.expected)]}));
    }
}

// A trigger needs a change between two scans, and reaching the level counts: 0 to 2 rises at scan
// 3. For the band 1..3, the jump from 0 to 5 passes over it without entering, and 3 is still
// inside, so 3.5 is the first to leave. NaN is neither below nor above a level, so 5 after it is
// no crossing.
INSTANTIATE_TEST_SUITE_P(
    Conditions, SoftwareCondition,
    ::testing::Values(
        ConditionCase{TriggerCondition::Rising, 2, 2, {3, 1, 0, 2, 4}, 3},  // not the first
        ConditionCase{TriggerCondition::Rising, 2, 2, {5, 6, 7}, -1},       // never below
        ConditionCase{TriggerCondition::Falling, 2, 2, {0, 3, 4, 2, 1}, 3},
        ConditionCase{TriggerCondition::Entering, 1, 3, {0, 5, 4, 2, 9}, 3},
        ConditionCase{TriggerCondition::Leaving, 1, 3, {2, 2, 3, 3.5, 0}, 3},
        ConditionCase{TriggerCondition::Rising, 2, 2, {0, NAN, 5}, -1}));

TEST(TriggerTracker, SoftwareTriggerSeesTheCrossingBetweenBuffers) {
    // No condition is named, so the default applies, here a rising edge. The step from 4 to 6 is
    // seen at scan 3 only if the last value of the first buffer is remembered.
    Feed feed({.mode = Mode::Software, .samplesPerTrigger = 2, .triggers = 1, .low = 5});
    feed.push({1, 2, 4});
    feed.push({6, 7, 8});
    EXPECT_EQ(feed.triggers, (std::vector<std::int64_t>{3}));
    EXPECT_EQ(feed.kept, (std::vector<double>{6, 7}));
}

TEST(TriggerTracker, NegativeDelayKeepsScansFromEarlierBuffers) {
    Feed feed({.mode = Mode::Software,
               .samplesPerTrigger = 4,
               .triggers = 1,
               .delayScans = -3,
               .low = 10});
    feed.push(ramp(0, 4));  // 0..3
    feed.push(ramp(4, 4));  // 4..7
    feed.push(ramp(9, 4));  // 9..12, crossing 10 at its second scan
    // The third buffer holds scans 8..11, so the value 10 is scan 9. The window starts 3 scans
    // earlier, at 6: scans 6 and 7 come from the second buffer, 8 and 9 from the third.
    EXPECT_EQ(feed.triggers, (std::vector<std::int64_t>{9}));
    EXPECT_EQ(feed.kept, (std::vector<double>{6, 7, 9, 10}));
}

TEST(TriggerTracker, PreTriggerScansBeforeTheFirstScanAreNaN) {
    Feed feed({.mode = Mode::Software,
               .samplesPerTrigger = 4,
               .triggers = 1,
               .delayScans = -3,
               .low = 1});
    // The trigger is scan 1, so the window covers scans -2..1 and its first two do not exist.
    feed.push({0, 1, 2, 3});
    ASSERT_EQ(feed.kept.size(), 4u) << "the window keeps its length";
    EXPECT_TRUE(std::isnan(feed.kept[0]));
    EXPECT_TRUE(std::isnan(feed.kept[1]));
    // Compared apart from the NaNs, since NaN never equals itself and would fail a comparison of
    // the whole vector.
    EXPECT_EQ(std::vector<double>(feed.kept.begin() + 2, feed.kept.end()),
              (std::vector<double>{0, 1}));
}

TEST(TriggerTracker, RepeatedSoftwareTriggersSearchOnAfterTheTrigger) {
    // The first window ends before its own trigger; the next trigger is a later edge.
    Feed feed({.mode = Mode::Software,
               .samplesPerTrigger = 1,
               .triggers = 2,
               .delayScans = -3,
               .low = 0.5});
    // Trigger 3 keeps scan 0 and trigger 6 keeps scan 3. Searching on from the end of the first
    // window, scan 1, would find the edge at 3 again.
    feed.push({0, 0, 0, 1, 1, 0, 1, 0});
    EXPECT_EQ(feed.triggers, (std::vector<std::int64_t>{3, 6}));
    EXPECT_EQ(feed.kept, (std::vector<double>{0, 1}));
    EXPECT_TRUE(feed.tracker.complete());
}

TEST(TriggerTracker, ManualTriggerStartsAtTheScanReached) {
    Feed feed({.mode = Mode::Manual, .samplesPerTrigger = 3, .triggers = 2, .delayScans = -2});
    feed.push(ramp(0, 5));
    EXPECT_TRUE(feed.kept.empty()) << "nothing is kept before the trigger";
    // Five scans have passed, so the trigger is scan 5 and the window 3..5: two scans from the
    // past and one still to come, which is why a second trigger is refused until the next push.
    feed.manual();
    EXPECT_EQ(feed.triggers, (std::vector<std::int64_t>{5}));
    EXPECT_FALSE(feed.tracker.trigger()) << "the first window is still being collected";
    feed.push(ramp(5, 5));
    EXPECT_EQ(feed.kept, (std::vector<double>{3, 4, 5}));
    EXPECT_FALSE(feed.tracker.complete());
    // Now 10 scans have passed, which gives the window 8..10.
    feed.manual();
    feed.push(ramp(10, 5));
    EXPECT_EQ(feed.kept, (std::vector<double>{3, 4, 5, 8, 9, 10}));
    EXPECT_TRUE(feed.tracker.complete());
}

TEST(TriggerTracker, KeepAllKeepsEveryBuffer) {
    // Without windows there is no end to reach, so the tracker stays incomplete and names no last
    // scan.
    Feed feed({.mode = Mode::KeepAll}, 2);
    feed.push({1, 2, 3, 4}, 2);
    feed.push({5, 6}, 2);
    EXPECT_EQ(feed.kept, (std::vector<double>{1, 3, 5}));
    EXPECT_FALSE(feed.tracker.complete());
    EXPECT_FALSE(feed.tracker.neededUntil().has_value());
}

}  // namespace
