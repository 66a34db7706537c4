/*
 * Checks how requests for a timer period are granted, counted and given back. The requests outlive
 * a single test, so each test ends every period it was granted, and a begin left unmatched would
 * upset the later checks that activeTimerPeriod() is 0.
 */
#include "win32/MultimediaTimer.h"

#include <gtest/gtest.h>

namespace win32 {
namespace {

TIMECAPS capabilities() {
    TIMECAPS caps{};
    EXPECT_EQ(timeGetDevCaps(&caps, sizeof caps), TIMERR_NOERROR);
    return caps;
}

TEST(MultimediaTimer, ReportsAPeriodRangeStartingAtOneMillisecond) {
    const TIMECAPS caps = capabilities();
    EXPECT_EQ(caps.wPeriodMin, 1u);
    EXPECT_GT(caps.wPeriodMax, caps.wPeriodMin);
}

TEST(MultimediaTimer, CapsNeedsRoomForTheAnswer) {
    TIMECAPS caps{};
    EXPECT_EQ(timeGetDevCaps(nullptr, sizeof caps), TIMERR_NOCANDO);
    EXPECT_EQ(timeGetDevCaps(&caps, sizeof caps - 1), TIMERR_NOCANDO);
}

TEST(MultimediaTimer, PeriodsOutsideTheRangeAreRefused) {
    const TIMECAPS caps = capabilities();
    // The fields are unsigned: with a minimum of 1 this asks for 0, just below the range.
    EXPECT_EQ(timeBeginPeriod(caps.wPeriodMin - 1), TIMERR_NOCANDO);
    EXPECT_EQ(timeBeginPeriod(caps.wPeriodMax + 1), TIMERR_NOCANDO);
    EXPECT_EQ(activeTimerPeriod(), 0u);
}

TEST(MultimediaTimer, EveryBeginNeedsItsOwnEnd) {
    EXPECT_EQ(timeEndPeriod(5), TIMERR_NOCANDO);
    ASSERT_EQ(timeBeginPeriod(5), TIMERR_NOERROR);
    ASSERT_EQ(timeBeginPeriod(5), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(5), TIMERR_NOERROR);
    // Two begins less one end leave one request for 5 outstanding, so the period still holds.
    EXPECT_EQ(activeTimerPeriod(), 5u);
    EXPECT_EQ(timeEndPeriod(5), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(5), TIMERR_NOCANDO);
    EXPECT_EQ(activeTimerPeriod(), 0u);
}

TEST(MultimediaTimer, FinestOutstandingPeriodIsInForce) {
    ASSERT_EQ(timeBeginPeriod(10), TIMERR_NOERROR);
    ASSERT_EQ(timeBeginPeriod(1), TIMERR_NOERROR);
    EXPECT_EQ(activeTimerPeriod(), 1u);
    // Ending the coarser request leaves the request for 1 in force.
    EXPECT_EQ(timeEndPeriod(10), TIMERR_NOERROR);
    EXPECT_EQ(activeTimerPeriod(), 1u);
    EXPECT_EQ(timeEndPeriod(2), TIMERR_NOCANDO);  // an end must match a begin's period
    EXPECT_EQ(timeEndPeriod(1), TIMERR_NOERROR);
    EXPECT_EQ(activeTimerPeriod(), 0u);
}

}  // namespace
}  // namespace win32
