#include "AcquireCommand.h"

#include <cstdio>

#include "CommandText.h"
#include "vxdaq/ChannelList.h"
#include "vxdaq/PlotWriter.h"
#include "vxdaq/ScanSink.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

std::pair<double, double> parseRange(const std::string& text) {
    const auto comma = text.find(',');
    double low = 0, high = 0;
    std::size_t lowEnd = 0, highEnd = 0;
    try {
        if (comma != std::string::npos) {
            low = std::stod(text.substr(0, comma), &lowEnd);
            high = std::stod(text.substr(comma + 1), &highEnd);
        }
    } catch (const std::exception&) {
        lowEnd = 0;
    }
    if (comma == std::string::npos || lowEnd != comma || highEnd != text.size() - comma - 1 ||
        !(low < high))
        throw UsageError("--range " + text + ": write LOW,HIGH in volts, LOW below HIGH");
    return {low, high};
}

}  // namespace

void AcquireCommand::add(CLI::App& app) {
    auto* cmd = app.add_subcommand("acquire", "Acquire analog input to an HDF5 or CSV file");
    cmd->add_option("adaptor", options_.adaptor, "Adaptor name")->required();
    cmd->add_option("device", options_.device, "Device ID")->required();
    cmd->add_option("--channels", channels_, "Hardware channels, e.g. 0:3 or 0,2,5")->required();
    cmd->add_option("--rate", options_.rate, "Scans per second")
        ->required()
        ->check(CLI::PositiveNumber);
    addLength(*cmd);
    cmd->add_option("--range", range_, "Input range of every channel in volts, e.g. -10,10");
    cmd->add_option("--input-type", options_.inputType, "Input type (see hwinfo)");
    cmd->add_option("--trigger", trigger_,
                    "immediate, software, manual, digital:PFI0[:rising|:falling], "
                    "analog:CH:LEVEL[:rising|:falling] or analog:CH:window:LOW:HIGH")
        ->capture_default_str();
    cmd->add_option("--trigger-repeat", options_.triggerRepeat, "Further triggers after the first")
        ->check(CLI::Range(0.0, 1.0e9));
    cmd->add_option("--out", out_, "Output file, .h5 or .csv")->required();
    cmd->add_option("--plot", plot_, "Also draw the acquisition into this PNG");
    cmd->add_option("--plot-size", plotSize_, "Plot size in pixels, WIDTHxHEIGHT")
        ->capture_default_str();
    cmd->add_option("--timeout", options_.timeout, "Seconds without a new scan before giving up")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    cmd->callback([this, cmd] { run(*cmd); });
}

void AcquireCommand::addLength(CLI::App& cmd) {
    auto* length = cmd.add_option_group("length", "How long to acquire");
    length->add_option("--samples", samples_, "Scans per trigger")->check(CLI::Range(1.0, 9.0e15));
    length->add_option("--duration", duration_, "Seconds per trigger")->check(CLI::PositiveNumber);
    length->add_flag("--continuous", options_.continuous, "Until Ctrl-C");
    length->require_option(1);
}

void AcquireCommand::run(const CLI::App& cmd) {
    checkSinkName(out_);
    options_.channels = parseChannelList(channels_);
    if (!range_.empty()) options_.range = parseRange(range_);
    options_.trigger = parseTrigger(trigger_);
    if (cmd.count("--samples")) options_.samples = samples_;
    if (cmd.count("--duration")) options_.duration = duration_;
    options_.out = out_;
    if (!plot_.empty()) options_.plot = plot_;
    options_.plotSize = parsePlotSize(plotSize_);
    InterruptFlag interrupt;
    Acquisition acquisition(options_, Console::standard());
    report(acquisition.run(interrupt));
}

void AcquireCommand::report(const AcquisitionResult& result) {
    // A run that failed before any scan leaves no file.
    if (result.scans > 0 || result.failure.empty())
        std::printf("%llu scans of %s written to %s%s\n",
                    static_cast<unsigned long long>(result.scans),
                    channelCount(options_.channels.size()).c_str(), out_.c_str(),
                    result.interrupted ? " (interrupted)" : "");
    if (result.failure.empty()) return;
    showError(oneLine(result.failure) +
              (result.scans > 0 ? " (the file is marked incomplete)" : ""));
    exitCode_ = kFailureExit;
}

}  // namespace vxdaq
