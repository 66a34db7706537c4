/*
 * Checks the parts of the analog output subsystem that need no running generation: sample rates
 * and their limits, single values, output ranges and driver texts. Single values go through a
 * committed task that is cached for the device, and the subsystem tells its engine about it
 * through the HasCachedTask property. Many tests therefore watch two things together, that
 * property and the driver calls in the debug log. The log reader is opened after the setup, so
 * that tasks made while channels were added are not counted.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnalogOutputFixture.h"
#include "daqmxsim/Simulator.h"
#include "kit/AdaptorException.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "support/DebugLogReader.h"
#include "support/FaultInjection.h"

namespace nidaqmxtest {
namespace {

using daqtest::EngineEvent;
using Kind = EngineEvent::Kind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Counts log lines by their prefix, so each logged call that creates a task counts once, whatever
// its arguments.
std::size_t tasksCreated(const std::vector<std::string>& lines) {
    return linesStartingWith(lines, "DAQmxCreateTask").size();
}

class SubsystemTest : public AnalogOutputTest {
  protected:
    // The engine holds the property as a number; anything but zero means that a cached task was
    // announced.
    bool hasCachedTask() { return engine.get("HasCachedTask") != 0.0; }
    std::vector<std::string> warnings() {
        std::vector<std::string> texts;
        for (const EngineEvent& event : engine.events(Kind::warning)) {
            texts.push_back(event.message);
        }
        return texts;
    }
    // Takes one value per channel, in the order of the channel list; the vector must be at least
    // that long, as only its pointer is passed on.
    void putSample(const std::vector<double>& values) {
        ao->putSingleValues(&engine.getChannelList(), values.data());
    }
};

TEST_F(SubsystemTest, ASampleRateWithoutChannelsIsTakenAsAskedWithoutTheDriver) {
    DebugLogReader log;
    EXPECT_EQ(ao->setSampleRate(1234.5), 1234.5);
    EXPECT_THAT(log.newLines(), IsEmpty());
}

// The answer is the rate the clock can really make, about 17543.86 Hz, not the 17545 Hz asked for.
TEST_F(SubsystemTest, ASampleRateIsAnsweredAsTheHardwareCoercesIt) {
    addChannel(0);
    // 100 MHz / 17545 Hz rounds to a divisor of 5700.
    EXPECT_NEAR(ao->setSampleRate(17545.0), 100e6 / 5700, 1e-6);
}

// The list holds the highest rate for one channel, for two, and so on. An empty warning means that
// none is expected.
struct RateLimitCase {
    std::vector<double> maxRates;
    int channels;
    double requested;
    double limit;
    const char* warning;
};

class RateLimitTest : public SubsystemTest, public ::testing::WithParamInterface<RateLimitCase> {};

TEST_P(RateLimitTest, TheRateListLimitsSampleRateByChannelCount) {
    const RateLimitCase& c = GetParam();
    useDevice(aoSeries, c.maxRates);
    // Set before the channels are added, because it is their adding that applies the limit and
    // lowers the rate.
    engine.set("SampleRate", c.requested);
    for (int channel = 0; channel < c.channels; ++channel) {
        addChannel(channel);
    }
    EXPECT_EQ(engine.maxSampleRate(), c.limit);
    const std::vector<std::string> expected =
        c.warning[0] ? std::vector<std::string>{c.warning} : std::vector<std::string>{};
    // Only the last warning is compared, as one case gives several: 2000 is cut to 1000 with the
    // first channel and 1000 to 500 with the second, while the third changes nothing.
    EXPECT_EQ(warnings().empty() ? std::vector<std::string>{} : std::vector{warnings().back()},
              expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RateLimitTest,
    ::testing::Values(
        RateLimitCase{{1000, 500, 250},
                      3,
                      400,
                      250,
                      "This hardware could not support the requested value of 400.00 for "
                      "SampleRate. SampleRate has been set to 250.00."},
        RateLimitCase{{1000, 500, 250}, 1, 400, 1000, ""},
        // Within 0.1 % of the limit: no warning.
        RateLimitCase{{1000}, 1, 1000.5, 1000, ""},
        // More channels than the list has rates: the last rate holds for them (the last warning
        // came with the second channel).
        RateLimitCase{{1000, 500},
                      3,
                      2000,
                      500,
                      "This hardware could not support the requested value of 1000.00 for "
                      "SampleRate. SampleRate has been set to 500.00."}));

TEST_F(SubsystemTest, ARateTheHardwareRefusesFallsBackToTheRequest) {
    useDevice(xSeries, {1e6});
    engine.set("SampleRate", 400);
    // In place before the channel is added, since that is when the driver is asked about the
    // highest rate. When it refuses, the limit becomes the requested 400 instead of the listed
    // 1e6, and no warning is due.
    InjectedFault fault("DAQmxSetSampClkRate", DAQmxErrorInvalidAttributeValue);
    addChannel(0);
    EXPECT_EQ(engine.maxSampleRate(), 400);
    EXPECT_EQ(engine.getSampleRate(), 400);
    EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(SubsystemTest, PutSampleWritesEveryChannelThroughOneCachedCommittedTask) {
    addChannel(0);
    addChannel(1);
    DebugLogReader log;

    putSample({1.25, -2.5});
    putSample({0.5, 3.0});

    const auto lines = log.newLines();
    EXPECT_EQ(tasksCreated(lines), 1u);
    // One control call for two samples: the task is committed when it is made, and the second
    // sample just writes to it.
    EXPECT_EQ(linesStartingWith(lines, "DAQmxTaskControl").size(), 1u);
    EXPECT_EQ(outputNow(0), 0.5);
    EXPECT_EQ(outputNow(1), 3.0);
    EXPECT_TRUE(hasCachedTask());
}

TEST_F(SubsystemTest, EveryChangeOfTheChannelsMakesTheNextPutSampleBuildANewTask) {
    addChannel(0);
    putSample({1.0});
    // These notifications share one signature, so they can be called through member pointers. Each
    // pass leaves a cached task behind for the next change to drop; the sample above provides the
    // first.
    const std::vector<void (nidaqmxadaptor::NidaqmxAnalogOutput::*)()> changes{
        &nidaqmxadaptor::NidaqmxAnalogOutput::defaultChannelValueChanged,
        &nidaqmxadaptor::NidaqmxAnalogOutput::outputRangeChanged,
        &nidaqmxadaptor::NidaqmxAnalogOutput::hwChannelChanged,
        &nidaqmxadaptor::NidaqmxAnalogOutput::beginChannelReorder,
        &nidaqmxadaptor::NidaqmxAnalogOutput::endChannelDelete};
    for (auto change : changes) {
        (ao.get()->*change)();
        EXPECT_FALSE(hasCachedTask());
        DebugLogReader log;
        putSample({2.0});
        EXPECT_EQ(tasksCreated(log.newLines()), 1u);
        EXPECT_TRUE(hasCachedTask());
    }
}

TEST_F(SubsystemTest, ReorderingChannelsTouchesNeitherTheCachedTaskNorTheRate) {
    addChannel(0);
    putSample({1.0});
    DebugLogReader log;
    // Only these later steps of a reorder are called here. The cache is dropped when the reorder
    // begins, so they have no need to call the driver.
    ao->reorderChannel(0, 0, 0);
    ao->endChannelReorder();
    EXPECT_THAT(log.newLines(), IsEmpty());
    EXPECT_TRUE(hasCachedTask());
}

TEST_F(SubsystemTest, ASecondObjectOnTheDeviceTakesTheCacheOverAndTheFirstIsTold) {
    addChannel(0);
    putSample({1.0});
    daqtest::TestOutputEngine secondEngine;
    // Both objects share one device, and the cache has one owner per device: the takeover happens
    // although the second object uses another channel. Its engine is declared first so that it
    // outlives the object that reports to it.
    nidaqmxadaptor::NidaqmxAnalogOutput second(&secondEngine, device.get(), {1e6});
    secondEngine.addChannel(second, 1);
    const std::vector<double> value{2.0};

    second.putSingleValues(&secondEngine.getChannelList(), value.data());

    EXPECT_FALSE(hasCachedTask());
    EXPECT_NE(secondEngine.get("HasCachedTask"), 0.0);
    EXPECT_EQ(outputNow(1), 2.0);
    second.close();
}

TEST_F(SubsystemTest, PutSampleOnADeviceWithoutOnDemandOutputFailsBeforeAnyTaskIsMade) {
    addChannel(0);
    device->onDemandTimingSupported = false;
    DebugLogReader log;
    try {
        putSample({1.0});
        FAIL() << "the sample was written";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_EQ(e.getId(), "daq:nidaq:clockedionotsupported");
        EXPECT_EQ(e.getMessage(), "This hardware does not support PUTSAMPLE. Use PUTDATA instead.");
    }
    // The support flag is checked up front, so the refusal costs no driver task.
    EXPECT_EQ(tasksCreated(log.newLines()), 0u);
}

TEST_F(SubsystemTest, PutSampleWorksOnTheOnDemandOnlyUSBDevice) {
    useDevice(usbDevice);
    addChannel(0, {0, 5});
    putSample({4.5});
    EXPECT_EQ(outputNow(0), 4.5);
    // 5.5 V is outside the 0 to 5 V range; the refused write must leave the earlier 4.5 V
    // standing.
    EXPECT_THROW(putSample({5.5}), daqkit::AdaptorException);
    EXPECT_EQ(outputNow(0), 4.5);
}

TEST_F(SubsystemTest, AnExternalDeviceResetIsRetriedOnceWithAFreshTask) {
    addChannel(0);
    putSample({1.0});
    DAQmxSimResetDeviceExternally("Dev1");
    DebugLogReader log;

    putSample({2.5});

    // The write through the stale cached task fails and creates nothing; the one creation logged
    // belongs to the retry.
    EXPECT_EQ(tasksCreated(log.newLines()), 1u);
    EXPECT_EQ(outputNow(0), 2.5);
}

TEST_F(SubsystemTest, AValueForOneChannelIsWrittenOnATaskOfItsOwn) {
    daqkit::IAOChannel& channel = addChannel(1);
    putSample({1.0});
    ao->putChannelValue(&channel, -3.5);
    EXPECT_EQ(outputNow(1), -3.5);
    // The cached task is given up for this write, and the task made for it is not cached in its
    // place.
    EXPECT_FALSE(hasCachedTask());
}

TEST_F(SubsystemTest, AnOutputRangeIsAnsweredAsTheDACRangeTheHardwareChooses) {
    daqkit::IAOChannel& channel = addChannel(0);
    // The subsystem answers with the range in use, -5 to 5 V, which is wider than the one asked
    // for.
    const daqkit::Range chosen = channel.setOutputRange(daqkit::Range(-2, 2));
    EXPECT_EQ(chosen.getMin(), -5);
    EXPECT_EQ(chosen.getMax(), 5);
}

// The range is probed whatever the default: a default the current range no longer holds must not
// keep it from changing (the caller decides about the default).
TEST_F(SubsystemTest, AnOutputRangeIsProbedWhateverTheDefaultValue) {
    daqkit::IAOChannel& channel = addChannel(0);
    auto& engineChannel = static_cast<daqtest::TestEngineAOChannel&>(*channel.getEngineChannel());
    engineChannel.outputRange = daqkit::Range(-5, 5);
    // The fields are set directly to get a state that is out of step: -7 lies outside the current
    // range of -5 to 5 but inside the requested one.
    engineChannel.defaultChannelValue = -7;
    const daqkit::Range chosen = channel.setOutputRange(daqkit::Range(-10, 10));
    EXPECT_EQ(chosen.getMin(), -10);
    EXPECT_EQ(chosen.getMax(), 10);
}

TEST_F(SubsystemTest, TheVendorTextsAreCutToTheBuffer) {
    // Filled with x so that the terminator has to be written by the call: four characters of text
    // and the zero in the last place.
    char text[5] = {'x', 'x', 'x', 'x', 'x'};
    ao->getVendorDriverVersion(text, sizeof text);
    EXPECT_EQ(text[4], '\0');
    EXPECT_EQ(std::string(text).size(), 4u);
}

TEST_F(SubsystemTest, ClosingDropsTheCachedTaskWithoutTouchingTheProperty) {
    addChannel(0);
    putSample({1.0});
    ao->close();
    // The property keeps its last value, because close clears the task without notifying the
    // engine.
    EXPECT_TRUE(hasCachedTask());
    // The device is free again: another object's task can be made and committed.
    daqtest::TestOutputEngine secondEngine;
    nidaqmxadaptor::NidaqmxAnalogOutput second(&secondEngine, device.get(), {1e6});
    secondEngine.addChannel(second, 0);
    const std::vector<double> value{0.75};
    second.putSingleValues(&secondEngine.getChannelList(), value.data());
    // The second object drives the same channel, which would fail if the closed one still held it.
    EXPECT_EQ(outputNow(0), 0.75);
    second.close();
}

}  // namespace
}  // namespace nidaqmxtest
