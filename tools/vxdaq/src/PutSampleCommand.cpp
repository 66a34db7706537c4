#include "PutSampleCommand.h"

#include "NumberOption.h"
#include "vxdaq/ChannelList.h"
#include "vxdaq/Generation.h"

namespace vxdaq {

void PutSampleCommand::add(CLI::App& app) {
    auto* cmd =
        app.add_subcommand("putsample", "Write one value per analog output channel at once");
    cmd->add_option("adaptor", adaptor_, "Adaptor name")->required();
    cmd->add_option("device", device_, "Device ID")->required();
    cmd->add_option("--channels", channels_, "Hardware channels, e.g. 0 or 0:1")->required();
    numberOption(cmd->add_option("values", values_, "Volts, one per channel"), kAnyNumber)
        ->required();
    cmd->callback([this] { putSample(adaptor_, device_, parseChannelList(channels_), values_); });
}

}  // namespace vxdaq
