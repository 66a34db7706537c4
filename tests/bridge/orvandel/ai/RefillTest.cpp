// What the driver answers during a device's capability fill, which happens once per process (so
// these cases live in a program of their own, each on a device of its own): a fill the driver
// ends halfway leaves nothing of itself behind, and a conversion rate the driver will not set
// leaves the device without manual skew.
#include <gmock/gmock.h>

#include "AinFixture.h"
#include "NIDAQmx.h"
#include "daqmxsim/Simulator.h"

namespace aintest {
namespace {

using daqengine::AnalogInput;
using daqengine::Value;

using RefillTest = AinTest;

TEST_F(RefillTest, AFillTheDriverEndedIsDoneAgainFromTheStart) {
    ASSERT_EQ(DAQmxSimInjectFault("DAQmxGetAIResolution", "", 1, DAQmxErrorDeviceCannotBeAccessed),
              0);
    char text[2048] = "";
    DAQmxGetErrorString(DAQmxErrorDeviceCannotBeAccessed, text, sizeof text);
    EXPECT_THAT(engineError([] { AnalogInput failed("nidaqmx", "Dev2"); }),
                ::testing::HasSubstr(text));

    AnalogInput ai("nidaqmx", "Dev2");
    std::vector<double> ids;
    for (int i = 0; i < 16; ++i) ids.push_back(i);
    EXPECT_EQ(ai.hardwareInfo("singleendedids"), Value(ids));
    EXPECT_EQ(ai.hardwareInfo("gains"), Value({1, 2, 10, 50}));
    EXPECT_EQ(
        ai.propertyInfo("InputType").values,
        (std::vector<std::string>{"NonReferencedSingleEnded", "SingleEnded", "Differential"}));
    const auto names = ai.propertyNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "TransferMode"), 1);
    ai.addChannels({0});
    EXPECT_EQ(ai.getSample().size(), 1u);
}

TEST_F(RefillTest, ADeviceWhoseConversionRateCannotBeSetRefusesAManualSkew) {
    ASSERT_EQ(DAQmxSimInjectFault("DAQmxSetAIConvRate", "", 1, DAQmxErrorAttrNotSupported), 0);
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0, 1});
    EXPECT_THAT(engineError([&] { ai.set("ChannelSkew", 0.001); }),
                ::testing::HasSubstr("The device does not support manual skew configuration."));
    EXPECT_EQ(ai.get("ChannelSkewMode"), Value("Minimum"));
}

}  // namespace
}  // namespace aintest
