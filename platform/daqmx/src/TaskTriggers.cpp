/*
 * Turns a task's trigger and clock settings into the objects its run uses: a watch for a trigger,
 * or a follower of another engine's clock. Digital sources go through one resolver, which decides
 * whether an engine or counter of the same device drives the named terminal; a plain source is
 * used when none does. Analog sources are matched to the task's channels first, then to a trigger
 * input, then to a channel of the device outside the task. Nothing is kept between calls, so each
 * answer reflects the routes and the other tasks' exports at that moment.
 */
#include "TaskTriggers.h"

#include <algorithm>

#include "Driver.h"
#include "Task.h"

namespace daqmxsim {

TriggerWatch TaskTriggers::watch(const StartTrigger& settings,
                                 const std::vector<SampledChannel>& channels) const {
    if (settings.type == DAQmx_Val_DigEdge) return digital(settings);
    if (settings.type == DAQmx_Val_AnlgEdge || settings.type == DAQmx_Val_AnlgWin)
        return analog(settings, channels);
    return TriggerWatch();
}

TriggerWatch TaskTriggers::digital(const StartTrigger& settings) const {
    const Device& device = *task_.device();
    // Asked first, so a line that another task drives follows that engine instead of being read as
    // a line.
    if (auto driving = drivingSignal(settings.digitalSource))
        return TriggerWatch::engine(device, driving->engine, driving->signal);
    auto terminal = DeviceTerminals(device).find(settings.digitalSource);
    // A timebase has an edge at once.
    TriggerSource source = device.triggerSource(terminal ? terminal->name : settings.digitalSource);
    const Device* lineDevice = nullptr;
    int port = 0, line = 0;
    if (source.kind == TriggerSource::Kind::Line) {
        auto lines = parseChannelList(source.line);
        lineDevice = sim_.findDevice(lines.at(0).device);
        port = lines[0].index;
        line = std::max(lines[0].line, 0);
    }
    return TriggerWatch(source, lineDevice, port, line, settings.digitalEdge == DAQmx_Val_Rising);
}

std::optional<TaskTriggers::EngineSignal> TaskTriggers::drivingSignal(
    const std::string& name) const {
    const Device& device = *task_.device();
    DeviceTerminals terminals(device);
    auto terminal = terminals.find(name);
    if (!terminal) return std::nullopt;
    // One hop of routing is followed; a route whose target is no terminal of the device ends in no
    // engine.
    if (terminal->line()) {
        auto route = device.routes().find(terminal->name);
        if (route != device.routes().end()) terminal = terminals.find(route->second);
    }
    if (!terminal) return std::nullopt;
    if (terminal->kind == TerminalRef::Kind::Engine ||
        terminal->kind == TerminalRef::Kind::CounterOutput)
        return EngineSignal{terminal->engine, terminal->signal};
    if (!terminal->line()) return std::nullopt;
    // This task's own exports are skipped, so it cannot be found as its own source.
    for (const auto& [id, other] : sim_.tasks()) {
        const Exports& e = other->exports;
        if (other.get() == &task_ || other->device() != &device) continue;
        const std::string engine = engineName(other->kind());
        if (e.startTrigger == terminal->name) return EngineSignal{engine, "StartTrigger"};
        if (e.sampleClock == terminal->name) return EngineSignal{engine, "SampleClock"};
    }
    return std::nullopt;
}

std::optional<ClockFollower> TaskTriggers::follower(int64_t armed, double rate) const {
    // The clock source is tried before the start trigger, so a run with both driven by engines
    // follows the clock.
    if (auto driving = drivingSignal(task_.timing.source))
        return ClockFollower(driving->engine, ClockFollower::Mode::Clock, armed, rate);
    if (task_.trigger.type != DAQmx_Val_DigEdge) return std::nullopt;
    if (auto driving = drivingSignal(task_.trigger.digitalSource))
        return ClockFollower(driving->engine,
                             driving->signal == "ReferenceTrigger" ? ClockFollower::Mode::Reference
                                                                   : ClockFollower::Mode::Trigger,
                             armed, rate);
    return std::nullopt;
}

double TaskTriggers::clockRate(double rate) const {
    auto terminal = DeviceTerminals(*task_.device()).find(task_.timing.source);
    return terminal && terminal->kind == TerminalRef::Kind::Timebase ? terminal->rate : rate;
}

TriggerWatch TaskTriggers::analog(const StartTrigger& settings,
                                  const std::vector<SampledChannel>& channels) const {
    const std::string& source = settings.analogChannel();
    const auto& ai = task_.channels().ai();
    // The same index is used in both lists, so `channels` must hold an entry for each AI channel,
    // in the same order.
    for (size_t c = 0; c < ai.size(); ++c)
        if (namesMatch(source, ai[c].name(), ai[c].physical()))
            return TriggerWatch(settings, channels[c]);
    // An analog trigger input with nothing simulated on it reads 0 V.
    if (source.compare(source.rfind('/') + 1, 4, "APFI") == 0) {
        // For "/Dev1/APFI0" the comparison starts after the last slash; without a slash, npos + 1
        // wraps to 0 and it starts at the first character.
        SignalSpec ground;
        ground.kind = SignalSpec::Kind::Dc;
        return TriggerWatch(settings,
                            SampledChannel{ground, nullptr, Quantizer({-10, 10}, 16), 0.0});
    }
    // A channel outside the task has no range of its own, so the first terminal configuration's
    // last listed range quantizes it.
    auto parsed = parseChannelList(source);
    int index = parsed.at(0).index;
    Device& device = *task_.device();
    const auto& terminal = device.model().ai.terminals.front();
    SampledChannel ch{device.signal(index), device.loopback(index),
                      Quantizer(terminal.ranges.back(), terminal.resolution), 0.0};
    return TriggerWatch(settings, ch);
}

}  // namespace daqmxsim
