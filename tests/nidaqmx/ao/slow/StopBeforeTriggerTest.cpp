#include <gtest/gtest.h>

#include "AnalogOutputFixture.h"

namespace nidaqmxtest {
namespace {

using Kind = daqtest::EngineEvent::Kind;

// The worker of a generation that was never triggered never ran: the stop waits its full time
// for it, discards it and reports that nothing was output.
TEST_F(AnalogOutputTest, AStopBeforeTheTriggerReportsNoSamplesAndLeavesNoThread) {
    addChannel(0);
    queue(ramp(2000));
    const int threads = threadCount();
    const double before = outputNow(0);

    ao->start();
    ao->stop();

    const auto stops = engine.events(Kind::stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].sample, 0u);
    EXPECT_TRUE(engine.events(Kind::error).empty());
    EXPECT_EQ(outputNow(0), before);
    EXPECT_EQ(settledThreadCount(threads), threads);
}

}  // namespace
}  // namespace nidaqmxtest
