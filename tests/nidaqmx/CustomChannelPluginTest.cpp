// Runs next to a complete custom-channel plug-in: every analog input channel is made by it.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/mxSystem.h"
#include "support/DebugLogReader.h"
#include "support/SimulatedSystem.h"

namespace nidaqmxadaptor {
namespace {

using nidaqmxtest::DebugLogReader;
using nidaqmxtest::linesStartingWith;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(CustomChannelPlugin, MakesEveryAnalogInputVoltageChannel) {
    nidaqmxtest::loadSingleDeviceSystem();
    ASSERT_NE(getSystem()->getCustomChannelEntry(), nullptr);
    TaskHandle task = nullptr;
    ASSERT_EQ(DAQmxCreateTask("with-plugin", &task), 0);
    const std::string handle = std::to_string(reinterpret_cast<std::intptr_t>(task));
    DebugLogReader log;

    const int32 status = createAIVoltageChannel(task, "Dev1/ai1", "", DAQmx_Val_Cfg_Default, -5.0,
                                                5.0, DAQmx_Val_Volts, nullptr);
    const auto lines = log.newLines();
    float64 max = 0.0;
    const int32 maxStatus = DAQmxGetAIMax(task, "Dev1/ai1", &max);
    DAQmxClearTask(task);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(maxStatus, 0) << "the plug-in did not make the channel";
    EXPECT_THAT(lines,
                ElementsAre("DAQmxCustomAddChannelAI(taskHandle=" + handle +
                            ", physicalChannel='Dev1/ai1', nameToAssignToChannel='', "
                            "terminalConfig=-1, minVal=-5.000000, maxVal=5.000000, units=10348, "
                            "customScaleName='(null)'); retVal=0"));
    EXPECT_THAT(linesStartingWith(lines, "DAQmxCreateAIVoltageChan("), IsEmpty());
}

}  // namespace
}  // namespace nidaqmxadaptor
