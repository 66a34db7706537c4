// The analog output object's properties through the engine's user API and straight through its
// COM interfaces: SampleRate against the hardware and the "maxAOSampleRate" list, output ranges
// per device, and values of the wrong kind or outside what the channel can output.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "OutputFixture.h"
#include "com/ComVariant.h"
#include "com/SafeArray.h"
#include "engine/AcqObject.h"
#include "engine/EventLog.h"

namespace orvandelaotest {
namespace {

using daqengine::EventKind;
using ::testing::HasSubstr;

class PropertiesTest : public OutputTest {
  protected:
    // The engine keeps warnings outside a run in the latest run's log as well.
    static std::vector<std::string> warnings(const daqengine::DaqObject& object) {
        std::vector<std::string> texts;
        for (const auto& event : eventsOf(object, EventKind::Warning)) {
            texts.push_back(event.message);
        }
        return texts;
    }
};

struct RateCase {
    const char* device;
    std::vector<long> channels;
    double requested;
    double limit;   // of the list, for that many channels
    double stored;  // the limit as the hardware's clock makes it
};

class RateLimitTest : public PropertiesTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateLimitTest, TheListLimitsSampleRateByChannelCount) {
    const RateCase& c = GetParam();
    auto ao = output(c.device, {c.channels.front()});
    ao.set("SampleRate", c.requested);
    ao.addChannels(std::vector<long>(c.channels.begin() + 1, c.channels.end()));

