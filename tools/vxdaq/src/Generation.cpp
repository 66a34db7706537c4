/*
 * Plays a waveform or a file's scans on a device's analog output and, when channels to record are
 * given, runs an acquisition on the same device alongside it. run() sets the output up in a fixed
 * order, because later steps use what earlier ones settled: the waveform is sampled at the rate
 * read back, and the data is queued after the range. It then starts the output itself or leaves
 * that to record(), and polls until the output is done. putSample() stands apart: it opens its own
 * output object and writes one value per channel without setting a rate.
 */
#include "vxdaq/Generation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "AskedAndGot.h"
#include "EngineStep.h"
#include "engine/AnalogOutput.h"
#include "engine/EngineError.h"
#include "vxdaq/ScanSource.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

using daqengine::EngineError;
using Clock = std::chrono::steady_clock;

// Counts values over all channels, so two channels leave room for 67,108,864 scans. Checked here
// for sampled waveforms, not for scans read from a file.
constexpr std::size_t kMostValues = std::size_t{1} << 27;  // 1 GiB of doubles
// The line the output drives its start trigger onto for a recording to start on; every device
// with a clocked output has it.
constexpr const char* kStartLine = "PFI0";

// The match is exact, so "Hold" is refused as well. run() skips the call for an empty mode, which
// leaves the engine's own setting in place.
const char* outOfDataName(const std::string& mode) {
    if (mode == "hold") return "Hold";
    if (mode == "default") return "DefaultValue";
    throw UsageError("--out-of-data " + mode + ": use hold or default");
}

}  // namespace

Generation::Generation(GenerateOptions options, Console& console)
    : options_(std::move(options)), console_(console) {}

// rate is the one the device settled on, so that a waveform lasts the time asked for. Scans from a
// file are played at that rate whatever rate they were taken at. options_.wave must be set when
// options_.from is not.
std::vector<double> Generation::scansToPlay(double rate) const {
    const std::size_t channels = options_.channels.size();
    if (options_.from) {
        Scans scans = readScans(*options_.from);
        // run() divides the number of values by the number of channels, so a file with another
        // channel count would be cut into wrong scans.
        if (scans.channels != channels)
            throw UsageError("--from " + options_.from->string() + " holds " +
                             std::to_string(scans.channels) + " channels, but --channels names " +
                             std::to_string(channels));
        if (scans.values.empty())
            throw UsageError("--from " + options_.from->string() + " holds no scans");
        // The move is spelled out because returning a member of a local object would copy the
        // whole vector.
        return std::move(scans.values);
    }
    // Rounded to the nearest whole scan: 0.5 s at 1000 S/s gives 500, while 0.0004 s gives 0 and
    // is refused. The limits are tested while count is still a double, since casting one too large
    // for size_t is undefined.
    const double count = std::round(options_.duration * rate);
    if (count < 1 || count * static_cast<double>(channels) > static_cast<double>(kMostValues))
        throw UsageError("--duration: " + std::to_string(options_.duration) + " s at " +
                         std::to_string(rate) + " S/s is no scan or more than can be queued");
    return sampleWaveform(*options_.wave, rate, static_cast<std::size_t>(count), channels);
}

// Only prints; the failure that run() returns is taken from the engine's event log. The handler
// captures this, so the Generation has to outlive the output's callbacks.
void Generation::watchEvents(daqengine::AnalogOutput& ao) {
    ao.onEvent([this](const daqengine::EngineEvent& e) {
        using daqengine::EventKind;
        if (e.kind == EventKind::Warning) console_.message("warning: " + e.message);
        if (e.kind == EventKind::Message) console_.message(e.message);
        if (e.kind == EventKind::Error) console_.message("error from the device: " + e.message);
    });
}

