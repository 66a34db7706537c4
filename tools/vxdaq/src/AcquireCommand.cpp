/*
 * Turns the words after acquire into one run and prints its outcome. Options are bound to members
 * while the command line is parsed; the channel list, range, trigger and plot size stay text until
 * the callback parses them into the options handed to the acquisition. Text that cannot be read
 * therefore throws before any acquisition exists. A failure during the run comes back inside the
 * result instead, and sets the exit code the command line passed in by reference.
 */
#include "AcquireCommand.h"

#include <cstdio>

#include "CommandText.h"
#include "NumberOption.h"
#include "vxdaq/ChannelList.h"
#include "vxdaq/ErrorHints.h"
#include "vxdaq/HardwareReport.h"
#include "vxdaq/PlotWriter.h"
#include "vxdaq/ScanSink.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
void AcquireCommand::add(CLI::App& app) {
    auto* cmd = app.add_subcommand("acquire", "Acquire analog input to an HDF5 or CSV file");
    cmd->add_option("adaptor", options_.adaptor, "Adaptor name")->required();
    cmd->add_option("device", options_.device, "Device ID")->required();
    cmd->add_option("--channels", channels_, "Hardware channels, e.g. 0:3 or 0,2,5")->required();
    numberOption(cmd->add_option("--rate", options_.rate, "Scans per second"), kPositive)
        ->required();
    addLength(*cmd);
    cmd->add_option("--range", range_, "Input range of every channel in volts, e.g. -10,10");
    cmd->add_option("--input-type", options_.inputType, "Input type (see hwinfo)");
    cmd->add_option("--trigger", trigger_,
                    "immediate, software[:CH:LEVEL[:rising|:falling]] (by default the first "
                    "channel rising through 0 V), manual, digital:PFI0[:rising|:falling], "
                    "analog:CH:LEVEL[:rising|:falling] or analog:CH:window:LOW:HIGH")
        ->capture_default_str();
    numberOption(cmd->add_option("--trigger-repeat", options_.triggerRepeat,
                                 "Further triggers after the first"),
                 countRule(0, 1e9));
    cmd->add_option("--out", out_, "Output file, .h5 or .csv, or - for CSV on standard output")
        ->required();
    cmd->add_option("--plot", plot_, "Also draw the acquisition into this PNG");
    cmd->add_option("--plot-size", plotSize_, "Plot size in pixels, WIDTHxHEIGHT")
        ->capture_default_str();
    numberOption(cmd->add_option("--timeout", options_.timeout,
                                 "Seconds without a new scan before giving up"),
                 kPositive)
        ->capture_default_str();
    cmd->footer(
        helpFooter("vxdaq acquire nidaqmx Dev1 --channels 0:3 --rate 10k --duration 2 --out run.h5 "
                   "--plot run.png"));
    // The options write into this object and the callback uses it after add has returned, so it
    // must outlive the parsing of the command line.
    cmd->callback([this, cmd] { run(*cmd); });
}

void AcquireCommand::addLength(CLI::App& cmd) {
    auto* length = cmd.add_option_group("length", "How long to acquire");
    numberOption(length->add_option("--samples", samples_, "Scans per trigger"),
                 countRule(1, 9e15));
    numberOption(length->add_option("--duration", duration_, "Seconds per trigger"), kPositive);
    length->add_flag("--continuous", options_.continuous, "Until Ctrl-C");
    // Exactly one of the three must be given: none is refused, and so are two together, so a run
    // never has two competing lengths.
    length->require_option(1);
}

void AcquireCommand::run(const CLI::App& cmd) {
    // The output name is checked first, so a bad one is refused before the device is looked up.
    checkSinkName(out_);
    options_.channels = parseChannelList(channels_);
    setHintAdaptor(options_.adaptor);
    options_.device = listedDevice(options_.adaptor, options_.device);
    if (!range_.empty()) options_.range = parseRange(range_);
    options_.trigger = parseTrigger(trigger_);
    // Whether the option was given decides, not its value: with --continuous both members are
    // still 0, and both optional lengths stay empty.
    if (cmd.count("--samples")) options_.samples = samples_;
    if (cmd.count("--duration")) options_.duration = duration_;
    options_.out = out_;
    if (!plot_.empty()) options_.plot = plot_;
    options_.plotSize = parsePlotSize(plotSize_);
    InterruptFlag interrupt;
    Acquisition acquisition(options_, Console::standard());
    report(acquisition.run(interrupt));
}

// With 5000 scans and then a time-out, both lines appear: the count, then the error with its note
// about the file. With no scans and a failure only the error appears; with no scans and no
// failure, a count of 0.
void AcquireCommand::report(const AcquisitionResult& result) {
    // A run that failed before any scan leaves no file. Scans on standard output leave it to
    // them.
    if (result.scans > 0 || result.failure.empty())
        std::fprintf(out_ == "-" ? stderr : stdout, "%llu scans of %s written to %s%s\n",
                     static_cast<unsigned long long>(result.scans),
                     channelCount(options_.channels.size()).c_str(),
                     out_ == "-" ? "standard output" : out_.c_str(),
                     result.interrupted ? " (interrupted)" : "");
    if (result.failure.empty()) return;
    showError(oneLine(result.failure) +
              (result.scans > 0 ? " (the file is marked incomplete)" : ""));
    exitCode_ = kFailureExit;
}

}  // namespace vxdaq
