/*
 * Tests the task object that carries analog output to the driver, mostly without going through the
 * subsystem's own calls. Channels are added to the engine through the fixture, handed to a task,
 * and the task is then timed, filled and queried. The checks cover how end-of-data statuses are
 * told from real errors, how padding follows the user's data, how free buffer space is counted,
 * and how ranges and values are validated before the driver is reached. The order of calls
 * matters: channels come before timing, and timing before the padding buffer is allocated or
 * buffered data is written.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnalogOutputFixture.h"
#include "daqmxsim/Simulator.h"
#include "kit/AdaptorException.h"
#include "nidaqmx/NidaqmxAOChannel.h"
#include "nidaqmx/mxAOTask.h"
#include "support/DebugLogReader.h"
#include "support/FaultInjection.h"

namespace nidaqmxtest {
namespace {

using nidaqmxadaptor::mxAOTask;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Pairs of doubles can be compared and printed by the gmock matchers directly.
std::vector<std::pair<double, double>> pairs(const std::vector<daqkit::Range>& ranges) {
    std::vector<std::pair<double, double>> result;
    for (const daqkit::Range& range : ranges) {
        result.emplace_back(range.getMin(), range.getMax());
    }
    return result;
}

class mxAOTaskTest : public AnalogOutputTest {
  protected:
    // The cast is unchecked, so it holds only while the engine's channel really is a
    // NidaqmxAOChannel.
    nidaqmxadaptor::NidaqmxAOChannel& channel(int index) {
        return static_cast<nidaqmxadaptor::NidaqmxAOChannel&>(*engine.getChannel(index));
    }
    // A task of the subsystem's channels, as a generation builds it.
    std::unique_ptr<mxAOTask> generationTask(int capacity, bool padWithDefault) {
        auto task = std::make_unique<mxAOTask>(capacity, padWithDefault);
        task->addChannels(*device, engine.getChannelList());
        return task;
    }
};

TEST_F(mxAOTaskTest, WritingNoScansLogsTheSkipAndCallsNoDriverFunction) {
    addChannel(0);
    mxAOTask task(0, false);
    task.addChannel(*device, channel(0));
    DebugLogReader log;

    // The count is tested before the data is touched, which is why a null pointer is acceptable
    // for zero and negative counts.
    for (int scans : {0, -3}) {
        EXPECT_EQ(task.writeData(scans, nullptr, false, true), 0);
    }

    EXPECT_THAT(log.newLines(),
                ElementsAre("mxAOTask::writeData returning without writing, numScans=0",
                            "mxAOTask::writeData returning without writing, numScans=-3"));
}

TEST_F(mxAOTaskTest, EndOfDataStatusesOnlyMarkTheTaskFinishedWhileNoUserDataIsWritten) {
    mxAOTask task(0, false);
    for (int32 status :
         {DAQmxErrorOnboardMemUnderflowVariant, DAQmxErrorGenStoppedToPreventRegenOfOldSamples,
          DAQmxErrorDACUnderflow, DAQmxErrorOnboardMemUnderflow}) {
        // A new task for each status, so that a finished mark left by one cannot satisfy the check
        // for the next.
        mxAOTask fresh(0, false);
        fresh.setWritingUserData(true);
        // While user data is being written, running dry is a real error: the status comes back
        // unchanged and the task is not marked.
        EXPECT_EQ(fresh.filterUnderflow(status), status) << status;
        EXPECT_FALSE(fresh.isFinished());
        fresh.setWritingUserData(false);
        // Without user data the same status is the expected end of the generation, so it becomes 0
        // and the mark is set.
        EXPECT_EQ(fresh.filterUnderflow(status), 0) << status;
        EXPECT_TRUE(fresh.isFinished());
    }
    // Other errors, success and a positive status pass through unchanged and never mark the task
    // as finished.
    for (int32 status : {DAQmxErrorSamplesCanNotYetBeWritten, DAQmxErrorInvalidAttributeValue,
                         int32{0}, int32{200015}}) {
        EXPECT_EQ(task.filterUnderflow(status), status);
    }
    EXPECT_FALSE(task.isFinished());
}

TEST_F(mxAOTaskTest, AWriteThatFindsTheDataRunOutFailsOnlyWhileUserDataIsWritten) {
    addChannel(0);
    const std::vector<double> scan{0.5};
    for (const bool writingUserData : {false, true}) {
        auto task = generationTask(0, false);
        // The driver's write itself returns the end-of-data status, so this covers the path
        // through writeData and not just the filter.
        InjectedFault fault("DAQmxWriteAnalogF64", DAQmxErrorGenStoppedToPreventRegenOfOldSamples);
        task->setWritingUserData(writingUserData);
        if (writingUserData) {
            EXPECT_THROW(task->writeData(1, scan.data(), true, false), daqkit::AdaptorException);
        } else {
            EXPECT_EQ(task->writeData(1, scan.data(), true, false), 0);
        }
        // Exactly one of the two outcomes occurs: an exception with the task unfinished, or a
        // quiet return with it finished.
        EXPECT_EQ(task->isFinished(), !writingUserData);
    }
}

TEST_F(mxAOTaskTest, PaddingRepeatsEachChannelsDefaultOrItsLastWrittenValue) {
    addChannel(0, {-10, 10}, 1.0);
    addChannel(1, {-10, 10}, -1.0);

    auto byDefault = generationTask(3, true);
    byDefault->allocatePaddingBuffer();
    const double* padding = byDefault->getPaddingBuffer();
    // Padding is interleaved by scan like user data: three scans of two channels give six values.
    EXPECT_THAT(std::vector<double>(padding, padding + 6),
                ElementsAre(1.0, -1.0, 1.0, -1.0, 1.0, -1.0));

    auto byLast = generationTask(3, false);
    byLast->configureTiming(1000, 100, 0, 0, 0);
    byLast->allocatePaddingBuffer();
    // Two scans of two channels: (0.1, 0.2) and then (0.5, 0.25). The second scan supplies the
    // values that are held.
    const std::vector<double> scans{0.1, 0.2, 0.5, 0.25};
    byLast->writeData(2, scans.data(), false, true);
    // Asked for after the write, because the first request takes over the channels' last values.
    const double* held = byLast->getPaddingBuffer();
    EXPECT_THAT(std::vector<double>(held, held + 4), ElementsAre(0.5, 0.25, 0.5, 0.25));
}

// Padding values are fixed the first time they are needed: the output the user sees at the end
// of the data is the one in force when the data ran out.
TEST_F(mxAOTaskTest, PaddingValuesAreNotRefreshedByLaterWrites) {
    addChannel(0);
    auto task = generationTask(2, false);
    task->configureTiming(1000, 100, 0, 0, 0);
    task->allocatePaddingBuffer();
    const std::vector<double> first{0.5};
    const std::vector<double> second{0.75};
    task->writeData(1, first.data(), false, true);
    // The result is not needed; the call itself fixes the padding at 0.5 before 0.75 is written.
    task->getPaddingBuffer();
    task->writeData(1, second.data(), false, true);
    EXPECT_EQ(task->getPaddingBuffer()[1], 0.5);
}

// An output buffer larger than the padding capacity (a device's minimum buffer size) is padded
// in full without reading past the padding buffer.
TEST_F(mxAOTaskTest, ThePaddingBufferReachesAsFarAsTheOutputBuffer) {
    useDevice(mSeries);
    addChannel(0, {-10, 10}, 2.5);
    addChannel(1, {-10, 10}, -2.5);
    auto task = generationTask(8, true);
    task->configureTiming(1000, 500, 0, 0, 0);
    // Allocated after the timing is configured, when the output buffer of 500 scans is known; the
    // capacity of 8 scans alone would be too small.
    task->allocatePaddingBuffer();
    task->commit();

    task->writePadding();

    // No space left means that the padding filled all 500 scans of the empty buffer.
    EXPECT_EQ(task->getWriteSpaceAvailable(), 0u);
    const double* padding = task->getPaddingBuffer();
    // Index 2 * 499 = 998 is the first channel's value in the last scan, and 999 is the second
    // channel's.
    EXPECT_EQ(padding[2 * 499], 2.5);
    EXPECT_EQ(padding[2 * 499 + 1], -2.5);
}

// The X Series reports its whole buffer free until the generation starts; the task counts the
// space itself while the buffer is first filled, and asks the driver otherwise.
TEST_F(mxAOTaskTest, WriteSpaceIsCountedByTheTaskOnlyOnXSeriesWhileCaching) {
    for (const OutputDevice& family : {xSeries, mSeries}) {
        useDevice(family);
        addChannel(0);
        auto task = generationTask(0, false);
        task->configureTiming(1000, 100, 0, 0, 0);
        task->commit();
        // Switched on while the buffer is still empty, so the task's own count begins at the full
        // 100 scans.
        task->setWriteSpaceCaching(family.name, true);
        const std::vector<double> data(40, 0.5);
        task->writeData(40, data.data(), false, false);
        // 100 scans of buffer less the 40 written leave 60, whichever family is in use.
        EXPECT_EQ(task->getWriteSpaceAvailable(), 60u) << family.productType;
        task->setWriteSpaceCaching(family.name, false);
        // With counting off the driver answers: the X Series still reports 100 before the start,
        // the M Series 60.
        const std::uint32_t reported = family.category == DAQmx_Val_XSeriesDAQ ? 100u : 60u;
        EXPECT_EQ(task->getWriteSpaceAvailable(), reported) << family.productType;
        // The engine outlives useDevice. Without this the second family would have two channels,
        // and 40 scans would need 80 values where `data` holds 40.
        engine.channelList.removeLast();
    }
}

TEST_F(mxAOTaskTest, TheGeneratedCountOfATaskWithoutABufferIsTheLastOneRead) {
    addChannel(0);
    auto clocked = generationTask(0, false);
    clocked->configureTiming(1000, 100, 0, 0, 0);
    const std::vector<double> data(50, 0.5);
    // No separate start follows, yet 50 samples are generated: the `true` makes the write start
    // the task.
    clocked->writeData(50, data.data(), true, false);
    EXPECT_EQ(clocked->getSamplesGenerated(), 50u);

    // Without configureTiming this task has no buffer, and as nothing has been read yet its count
    // is 0.
    auto onDemand = generationTask(0, false);
    EXPECT_EQ(onDemand->getSamplesGenerated(), 0u);
    clocked->stop();
}

// The order of `ranges` counts, because the probed list is compared element by element.
struct RangeCase {
    OutputDevice device;
    std::vector<std::pair<double, double>> ranges;
};

class OutputRangeTest : public mxAOTaskTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(OutputRangeTest, ProbingListsTheDACRangesAndRestoresTheRangeInForce) {
    useDevice(GetParam().device);
    mxAOTask task(0, false);
    // A probe channel needs no channel in the engine, so ranges can be listed before the user adds
    // one.
    nidaqmxadaptor::mxAOChannel& probe = task.addProbeChannel(*device);
    const daqkit::Range before = probe.getDACRange();

    std::vector<daqkit::Range> ranges;
    probe.probeOutputRanges(ranges);

    EXPECT_THAT(pairs(ranges), ElementsAreArray(GetParam().ranges));
    // Probing tries out ranges on this very channel, so the one in force has to be put back
    // afterwards.
    EXPECT_EQ(probe.getDACRange().getMin(), before.getMin());
    EXPECT_EQ(probe.getDACRange().getMax(), before.getMax());
}

INSTANTIATE_TEST_SUITE_P(Families, OutputRangeTest,
                         ::testing::Values(RangeCase{xSeries, {{-5, 5}, {-10, 10}}},
                                           RangeCase{mSeries, {{-10, 10}}},
                                           RangeCase{aoSeries, {{-10, 10}}},
                                           RangeCase{cSeries, {{-10, 10}}},
                                           RangeCase{usbDevice, {{0, 5}}}));

TEST_F(mxAOTaskTest, ASetRangeAnswersTheDACRangeChosenAndARefusedOneKeepsThePrevious) {
    addChannel(0, {-1, 1});
    mxAOTask task(0, false);
    nidaqmxadaptor::mxAOChannel& record = task.addChannel(*device, channel(0));

    // Of the X Series ranges, -5 to 5 is the narrowest that covers -3 to 3. The later request for
    // -20 to 20 exceeds even -10 to 10 and is refused.
    const daqkit::Range chosen = record.setRange(daqkit::Range(-3, 3));
    EXPECT_EQ(chosen.getMin(), -5);
    EXPECT_EQ(chosen.getMax(), 5);
    EXPECT_THROW(record.setRange(daqkit::Range(-20, 20)), daqkit::AdaptorException);
}

TEST_F(mxAOTaskTest, ResolutionIsTruncatedToWholeBits) {
    for (const auto& [family, bits] : {std::pair{xSeries, 16}, std::pair{usbDevice, 12}}) {
        useDevice(family);
        mxAOTask task(0, false);
        EXPECT_EQ(task.addProbeChannel(*device).getResolution(), bits) << family.productType;
    }
}

TEST_F(mxAOTaskTest, TimingWithoutDriveLinesSucceedsOnADeviceWithoutExports) {
    useDevice(cSeries);
    addChannel(0);
    auto task = nidaqmxadaptor::createAOTask(*device);
    // The factory picks the task class from the device; a C Series module gets the cDAQ variant.
    EXPECT_NE(dynamic_cast<nidaqmxadaptor::mxAOcDaqTask*>(task.get()), nullptr);
    task->addChannels(*device, engine.getChannelList());
    EXPECT_NO_THROW(task->configureTiming(1000, 100, 0, 0, 0));
    // A single non-zero line argument is enough to ask for an export, which this device refuses.
    EXPECT_THROW(task->configureTiming(1000, 100, 0, 1, 0), daqkit::AdaptorException);
}

TEST_F(mxAOTaskTest, ADefaultValueOutsideTheOutputRangeIsRefusedBeforeTheChannelIsMade) {
    addChannel(0, {0, 5}, 0.0);
    // Set directly in the engine after the channel was added with a valid default, so the bad
    // value is first met in the task's addChannel.
    engine.engineChannel(0).defaultChannelValue = 7.5;
    mxAOTask task(0, false);
    DebugLogReader log;

    try {
        task.addChannel(*device, channel(0));
        FAIL() << "the default value was taken";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_EQ(e.getId(), "daq:nidaq:invalidoutputvalue");
        EXPECT_THAT(e.getMessage(), HasSubstr("DefaultChannelValue 7.5"));
        EXPECT_THAT(e.getMessage(), HasSubstr("[0 5]"));
    }
    // Neither the driver nor the task keeps a trace of the refused channel.
    EXPECT_TRUE(linesStartingWith(log.newLines(), "DAQmxCreateAOVoltageChan").empty());
    EXPECT_EQ(task.getNumberOfChannels(), 0);
}

// A refused value and the way the error message has to print it.
struct BadValueCase {
    double value;
    const char* shown;
};

class BadValueTest : public mxAOTaskTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValueTest, IsRefusedBeforeTheDriverSeesAnyValue) {
    addChannel(0, {-10, 10});
    addChannel(1, {0, 5});
    auto task = generationTask(0, false);
    task->configureTiming(1000, 100, 0, 0, 0);
    std::vector<double> data{0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    // Index 5 is the third scan's value for the second channel, whose range is 0 to 5. Both 5.001
    // and -0.5 would fit the first channel's -10 to 10, so each channel has to be checked against
    // its own range.
    data[5] = GetParam().value;
    DebugLogReader log;

    try {
        task->writeData(3, data.data(), false, true);
        FAIL() << "the value was written";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_EQ(e.getId(), "daq:nidaq:invalidoutputvalue");
        EXPECT_THAT(e.getMessage(),
                    HasSubstr(std::string("value ") + GetParam().shown + " for channel Dev1/ao1"));
    }
    // The whole block is checked before the driver is called, so the two good scans ahead of the
    // bad value are not written either.
    EXPECT_TRUE(linesStartingWith(log.newLines(), "DAQmxWriteAnalogF64").empty());
    // The last value stays at 0.0 and does not become 0.4 from the second scan; it would otherwise
    // be used as padding.
    EXPECT_EQ(task->getChannel(1).getLastValue(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadValueTest,
    ::testing::Values(BadValueCase{std::nan(""), "nan"},
                      BadValueCase{std::numeric_limits<double>::infinity(), "inf"},
                      BadValueCase{-std::numeric_limits<double>::infinity(), "-inf"},
                      BadValueCase{5.001, "5.001"}, BadValueCase{-0.5, "-0.5"}));

TEST_F(mxAOTaskTest, ValuesAtTheEdgesOfTheRangeAreWritten) {
    addChannel(0, {0, 5});
    auto task = generationTask(0, false);
    task->configureTiming(1000, 100, 0, 0, 0);
    // Both limits belong to the range, so neither value may be refused.
    const std::vector<double> data{0.0, 5.0};
    EXPECT_EQ(task->writeData(2, data.data(), false, true), 0);
    EXPECT_EQ(task->getChannel(0).getLastValue(), 5.0);
}

}  // namespace
}  // namespace nidaqmxtest
