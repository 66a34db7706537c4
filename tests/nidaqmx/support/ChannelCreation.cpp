/*
 * Makes one voltage channel through the adaptor on a throwaway task and records the status, the
 * log lines written meanwhile and whether the driver then knows the channel. The expectation
 * helper reads that record to tell a driver-made channel from a plug-in's.
 */
#include "ChannelCreation.h"

#include <cstdint>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DebugLogReader.h"
#include "nidaqmx/LoggedDAQmx.h"

namespace nidaqmxtest {

ChannelCreation createChannelThroughAdaptor(const char* physicalChannel) {
    TaskHandle handle = nullptr;
    if (DAQmxCreateTask("channel-creation", &handle) < 0) {
        throw std::runtime_error("cannot make a task");
    }
    ChannelCreation result;
    result.task = std::to_string(reinterpret_cast<std::intptr_t>(handle));
    // Built just before the call, so `lines` holds what this call logged and nothing earlier.
    DebugLogReader log;
    result.status = nidaqmxadaptor::createAIVoltageChannel(
        handle, physicalChannel, "", DAQmx_Val_Cfg_Default, -5.0, 5.0, DAQmx_Val_Volts, nullptr);
    result.lines = log.newLines();
    float64 max = 0.0;
    // The channel got no name of its own, so the physical name finds it; the limit itself is not
    // used.
    result.channelInTask = DAQmxGetAIMax(handle, physicalChannel, &max) == 0;
    DAQmxClearTask(handle);
    return result;
}

void expectMadeByTheDriver(const ChannelCreation& creation) {
    EXPECT_EQ(creation.status, 0);
    EXPECT_TRUE(creation.channelInTask);
    EXPECT_THAT(linesStartingWith(creation.lines, "DAQmxCreateAIVoltageChan(taskHandle="),
                ::testing::SizeIs(1));
    EXPECT_THAT(linesStartingWith(creation.lines, "DAQmxCustomAddChannelAI("),
                ::testing::IsEmpty());
}

}  // namespace nidaqmxtest
