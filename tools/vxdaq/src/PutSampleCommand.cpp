/*
 * Binds the arguments of `putsample` to the fields of the command object, which CLI11 fills while
 * it parses. The callback runs after that, turns the channel text into a list and passes adaptor,
 * device, channels and values on to putSample.
 */
#include "PutSampleCommand.h"

#include "CommandText.h"

#include "NumberOption.h"
#include "vxdaq/ChannelList.h"
#include "vxdaq/ErrorHints.h"
#include "vxdaq/Generation.h"
#include "vxdaq/HardwareReport.h"

namespace vxdaq {

void PutSampleCommand::add(CLI::App& app) {
    auto* cmd =
        app.add_subcommand("putsample", "Write one value per analog output channel at once");
    cmd->add_option("adaptor", adaptor_, "Adaptor name")->required();
    cmd->add_option("device", device_, "Device ID")->required();
    cmd->add_option("--channels", channels_, "Hardware channels, e.g. 0 or 0:1")->required();
    numberOption(cmd->add_option("values", values_, "Volts, one per channel"), kAnyNumber)
        ->required();
    cmd->footer(helpFooter("vxdaq putsample nidaqmx Dev1 --channels 0:1 1.5 -2"));
    // The callback and the options refer to this object, so it must outlive the parsing of `app`.
    cmd->callback([this] {
        const auto channels = parseChannelList(channels_);
        setHintAdaptor(adaptor_);
        putSample(adaptor_, listedDevice(adaptor_, device_), channels, values_);
    });
}

}  // namespace vxdaq
