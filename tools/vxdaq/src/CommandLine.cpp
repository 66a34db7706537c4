/*
 * Parses the command line and carries out one subcommand. Each command struct binds its fields to
 * options in add, and its callback, which CLI11 calls from inside app.parse, turns the raw text
 * into typed settings and starts the work. Bad requests throw UsageError and end with status 2;
 * other exceptions end with 1. The acquiring, generating and hardware-report commands can also
 * fail after giving partial results, so they set the exitCode of runCommandLine through a
 * reference. Results go to standard output or a named file, and errors to the console.
 */
#include "vxdaq/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "engine/EngineError.h"
#include "host/ZubError.h"
#include "vxdaq/Acquisition.h"
#include "vxdaq/BitText.h"
#include "vxdaq/ChannelList.h"
#include "vxdaq/ConvolutionalEncoder.h"
#include "vxdaq/DigitalLines.h"
#include "vxdaq/DigitalSession.h"
#include "vxdaq/Generation.h"
#include "vxdaq/HardwareReport.h"
#include "vxdaq/PlotWriter.h"
#include "vxdaq/Registration.h"
#include "vxdaq/ScanSink.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

constexpr int kUsageExit = 2;
constexpr int kFailureExit = 1;
constexpr const char* kEncoderModule = VXDAQ_ENCODER_MODULE;

// Flattens a message to one line, since Console prefixes it just once. Each line-break character
// becomes a space, and trailing spaces are dropped.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// "1 channel", "4 channels".
std::string channelCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " channel" : " channels");
}

// Returns the two limits of a LOW,HIGH text. stod stops at the first character it can't use, so
// the consumed lengths are compared with the lengths of the parts: -10,10 has its comma at 3 and
// needs lowEnd 3 and highEnd 2.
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
        // Makes the check below refuse a missing second number. Without this, "-5," would pass:
        // low is -5, high is still 0, and highEnd 0 matches the empty second part.
        lowEnd = 0;
    }
    if (comma == std::string::npos || lowEnd != comma || highEnd != text.size() - comma - 1 ||
        !(low < high))
        throw UsageError("--range " + text + ": write LOW,HIGH in volts, LOW below HIGH");
    return {low, high};
}