// A timeout or a device error during the output goes into result.failure and the result is still
// returned; exceptions from the setup steps pass through to the caller.
GenerationResult Generation::run(const InterruptFlag& interrupt) {
    daqengine::AnalogOutput ao(options_.adaptor, options_.device);
    GenerationResult result;
    watchEvents(ao);
    configureStep("--channels", [&] { ao.addChannels(options_.channels); });
    // The rate is read back because the device may settle on another one; the scan count, the
    // expected time and the recording all go by the value read.
    configureStep("--rate", [&] {
        ao.set("SampleRate", options_.rate);
        result.rate = ao.get("SampleRate").number();
    });
    noteAskedAndGot(console_, "SampleRate", shownNumber(options_.rate), shownNumber(result.rate));
    // Before the data: the values are checked against it.
    configureStep("--range", [&] { configureRange(ao, result); });
    if (!options_.outOfData.empty())
        configureStep("--out-of-data",
                      [&] { ao.set("OutOfDataMode", outOfDataName(options_.outOfData)); });
    // Counts the passes after the first: 2 plays the data three times, hence the repeat + 1 here
    // and in record().
    configureStep("--repeat", [&] { ao.set("RepeatOutput", options_.repeat); });
    const std::vector<double> data = scansToPlay(result.rate);
    result.queued = data.size() / options_.channels.size();
    configureStep("the output data", [&] { ao.putData(data); });
    if (options_.record.empty())
        ao.start();
    else
        result.recorded = record(interrupt, result, ao);
    // Length of all passes in seconds: 1000 scans with a repeat of 2 at 500 S/s take 3000 / 500 =
    // 6 s. After a recording the deadline is counted from the return of record(), not from the
    // start of the output.
    const double expected =
        static_cast<double>(result.queued) * (options_.repeat + 1) / result.rate;
    const auto deadline = Clock::now() + std::chrono::duration<double>(expected + options_.timeout);
    // stop() does not leave the loop: it goes on until wait() reports the output done, so stop()
    // may be called on several rounds.
    while (!ao.wait(0.01)) {
        if (interrupt.raised()) {
            result.interrupted = true;
            ao.stop();
        } else if (Clock::now() > deadline) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "timed out: the output was not done %g s after it should have been",
                          options_.timeout);
            // Set before the event log is read, so a timeout is reported in preference to a device
            // error found there.
            result.failure = text;
            ao.stop();
        }
    }
    // The engine's log holds every event of the run by now; its callbacks may still be on
    // their way.
    for (const auto& e : ao.events())
        if (e.kind == daqengine::EventKind::Error && result.failure.empty())
            result.failure = e.message;
    // The engine's own count, so after an interruption or a timeout it tells how far the output
    // got, not what was queued.
    result.scans = static_cast<std::uint64_t>(ao.get("SamplesOutput").number());
    ao.close();
    return result;
}

void Generation::configureRange(daqengine::AnalogOutput& ao, GenerationResult& result) {
    if (options_.range)
        for (std::size_t i = 0; i < options_.channels.size(); ++i)
            ao.setChild(i, "OutputRange",
                        daqengine::Value{options_.range->first, options_.range->second});
    // Channel 0 speaks for all channels, which were given the same range. If it does not read back
    // as two numbers, result.range stays unset.
    const daqengine::Value got = ao.getChild(0, "OutputRange");
    if (got.kind() != daqengine::Value::Kind::Numbers || got.numbers().size() != 2) return;
    result.range = {got.numbers()[0], got.numbers()[1]};
    if (options_.range)
        noteAskedAndGot(console_, "OutputRange", shownRange(*options_.range),
                        shownRange(*result.range));
}

// The object must have the property and list the start line among its values; if either is
// missing, record() starts the output from software.
bool Generation::drivesStartLine(const daqengine::AnalogOutput& ao) {
    const auto names = ao.propertyNames();
    if (std::find(names.begin(), names.end(), "ExternalTriggerDriveLine") == names.end())
        return false;
    const auto lines = ao.propertyInfo("ExternalTriggerDriveLine").values;
    return std::find(lines.begin(), lines.end(), kStartLine) != lines.end();
}

// Armed by start() and started by trigger(), the output's task exists before the input waits on
// its line: the input's first scan comes on the output's first sample clock tick.
AcquisitionResult Generation::record(const InterruptFlag& interrupt,
                                     const GenerationResult& playing, daqengine::AnalogOutput& ao) {
    AcquireOptions input;
    input.adaptor = options_.adaptor;
    input.device = options_.device;
    input.channels = options_.record;
    input.rate = playing.rate;
    // As many scans as the output plays: 1000 queued with a repeat of 2 records 3000.
    input.samples = static_cast<double>(playing.queued) * (options_.repeat + 1);
    input.out = options_.recordOut;
    input.plot = options_.recordPlot;
    input.timeout = options_.timeout;
    input.outputRange = playing.range;
    input.requestedOutputRange = options_.range;
    if (!drivesStartLine(ao)) {
        console_.message("note: " + options_.device +
                         "'s output cannot drive a start trigger line; the recording starts "
                         "just before the output, not on its first sample");
        return Acquisition(input, console_).run(interrupt, [&ao] { ao.start(); });
    }
    // Both must be set before start(), which would otherwise begin the output at once instead of
    // arming it for trigger().
    configureStep("--record", [&] {
        ao.set("TriggerType", "Manual");
        ao.set("ExternalTriggerDriveLine", kStartLine);
    });
    ao.start();
    input.trigger.kind = TriggerSpec::Kind::Digital;
    input.trigger.terminal = kStartLine;
    return Acquisition(input, console_).run(interrupt, [&ao] { ao.trigger(); });
}

void putSample(const std::string& adaptor, const std::string& device,
               const std::vector<long>& channels, const std::vector<double>& values) {
    // Checked before the device is opened, so a wrong number of values leaves the outputs
    // untouched.
    if (values.size() != channels.size())
        throw UsageError(std::to_string(values.size()) + " values for " +
                         std::to_string(channels.size()) + " channels; give one per channel");
    daqengine::AnalogOutput ao(adaptor, device);
    configureStep("--channels", [&] { ao.addChannels(channels); });
    configureStep("the values", [&] { ao.putSample(values); });
}

}  // namespace vxdaq
