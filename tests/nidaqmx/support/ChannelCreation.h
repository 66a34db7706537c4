#pragma once

#include <string>
#include <vector>

#include <NIDAQmx.h>

namespace nidaqmxtest {

// What making one analog input voltage channel (-5 V to 5 V, default terminal configuration)
// through the adaptor's createAIVoltageChannel did, on a task of its own.
struct ChannelCreation {
    int32 status = 0;
    // The task's handle as the log shows it.
    std::string task;
    // The task holds the channel afterwards.
    bool channelInTask = false;
    std::vector<std::string> lines;
};

ChannelCreation createChannelThroughAdaptor(const char* physicalChannel);

// Checks (as a test expectation) that the driver made the channel, not a plug-in.
void expectMadeByTheDriver(const ChannelCreation& creation);

}  // namespace nidaqmxtest
