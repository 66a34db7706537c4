/*
 * Declares the options of the generate command, turns their texts into the settings of one
 * Generation, runs it and reports the outcome. The parser enforces the rules between options that
 * it can express; run and takeRecording check the rest before the device is looked up. Failures
 * during the run come back inside the results instead of as exceptions, so the scan counts are
 * still printed, and exitCode_ carries the failure out.
 */
#include "GenerateCommand.h"

#include <cstdio>

#include "CommandText.h"
#include "NumberOption.h"
#include "vxdaq/ChannelList.h"
#include "vxdaq/ErrorHints.h"
#include "vxdaq/HardwareReport.h"
#include "vxdaq/ScanSink.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {

void GenerateCommand::add(CLI::App& app) {
    auto* cmd =
        app.add_subcommand("generate", "Generate a waveform or a file's scans on analog output");
    cmd->add_option("adaptor", options_.adaptor, "Adaptor name")->required();
    cmd->add_option("device", options_.device, "Device ID")->required();
    cmd->add_option("--channels", channels_, "Hardware channels, e.g. 0 or 0:1")->required();
    numberOption(cmd->add_option("--rate", options_.rate, "Scans per second"), kPositive)
        ->required();
    cmd->add_option("--range", range_, "Output range of every channel in volts, e.g. -5,5");
    auto* source = cmd->add_option_group("source", "What to generate");
    auto* waveOption =
        source->add_option("--wave", wave_, "sine|square|triangle|dc[:AMPL[:FREQ[:OFFSET]]]");
    source->add_option("--from", from_, "Scans of an acquisition file, .h5 or .csv");
    // Exactly one source: giving both --wave and --from, or neither, is refused by the parser.
    source->require_option(1);
    // needs works one way only: it refuses --duration without --wave, while run checks for a
    // --wave without --duration.
    numberOption(cmd->add_option("--duration", options_.duration, "Seconds of the wave"), kPositive)
        ->needs(waveOption);
    numberOption(cmd->add_option("--repeat", options_.repeat, "Times to play it again"),
                 countRule(0, 1e9));
    cmd->add_option("--out-of-data", options_.outOfData,
                    "hold or default: what the output does at the end");
    numberOption(cmd->add_option("--timeout", options_.timeout,
                                 "Seconds beyond the expected length before giving up"),
                 kPositive)
        ->capture_default_str();
    addRecording(*cmd);
    cmd->footer(
        helpFooter("vxdaq generate nidaqmx Dev1 --channels 0 --rate 10k --wave sine:2:50 "
                   "--duration 1 --record 4 --out loop.h5"));
    // cmd is captured as well, because run has to ask whether --duration was given; its value
    // alone would not tell.
    cmd->callback([this, cmd] { run(*cmd); });
}

void GenerateCommand::addRecording(CLI::App& cmd) {
    auto* recordOption = cmd.add_option(
        "--record", record_,
        "Analog input channels of the device to acquire while it plays, from its first "
        "sample on where its start trigger can go out on PFI0");
    // Both options are refused without --record; the opposite case, --record without --out, is
    // left to takeRecording.
    cmd.add_option("--out", recordOut_, "Where --record writes, .h5 or .csv")->needs(recordOption);
    cmd.add_option("--plot", recordPlot_, "A PNG of what --record acquired")->needs(recordOption);
}

void GenerateCommand::run(const CLI::App& cmd) {
    options_.channels = parseChannelList(channels_);
    // Without --range the setting is left as it was, so not asking for a range stays distinct from
    // asking for one.
    if (!range_.empty()) options_.range = parseRange(range_);
    if (!record_.empty()) takeRecording();
    if (!wave_.empty()) {
        if (!cmd.count("--duration")) throw UsageError("--wave needs --duration");
        options_.wave = parseWaveform(wave_);
    }
    if (!from_.empty()) options_.from = from_;
    // Comes before the device lookup, so that a hint about an unknown device can name this
    // adaptor.
    setHintAdaptor(options_.adaptor);
    options_.device = listedDevice(options_.adaptor, options_.device);
    InterruptFlag interrupt;
    const GenerationResult result = Generation(options_, Console::standard()).run(interrupt);
    // Printed even after a failure, with the scans that were generated. %g shows six significant
    // digits, so a rate of 704225.35 reads 704225.
    std::printf("%llu scans of %s generated at %g S/s%s\n",
                static_cast<unsigned long long>(result.scans),
                channelCount(options_.channels.size()).c_str(), result.rate,
                result.interrupted ? " (interrupted)" : "");
    // Comes before the early return below, so a recording is reported whether or not the
    // generation failed.
    if (result.recorded) reportRecording(*result.recorded);
    if (result.failure.empty()) return;
    showError(result.failure);
    exitCode_ = kFailureExit;
}

void GenerateCommand::takeRecording() {
    // Together with the name check below, this refuses a recording that has nowhere to go before
    // anything is played.
    if (recordOut_.empty()) throw UsageError("--record needs --out");
    checkSinkName(recordOut_);
    options_.record = parseChannelList(record_);
    options_.recordOut = recordOut_;
    if (!recordPlot_.empty()) options_.recordPlot = recordPlot_;
}

void GenerateCommand::reportRecording(const AcquisitionResult& recorded) {
    std::printf("%llu scans of %s recorded to %s\n",
                static_cast<unsigned long long>(recorded.scans),
                channelCount(options_.record.size()).c_str(), recordOut_.c_str());
    // A failed recording makes the command exit with 1 even when the generation itself succeeded;
    // if both failed, both errors are shown.
    if (recorded.failure.empty()) return;
    showError(recorded.failure);
    exitCode_ = kFailureExit;
}

}  // namespace vxdaq
