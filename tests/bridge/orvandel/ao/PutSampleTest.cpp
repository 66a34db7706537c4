// PUTSAMPLE through the engine's user API: the device's cached task, "HasCachedTask" following
// the cache, the on-demand-only USB device, and refused values.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "OutputFixture.h"

namespace orvandelaotest {
namespace {

using ::testing::HasSubstr;

class PutSampleTest : public OutputTest {
  protected:
    static bool hasCachedTask(const daqengine::AnalogOutput& ao) {
        return ao.get("HasCachedTask").number() != 0;
    }
};

// One value each for channels 0 and 1. The test also writes them swapped, so they must differ and
// each must lie within the range of both channels; for Dev3 that means 0 to 5 V.
struct OnDemandCase {
    const char* device;
    std::vector<double> values;
};

class OnDemandTest : public PutSampleTest, public ::testing::WithParamInterface<OnDemandCase> {};

TEST_P(OnDemandTest, EveryChannelTakesItsValueThroughTheCachedTask) {
    const std::string device = GetParam().device;
    auto ao = output(device, {0, 1});
    EXPECT_FALSE(hasCachedTask(ao));

    ao.putSample(GetParam().values);
    EXPECT_TRUE(hasCachedTask(ao));
    EXPECT_DOUBLE_EQ(outputNow(device + "/ao0"), GetParam().values[0]);
    EXPECT_DOUBLE_EQ(outputNow(device + "/ao1"), GetParam().values[1]);

    // Writing the pair the other way round shows that a later PUTSAMPLE really updates both
    // channels and the first values do not linger. For Dev1, ao0 goes from 1.5 to -2.25 and ao1
    // from -2.25 to 1.5.
    ao.putSample({GetParam().values[1], GetParam().values[0]});
    EXPECT_TRUE(hasCachedTask(ao));
    EXPECT_DOUBLE_EQ(outputNow(device + "/ao0"), GetParam().values[1]);
    EXPECT_DOUBLE_EQ(outputNow(device + "/ao1"), GetParam().values[0]);
}

// The device name becomes part of the test name, which GoogleTest requires to be unique and made
// of letters, digits or underscores, so a second case for the same device would need another
// naming scheme.
INSTANTIATE_TEST_SUITE_P(Devices, OnDemandTest,
                         ::testing::Values(OnDemandCase{"Dev1", {1.5, -2.25}},
                                           OnDemandCase{"Dev2", {-9.5, 3.0}},
                                           OnDemandCase{"Dev3", {0.5, 4.75}},
                                           OnDemandCase{"Dev6", {7.0, -7.0}},
                                           OnDemandCase{"Dev7", {0.125, -0.125}}),
                         [](const auto& tested) { return std::string(tested.param.device); });

TEST_F(PutSampleTest, TheUSBDeviceRefusesAClockedGenerationButNotPutSample) {
    auto ao = output(usbDevice, {0});
    ao.putData({1.0, 2.0, 3.0});

    EXPECT_EQ(engineErrorText([&] { ao.start(); }),
              "The analog output subsystem of this device does not support clocked generation. "
              "With this hardware you must output individual samples using PUTSAMPLE and can "
              "not use a combination of PUTDATA and START.");
    EXPECT_FALSE(ao.isRunning());
    // The refused start must leave the object usable: the same object, with channel 0 still added,
    // outputs on demand straight afterwards.
    ao.putSample({2.5});
    EXPECT_DOUBLE_EQ(outputNow("Dev3/ao0"), 2.5);
}

// The steps build on each other: a task has to be cached before each change, or finding none
// afterwards would prove nothing.
TEST_F(PutSampleTest, HasCachedTaskFollowsTheCache) {
    auto ao = output("Dev1", {0});
    ao.putSample({1.0});
    ASSERT_TRUE(hasCachedTask(ao));

    // Any change of what the task holds drops it; the next PUTSAMPLE builds another.
    ao.setChild(0, "DefaultChannelValue", 0.5);
    EXPECT_FALSE(hasCachedTask(ao));
    ao.putSample({1.5});
    EXPECT_TRUE(hasCachedTask(ao));
    ao.addChannels({1});
    EXPECT_FALSE(hasCachedTask(ao));
    ao.putSample({2.0, -2.0});
    EXPECT_TRUE(hasCachedTask(ao));

    // A second analog output object of the device takes the cache over.
    auto other = output("Dev1", {1});
    other.putSample({-1.0});
    EXPECT_TRUE(hasCachedTask(other));
    EXPECT_FALSE(hasCachedTask(ao));
    // The cache passes back the same way, so the two objects can alternate. Since addChannels()
    // above, ao has two channels and needs two values.
    ao.putSample({3.0, -3.0});
    EXPECT_TRUE(hasCachedTask(ao));
    EXPECT_FALSE(hasCachedTask(other));

    // A clocked generation needs the device: it drops the cached task first.
    ao.putData(std::vector<double>(2 * 100, 0.75));
    ao.start();
    // Read before wait(), so the check does not depend on waiting for the generation to finish.
    // The 200 queued values are 100 scans of two channels.
    EXPECT_FALSE(hasCachedTask(ao));
    ASSERT_TRUE(ao.wait(10));
    EXPECT_EQ(errors(ao), "");
}

struct RefusedSample {
    const char* what;
    double value;
    const char* message;
};

class RefusedSampleTest : public PutSampleTest,
                          public ::testing::WithParamInterface<RefusedSample> {};

// The bad value goes to the second channel and a good 0.5 to the first. If channels were written
// one by one as they were checked, ao0 would already read 0.5 instead of 1.0 when ao1 was refused.
TEST_P(RefusedSampleTest, IsRefusedBeforeAnyChannelChanges) {
    auto ao = output("Dev1", {0, 1});
    ao.putSample({1.0, 2.0});

    EXPECT_THAT(engineErrorText([&] {
                    ao.putSample({0.5, GetParam().value});
                }),
                HasSubstr(GetParam().message));
    EXPECT_DOUBLE_EQ(outputNow("Dev1/ao0"), 1.0);
    EXPECT_DOUBLE_EQ(outputNow("Dev1/ao1"), 2.0);
}

// Values that are not finite share one general message, while finite ones outside the range are
// named together with their channel. 10.5 and -11 lie just beyond Dev1's default range of -10 to
// 10 V, one on each side.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedSampleTest,
    ::testing::Values(RefusedSample{"NaN", std::nan(""),
                                    "values must be finite and within its OutputRange"},
                      RefusedSample{"Inf", std::numeric_limits<double>::infinity(),
                                    "values must be finite and within its OutputRange"},
                      RefusedSample{"AboveTheRange", 10.5, "The value 10.5 for channel Dev1/ao1"},
                      RefusedSample{"BelowTheRange", -11, "The value -11 for channel Dev1/ao1"}),
    [](const auto& tested) { return std::string(tested.param.what); });

TEST_F(PutSampleTest, AValueCountOtherThanTheChannelsIsRefused) {
    auto ao = output("Dev1", {0, 1});
    EXPECT_THAT(engineErrorText([&] { ao.putSample({1.0}); }), HasSubstr("One value per channel"));
    // The refusal must also leave no cached task behind; this object has had no successful
    // PUTSAMPLE that could have made one.
    EXPECT_FALSE(hasCachedTask(ao));
}

}  // namespace
}  // namespace orvandelaotest
