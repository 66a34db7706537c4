#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "OutputFixture.h"
#include "daqmxsim/Simulator.h"

namespace orvandelaotest {
namespace {

using daqengine::EventKind;

class StopBeforeTriggerTest : public OutputTest {};

// A generation waiting for a manual trigger has a worker that never ran: the stop waits its
// full time for it, discards it and reports that nothing was output.
TEST_F(StopBeforeTriggerTest, ReportsNoSamplesOutputAndLeavesNoThread) {
    auto ao = output("Dev1", {0});
    ao.putSample({0.5});
    ao.set("TriggerType", "Manual");
    ao.putData(ramp(2000, 1.0, 0.001));
    const int threads = threadCount();

    ao.start();
    ao.stop();

    ASSERT_TRUE(ao.wait(15));
    const auto stops = eventsOf(ao, EventKind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].sample, 0);
    EXPECT_EQ(errors(ao), "");
    EXPECT_EQ(outputNow("Dev1/ao0"), 0.5);
    EXPECT_EQ(settledThreadCount(threads), threads);
}

// The reset makes the stop of the never-started task fail: that is the one error, and the stop
// still says that nothing was output.
TEST_F(StopBeforeTriggerTest, AfterAResetReportsTheResetOnceAndNoSamplesOutput) {
    auto ao = output("Dev1", {0});
    ao.set("TriggerType", "Manual");
    ao.putData(ramp(5000, 1.0, 0.0001));

    ao.start();
    ASSERT_EQ(DAQmxSimResetDeviceExternally("Dev1"), 0);
    ao.stop();

    ASSERT_TRUE(ao.wait(15));
    const auto reported = eventsOf(ao, EventKind::Error);
    ASSERT_EQ(reported.size(), 1u) << errors(ao);
    EXPECT_THAT(reported[0].message, ::testing::HasSubstr("The device has been reset externally."));
    const auto stops = eventsOf(ao, EventKind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].sample, 0);
}

}  // namespace
}  // namespace orvandelaotest
