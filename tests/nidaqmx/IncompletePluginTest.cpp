// Runs next to a plug-in file without "AddCustomAIChannel": the adaptor unloads it and makes
// channels with the driver.
#include <dlfcn.h>

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "nidaqmx/AdaptorModule.h"
#include "nidaqmx/mxSystem.h"
#include "support/ChannelCreation.h"
#include "support/SimulatedSystem.h"

namespace nidaqmxadaptor {
namespace {

TEST(IncompleteCustomChannelPlugin, IsUnloadedAndTheDriverMakesTheChannels) {
    nidaqmxtest::loadSingleDeviceSystem();
    EXPECT_EQ(getSystem()->getCustomChannelEntry(), nullptr);
    const std::string plugin = adaptorModuleFolder() + "orvandel_custom_channel.so";
    EXPECT_EQ(dlopen(plugin.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "still loaded";

    nidaqmxtest::expectMadeByTheDriver(nidaqmxtest::createChannelThroughAdaptor("Dev1/ai0"));
}

}  // namespace
}  // namespace nidaqmxadaptor
