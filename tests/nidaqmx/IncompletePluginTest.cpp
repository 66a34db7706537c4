// Runs next to a plug-in file without "AddCustomAIChannel": the adaptor unloads it and makes
// channels with the driver.
#include <dlfcn.h>

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "nidaqmx/AdaptorModule.h"
#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/mxSystem.h"
#include "support/DebugLogReader.h"
#include "support/SimulatedSystem.h"

namespace nidaqmxadaptor {
namespace {

using nidaqmxtest::DebugLogReader;
using nidaqmxtest::linesStartingWith;
using ::testing::IsEmpty;
using ::testing::SizeIs;

TEST(IncompleteCustomChannelPlugin, IsUnloadedAndTheDriverMakesTheChannels) {
    nidaqmxtest::loadSingleDeviceSystem();
    EXPECT_EQ(getSystem()->getCustomChannelEntry(), nullptr);
    const std::string plugin = adaptorModuleFolder() + "orvandel_custom_channel.so";
    EXPECT_EQ(dlopen(plugin.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "still loaded";

    TaskHandle task = nullptr;
    ASSERT_EQ(DAQmxCreateTask("incomplete-plugin", &task), 0);
    DebugLogReader log;
    EXPECT_EQ(createAIVoltageChannel(task, "Dev1/ai0", "", DAQmx_Val_Cfg_Default, -10.0, 10.0,
                                     DAQmx_Val_Volts, nullptr),
              0);
    const auto lines = log.newLines();
    DAQmxClearTask(task);
    EXPECT_THAT(linesStartingWith(lines, "DAQmxCreateAIVoltageChan(taskHandle="), SizeIs(1));
    EXPECT_THAT(linesStartingWith(lines, "DAQmxCustomAddChannelAI("), IsEmpty());
}

}  // namespace
}  // namespace nidaqmxadaptor
