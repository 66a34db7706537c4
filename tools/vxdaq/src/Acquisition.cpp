/*
 * Carries out one acquisition, from opening the device to the finished file and its plot. The
 * settings are applied first, and the rate the engine grants, not the one asked for, then fixes
 * the length of a timed run, the buffer sizes and the times on the plot. The sink is opened before
 * the device starts, and the loop's consumer passes each block to it and, for a plot, to the
 * summary. Once the loop ends, the engine's log supplies the triggers and any error. The event
 * callback shares its counters with the progress line under a mutex.
 */
#include "vxdaq/Acquisition.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "AcquisitionLoop.h"
#include "AskedAndGot.h"
#include "EngineStep.h"
#include "LeftoverFiles.h"
#include "engine/EngineError.h"
#include "vxdaq/MinMaxDecimator.h"
#include "vxdaq/PlotWriter.h"
#include "vxdaq/ScanSink.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

using daqengine::EngineError;
using daqengine::Value;
using Clock = std::chrono::steady_clock;

constexpr double kBufferSeconds = 0.01;
constexpr std::size_t kBufferBytes = 1 << 20;
// The engine buffers in flight: as many as this takes, within these counts. A device whose
// samples are there as soon as they are read fills every free buffer and then waits half a
// buffer's time, so the count bounds the rate it can deliver at.
constexpr std::size_t kBufferBudgetBytes = 32 << 20;
constexpr std::size_t kFewestBuffers = 32;
constexpr std::size_t kMostBuffers = 256;
constexpr std::size_t kBuffersPerBlock = 32;
constexpr std::size_t kPlotBins = 4096;
constexpr double kProgressSeconds = 0.2;

// Empty when the device reports no such field or the field is not text, so callers test for empty
// rather than catch an error.
std::string textOr(const daqengine::DaqObject& object, const char* field) {
    for (const auto& [name, value] : object.hardwareInfo())
        if (name == field && value.kind() == Value::Kind::Text) return value.text();
    return {};
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

std::string isoTimeNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // The remainder is the milliseconds within the second: strftime writes no fractions, so they
    // are appended where its text ends, as in 09:05:03.007Z.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms.count()));
    return text;
}

Acquisition::Acquisition(AcquireOptions options, Console& console, SinkFactory sinks)
    : options_(std::move(options)), console_(console), sinks_(std::move(sinks)) {}

// The input type first: it decides which channels there are, and changing it drops them.
void Acquisition::configure(daqengine::AnalogInput& ai) {
    if (!options_.inputType.empty())
        configureStep("--input-type", [&] { ai.set("InputType", options_.inputType); });
    configureStep("--channels", [&] { ai.addChannels(options_.channels); });
    if (options_.range) configureStep("--range", [&] { configureRange(ai); });
    configureStep("--rate", [&] {
        ai.set("SampleRate", options_.rate);
        // Read back because the device may grant another rate; everything computed below uses the
        // granted one.
        rate_ = ai.get("SampleRate").number();
    });
    noteAskedAndGot(console_, "SampleRate", shownNumber(options_.rate), shownNumber(rate_));
    if (options_.samples) perTrigger_ = *options_.samples;
    // At a granted 10000 S/s, 0.5 s becomes 5000 scans. A duration shorter than half a scan period
    // would round to 0, so at least 1 is asked for. With neither option perTrigger_ keeps its
    // value, and an infinite one means no set end.
    if (options_.duration) perTrigger_ = std::max(1.0, std::round(*options_.duration * rate_));
    configureStep("buffering", [&] { configureBuffering(ai); });
    configureStep(options_.samples ? "--samples" : "--duration",
                  [&] { ai.set("SamplesPerTrigger", perTrigger_); });
    configureStep("--trigger-repeat", [&] { ai.set("TriggerRepeat", options_.triggerRepeat); });
    configureStep("--trigger", [&] { configureTrigger(ai); });
}

