#include "DeviceTerminals.h"

#include <cmath>

#include "PhysicalChannel.h"

namespace daqmxsim {

namespace {

std::string timebaseName(double rate) {
    if (rate >= 1e6) return std::to_string(std::lround(rate / 1e6)) + "MHzTimebase";
    return std::to_string(std::lround(rate / 1e3)) + "kHzTimebase";
}

// "/Dev1/x" gives "x" when Dev1 is `device`; a name without the prefix stays as it is.
std::optional<std::string> withoutDevice(const std::string& text, const std::string& device) {
    if (text.empty() || text[0] != '/') return text;
    const size_t slash = text.find('/', 1);
    if (slash == std::string::npos || !sameName(text.substr(1, slash - 1), device))
        return std::nullopt;
    return text.substr(slash + 1);
}

}  // namespace

DeviceTerminals::DeviceTerminals(const Device& device) : device_(device) {
    const DeviceModel& m = device.model();
    if (m.ai.channels > 0)
        addEngine("ai", {"StartTrigger", "ReferenceTrigger", "SampleClock", "SampleClockTimebase"});
    if (m.ai.convertClock) addEngine("ai", {"ConvertClock"});
    if (m.ao.channels > 0 && m.ao.hardwareTiming)
        addEngine("ao", {"StartTrigger", "SampleClock", "SampleClockTimebase"});
    if (m.portClocked) {
        addEngine("di", {"StartTrigger", "SampleClock"});
        addEngine("do", {"StartTrigger", "SampleClock"});
    }
    std::vector<double> rates = m.ai.timebases;
    rates.insert(rates.end(), m.ao.timebases.begin(), m.ao.timebases.end());
    for (double rate : rates) {
        TerminalRef t{TerminalRef::Kind::Timebase, timebaseName(rate), "", "", rate, 0};
        bool known = false;
        for (const auto& other : internal_) known |= other.name == t.name;
        if (!known) internal_.push_back(t);
    }
    for (int c = 0; c < m.counters; ++c) {
        std::string n = std::to_string(c);
        internal_.push_back(
            {TerminalRef::Kind::CounterOutput, "Ctr" + n + "InternalOutput", "ctr" + n, "", 0, c});
    }
}

void DeviceTerminals::addEngine(const std::string& engine,
                                std::initializer_list<const char*> signals) {
    for (const char* s : signals)
        internal_.push_back({TerminalRef::Kind::Engine, engine + "/" + s, engine, s, 0, 0});
}

std::optional<TerminalRef> DeviceTerminals::find(const std::string& text) const {
    const auto& t = device_.model().terminals;
    auto name = withoutDevice(trim(text), device_.name());
    if (!name) return std::nullopt;
    Terminal line;
    if (parseTerminal(*name, line)) {
        const bool pfi = line.kind == "PFI";
        if (line.number >= (pfi ? t.pfi : t.rtsi)) return std::nullopt;
        return TerminalRef{pfi ? TerminalRef::Kind::Pfi : TerminalRef::Kind::Rtsi,
                           line.name(),
                           "",
                           "",
                           0,
                           line.number};
    }
    for (const auto& ref : internal_)
        if (sameName(*name, ref.name)) return ref;
    return std::nullopt;
}

std::optional<std::string> sampleClockTerminal(const Device& device, const std::string& engine,
                                               const std::string& text) {
    std::string s = trim(text);
    if (s.empty() || s == "OnboardClock") return "";
    auto ref = DeviceTerminals(device).find(s);
    if (!ref || ref->engine == engine) return std::nullopt;
    if (ref->line() && !device.model().terminals.externalSampleClock) return std::nullopt;
    return ref->name;
}

std::optional<std::string> triggerTerminal(const Device& device, const std::string& engine,
                                           const std::string& text) {
    auto ref = DeviceTerminals(device).find(text);
    if (!ref || ref->engine == engine) return std::nullopt;
    return ref->name;
}

std::vector<std::string> DeviceTerminals::fullNames() const {
    const auto& t = device_.model().terminals;
    const std::string prefix = "/" + device_.name() + "/";
    std::vector<std::string> names;
    for (int i = 0; i < t.pfi; ++i) names.push_back(prefix + "PFI" + std::to_string(i));
    for (int i = 0; i < t.rtsi; ++i) names.push_back(prefix + "RTSI" + std::to_string(i));
    for (const auto& ref : internal_) names.push_back(prefix + ref.name);
    return names;
}

std::optional<std::pair<int, int>> pfiLine(const DeviceModel& model, int pfi) {
    const auto& ports = model.portLines;
    if (model.terminals.pfi != 16 || ports.size() < 3 || ports[1] != 8 || ports[2] != 8 ||
        pfi < 0 || pfi >= 16)
        return std::nullopt;
    return std::pair{1 + pfi / 8, pfi % 8};
}

}  // namespace daqmxsim
