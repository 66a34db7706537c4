// Runs next to a plug-in file without "AddCustomAIChannel": the adaptor unloads it and makes
// channels with the driver.
#include <dlfcn.h>

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "nidaqmx/AdaptorModule.h"
#include "nidaqmx/mxSystem.h"
#include "support/ChannelCreation.h"
#include "support/DebugLogReader.h"
#include "support/SimulatedSystem.h"

namespace nidaqmxadaptor {
namespace {

using nidaqmxtest::linesStartingWith;
using ::testing::IsEmpty;
using ::testing::SizeIs;

TEST(IncompleteCustomChannelPlugin, IsUnloadedAndTheDriverMakesTheChannels) {
    nidaqmxtest::loadSingleDeviceSystem();
    EXPECT_EQ(getSystem()->getCustomChannelEntry(), nullptr);
    const std::string plugin = adaptorModuleFolder() + "orvandel_custom_channel.so";
    EXPECT_EQ(dlopen(plugin.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "still loaded";

    const auto creation = nidaqmxtest::createChannelThroughAdaptor("Dev1/ai0");
    EXPECT_EQ(creation.status, 0);
    EXPECT_TRUE(creation.channelInTask);
    EXPECT_THAT(linesStartingWith(creation.lines, "DAQmxCreateAIVoltageChan(taskHandle="),
                SizeIs(1));
    EXPECT_THAT(linesStartingWith(creation.lines, "DAQmxCustomAddChannelAI("), IsEmpty());
}

}  // namespace
}  // namespace nidaqmxadaptor
