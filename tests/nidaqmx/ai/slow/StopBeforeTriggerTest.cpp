#include <gtest/gtest.h>

#include "AnalogInputFixture.h"
#include "kit/AdaptorException.h"
#include "support/DebugLogReader.h"
#include "support/FaultInjection.h"

namespace nidaqmxtest {
namespace {

using Kind = EngineEvent::Kind;

// The worker never ran: the stop waits out its hand-over time, then discards the worker.
TEST_F(AnalogInputTest, StoppingBeforeTheTriggerReportsNoSamplesAndLeavesNothingBehind) {
    addChannel(0);
    makeFinite(1000);
    makeBuffers();
    const int threadsBefore = threadCount();
    DebugLogReader log;

    ai->start();
    ai->stop();

    const auto stops = engine.events(Kind::stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].sample, 0u);
    EXPECT_TRUE(engine.receivedBuffers().empty());
    EXPECT_EQ(threadCountSettlingAt(threadsBefore), threadsBefore);
    const auto lines = log.newLines();
    EXPECT_TRUE(linesStartingWith(lines, "DAQmxStartTask(").empty());
    EXPECT_EQ(linesStartingWith(lines, "DAQmxClearTask(").size(),
              linesStartingWith(lines, "DAQmxCreateTask(").size());

    ai->trigger();
    EXPECT_EQ(engine.events().size(), 1u);
}

// The task that would not stop is the engine's error; the stop itself still reaches the engine.
TEST_F(AnalogInputTest, StoppingBeforeTheTriggerReportsTheStopWhenTheTaskWillNotStop) {
    addChannel(0);
    makeFinite(1000);
    makeBuffers();

    ai->start();
    {
        InjectedFault failure("DAQmxStopTask", DAQmxErrorDeviceCannotBeAccessed);
        EXPECT_THROW(ai->stop(), daqkit::AdaptorException);
    }

    const auto stops = engine.events(Kind::stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].sample, 0u);
    ai->stop();
    EXPECT_EQ(engine.events(Kind::stop).size(), 1u);
}

}  // namespace
}  // namespace nidaqmxtest
