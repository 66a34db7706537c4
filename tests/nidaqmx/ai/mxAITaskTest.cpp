/*
 * Checks the driver calls an analog input task makes for a device record and a timing
 * configuration, run against simulated devices. A typical test creates a task, adds channels,
 * adjusts a baseline configuration and calls configureTiming, then searches the debug log for the
 * call and its arguments. The DebugLogReader is created just before the step under test, so that
 * lines from earlier set-up stay out of the result. Other tests read back rates, timeouts and
 * ranges, or probe what a channel supports, where the driver's answer matters more than the call.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnalogInputFixture.h"
#include "kit/AdaptorException.h"
#include "nidaqmx/mxAITask.h"
#include "nidaqmx/mxAIcDaqTask.h"
#include "support/DebugLogReader.h"

namespace nidaqmxtest {
namespace {

using nidaqmxadaptor::AITimingConfig;
using nidaqmxadaptor::createAITask;
using nidaqmxadaptor::mxAITask;
using nidaqmxadaptor::mxDevice;

// Callers end the prefix with the opening parenthesis, so that "DAQmxSetAIConvRate(" does not also
// match "DAQmxSetAIConvRateEx(".
bool anyStartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
    return !linesStartingWith(lines, prefix).empty();
}

// A wrong count is recorded without ending the test. With no match the result is an empty string,
// so the caller's search for arguments fails as an ordinary expectation instead of indexing an
// empty vector.
std::string only(const std::vector<std::string>& lines, const std::string& prefix) {
    const auto found = linesStartingWith(lines, prefix);
    EXPECT_EQ(found.size(), 1u) << prefix;
    return found.empty() ? std::string() : found[0];
}

// Tasks are made straight from these records instead of through the fixture's subsystem, so a flag
// such as convRateSettable keeps the record's default until a test sets it. The names have to
// match devices in the system the fixture loads.
class AITaskTest : public AnalogInputTest {
  protected:
    mxDevice dev1{"Dev1", "PCIe-6351"};
    mxDevice dev2{"Dev2", "PCI-6221"};
    mxDevice dev4{"Dev4", "PXI-4472"};

    // Channels get the hardware numbers 0 to channels - 1; with 0 channels the task comes back
    // empty.
    std::unique_ptr<mxAITask> taskWithChannels(const mxDevice& record, int channels) {
        auto task = createAITask(record);
        for (int channel = 0; channel < channels; ++channel) {
            task->addChannel(record, channel);
        }
        return task;
    }

    // Baseline for the timing tests: a finite run of 500 samples at 1000 per second. Skew mode 3
    // is the one for which ConvertClockTest expects neither a convert rate nor a convert source
    // call, so tests of the convert clock must override it.
    AITimingConfig timing(const mxDevice& record) {
        AITimingConfig config{record};
        config.sampleRate = 1000.0;
        config.bufferSamples = 1024;
        config.samplesPerTrigger = 500;
        config.skewMode = 3;
        return config;
    }
};

TEST_F(AITaskTest, ContinuousTimingAsksForTwentyEngineBuffers) {
    auto task = taskWithChannels(dev1, 1);
    AITimingConfig config = timing(dev1);
    config.continuous = true;
    DebugLogReader log;

    task->configureTiming(config);

    const std::string line = only(log.newLines(), "DAQmxCfgSampClkTiming(");
    EXPECT_NE(line.find("sampleMode=10123, sampsPerChan=10240"), std::string::npos) << line;
}

TEST_F(AITaskTest, FiniteTimingAsksForTheSamplesOfOneTrigger) {
    auto task = taskWithChannels(dev1, 1);
    DebugLogReader log;

    task->configureTiming(timing(dev1));

    const std::string line = only(log.newLines(), "DAQmxCfgSampClkTiming(");
    EXPECT_NE(line.find("source='', rate=1000.000000"), std::string::npos) << line;
    // The 500 is samplesPerTrigger passed on unchanged; bufferSamples, 1024 here, has no influence
    // on a finite run.
    EXPECT_NE(line.find("sampleMode=10178, sampsPerChan=500"), std::string::npos) << line;
}

TEST_F(AITaskTest, ARateAboveTheMaximumIsConfiguredAtTheMaximum) {
    auto task = taskWithChannels(dev1, 2);
    AITimingConfig config = timing(dev1);
    config.sampleRate = 2e6;

    task->configureTiming(config);

    // The limit depends on the channel count: two channels at 500000 scans per second make 1000000
    // conversions per second. The request for 2000000 is lowered without an exception, so the rate
    // is read back from the task.
    EXPECT_DOUBLE_EQ(task->getSampleClockRate(), 500000.0);
}

// One row of the convert clock table: two inputs, then whether a rate call is expected and which
// argument text the source call must contain. A null sourceCall means that the source is neither
// set nor reset.
struct ConvertClockCase {
    bool convRateSettable;
    int skewMode;
    bool setsRate;
    const char* sourceCall;  // or none
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ConvertClockCase; without it a failing case would be shown as raw bytes.
void PrintTo(const ConvertClockCase& c, std::ostream* out) {
    *out << (c.convRateSettable ? "settable" : "fixed") << " rate, skew mode " << c.skewMode;
}

class ConvertClockTest : public AITaskTest,
                         public ::testing::WithParamInterface<ConvertClockCase> {};

TEST_P(ConvertClockTest, FollowsTheSkewMode) {
    auto task = taskWithChannels(dev1, 2);
    AITimingConfig config = timing(dev1);
    config.convRateSettable = GetParam().convRateSettable;
    config.skewMode = GetParam().skewMode;
    config.channelSkew = 1e-4;
    // Terminal numbers count from 1 while PFI names count from 0, so 3 becomes the PFI2 expected
    // in the table.
    config.sampleClockTerminal = 3;
    DebugLogReader log;

    task->configureTiming(config);

    const auto lines = log.newLines();
    EXPECT_EQ(anyStartsWith(lines, "DAQmxSetAIConvRate("), GetParam().setsRate);
    if (GetParam().sourceCall == nullptr) {
        EXPECT_FALSE(anyStartsWith(lines, "DAQmxSetAIConvSrc("));
        EXPECT_FALSE(anyStartsWith(lines, "DAQmxResetAIConvSrc("));
    } else {
        EXPECT_NE(only(lines, "DAQmxSetAIConvSrc(").find(GetParam().sourceCall), std::string::npos);
    }
}

// The rate is set only when it is settable and the skew mode is not 3. The source does not depend
// on settability: the rows with a fixed rate and mode 0 or 2 still expect PFI2.
INSTANTIATE_TEST_SUITE_P(Modes, ConvertClockTest,
                         ::testing::Values(ConvertClockCase{true, 0, true, "data='PFI2'"},
                                           ConvertClockCase{true, 1, true, "data='PFI2'"},
                                           ConvertClockCase{true, 2, true, "data='PFI2'"},
                                           ConvertClockCase{true, 3, false, nullptr},
                                           ConvertClockCase{false, 0, false, "data='PFI2'"},
                                           ConvertClockCase{false, 2, false, "data='PFI2'"},
                                           ConvertClockCase{false, 3, false, nullptr}));

TEST_F(AITaskTest, EquisampleSpreadsTheChannelsOverTheScan) {
    auto task = taskWithChannels(dev1, 4);
    AITimingConfig config = timing(dev1);
    config.convRateSettable = true;
    config.skewMode = 1;

    task->configureTiming(config);

    // Four channels at 1000 scans per second need 4000 conversions per second, one every 0.25 ms,
    // which fills the 1 ms scan evenly.
    EXPECT_DOUBLE_EQ(task->getConvRate(), 4000.0);
}

// Drive lines use the same numbering from 1, so 1 gives PFI0, and 11 gives RTSI0 on this device.
// The test names no line for the convert clock, and that export must then be reset explicitly, not
// just skipped.
TEST_F(AITaskTest, SignalsAreExportedToTheirTerminalsOrReset) {
    auto task = taskWithChannels(dev1, 1);
    AITimingConfig config = timing(dev1);
    config.triggerDriveLine = 1;
    config.scanClockDriveLine = 11;
    DebugLogReader log;

    task->configureTiming(config);

    const auto lines = log.newLines();
    EXPECT_NE(only(lines, "DAQmxSetExportedStartTrigOutputTerm(").find("data='PFI0'"),
              std::string::npos);
    EXPECT_NE(only(lines, "DAQmxSetExportedSampClkOutputTerm(").find("data='RTSI0'"),
              std::string::npos);
    EXPECT_TRUE(anyStartsWith(lines, "DAQmxResetExportedAIConvClkOutputTerm("));
}

// Even the reset of the convert clock export, which a multiplexed device gets when no line is
// chosen, must be absent here.
TEST_F(AITaskTest, ASimultaneousDeviceIsTimedWithoutConvertClockOrExports) {
    auto task = taskWithChannels(dev4, 2);
    DebugLogReader log;

    EXPECT_NO_THROW(task->configureTiming(timing(dev4)));

    EXPECT_FALSE(anyStartsWith(log.newLines(), "DAQmxResetExportedAIConvClkOutputTerm("));
}

TEST_F(AITaskTest, ACSeriesModuleGetsTheTaskThatNamesItsDevice) {
    mxDevice module{"cDAQ1Mod2", "NI 9205"};
    module.productCategory = DAQmx_Val_CSeriesModule;
    auto task = taskWithChannels(module, 2);
    // ASSERT ends the test at once if the task has the wrong class, since the expectations on the
    // Ex calls below would then mean nothing.
    ASSERT_NE(dynamic_cast<nidaqmxadaptor::mxAIcDaqTask*>(task.get()), nullptr);
    AITimingConfig config = timing(module);
    config.convRateSettable = true;
    config.skewMode = 0;
    DebugLogReader log;

    task->configureTiming(config);

    const auto lines = log.newLines();
    EXPECT_NE(only(lines, "DAQmxSetAIConvRateEx(").find("deviceNames='cDAQ1Mod2'"),
              std::string::npos);
    // No sample clock terminal is set in this test, so the convert source is reset, where
    // ConvertClockTest with terminal 3 expects it to be set.
    EXPECT_TRUE(anyStartsWith(lines, "DAQmxResetAIConvSrcEx("));
    EXPECT_FALSE(anyStartsWith(lines, "DAQmxSetAIConvRate("));
    EXPECT_FALSE(anyStartsWith(lines, "DAQmxResetExportedAIConvClkOutputTerm("));
}

TEST_F(AITaskTest, ConvertClockProbesTellMultiplexedFromSimultaneousDevices) {
    auto multiplexed = taskWithChannels(dev1, 1);
    EXPECT_FALSE(multiplexed->isConvRateUnsupported());
    EXPECT_TRUE(multiplexed->canSetConvRate());
    EXPECT_TRUE(taskWithChannels(dev4, 1)->isConvRateUnsupported());
}

TEST_F(AITaskTest, AnalogTriggerSupportComesFromTheDevice) {
    EXPECT_TRUE(mxAITask::isAnalogTriggerSupported(dev1));
    EXPECT_FALSE(mxAITask::isAnalogTriggerSupported(dev2));
    // A device that is not in the loaded system must give false, not an exception.
    EXPECT_FALSE(mxAITask::isAnalogTriggerSupported(mxDevice("Nowhere", "none")));
}

// What one device's first channel should report. The lists are compared as whole vectors, so their
// order counts: terminal configurations follow the probe loop (NRSE, RSE, PseudoDiff, Diff), and
// AC comes before DC.
struct ChannelProbeCase {
    const char* device;
    const char* productType;
    std::vector<int32> terminalConfigs;
    std::vector<int32> couplings;
    std::vector<double> bipolarRanges;  // half widths, narrowest first
    int resolution;
};

void PrintTo(const ChannelProbeCase& c, std::ostream* out) {
    *out << c.productType;
}

class ChannelProbeTest : public AITaskTest,
                         public ::testing::WithParamInterface<ChannelProbeCase> {};

TEST_P(ChannelProbeTest, FindsWhatTheChannelSupports) {
    const mxDevice record(GetParam().device, GetParam().productType);
    auto task = createAITask(record);
    nidaqmxadaptor::mxAIChannel& channel = *task->addChannel(record, 0);
    // Kept for the end of the test, because probing may try other settings on the channel and has
    // to restore its range afterwards.
    const daqkit::Range before = channel.getRange();

    std::vector<int32> terminalConfigs;
    for (int32 config : {DAQmx_Val_NRSE, DAQmx_Val_RSE, DAQmx_Val_PseudoDiff, DAQmx_Val_Diff}) {
        if (channel.isTerminalConfigSupported(config)) {
            terminalConfigs.push_back(config);
        }
    }
    EXPECT_EQ(terminalConfigs, GetParam().terminalConfigs);
    std::vector<int32> couplings;
    for (int32 coupling : {DAQmx_Val_AC, DAQmx_Val_DC}) {
        if (channel.isCouplingSupported(coupling)) {
            couplings.push_back(coupling);
        }
    }
    EXPECT_EQ(couplings, GetParam().couplings);
    std::vector<daqkit::Range> ranges;
    channel.probeInputRanges(ranges);
    std::vector<double> halfWidths;
    for (const daqkit::Range& range : ranges) {
        // Each range has to be symmetric around zero; only then does its maximum alone describe it
        // as a half width.
        EXPECT_EQ(range.getMin(), -range.getMax());
        halfWidths.push_back(range.getMax());
    }
    EXPECT_EQ(halfWidths, GetParam().bipolarRanges);
    EXPECT_EQ(channel.getResolution(), GetParam().resolution);
    // The probes leave the channel as they found it.
    EXPECT_EQ(channel.getRange().getMin(), before.getMin());
    EXPECT_EQ(channel.getRange().getMax(), before.getMax());
}

// Dev1 and Dev2 differ only in their range lists, seven against four. Dev4 covers what they lack:
// pseudodifferential input, AC coupling, 24 bits and a single range.
INSTANTIATE_TEST_SUITE_P(
    Devices, ChannelProbeTest,
    ::testing::Values(
        ChannelProbeCase{"Dev1",
                         "PCIe-6351",
                         {DAQmx_Val_NRSE, DAQmx_Val_RSE, DAQmx_Val_Diff},
                         {DAQmx_Val_DC},
                         {0.1, 0.2, 0.5, 1, 2, 5, 10},
                         16},
        ChannelProbeCase{"Dev2",
                         "PCI-6221",
                         {DAQmx_Val_NRSE, DAQmx_Val_RSE, DAQmx_Val_Diff},
                         {DAQmx_Val_DC},
                         {0.2, 1, 5, 10},
                         16},
        ChannelProbeCase{
            "Dev4", "PXI-4472", {DAQmx_Val_PseudoDiff}, {DAQmx_Val_AC, DAQmx_Val_DC}, {10}, 24}));

TEST_F(AITaskTest, SetRangeAnswersTheRangeTheDriverChose) {
    auto task = taskWithChannels(dev1, 1);
    nidaqmxadaptor::mxAIChannel& channel = *task->addChannel(dev1, 1);
    // Of the Dev1 ranges, ±0.2 is too narrow for 0.4, so the driver picks the next one, ±0.5, and
    // setRange must return that instead of the request.
    const daqkit::Range chosen = channel.setRange({-0.3, 0.4});
    EXPECT_EQ(chosen.getMin(), -0.5);
    EXPECT_EQ(chosen.getMax(), 0.5);
}

// The quirks are set on a copy of the record, and the log is opened before the task exists because
// these driver calls are expected while the channel is added. The ADC timing mode is not set here,
// so no call for it may appear.
TEST_F(AITaskTest, DeviceQuirksApplyToEveryNewChannel) {
    mxDevice record = dev2;
    record.timeoutForNIDAQmxOps = 2.5;
    record.requiresRateSetBeforeOps = true;
    record.minAISampleRate = 1000.0;
    record.AIAutoZeroMode = 1;
    DebugLogReader log;

    auto task = taskWithChannels(record, 1);

    EXPECT_EQ(task->getTimeout(), 2.5);
    const auto lines = log.newLines();
    EXPECT_NE(only(lines, "DAQmxSetSampClkRate(").find("data=1000.000000"), std::string::npos);
    EXPECT_NE(only(lines, "DAQmxSetAIAutoZeroMode(").find("data=10244"), std::string::npos);
    EXPECT_FALSE(anyStartsWith(lines, "DAQmxSetAIADCTimingMode("));
    // Timeouts have a floor of 0.1 s: 2.5 passed unchanged above, while 0.01 is raised.
    record.timeoutForNIDAQmxOps = 0.01;
    EXPECT_EQ(taskWithChannels(record, 1)->getTimeout(), 0.1);
}

// RSE is not among the terminal configurations Dev4 supports, so adding the channel throws. The
// create call is logged all the same, which lets the test check the arguments built from the
// engine's channel: hardware channel 3, RSE as 10083 and the range ±2.
TEST_F(AITaskTest, AChannelOfTheEngineGetsItsRangeTerminalConfigurationAndCoupling) {
    engine.setLong("InputType", DAQmx_Val_RSE);
    auto* engineChannel = new TestEngineChannel(3, {-2.0, 2.0});
    engineChannel->coupling = 2;
    std::unique_ptr<daqkit::IAIChannel> channel(ai->createChannel(engineChannel));
    auto task = createAITask(dev4);
    DebugLogReader log;

    EXPECT_THROW(task->addChannel(dev4, static_cast<nidaqmxadaptor::NidaqmxAIChannel&>(*channel)),
                 daqkit::AdaptorException);

    const std::string line = only(log.newLines(), "DAQmxCreateAIVoltageChan(");
    EXPECT_NE(line.find("physicalChannel='Dev4/ai3'"), std::string::npos) << line;
    EXPECT_NE(line.find("terminalConfig=10083, minVal=-2.000000, maxVal=2.000000, units=10348"),
              std::string::npos)
        << line;
    // A refused channel must not stay in the task's count.
    EXPECT_EQ(task->getNumberOfChannels(), 0);
}

// Pseudodifferential input is what Dev4 accepts, so this time the channel is added. The engine's
// coupling value 2 must reach the driver as 10045, its constant for AC.
TEST_F(AITaskTest, AnACCoupledChannelIsConfiguredAC) {
    engine.setLong("InputType", DAQmx_Val_PseudoDiff);
    auto* engineChannel = new TestEngineChannel(0);
    engineChannel->coupling = 2;
    std::unique_ptr<daqkit::IAIChannel> channel(ai->createChannel(engineChannel));
    auto task = createAITask(dev4);
    DebugLogReader log;

    task->addChannel(dev4, static_cast<nidaqmxadaptor::NidaqmxAIChannel&>(*channel));

    EXPECT_NE(only(log.newLines(), "DAQmxSetAICoupling(").find("data=10045"), std::string::npos);
    EXPECT_EQ(task->getNumberOfChannels(), 1);
}

}  // namespace
}  // namespace nidaqmxtest