// Buffers of 10 ms of scans, as many as the budget holds. A run of known length needs no more
// than its own scans, unless the engine looks through the stream for a software trigger: a
// short run at a high rate then takes no more memory than a slow one.
void Acquisition::configureBuffering(daqengine::AnalogInput& ai) {
    const std::size_t channels = options_.channels.size();
    // 10000 S/s gives 100 scans a buffer; 50 S/s gives 0.5, cut to 0 and raised to 1. The inner
    // max keeps the upper limit at 1 or more, as clamp needs a lower bound no greater than the
    // upper.
    scansPerBuffer_ =
        std::clamp<std::size_t>(static_cast<std::size_t>(rate_ * kBufferSeconds), 1,
                                std::max<std::size_t>(1, kBufferBytes / (8 * channels)));
    // For 4 channels, a buffer of 100 scans takes 3200 bytes, so the budget would hold 10485 of
    // them and the count is held at 256. Buffers of a full 1 MiB give 32.
    double count = static_cast<double>(std::clamp<std::size_t>(
        kBufferBudgetBytes / (scansPerBuffer_ * 8 * channels), kFewestBuffers, kMostBuffers));
    // Infinite when the scans per trigger or the repeats are, and the sizes above then stand.
    const double total = perTrigger_ * (options_.triggerRepeat + 1);
    if (std::isfinite(total) && options_.trigger.kind != TriggerSpec::Kind::Software) {
        // A total of 50 scans with buffers of 100 shrinks the buffer to 50, which the run fills
        // exactly.
        if (total < static_cast<double>(scansPerBuffer_))
            scansPerBuffer_ = static_cast<std::size_t>(std::max(total, 1.0));
        // 1000 scans in buffers of 100 need 10 buffers; a total that fits in one buffer still gets
        // 2.
        count =
            std::min(count, std::max(2.0, std::ceil(total / static_cast<double>(scansPerBuffer_))));
    }
    ai.set("BufferingConfig", Value{static_cast<double>(scansPerBuffer_), count});
}

void Acquisition::configureRange(daqengine::AnalogInput& ai) {
    const auto [low, high] = *options_.range;
    for (std::size_t i = 0; i < options_.channels.size(); ++i)
        ai.setChild(i, "InputRange", Value{low, high});
    const Value got = ai.getChild(0, "InputRange");
    if (got.kind() == Value::Kind::Numbers && got.numbers().size() == 2)
        noteAskedAndGot(console_, "InputRange", shownRange(*options_.range),
                        shownRange({got.numbers()[0], got.numbers()[1]}));
}

void Acquisition::configureTrigger(daqengine::AnalogInput& ai) {
    const TriggerSpec& t = options_.trigger;
    using Kind = TriggerSpec::Kind;
    using Condition = TriggerSpec::Condition;
    switch (t.kind) {
        case Kind::Immediate:
            ai.set("TriggerType", "Immediate");
            return;
        case Kind::Software:
            ai.set("TriggerType", "Software");
            // No channel was named, so the engine's own channel, condition and level stand.
            if (t.channel < 0) return;
            ai.set("TriggerChannel", channelPosition(t.channel));
            ai.set("TriggerCondition", t.condition == Condition::Rising ? "Rising" : "Falling");
            ai.set("TriggerConditionValue", t.low);
            return;
        case Kind::Manual:
            ai.set("TriggerType", "Manual");
            return;
        case Kind::Digital:
            ai.set("TriggerType", "HwDigital");
            ai.set("HwDigitalTriggerSource", t.terminal);
            ai.set("TriggerCondition",
                   t.condition == Condition::Rising ? "PositiveEdge" : "NegativeEdge");
            return;
        case Kind::Analog: {
            // Looked up before the type is set, so a channel that is not acquired throws with the
            // trigger untouched.
            const double position = channelPosition(t.channel);
            ai.set("TriggerType", "HwAnalogChannel");
            ai.set("TriggerChannel", position);
            const char* condition = t.condition == Condition::Rising    ? "AboveHighLevel"
                                    : t.condition == Condition::Falling ? "BelowLowLevel"
                                                                        : "InsideRegion";
            ai.set("TriggerCondition", condition);
            ai.set("TriggerConditionValue",
                   t.condition == Condition::Window ? Value{t.low, t.high} : Value(t.low));
            return;
        }
    }
}

// The trigger channel as the engine counts it: its place among the acquired channels.
double Acquisition::channelPosition(long hwChannel) const {
    // With channels 0, 2 and 5 acquired, hardware channel 5 is position 2; counting starts at 0. A
    // channel outside the list is a usage error, as no position exists for it.
    const auto at = std::find(options_.channels.begin(), options_.channels.end(), hwChannel);
    if (at == options_.channels.end())
        throw UsageError("--trigger: channel " + std::to_string(hwChannel) +
                         " is not one of the acquired channels");
    return static_cast<double>(at - options_.channels.begin());
}

