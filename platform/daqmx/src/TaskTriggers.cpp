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
    Terminal terminal;
    parseTerminal(settings.digitalSource, terminal);
    TriggerSource source = task_.device()->triggerSource(terminal.name());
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

TriggerWatch TaskTriggers::analog(const StartTrigger& settings,
                                  const std::vector<SampledChannel>& channels) const {
    const std::string& source = settings.analogChannel();
    const auto& ai = task_.channels().ai();
    for (size_t c = 0; c < ai.size(); ++c)
        if (namesMatch(source, ai[c].name(), ai[c].physical()))
            return TriggerWatch(settings, channels[c]);
    // An analog trigger input with nothing simulated on it reads 0 V.
    if (source.compare(source.rfind('/') + 1, 4, "APFI") == 0) {
        SignalSpec ground;
        ground.kind = SignalSpec::Kind::Dc;
        return TriggerWatch(settings,
                            SampledChannel{ground, nullptr, Quantizer({-10, 10}, 16), 0.0});
    }
    auto parsed = parseChannelList(source);
    int index = parsed.at(0).index;
    Device& device = *task_.device();
    const auto& terminal = device.model().ai.terminals.front();
    SampledChannel ch{device.signal(index), device.loopback(index),
                      Quantizer(terminal.ranges.back(), terminal.resolution), 0.0};
    return TriggerWatch(settings, ch);
}

}  // namespace daqmxsim
