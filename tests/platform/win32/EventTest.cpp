/*
 * Checks events through waits with short, zero and infinite time-outs. An auto-reset event lets
 * one wait through per signal, while a manual one stays signalled until it is reset. Later tests
 * join two events into the hand-over between an owner and its worker, using SignalObjectAndWait.
 * Other threads report through their exit code or through the events themselves.
 */
#include "win32/Event.h"

#include <gtest/gtest.h>

#include "win32/Thread.h"

namespace win32 {
namespace {

// Milliseconds. Cases that expect a time-out spend this long, so it is kept small.
constexpr DWORD shortWait = 20;

// The first wait shows whether the event was signalled, the second whether the first one used the
// signal up.
struct ResetCase {
    const char* name;
    EventReset reset;
    bool initiallySignalled;
    bool setBeforeWaits;
    DWORD firstWait;
    DWORD secondWait;
};

void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << c.name;
}

class ResetKind : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ResetKind, WaitsSeeTheStateTheResetKindLeaves) {
    const ResetCase& c = GetParam();
    Event event(c.reset, c.initiallySignalled);
    if (c.setBeforeWaits) {
        ASSERT_TRUE(SetEvent(event));
    }
    EXPECT_EQ(WaitForSingleObject(event, shortWait), c.firstWait);
    EXPECT_EQ(WaitForSingleObject(event, shortWait), c.secondWait);
}

// Signals are not counted: an auto event created signalled and then set again still lets one wait
// through. The names become parts of test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(Events, ResetKind,
                         ::testing::Values(ResetCase{"AutoNotSignalled", EventReset::Auto, false,
                                                     false, WAIT_TIMEOUT, WAIT_TIMEOUT},
                                           ResetCase{"AutoSetOnce", EventReset::Auto, false, true,
                                                     WAIT_OBJECT_0, WAIT_TIMEOUT},
                                           ResetCase{"AutoCreatedSignalled", EventReset::Auto, true,
                                                     false, WAIT_OBJECT_0, WAIT_TIMEOUT},
                                           ResetCase{"AutoSetTwiceIsOneSignal", EventReset::Auto,
                                                     true, true, WAIT_OBJECT_0, WAIT_TIMEOUT},
                                           ResetCase{"ManualSetStays", EventReset::Manual, false,
                                                     true, WAIT_OBJECT_0, WAIT_OBJECT_0},
                                           ResetCase{"ManualCreatedSignalled", EventReset::Manual,
                                                     true, false, WAIT_OBJECT_0, WAIT_OBJECT_0}),
                         [](const auto& test) { return test.param.name; });

TEST(Event, ResetEventClearsAManualEvent) {
    // Manual reset matters here: no wait has touched the event, so only ResetEvent can clear it.
    Event event(EventReset::Manual, true);
    ASSERT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST(Event, ZeroTimeOutPollsWithoutWaiting) {
    Event event(EventReset::Auto);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    SetEvent(event);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
}

TEST(Event, InvalidHandleFailsEveryOperation) {
    Event none;
    Event target(EventReset::Auto);
    EXPECT_FALSE(none);
    EXPECT_FALSE(SetEvent(none));
    EXPECT_FALSE(ResetEvent(none));
    EXPECT_EQ(WaitForSingleObject(none, shortWait), WAIT_FAILED);
    // Either side of the pair may be the invalid one, and both must fail rather than time out.
    EXPECT_EQ(SignalObjectAndWait(none, target, shortWait), WAIT_FAILED);
    EXPECT_EQ(SignalObjectAndWait(target, none, shortWait), WAIT_FAILED);
}

TEST(Event, MovedFromEventIsInvalidAndTheTargetOwnsTheState) {
    Event first(EventReset::Manual, true);
    Event second = std::move(first);
    // The old object must report failure, not a time-out, to show that it holds no event at all.
    EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_OBJECT_0);
}

TEST(Event, InfiniteWaitEndsWhenAnotherThreadSignals) {
    Event event(EventReset::Auto);
    Thread setter(
        [&] {
            // Gives the main thread time to start waiting. The result does not depend on it, since
            // the signal stays until a wait takes it.
            Sleep(shortWait);
            SetEvent(event);
            return DWORD{0};
        },
        0);
    EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
}

// The hand-over of a worker: the owner signals "stop requested" and waits for "stopped".
struct HandOver : ::testing::Test {
    // Both events reset themselves, so each signal is taken by one wait and the pair can be used
    // again.
    Event stopRequested{EventReset::Auto};
    Event stopped{EventReset::Auto};
};

TEST_F(HandOver, SignalObjectAndWaitSignalsAndReceivesTheAnswer) {
    Thread worker(
        [&] {
            const DWORD seen = WaitForSingleObject(stopRequested, INFINITE);
            SetEvent(stopped);
            // The wait's result becomes the exit code, which carries it back to the test.
            return seen;
        },
        0);
    EXPECT_EQ(SignalObjectAndWait(stopRequested, stopped, INFINITE), WAIT_OBJECT_0);
    // The exit code is final only once the thread has ended.
    ASSERT_EQ(WaitForSingleObject(worker, INFINITE), WAIT_OBJECT_0);
    DWORD workerSaw = 0;
    ASSERT_TRUE(GetExitCodeThread(worker, &workerSaw));
    EXPECT_EQ(workerSaw, WAIT_OBJECT_0);
}

TEST_F(HandOver, NoAnswerTimesOutButTheSignalStays) {
    // Nobody answers, so the wait runs out, but the signal was given before the wait began and is
    // not taken back.
    EXPECT_EQ(SignalObjectAndWait(stopRequested, stopped, shortWait), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(stopRequested, 0), WAIT_OBJECT_0);
}

TEST_F(HandOver, WaitingOnAThreadThatNeverRunsTimesOut) {
    // A thread object is signalled when the thread ends, and a suspended one does not get that
    // far.
    Thread suspended([] { return DWORD{0}; }, CREATE_SUSPENDED);
    EXPECT_EQ(SignalObjectAndWait(stopRequested, suspended, shortWait), WAIT_TIMEOUT);
}

}  // namespace
}  // namespace win32