// An empty path, which is what an absent --in leaves, or - means standard input, read to its end.
std::string readInput(const std::string& path) {
    if (path.empty() || path == "-")
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeOutput(const std::string& path, const std::string& data) {
    if (path.empty() || path == "-") {
        std::fwrite(data.data(), 1, data.size(), stdout);
        // fwrite may only fill the buffer, so the flush is where a full disk or closed pipe shows.
        if (std::fflush(stdout) != 0) throw std::runtime_error("cannot write the output");
        return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closed by hand because a failure while flushing in the destructor would go unnoticed.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

// Both subcommands fill the same modules list; this works because runCommandLine requires exactly
// one subcommand per run.
struct RegisterCommand {
    std::vector<std::string> modules;

    void add(CLI::App& app) {
        auto* on = app.add_subcommand(
            "register", "Register the built adaptor modules (or those named) in your registry");
        on->add_option("modules", modules, "Adaptor modules to register instead of the built ones");
        // The callback captures this, so the command object must stay in place until parse
        // returns.
        on->callback([this] { registerAll(); });
        auto* off = app.add_subcommand(
            "unregister", "Remove the built adaptor modules (or those named) from your registry");
        off->add_option("modules", modules,
                        "Adaptor modules to unregister instead of the built ones");
        off->callback([this] { unregisterAll(); });
    }
    // Named modules replace the built ones; they are not added to them.
    std::vector<std::string> chosen() const {
        auto list = modules.empty() ? builtModules() : modules;
        if (list.empty()) throw UsageError("no adaptor module is built; name one to register");
        return list;
    }
    void registerAll() const {
        for (const auto& [path, name] : registerModules(chosen()))
            std::printf("registered adaptor %s (%s)\n", name.c_str(), path.c_str());
    }
    void unregisterAll() const {
        // Takes one module at a time and prints its line at once, so if a later one throws, the
        // output still shows which were removed.
        for (const auto& path : chosen()) {
            unregisterModules({path});
            std::printf("unregistered %s\n", path.c_str());
        }
    }
};

// The positionals given pick the depth: none lists the adaptors, one lists that adaptor's devices,
// two describe a device.
struct HwinfoCommand {
    std::string adaptor;
    std::string device;
    bool json = false;
    // Refers to the variable in runCommandLine, since a CLI11 callback can't return a status.
    int& exitCode;

    explicit HwinfoCommand(int& code) : exitCode(code) {}

    void add(CLI::App& app) {
        auto* cmd = app.add_subcommand(
            "hwinfo", "Show the registered adaptors, an adaptor's devices, or a device");
        cmd->add_option("adaptor", adaptor, "Adaptor name (nidaqmx, parallel, ...)");
        cmd->add_option("device", device, "Device ID (Dev1, LPT1, ...)");
        cmd->add_flag("--json", json, "Print JSON for scripts");
        cmd->callback([this] { run(); });
    }
    void run() const {
        const auto report = adaptor.empty()  ? adaptorsReport()
                            : device.empty() ? devicesReport(adaptor)
                                             : deviceReport(adaptor, device);
        const std::string text = json              ? report.dump(2) + "\n"
                                 : adaptor.empty() ? renderAdaptors(report)
                                 : device.empty()  ? renderDevices(report)
                                                   : renderDevice(report);
        std::fputs(text.c_str(), stdout);
        // Only a single device's report is searched for errors; the two listings leave the status
        // as it is. The errors go to the console, so standard output holds nothing but the report,
        // which matters for --json.
        if (device.empty()) return;
        for (const auto& error : reportErrors(report)) {
            Console::standard().message("error: " + oneLine(error));
            exitCode = kFailureExit;
        }
    }
};

// Plain values go straight into options through CLI11; channels, range, trigger and plot size
// arrive as text and are parsed in run.
struct AcquireCommand {
    AcquireOptions options;
    std::string channels, range, trigger = "immediate", plotSize = "1200x800";
    std::string out, plot;
    double samples = 0, duration = 0;
    int& exitCode;

    explicit AcquireCommand(int& code) : exitCode(code) {}

    void add(CLI::App& app) {
        auto* cmd = app.add_subcommand("acquire", "Acquire analog input to an HDF5 or CSV file");
        cmd->add_option("adaptor", options.adaptor, "Adaptor name")->required();
        cmd->add_option("device", options.device, "Device ID")->required();
        cmd->add_option("--channels", channels, "Hardware channels, e.g. 0:3 or 0,2,5")->required();
        cmd->add_option("--rate", options.rate, "Scans per second")
            ->required()
            ->check(CLI::PositiveNumber);
        auto* length = cmd->add_option_group("length", "How long to acquire");
        // Held as a double: the cap lies under 2^53, about 9.007e15, so each whole count in the
        // range is exact.
        length->add_option("--samples", samples, "Scans per trigger")
            ->check(CLI::Range(1.0, 9.0e15));
        length->add_option("--duration", duration, "Seconds per trigger")
            ->check(CLI::PositiveNumber);
        length->add_flag("--continuous", options.continuous, "Until Ctrl-C");
        // Exactly one of the three lengths must be given; CLI11 refuses none or two.
        length->require_option(1);
        cmd->add_option("--range", range, "Input range of every channel in volts, e.g. -10,10");
        cmd->add_option("--input-type", options.inputType, "Input type (see hwinfo)");
        cmd->add_option("--trigger", trigger,
                        "immediate, software, manual, digital:PFI0[:rising|:falling], "
                        "analog:CH:LEVEL[:rising|:falling] or analog:CH:window:LOW:HIGH")
            ->capture_default_str();
        cmd->add_option("--trigger-repeat", options.triggerRepeat,
                        "Further triggers after the first")
            ->check(CLI::Range(0.0, 1.0e9));
        cmd->add_option("--out", out, "Output file, .h5 or .csv")->required();
        cmd->add_option("--plot", plot, "Also draw the acquisition into this PNG");
        cmd->add_option("--plot-size", plotSize, "Plot size in pixels, WIDTHxHEIGHT")
            ->capture_default_str();
        cmd->add_option("--timeout", options.timeout, "Seconds without a new scan before giving up")
            ->capture_default_str()
            ->check(CLI::PositiveNumber);
        cmd->callback([this, cmd] { run(*cmd); });
    }

    // Converts the text options in turn, so a malformed one throws before the Acquisition is
    // built.
    void run(const CLI::App& cmd) {
        checkSinkName(out);
        options.channels = parseChannelList(channels);
        if (!range.empty()) options.range = parseRange(range);
        options.trigger = parseTrigger(trigger);
        // samples and duration start at 0, which is no valid length, so count tells whether the
        // user gave them; otherwise the setting in options is left alone.
        if (cmd.count("--samples")) options.samples = samples;
        if (cmd.count("--duration")) options.duration = duration;
        options.out = out;
        if (!plot.empty()) options.plot = plot;
        options.plotSize = parsePlotSize(plotSize);
        InterruptFlag interrupt;
        Acquisition acquisition(options, Console::standard());
        const AcquisitionResult result = acquisition.run(interrupt);
        // A run that failed before any scan leaves no file.
        if (result.scans > 0 || result.failure.empty())
            std::printf("%llu scans of %s written to %s%s\n",
                        static_cast<unsigned long long>(result.scans),
                        channelCount(options.channels.size()).c_str(), out.c_str(),
                        result.interrupted ? " (interrupted)" : "");
        // A run can fail part way and still return: the scans already saved are reported first,
        // then the reason, and the status becomes 1.
        if (!result.failure.empty()) {
            Console::standard().message(
                "error: " + oneLine(result.failure) +
                (result.scans > 0 ? " (the file is marked incomplete)" : ""));
            exitCode = kFailureExit;
        }
    }
};

// Plays a waveform or a stored file and can record inputs of the same device meanwhile. For
// options that depend on each other, needs covers one direction at parse time and run checks the
// other.
struct GenerateCommand {
    GenerateOptions options;
    std::string channels, wave, from, record, recordOut, recordPlot;
    int& exitCode;

    explicit GenerateCommand(int& code) : exitCode(code) {}

    void add(CLI::App& app) {
        auto* cmd = app.add_subcommand("generate",
                                       "Generate a waveform or a file's scans on analog output");
        cmd->add_option("adaptor", options.adaptor, "Adaptor name")->required();
        cmd->add_option("device", options.device, "Device ID")->required();
        cmd->add_option("--channels", channels, "Hardware channels, e.g. 0 or 0:1")->required();
        cmd->add_option("--rate", options.rate, "Scans per second")
            ->required()
            ->check(CLI::PositiveNumber);
        auto* source = cmd->add_option_group("source", "What to generate");
        // Kept so that --duration can be tied to it: a duration given with --from is refused while
        // parsing.
        auto* waveOption =
            source->add_option("--wave", wave, "sine|square|triangle|dc[:AMPL[:FREQ[:OFFSET]]]");
        source->add_option("--from", from, "Scans of an acquisition file, .h5 or .csv");
        source->require_option(1);
        cmd->add_option("--duration", options.duration, "Seconds of the wave")
            ->check(CLI::PositiveNumber)
            ->needs(waveOption);
        cmd->add_option("--repeat", options.repeat, "Times to play it again")
            ->check(CLI::Range(0.0, 1.0e9));
        cmd->add_option("--out-of-data", options.outOfData,
                        "hold or default: what the output does at the end");
        cmd->add_option("--timeout", options.timeout,
                        "Seconds beyond the expected length before giving up")
            ->capture_default_str()
            ->check(CLI::PositiveNumber);
        auto* recordOption = cmd->add_option(
            "--record", record, "Analog input channels of the device to acquire while it plays");
        cmd->add_option("--out", recordOut, "Where --record writes, .h5 or .csv")
            ->needs(recordOption);
        cmd->add_option("--plot", recordPlot, "A PNG of what --record acquired")
            ->needs(recordOption);
        cmd->callback([this, cmd] { run(*cmd); });
    }
    void run(const CLI::App& cmd) {
        options.channels = parseChannelList(channels);
        if (!record.empty()) {
            if (recordOut.empty()) throw UsageError("--record needs --out");
            checkSinkName(recordOut);
            options.record = parseChannelList(record);
            options.recordOut = recordOut;
            if (!recordPlot.empty()) options.recordPlot = recordPlot;
        }
        if (!wave.empty()) {
            // needs only stops --duration without --wave; this catches --wave without --duration,
            // which would leave the length unset.
            if (!cmd.count("--duration")) throw UsageError("--wave needs --duration");
            options.wave = parseWaveform(wave);
        }
        if (!from.empty()) options.from = from;
        InterruptFlag interrupt;
        // The Generation is a temporary, gone after this statement, so the result must hold all
        // that is printed below.
        const GenerationResult result = Generation(options, Console::standard()).run(interrupt);
        std::printf("%zu scans of %s generated at %g S/s%s\n", result.scans,
                    channelCount(options.channels.size()).c_str(), result.rate,
                    result.interrupted ? " (interrupted)" : "");
        // Comes before the playback failure, so both errors are shown when both sides fail.
        if (result.recorded) reportRecording(*result.recorded);
        if (!result.failure.empty()) {
            Console::standard().message("error: " + oneLine(result.failure));
            exitCode = kFailureExit;
        }
    }
    // Reports the recording on its own, since it can fail while the playback succeeds; either
    // failure sets the status to 1.
    void reportRecording(const AcquisitionResult& recorded) {
        std::printf("%llu scans of %s recorded to %s\n",
                    static_cast<unsigned long long>(recorded.scans),
                    channelCount(options.record.size()).c_str(), recordOut.c_str());
        if (recorded.failure.empty()) return;
        Console::standard().message("error: " + oneLine(recorded.failure));
        exitCode = kFailureExit;
    }
};

struct PutSampleCommand {
    std::string adaptor, device, channels;
    std::vector<double> values;

    void add(CLI::App& app) {
        auto* cmd =
            app.add_subcommand("putsample", "Write one value per analog output channel at once");
        cmd->add_option("adaptor", adaptor, "Adaptor name")->required();
        cmd->add_option("device", device, "Device ID")->required();
        cmd->add_option("--channels", channels, "Hardware channels, e.g. 0 or 0:1")->required();
        cmd->add_option("values", values, "Volts, one per channel")->required();
        // The channel list is parsed inside the callback, so a bad one throws UsageError before
        // putSample is entered.
        cmd->callback([this] { putSample(adaptor, device, parseChannelList(channels), values); });
    }
};

// value is used only when write is set; its bit k belongs to the k-th line of lines.
struct DioStep {
    bool write = false;
    std::string lines;
    std::uint64_t value = 0;
};

// read LINES | write LINES VALUE, one after the other.
std::vector<DioStep> parseDioSteps(const std::vector<std::string>& words) {
    // The loop header has no increment: a read takes two words and a write three. For read port0
    // write port1/line3 1, i goes 0, 2, 5 and stops at the word count.
    std::vector<DioStep> steps;
    for (std::size_t i = 0; i < words.size();) {
        DioStep step;
        if (words[i] != "read" && words[i] != "write")
            throw UsageError("dio: '" + words[i] + "' is neither read nor write");
        step.write = words[i++] == "write";
        if (i == words.size()) throw UsageError("dio: " + words[i - 1] + " needs the lines");
        step.lines = words[i++];
        if (step.write) {
            // A verb in the value's place means the value was left out, so write port0 read port1
            // is refused here and not passed to parseLineValue.
            if (i == words.size() || words[i] == "read" || words[i] == "write")
                throw UsageError("dio: write " + step.lines + " needs a value");
            step.value = parseLineValue(words[i++]);
        }
        steps.push_back(step);
    }
    return steps;
}

struct DioCommand {
    std::string adaptor, device;
    std::vector<std::string> words;

    void add(CLI::App& app) {
        auto* cmd = app.add_subcommand(
            "dio", "Read or write digital lines: read LINES or write LINES VALUE, one or more");
        cmd->add_option("adaptor", adaptor, "Adaptor name (nidaqmx, parallel, ...)")->required();
        cmd->add_option("device", device, "Device ID (Dev1, LPT1, ...)")->required();
        cmd->add_option("steps", words,
                        "read LINES | write LINES VALUE, in turn on one object; LINES of one "
                        "port (port0/line0:7, port1/line3 or port0), VALUE's bit k for the k-th "
                        "line (decimal, 0x..., 0b...)")
            ->required();
        cmd->callback([this] { run(); });
    }
    void run() const {
        // Parses every step before the session opens, so a mistake in the last one stops the
        // command before any line is driven.
        std::vector<std::pair<DioStep, LineSelection>> steps;
        for (const DioStep& step : parseDioSteps(words))
            steps.emplace_back(step, parseLines(step.lines));
        // Shared by the steps, so a later read works on the same session as the writes before it.
        DigitalSession session(adaptor, device);
        for (const auto& [step, selection] : steps) {
            // What is printed for a write is the value the session returns, not the one typed.
            const std::uint64_t v =
                step.write ? session.write(selection, step.value) : session.read(selection);
            std::printf("%s %llu (0x%llx)\n", step.lines.c_str(),
                        static_cast<unsigned long long>(v), static_cast<unsigned long long>(v));
        }
    }
};

struct EncodeCommand {
    int constraint = 0;
    std::string generators, in, out;
    bool bytes = false;

    void add(CLI::App& app) {
        auto* cmd =
            app.add_subcommand("encode", "Convolutionally encode bits through the encoder module");
        cmd->add_option("--constraint", constraint, "Constraint length K")->required();
        cmd->add_option("--generators", generators, "Generator polynomials in octal, e.g. 171,133")
            ->required();
        cmd->add_option("--in", in, "Input file (default: standard input)");
        cmd->add_option("--out", out, "Output file (default: standard output)");
        cmd->add_flag("--bytes", bytes,
                      "Read and write bytes (eight bits each) instead of 0/1 text");
        cmd->callback([this] { run(); });
    }
    void run() const {
        // Built before the input is read, so a bad code parameter is refused without waiting for
        // standard input.
        const Trellis trellis = makeTrellis(constraint, parseGenerators(generators));
        const std::string input = readInput(in);
        const auto bits = bytes ? bitsFromBytes(input) : bitsFromText(input);
        const auto encoded = ConvolutionalEncoder(kEncoderModule).encode(trellis, bits);
        // Reached only after encoding succeeds, so an earlier failure leaves an existing output
        // file untouched. With --bytes the last byte is padded with zero bits when the count is
        // not a multiple of eight.
        writeOutput(out, bytes ? bitsToBytes(encoded) : bitsToText(encoded));
    }
};

int fail(int code, const std::string& text) {
    Console::standard().message("error: " + oneLine(text));
    return code;
}

}  // namespace

int runCommandLine(int argc, char** argv) {
    CLI::App app("vxdaq: hardware information, acquisition, generation, digital I/O and encoding",
                 "vxdaq");
    app.require_subcommand(1);
    // Declared before the commands, which hold references to it.
    int exitCode = 0;
    RegisterCommand registration;
    HwinfoCommand hwinfo(exitCode);
    AcquireCommand acquire(exitCode);
    GenerateCommand generate(exitCode);
    PutSampleCommand putsample;
    DioCommand dio;
    EncodeCommand encode;
    registration.add(app);
    hwinfo.add(app);
    acquire.add(app);
    generate.add(app);
    putsample.add(app);
    dio.add(app);
    encode.add(app);
    try {
        // The chosen command runs inside this call, so its exceptions reach the handlers below
        // too. They are tried in order, from special to general.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp derives from ParseError, so it must be caught first; app.exit prints the
        // help and returns 0.
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return fail(kUsageExit, e.what());
    } catch (const UsageError& e) {
        return fail(kUsageExit, e.what());
    } catch (const daqengine::EngineError& e) {
        return fail(kFailureExit, e.what());
    } catch (const ZubCallError& e) {
        return fail(kFailureExit, std::string(e.what()) + " (" + e.identifier() + ")");
    } catch (const std::exception& e) {
        return fail(kFailureExit, e.what());
    }
    // Still 0 unless a command reported a failure of its own without throwing.
    return exitCode;
}

}  // namespace vxdaq