// Reads names, ranges and units back from the device, so it must run after configure has added the
// channels.
AcquisitionInfo Acquisition::describe(const daqengine::AnalogInput& ai) const {
    AcquisitionInfo info;
    info.adaptor = ai.adaptor().name();
    info.device = options_.device;
    if (const std::string id = textOr(ai, "id"); !id.empty()) info.device = id;
    info.product = textOr(ai, "devicename");
    info.driverVersion = textOr(ai, "vendordriverversion");
    info.inputType = ai.get("InputType").toString();
    if (ai.get("InputType").kind() == Value::Kind::Text)
        info.inputType = ai.get("InputType").text();
    info.sampleRate = rate_;
    info.requestedRate = options_.rate;
    info.requestedRange = options_.range;
    info.outputRange = options_.outputRange;
    info.requestedOutputRange = options_.requestedOutputRange;
    // 5000 scans per trigger with 2 repeats are 3 windows, so 15000 scans are expected. For a run
    // without a set end both fields keep their defaults.
    if (!std::isinf(perTrigger_)) {
        info.scansPerTrigger = static_cast<std::uint64_t>(perTrigger_);
        info.expectedScans =
            info.scansPerTrigger * static_cast<std::uint64_t>(options_.triggerRepeat + 1);
    }
    for (std::size_t i = 0; i < options_.channels.size(); ++i) {
        ChannelInfo channel;
        channel.hwChannel = options_.channels[i];
        channel.name = ai.getChild(i, "ChannelName").text();
        if (channel.name.empty()) channel.name = "ai" + std::to_string(channel.hwChannel);
        const Value range = ai.getChild(i, "InputRange");
        if (range.kind() == Value::Kind::Numbers && range.numbers().size() == 2) {
            channel.rangeLow = range.numbers()[0];
            channel.rangeHigh = range.numbers()[1];
        }
        channel.units = ai.getChild(i, "Units").text();
        info.channels.push_back(channel);
    }
    return info;
}

void Acquisition::watchEvents(daqengine::AnalogInput& ai) {
    // The callback holds this, so the object must stay in place while the engine can still deliver
    // events. The lock guards the counters, which the progress line reads on the run's own thread.
    ai.onEvent([this](const daqengine::EngineEvent& e) {
        using daqengine::EventKind;
        std::lock_guard lock(eventMutex_);
        switch (e.kind) {
            case EventKind::Trigger:
                ++triggerCount_;
                break;
            case EventKind::Warning:
                ++warnings_;
                console_.message("warning: " + e.message);
                break;
            case EventKind::Message:
                console_.message(e.message);
                break;
            case EventKind::Error:
                console_.message("error from the device: " + e.message);
                break;
            default:
                break;
        }
    });
}

void Acquisition::showProgress(std::uint64_t scans, double elapsed, bool force) {
    // force skips the interval, so the final counts are shown however recent the last line is, but
    // a console without progress still shows nothing.
    if (!console_.showsProgress() || (!force && elapsed - lastProgress_ < kProgressSeconds)) return;
    lastProgress_ = elapsed;
    std::size_t triggerCount = 0;
    std::uint64_t warnings = 0;
    {
        std::lock_guard lock(eventMutex_);
        triggerCount = triggerCount_;
        warnings = warnings_;
    }
    char text[160];
    std::snprintf(text, sizeof text, "%llu scans  %.1f S/s  %.1f s  triggers %zu  warnings %llu",
                  static_cast<unsigned long long>(scans),
                  elapsed > 0 ? static_cast<double>(scans) / elapsed : 0.0, elapsed, triggerCount,
                  static_cast<unsigned long long>(warnings));
    console_.progress(text);
}

AcquisitionResult Acquisition::run(const InterruptFlag& interrupt,
                                   const std::function<void()>& started) {
    if (options_.trigger.kind == TriggerSpec::Kind::Manual && options_.triggerRepeat > 0)
        throw UsageError("--trigger-repeat: a manual trigger is given once");
    daqengine::AnalogInput ai(options_.adaptor, options_.device);
    // Registered before configuring, so that warnings raised by the settings are shown too.
    watchEvents(ai);
    configure(ai);
    AcquisitionInfo info = describe(ai);
    info.startTime = isoTimeNow();
    if (options_.out != "-") noteLeftoverFiles(options_.out, console_);
    // Opened only once the settings are accepted and before the start: a refused setting leaves no
    // file, and a sink that cannot open leaves the device idle.
    auto sink = sinks_(options_.out, info);
    MinMaxDecimator summary(info.channels.size(), kPlotBins);

    ai.start();
    if (started) started();
    AcquisitionResult result = stream(ai, *sink, summary, interrupt);
    // The triggers and an error found in the log have to be in the result before the sink is
    // finished, because finish hands both to the file.
    collectLog(ai, result);
    // Drawn from the engine's log, which has every event of the run by now.
    showProgress(result.scans, seconds(Clock::now() - begun_), true);
    console_.endProgress();
    finish(*sink, result);
    // The sink is finished by now, so a plot that cannot be written throws without costing the
    // data.
    if (options_.plot && result.scans > 0) writePlot(plotRequest(info, result), summary);
    return result;
}

