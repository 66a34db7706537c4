/*
 * Covers what the analog input subsystem does outside a running acquisition: negotiating sample
 * rates, choosing the channel skew, accepting channels and input types, and reading single scans.
 * Rates and skews are checked by calculation from the device's clock and limits. The single-scan
 * tests follow the life of the cached task, which is built on the first read, reused, and dropped
 * when a channel changes, an acquisition starts or another object on the same device takes over.
 * Its state is seen through the HasCachedTask property, and the number of tasks built through the
 * debug log.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnalogInputFixture.h"
#include "daqmxsim/Simulator.h"
#include "kit/AdaptorException.h"
#include "support/DebugLogReader.h"
#include "support/FaultInjection.h"

namespace nidaqmxtest {
namespace {

using Kind = EngineEvent::Kind;

// PCIe-6351 clocks its samples from 100 MHz: a rate is 100 MHz over a whole divisor, at or
// above the request.
double coercedRate(double requested) {
    // For 17545 the quotient is 5699.8 or less, cut to 5699, which gives about 17546.94. Cutting
    // the divisor is what moves the rate up. The device's maximum is not applied here, so callers
    // limit the result where it matters.
    return 100e6 / std::floor(100e6 / requested);
}

// Counts from where the reader was made, so a test that creates it after a first read leaves the
// task of that read out.
std::size_t tasksCreated(DebugLogReader& log) {
    return linesStartingWith(log.newLines(), "DAQmxCreateTask(").size();
}

class SubsystemTest : public AnalogInputTest {
  protected:
    // Reads what the subsystem last reported to the engine, not whether a task exists. The test of
    // close() relies on that difference.
    bool hasCachedTask() {
        daqkit::PropertyValue value;
        engine.getPropertyValue("HasCachedTask", value);
        return value.value.boolValue;
    }
    // Returns one scan with a value for each channel, in the order of the engine's channel list.
    std::vector<double> getSample() {
        std::vector<double> values(engine.channelList.getChannels().size());
        ai->getSingleValues(&engine.channelList, values.data(), static_cast<int>(values.size()));
        return values;
    }
};

TEST_F(SubsystemTest, WithoutChannelsTheRequestedRateStandsAndNoTaskIsMade) {
    DebugLogReader log;
    // With no channel there is no task to ask the driver about, so the request comes back exactly
    // as given.
    EXPECT_EQ(ai->setSampleRate(12345.6), 12345.6);
    EXPECT_EQ(tasksCreated(log), 0u);
}

TEST_F(SubsystemTest, TheRateReturnedIsTheOneTheHardwareWillUse) {
    addChannel(0);
    EXPECT_DOUBLE_EQ(ai->setSampleRate(17545.0), coercedRate(17545.0));
    // One channel runs at most at 1.25 MS/s.
    EXPECT_DOUBLE_EQ(ai->setSampleRate(5e6), 1.25e6);
}

// A requested rate and the full warning expected for it; null means that no warning may be sent.
struct NegotiationCase {
    double requested;
    const char* warning;  // or none
};

void PrintTo(const NegotiationCase& c, std::ostream* out) {
    *out << c.requested << " Hz";
}

class SampleRateNegotiationTest : public SubsystemTest,
                                  public ::testing::WithParamInterface<NegotiationCase> {};

// Adding the channel is what starts the negotiation, so the rate is set first. Both the rate and
// its upper limit in the engine must then be those of the hardware.
TEST_P(SampleRateNegotiationTest, AddingAChannelNegotiatesTheRateAndWarnsOfABigChange) {
    engine.set("SampleRate", GetParam().requested);
    addChannel(0);

    // The clock divisor alone would allow 2 MHz (100 MHz / 50), so the limit of one channel is
    // applied on top.
    EXPECT_DOUBLE_EQ(engine.get("SampleRate"), std::min(coercedRate(GetParam().requested), 1.25e6));
    EXPECT_DOUBLE_EQ(engine.getMaxSampleRate(), 1.25e6);
    const auto warnings = engine.events(Kind::warning);
    if (GetParam().warning == nullptr) {
        EXPECT_TRUE(warnings.empty());
    } else {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].message, GetParam().warning);
    }
}

// The cases lie on both sides of the warning threshold: a change of 0.01 % passes in silence and
// one of 0.1001 % is reported. 1000 Hz is an exact division of the clock and does not change, and
// 2 MHz is cut to the limit.
INSTANTIATE_TEST_SUITE_P(
    Rates, SampleRateNegotiationTest,
    ::testing::Values(
        NegotiationCase{1000.0, nullptr},
        // 100 MHz / 5699: 0.01 % off.
        NegotiationCase{17545.0, nullptr},
        // 100 MHz / 111: 0.1001 % off.
        NegotiationCase{900000.0,
                        "This hardware could not support the requested value of 900000.00 for "
                        "SampleRate. SampleRate has been set to 900900.90."},
        NegotiationCase{2e6,
                        "This hardware could not support the requested value of 2000000.00 for "
                        "SampleRate. SampleRate has been set to 1250000.00."}));

TEST_F(SubsystemTest, DeletingChannelsRenegotiatesForTheOnesLeft) {
    addChannel(0);
    addChannel(1);
    engine.set("SampleRate", 600000.0);
    // The list is shortened first, since endChannelDelete negotiates for the channels it still
    // finds there.
    engine.channelList.removeLast();
    ai->endChannelDelete();
    EXPECT_DOUBLE_EQ(engine.getMaxSampleRate(), 1.25e6);

    engine.channelList.removeLast();
    // Now the list is empty, and ending the deletion must cope without a channel to build a task
    // from.
    EXPECT_NO_THROW(ai->endChannelDelete());
}

// A skew mode and a number of channels with the skew they should give.
struct SkewCase {
    int mode;
    int channels;
    double skew;  // expected ChannelSkew; the engine starts with 1e-4
};

void PrintTo(const SkewCase& c, std::ostream* out) {
    *out << "mode " << c.mode << " with " << c.channels << " channels";
}

class ChannelSkewModeTest : public SubsystemTest, public ::testing::WithParamInterface<SkewCase> {};

TEST_P(ChannelSkewModeTest, SetsTheSkewTheModeGives) {
    for (int channel = 0; channel < GetParam().channels; ++channel) {
        addChannel(channel);
    }
    // Set after the channels are added, because adding one negotiates the rate and its limits and
    // would overwrite these values.
    engine.set("SampleRate", 1000.0);
    engine.setSampleRateRange(0.6, 500000.0);
    engine.set("ChannelSkew", 1e-4);

    ai->setChannelSkewMode(GetParam().mode);

    EXPECT_DOUBLE_EQ(engine.get("ChannelSkew"), GetParam().skew);
}

// Equisample divides the scan time by the channels: 1 / (2 * 1000) is 0.5 ms. Modes 2 and 3 keep
// the skew when there are channels, but without any they take 1 / 500000, the highest rate. The
// unknown mode 7 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Modes, ChannelSkewModeTest,
    ::testing::Values(
        // Two channels: Minimum converts at the device's fastest, 1 MS/s; Equisample spreads
        // the channels over the scan; Manual and None leave the engine's skew alone.
        SkewCase{0, 2, 1e-6}, SkewCase{1, 2, 1.0 / 2000.0}, SkewCase{2, 2, 1e-4},
        SkewCase{3, 2, 1e-4},
        // No channels: from the engine's rates alone.
        SkewCase{0, 0, 1.0 / 500000.0}, SkewCase{1, 0, 1.0 / 1000.0},
        SkewCase{2, 0, 1.0 / 500000.0}, SkewCase{3, 0, 1.0 / 500000.0}, SkewCase{7, 0, 1e-4}));

TEST_F(SubsystemTest, SwitchingToDifferentialFromSingleEndedAsksForTheChannelsToGo) {
    engine.setLong("InputType", DAQmx_Val_RSE);
    auto& first = addChannel(0);
    auto& second = addChannel(9);

    // True asks the caller to delete the channels. Until that happens they must keep their old
    // terminal configuration, as the checks below show.
    EXPECT_TRUE(ai->setInputType(DAQmx_Val_Diff));

    EXPECT_EQ(first.getTerminalConfig(), DAQmx_Val_RSE);
    EXPECT_EQ(second.getTerminalConfig(), DAQmx_Val_RSE);
}

TEST_F(SubsystemTest, SwitchingFromDifferentialUpdatesEveryChannel) {
    auto& first = addChannel(0);
    auto& second = addChannel(1);

    // False means that the channels may stay, so the subsystem has to change each of them itself.
    EXPECT_FALSE(ai->setInputType(DAQmx_Val_RSE));

    EXPECT_EQ(first.getTerminalConfig(), DAQmx_Val_RSE);
    EXPECT_EQ(second.getTerminalConfig(), DAQmx_Val_RSE);
}

TEST_F(SubsystemTest, SwitchingWithoutChannelsNeedsNoDeletion) {
    EXPECT_FALSE(ai->setInputType(DAQmx_Val_Diff));
}

// A kit channel of some other adaptor, as a faulty bridge could hand over.
class ForeignChannel : public daqkit::IAIChannel {
  public:
    ForeignChannel() : IAIChannel(new TestEngineChannel(0)) {}
    daqkit::Range setInputRange(const daqkit::Range& requested) override { return requested; }
};

TEST_F(SubsystemTest, AChannelOfAnotherAdaptorIsRefusedWhereverItIsUsed) {
    addChannel(0);
    // Put straight into the list, past createChannel and addChannel, so the subsystem meets it
    // only when it walks the channels.
    engine.channelList.append(new ForeignChannel);
    makeFinite(1000);
    makeBuffers();

    // Each operation has to find the foreign channel by itself. ADD_FAILURE does not leave the
    // loop, so one that accepts it does not hide the others.
    for (const auto& use : std::vector<std::function<void()>>{
             [&] { ai->setInputType(DAQmx_Val_RSE); }, [&] { ai->start(); },
             [&] { ai->setSampleRate(1000.0); }}) {
        try {
            use();
            ADD_FAILURE() << "the foreign channel was taken";
        } catch (const daqkit::AdaptorException& e) {
            EXPECT_EQ(e.getId(), "daq:nidaq:foreignchannel");
        }
    }
}

// An input type and a hardware channel, with the error expected for the pair. A null id means that
// the channel must be accepted, and the message is then unused.
struct ChannelCase {
    int inputType;
    int hwChannel;
    const char* id;  // or accepted
    const char* message;
};

void PrintTo(const ChannelCase& c, std::ostream* out) {
    *out << "input type " << c.inputType << " channel " << c.hwChannel;
}

class ChannelValidityTest : public SubsystemTest,
                            public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ChannelValidityTest, AcceptsOnlyTheIdsOfTheInputType) {
    engine.setLong("InputType", GetParam().inputType);
    if (GetParam().id == nullptr) {
        EXPECT_NO_THROW(addChannel(GetParam().hwChannel));
        return;
    }
    try {
        addChannel(GetParam().hwChannel);
        FAIL() << "the channel was accepted";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_EQ(e.getId(), GetParam().id);
        EXPECT_EQ(e.getMessage(), GetParam().message);
    }
    // A refused channel must not stay in the engine's list.
    EXPECT_EQ(engine.getNumberOfChannels(), 0);
}

// Channel 12 is accepted as single-ended but refused as differential, so the valid ids depend on
// the input type. An unknown input type has an error of its own, even with channel 0.
INSTANTIATE_TEST_SUITE_P(
    Channels, ChannelValidityTest,
    ::testing::Values(
        ChannelCase{DAQmx_Val_Diff, 7, nullptr, nullptr},
        ChannelCase{DAQmx_Val_RSE, 12, nullptr, nullptr},
        ChannelCase{DAQmx_Val_Diff, 12, "daq:nidaq:invalidchannel",
                    "The channel(s) being added are invalid for the current input type."},
        ChannelCase{12345, 0, "daq:nidaq:invalid", "The current input type is not valid."}));

TEST_F(SubsystemTest, GetSampleReadsOneScanWithTheCachedTask) {
    addChannel(0);
    addChannel(1);
    DebugLogReader log;

    const std::vector<double> first = getSample();
    const std::vector<double> second = getSample();

    // Two reads but one task: the second read used the task left by the first.
    EXPECT_EQ(tasksCreated(log), 1u);
    EXPECT_TRUE(hasCachedTask());
    for (const auto& values : {first, second}) {
        // In one scan, channel 1 is 1000 ramp steps ahead of channel 0. If it has already wrapped,
        // the plain difference is 1000 - rampPeriod; adding the period before the remainder brings
        // it back to 1000.
        EXPECT_EQ((rampIndex(values[1]) - rampIndex(values[0]) + rampPeriod) % rampPeriod, 1000);
    }
}

TEST_F(SubsystemTest, ChangingAChannelMakesGetSampleBuildANewTask) {
    addChannel(0);
    getSample();
    DebugLogReader log;

    ai->inputRangeChanged();
    // The cached task goes as soon as the change is announced, not at the next read.
    EXPECT_FALSE(hasCachedTask());
    getSample();

    EXPECT_EQ(tasksCreated(log), 1u);
    EXPECT_TRUE(hasCachedTask());
}

TEST_F(SubsystemTest, StartingAnAcquisitionDiscardsTheCachedTask) {
    addChannel(0);
    getSample();
    makeFinite(100);
    makeBuffers();

    ai->start();
    // Checked between start and trigger: the start itself must give up the cached task, before any
    // sample is acquired.
    EXPECT_FALSE(hasCachedTask());
    ai->trigger();
    ASSERT_TRUE(waitForStop());
    EXPECT_TRUE(engine.events(Kind::error).empty());
}

TEST_F(SubsystemTest, ASecondObjectOnTheDeviceTakesTheCacheOver) {
    addChannel(0);
    getSample();
    // Declared before the second subsystem, which holds a pointer to it, so that it is destroyed
    // after it.
    TestEngine otherEngine;
    nidaqmxadaptor::NidaqmxAnalogInput other(&otherEngine, device.get());
    daqkit::IAIChannel* channel = other.createChannel(new TestEngineChannel(1));
    otherEngine.channelList.append(channel);
    other.addChannel(channel);
    double value = 0.0;

    // Both subsystems use the same device, which has one cached task between them. This read must
    // take it from the first object and tell the first engine so.
    other.getSingleValues(&otherEngine.channelList, &value, 1);

    EXPECT_FALSE(hasCachedTask());
    daqkit::PropertyValue otherCached;
    otherEngine.getPropertyValue("HasCachedTask", otherCached);
    EXPECT_TRUE(otherCached.value.boolValue);
    other.close();
}

TEST_F(SubsystemTest, CloseClearsTheCachedTaskWithoutTouchingTheProperty) {
    addChannel(0);
    getSample();
    DebugLogReader log;

    ai->close();

    EXPECT_EQ(linesStartingWith(log.newLines(), "DAQmxClearTask(").size(), 1u);
    // The task is cleared, yet the property still says true: close() must not write to the engine
    // any more.
    EXPECT_TRUE(hasCachedTask());
}

TEST_F(SubsystemTest, GetSampleOnADeviceWithoutOnDemandTimingFailsBeforeAnyTask) {
    // Turned off before the first read. The refusal must come from this flag alone, without a task
    // being created, as the log confirms.
    device->onDemandTimingSupported = false;
    addChannel(0);
    DebugLogReader log;
    try {
        getSample();
        FAIL() << "GETSAMPLE succeeded";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_EQ(e.getId(), "daq:nidaq:clockedionotsupportedCHANGETHIS");
        EXPECT_EQ(e.getMessage(), "This hardware does not support GETSAMPLE. Use GETDATA instead.");
    }
    EXPECT_EQ(tasksCreated(log), 0u);
}

TEST_F(SubsystemTest, AnExternalDeviceResetIsRetriedOnceWithAFreshTask) {
    addChannel(0);
    // Builds the cached task that the reset below makes useless.
    getSample();
    ASSERT_EQ(DAQmxSimResetDeviceExternally("Dev1"), 0);
    DebugLogReader log;

    EXPECT_NO_THROW(getSample());

    // The log begins after the reset, so the one task counted is the replacement. The caller sees
    // no error.
    EXPECT_EQ(tasksCreated(log), 1u);
    EXPECT_TRUE(hasCachedTask());
}

TEST_F(SubsystemTest, AResetThatPersistsIsReportedAfterOneRetry) {
    addChannel(0);
    // The count of 2 makes the first read and its retry fail alike. A third attempt would succeed
    // and hide the error that is expected here.
    InjectedFault reset("DAQmxReadAnalogF64", DAQmxErrorDeviceResetExternally, "", 2);
    try {
        getSample();
        FAIL() << "GETSAMPLE succeeded";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_EQ(e.getId(), "daq:nidaq:devicereset");
    }
}

TEST_F(SubsystemTest, OtherFailuresOfGetSampleAreNotRetried) {
    addChannel(0);
    // With a count of 2 a retry would fail as well, so the exception alone proves nothing. The
    // single task in the log shows that no second attempt was made.
    InjectedFault failure("DAQmxReadAnalogF64", DAQmxErrorDeviceCannotBeAccessed, "", 2);
    DebugLogReader log;
    EXPECT_THROW(getSample(), daqkit::AdaptorException);
    EXPECT_EQ(tasksCreated(log), 1u);
}

TEST_F(SubsystemTest, GetChannelValueLeavesTheCachedScanAlone) {
    addChannel(0);
    auto& second = addChannel(1);
    getSample();

    // Reads only the second of two channels, in the presence of a cached task that covers both.
    // Reading the whole scan afterwards must still work.
    const double value = ai->getChannelValue(&second);

    EXPECT_GE(value, rampStart);
    EXPECT_EQ(getSample().size(), 2u);
}

TEST_F(SubsystemTest, AnInputRangeIsTheDevicesRangeThatHoldsTheRequest) {
    auto& channel = addChannel(0);
    // The device offers fixed ranges, so -3 to 3 becomes -5 to 5. A request that no range can
    // hold, such as -20 to 20, is refused rather than cut.
    const daqkit::Range range = channel.setInputRange({-3.0, 3.0});
    EXPECT_EQ(range.getMin(), -5.0);
    EXPECT_EQ(range.getMax(), 5.0);
    EXPECT_THROW(channel.setInputRange({-20.0, 20.0}), daqkit::AdaptorException);
}

TEST_F(SubsystemTest, VendorTextsFitTheBuffer) {
    char text[200];
    ai->getVendorDriverDescription(text, sizeof text);
    EXPECT_STREQ(text, "National Instruments NIDAQmx driver");
    char shortText[9];
    // Nine bytes hold the eight letters of "National" and the terminator. Filling them with 'x'
    // first makes a missing terminator visible.
    std::memset(shortText, 'x', sizeof shortText);
    ai->getVendorDriverDescription(shortText, sizeof shortText);
    EXPECT_STREQ(shortText, "National");
    ai->getVendorDriverVersion(text, sizeof text);
    // Looks only for a dot, so the test does not depend on a particular driver version.
    EXPECT_NE(std::strchr(text, '.'), nullptr) << text;
}

}  // namespace
}  // namespace nidaqmxtest
