// Runs next to a complete custom-channel plug-in: every analog input channel is made by it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "nidaqmx/mxSystem.h"
#include "support/ChannelCreation.h"
#include "support/SimulatedSystem.h"

namespace nidaqmxadaptor {
namespace {

// Checks both the outcome and the route: the channel must exist in the task, and the log must name
// the plug-in's call.
TEST(CustomChannelPlugin, MakesEveryAnalogInputVoltageChannel) {
    nidaqmxtest::loadSingleDeviceSystem();
    // Without a loaded entry the remaining checks would say nothing about the plug-in, so the test
    // stops here.
    ASSERT_NE(getSystem()->getCustomChannelEntry(), nullptr);

    const auto creation = nidaqmxtest::createChannelThroughAdaptor("Dev1/ai1");
    EXPECT_EQ(creation.status, 0);
    EXPECT_TRUE(creation.channelInTask) << "the plug-in did not make the channel";
    // ElementsAre allows no further line, so an additional logged driver call would fail the test
    // too.
    EXPECT_THAT(creation.lines,
                ::testing::ElementsAre(
                    "DAQmxCustomAddChannelAI(taskHandle=" + creation.task +
                    ", physicalChannel='Dev1/ai1', nameToAssignToChannel='', terminalConfig=-1, "
                    "minVal=-5.000000, maxVal=5.000000, units=10348, customScaleName='(null)'); "
                    "retVal=0"));
}

}  // namespace
}  // namespace nidaqmxadaptor