    EXPECT_DOUBLE_EQ(ao.get("SampleRate").number(), c.stored);
    const auto range = ao.propertyInfo("SampleRate").range;
    ASSERT_TRUE(range.has_value());
    EXPECT_DOUBLE_EQ(range->second, c.limit);
}

// The PCI-6221's 20 MHz timebase has no divisor that makes 740 kS/s: the nearest, 27, is kept.
INSTANTIATE_TEST_SUITE_P(Devices, RateLimitTest,
                         ::testing::Values(RateCase{"Dev1", {0, 1}, 2.5e6, 2e6, 2e6},
                                           RateCase{"Dev2", {0, 1}, 8e5, 740000, 20e6 / 27},
                                           RateCase{
                                               "Dev6", {0, 1, 2, 3, 4, 5, 6, 7}, 1e6, 1e6, 1e6},
                                           RateCase{"Dev7", {0, 1, 2, 3}, 1e5, 1e5, 1e5}),
                         [](const auto& tested) { return std::string(tested.param.device); });

TEST_F(PropertiesTest, ALimitedRateIsWarnedAbout) {
    auto ao = output("Dev1", {0});
    ao.set("SampleRate", 2.5e6);
    ao.addChannels({1});
    EXPECT_THAT(
        warnings(ao),
        ::testing::Contains("This hardware could not support the requested value of 2500000.00 for "
                            "SampleRate. SampleRate has been set to 2000000.00."));
}

TEST_F(PropertiesTest, SampleRateIsStoredAsTheHardwareCoercesIt) {
    auto ao = output("Dev1", {0});
    ao.set("SampleRate", 17545);
    // 100 MHz divided by a whole number, the nearest one.
    EXPECT_NEAR(ao.get("SampleRate").number(), 1e8 / 5700, 1e-6);
}

struct RangeCase {
    const char* device;
    std::vector<double> ranges;  // lower, upper of each row, the widest first
};

class OutputRangesTest : public PropertiesTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(OutputRangesTest, AreTheDACRangesTheDeviceOffers) {
    auto ao = output(GetParam().device, {});
    const daqengine::Value ranges = ao.hardwareInfo("outputranges");
    ASSERT_EQ(ranges.cols(), 2u);
    std::vector<double> rows;
    for (std::size_t i = 0; i < ranges.rows(); ++i) {
        rows.push_back(ranges.numbers()[i]);
        rows.push_back(ranges.numbers()[i + ranges.rows()]);
    }
    EXPECT_EQ(rows, GetParam().ranges);
}

INSTANTIATE_TEST_SUITE_P(Devices, OutputRangesTest,
                         ::testing::Values(RangeCase{"Dev1", {-10, 10, -5, 5}},
                                           RangeCase{"Dev2", {-10, 10}}, RangeCase{"Dev3", {0, 5}},
                                           RangeCase{"Dev6", {-10, 10}}),
                         [](const auto& tested) { return std::string(tested.param.device); });

TEST_F(PropertiesTest, AnOutputRangeIsStoredAsTheDACRangeTheHardwareChooses) {
    auto ao = output("Dev1", {0});
    ao.setChild(0, "OutputRange", {-3.0, 3.0});
    EXPECT_EQ(ao.getChild(0, "OutputRange"), daqengine::Value({-5.0, 5.0}));
}

TEST_F(PropertiesTest, ADefaultChannelValueOutsideTheOutputRangeIsRefused) {
    auto ao = output("Dev1", {0});
    ao.setChild(0, "OutputRange", {-5.0, 5.0});
    ao.setChild(0, "DefaultChannelValue", 2.0);

    EXPECT_EQ(engineErrorText([&] { ao.setChild(0, "DefaultChannelValue", 7.5); }),
              "DefaultChannelValue 7.5 lies outside the channel's OutputRange [-5 5].");
    EXPECT_EQ(ao.getChild(0, "DefaultChannelValue").number(), 2.0);
}

// A narrower range must not leave the default outside it: once it did, every output, every new
// channel and even a wider range failed naming the default.
TEST_F(PropertiesTest, ARangeThatWouldLeaveTheDefaultOutsideIsRefusedAndNothingSticks) {
    auto ao = output("Dev1", {0});
    ao.setChild(0, "DefaultChannelValue", -7.0);

    EXPECT_EQ(engineErrorText([&] {
                  ao.setChild(0, "OutputRange", {-3.0, 3.0});
              }),
              "OutputRange [-3 3] is the hardware's [-5 5], which leaves the channel's "
              "DefaultChannelValue -7 outside it: set DefaultChannelValue within the range "
              "first.");
    EXPECT_EQ(ao.getChild(0, "OutputRange"), daqengine::Value({-10.0, 10.0}));
    EXPECT_EQ(ao.getChild(0, "DefaultChannelValue").number(), -7.0);
    ao.putSample({-7.0});
    EXPECT_EQ(outputNow("Dev1/ao0"), -7.0);
    ao.addChannels({1});

    ao.setChild(0, "DefaultChannelValue", 2.0);
    ao.setChild(0, "OutputRange", {-3.0, 3.0});
    EXPECT_EQ(ao.getChild(0, "OutputRange"), daqengine::Value({-5.0, 5.0}));
    ao.setChild(0, "OutputRange", {-10.0, 10.0});
    EXPECT_EQ(ao.getChild(0, "OutputRange"), daqengine::Value({-10.0, 10.0}));
    ao.putSample({2.5, 0.5});
    EXPECT_EQ(outputNow("Dev1/ao0"), 2.5);
}

// What the engine checks before the device and what the device checks itself: either way the
// queue keeps only whole, accepted data and nothing reaches the output.
TEST_F(PropertiesTest, RefusedOutputDataLeavesTheQueueAndTheOutputAsTheyWere) {
    auto ao = output("Dev1", {0});
    ao.putSample({0.75});
    const double nan = std::nan("");
    EXPECT_THAT(engineErrorText([&] { ao.putData({0.1, nan}); }), HasSubstr("NaN"));
    EXPECT_THAT(engineErrorText([&] { ao.putData({std::numeric_limits<double>::infinity()}); }),
                HasSubstr("Inf"));
    EXPECT_NE(engineErrorText([&] { ao.putData({}); }), "");
    ao.putData(ramp(2000, 0.001, 0.001));
    EXPECT_DOUBLE_EQ(outputNow("Dev1/ao0"), 0.75);

    ao.start();
    ASSERT_TRUE(ao.wait(10));
    EXPECT_EQ(eventsOf(ao, EventKind::Stop).at(0).sample, 2000);
}

TEST_F(PropertiesTest, DataOutsideTheOutputRangeFailsTheStartAndStaysQueued) {
    auto ao = output("Dev1", {0});
    ao.putSample({0.75});
    std::vector<double> data = ramp(3000, 0.001, 0.001);
    data[2500] = 12.0;
    ao.putData(data);

    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT(engineErrorText([&] { ao.start(); }),
                    HasSubstr("The value 12 for channel Dev1/ao0 cannot be output"));
        EXPECT_FALSE(ao.isRunning());
        EXPECT_DOUBLE_EQ(outputNow("Dev1/ao0"), 0.75);
    }
}