// The scans counted are those the file holds.
void Acquisition::finish(ScanSink& sink, AcquisitionResult& result) {
    try {
        sink.finish(result.triggers, result.failure);
    } catch (const std::exception& e) {
        // An earlier failure is the cause to report, so it is kept; a run that went well until now
        // becomes a failed one.
        if (result.failure.empty()) result.failure = e.what();
    }
    result.scans = sink.scansWritten();
}

AcquisitionResult Acquisition::stream(daqengine::AnalogInput& ai, ScanSink& sink,
                                      MinMaxDecimator& summary, const InterruptFlag& interrupt) {
    AcquisitionLoop::Settings settings;
    settings.channels = options_.channels.size();
    settings.scansPerBuffer = scansPerBuffer_;
    settings.buffersPerBlock = kBuffersPerBlock;
    settings.timeout = options_.timeout;
    settings.manual = options_.trigger.kind == TriggerSpec::Kind::Manual;
    if (settings.manual) console_.message("press Enter to trigger");
    begun_ = Clock::now();
    // Called on this thread by the loop. A write that throws is caught in the loop's run, which
    // stops the device and records the failure.
    AcquisitionLoop loop(ai, settings,
                         [&](const double* scans, std::size_t count, std::uint64_t total) {
                             sink.write(scans, count);
                             // The summary is only for the plot.
                             if (options_.plot) summary.add(scans, count);
                             showProgress(total, seconds(Clock::now() - begun_), false);
                         });
    AcquisitionResult result;
    loop.run(interrupt, result);
    return result;
}

// The engine's log holds every event of the run by now; its callbacks may still be on
// their way.
void Acquisition::collectLog(const daqengine::AnalogInput& ai, AcquisitionResult& result) {
    // Trigger k's window follows those of the triggers before it in the file, whatever
    // position in the device's stream the engine gives the trigger.
    const auto log = ai.events();
    // The list's size before the insertion is the trigger's index: with 5000 scans per trigger the
    // marks are rows 0, 5000 and 10000.
    for (const auto& e : log)
        if (e.kind == daqengine::EventKind::Trigger)
            result.triggers.push_back(
                {e.time, static_cast<std::int64_t>(windowRow(result.triggers.size()))});
    // The first error logged is used, and only if the loop has not already recorded a failure of
    // its own.
    for (const auto& e : log)
        if (e.kind == daqengine::EventKind::Error && result.failure.empty())
            result.failure = e.message;
    std::lock_guard lock(eventMutex_);
    // Replaces the live counts rather than adding to them, since the log already includes the
    // events the callback counted.
    triggerCount_ = result.triggers.size();
    // A warning the engine was given again is one entry of the log, with its count.
    warnings_ = 0;
    for (const auto& e : log)
        if (e.kind == daqengine::EventKind::Warning) warnings_ += e.count;
}

double Acquisition::windowRow(std::size_t trigger) const {
    // An infinite length has one window starting at row 0; multiplying would give infinity, or NaN
    // for trigger 0.
    return std::isinf(perTrigger_) ? 0 : static_cast<double>(trigger) * perTrigger_;
}

PlotRequest Acquisition::plotRequest(const AcquisitionInfo& info,
                                     const AcquisitionResult& result) const {
    PlotRequest plot;
    plot.path = *options_.plot;
    plot.width = options_.plotSize.first;
    plot.height = options_.plotSize.second;
    plot.title = info.adaptor + " " + info.device + ": " + std::to_string(result.scans) +
                 " scans at " + std::to_string(static_cast<long long>(std::llround(rate_))) +
                 " S/s";
    plot.sampleRate = rate_;
    if (!std::isinf(perTrigger_)) plot.windowScans = static_cast<std::uint64_t>(perTrigger_);
    for (const auto& channel : info.channels) plot.names.push_back(channel.name);
    // Times come from rows in the file, not from the time the engine logged: row 5000 at 10000 S/s
    // is drawn at 0.5 s, where its scans are.
    for (const TriggerMark& mark : result.triggers)
        plot.triggerTimes.push_back(static_cast<double>(mark.sample) / rate_);
    return plot;
}

}  // namespace vxdaq