// The engine checks what users set; straight through the COM interface every kind of VARIANT
// reaches the device object, which refuses what it cannot take.
class ComBoundaryTest : public PropertiesTest {
  protected:
    void SetUp() override {
        PropertiesTest::SetUp();
        ao = std::make_unique<daqengine::AnalogOutput>(output("Dev1", {0}));
        ASSERT_EQ(ao->engineObject().children().count(), 1u);
    }
    IvxDevice* device() { return ao->engineObject().device().device(); }
    tagNESTABLEPROP* channel() { return ao->engineObject().children().children()[0]->record(); }
    std::string refusal(HRESULT hr) {
        EXPECT_TRUE(FAILED(hr));
        return ao->engineObject().device().errorText(hr);
    }

    std::unique_ptr<daqengine::AnalogOutput> ao;
};

TEST_F(ComBoundaryTest, PropertyValuesOfTheWrongKindAreRefusedWithTheReason) {
    CComVariant text(u"fast");
    EXPECT_EQ(refusal(device()->SetProperty(101, &text)), "SampleRate must be a finite number.");
    EXPECT_EQ(refusal(device()->SetProperty(102, &text)), "TriggerType must be a whole number.");
    // Text that spells a number is text: the analog input object refuses it too.
    CComVariant three(u"3");
    EXPECT_EQ(refusal(device()->SetProperty(101, &three)), "SampleRate must be a finite number.");
    CComVariant scalar(2.0);
    EXPECT_EQ(refusal(device()->SetChannelProperty(801, channel(), &scalar)),
              "OutputRange must be an array of two finite numbers [min max].");
    CComVariant reversed = daqengine::Value({5.0, -5.0}).toVariant();
    EXPECT_EQ(refusal(device()->SetChannelProperty(801, channel(), &reversed)),
              "OutputRange must be an array of two finite numbers [min max].");
    EXPECT_EQ(refusal(device()->SetChannelProperty(802, channel(), &text)),
              "DefaultChannelValue must be a finite number.");
    CComVariant infinite(std::numeric_limits<double>::infinity());
    EXPECT_EQ(refusal(device()->SetProperty(101, &infinite)),
              "SampleRate must be a finite number.");
}

TEST_F(ComBoundaryTest, PutSingleValuesTakesOnlyAnArrayOfADoublePerChannel) {
    CComVariant scalar(1.0);
    EXPECT_EQ(refusal(ao->engineObject().device().output()->PutSingleValues(&scalar)),
              "Internal Error:  Could not create SAFEARRAY");
    CComVariant empty = daqengine::Value(std::vector<double>{}).toVariant();
    EXPECT_EQ(
        refusal(ao->engineObject().device().output()->PutSingleValues(&empty)),
        "PUTSAMPLE needs an array of doubles with a value for each channel; this object has 1.");
    CComVariant texts = daqengine::Value(std::vector<std::string>{"1"}).toVariant();
    EXPECT_EQ(
        refusal(ao->engineObject().device().output()->PutSingleValues(&texts)),
        "PUTSAMPLE needs an array of doubles with a value for each channel; this object has 1.");
    EXPECT_EQ(ao->get("HasCachedTask").number(), 0);
}

}  // namespace
}  // namespace orvandelaotest
