#include "SystemDescription.h"

#include <nlohmann/json.hpp>

#include "DaqError.h"
#include "DeviceCatalog.h"

namespace daqmxsim {

using nlohmann::json;

namespace {

DaqError badDescription(const std::string& why) {
    return DaqError(DAQmxErrorInvalidAttributeValue).hint("System description: " + why);
}

SignalSpec::Kind signalKind(const std::string& type) {
    static const std::map<std::string, SignalSpec::Kind> kinds{
        {"sine", SignalSpec::Kind::Sine},         {"square", SignalSpec::Kind::Square},
        {"triangle", SignalSpec::Kind::Triangle}, {"dc", SignalSpec::Kind::Dc},
        {"noise", SignalSpec::Kind::Noise},       {"ramp", SignalSpec::Kind::Ramp},
        {"loopback", SignalSpec::Kind::Loopback}};
    auto it = kinds.find(type);
    if (it == kinds.end()) throw badDescription("unknown signal type \"" + type + "\"");
    return it->second;
}

SignalSpec signalFrom(const json& j) {
    SignalSpec s;
    if (!j.is_object()) throw badDescription("a signal must be an object");
    s.kind = signalKind(j.value("type", std::string("sine")));
    s.amplitude = j.value("amplitude", s.amplitude);
    s.frequency = j.value("frequency", s.frequency);
    s.offset = j.value("offset", j.value("value", s.offset));
    s.phaseDegrees = j.value("phase", s.phaseDegrees);
    s.noise = j.value("noise", s.noise);
    s.duty = j.value("duty", s.duty);
    s.seed = j.value("seed", s.seed);
    if (j.contains("start") || j.contains("step")) {
        s.rampInCodes = false;
        s.rampStart = j.value("start", 0.0);
        s.rampStep = j.value("step", 0.001);
    }
    s.rampPeriod = j.value("period", uint64_t{0});
    s.rampOffset = j.value("tickOffset", int64_t{0});
    s.source = j.value("source", std::string());
    if (s.kind == SignalSpec::Kind::Loopback && s.source.empty())
        throw badDescription("a loopback signal needs a \"source\" AO channel");
    return s;
}

TriggerSource triggerFrom(const json& j) {
    TriggerSource t;
    std::string type = j.value("type", std::string("pulse"));
    if (type == "pulse")
        t.kind = TriggerSource::Kind::Pulse;
    else if (type == "line")
        t.kind = TriggerSource::Kind::Line;
    else if (type == "never")
        t.kind = TriggerSource::Kind::Never;
    else
        throw badDescription("unknown trigger source type \"" + type + "\"");
    t.delay = j.value("delay", 0.0);
    t.width = j.value("width", 0.0);
    t.line = j.value("line", std::string());
    if (t.kind == TriggerSource::Kind::Line && t.line.empty())
        throw badDescription("a line trigger source needs a \"line\"");
    return t;
}

std::vector<int32> modeList(const json& j) {
    static const std::map<std::string, int32> names{
        {"HighResolution", DAQmx_Val_HighResolution},
        {"HighSpeed", DAQmx_Val_HighSpeed},
        {"Best50HzRejection", DAQmx_Val_Best50HzRejection},
        {"Best60HzRejection", DAQmx_Val_Best60HzRejection},
        {"Automatic", DAQmx_Val_Automatic},
        {"None", DAQmx_Val_None},
        {"Once", DAQmx_Val_Once},
        {"EverySample", DAQmx_Val_EverySample}};
    std::vector<int32> modes;
    for (const auto& name : j) {
        auto it = names.find(name.get<std::string>());
        if (it == names.end()) throw badDescription("unknown mode \"" + name.dump() + "\"");
        modes.push_back(it->second);
    }
    return modes;
}

// A few model facts a description may change, for devices the catalogue lacks or tests.
void applyOverrides(DeviceModel& m, const json& o) {
    m.category = o.value("category", m.category);
    m.ai.channels = o.value("aiChannels", m.ai.channels);
    m.ao.channels = o.value("aoChannels", m.ao.channels);
    m.ai.analogTrigger = o.value("analogTrigger", m.ai.analogTrigger);
    if (o.contains("adcTimingModes")) m.ai.adcTimingModes = modeList(o["adcTimingModes"]);
    if (o.contains("autoZeroModes")) m.ai.autoZeroModes = modeList(o["autoZeroModes"]);
    if (o.contains("portLines")) m.portLines = o["portLines"].get<std::vector<int>>();
}

int aiIndex(const std::string& key, const DeviceDescription& d) {
    std::string k = key;
    if (auto slash = k.rfind('/'); slash != std::string::npos) k = k.substr(slash + 1);
    if (k.rfind("ai", 0) != 0 || k.size() < 3)
        throw badDescription("\"" + key + "\" is no AI channel of " + d.name);
    int index = std::stoi(k.substr(2));
    if (index < 0 || index >= d.model.ai.channels)
        throw badDescription("\"" + key + "\" is no AI channel of " + d.name);
    return index;
}

DeviceDescription deviceFrom(const json& j) {
    DeviceDescription d;
    d.name = j.at("name").get<std::string>();
    auto type = j.at("productType").get<std::string>();
    const DeviceModel* known = findDeviceModel(type);
    d.model = known ? *known : unknownDeviceModel(type);
    d.simulated = j.value("simulated", false);
    if (j.contains("overrides")) applyOverrides(d.model, j["overrides"]);
    if (j.contains("signals"))
        for (const auto& [key, spec] : j["signals"].items()) {
            int index = aiIndex(key, d);
            d.signals[index] = signalFrom(spec);
        }
    if (j.contains("triggers"))
        for (const auto& [terminal, spec] : j["triggers"].items())
            d.triggers[terminal] = triggerFrom(spec);
    return d;
}

SimClock::Mode clockMode(const std::string& name) {
    if (name == "realtime") return SimClock::Mode::RealTime;
    if (name == "manual") return SimClock::Mode::Manual;
    if (name == "unpaced") return SimClock::Mode::Unpaced;
    throw badDescription("unknown clock mode \"" + name + "\"");
}

DeviceDescription builtIn(const char* name, const char* type, bool simulated = false) {
    DeviceDescription d;
    d.name = name;
    const DeviceModel* known = findDeviceModel(type);
    d.model = known ? *known : unknownDeviceModel(type);
    d.simulated = simulated;
    return d;
}

}  // namespace

SystemDescription defaultSystem() {
    SystemDescription s;
    s.devices = {builtIn("Dev1", "PCIe-6351"),      builtIn("Dev2", "PCI-6221"),
                 builtIn("Dev3", "USB-6008", true), builtIn("Dev4", "PXI-4472"),
                 builtIn("cDAQ1", "cDAQ-9178"),     builtIn("cDAQ1Mod1", "NI 9215"),
                 builtIn("Dev5", "PCI-6999")};
    return s;
}

SystemDescription parseSystem(const std::string& text) {
    try {
        json j = json::parse(text);
        SystemDescription s;
        for (const auto& d : j.at("devices")) s.devices.push_back(deviceFrom(d));
        if (j.contains("wiring"))
            for (const auto& w : j["wiring"])
                s.wiring.push_back(
                    {w.at("from").get<std::string>(), w.at("to").get<std::string>()});
        if (j.contains("driverVersion")) {
            s.majorVersion = j["driverVersion"].value("major", s.majorVersion);
            s.minorVersion = j["driverVersion"].value("minor", s.minorVersion);
        }
        if (j.contains("clock")) {
            s.clockMode = clockMode(j["clock"].value("mode", std::string("realtime")));
            s.clockSpeed = j["clock"].value("speed", 1.0);
        }
        return s;
    } catch (const json::exception& e) {
        throw badDescription(e.what());
    } catch (const std::logic_error& e) {
        throw badDescription(e.what());
    }
}

SignalSpec parseSignal(const std::string& text) {
    try {
        return signalFrom(json::parse(text));
    } catch (const json::exception& e) {
        throw badDescription(e.what());
    }
}

}  // namespace daqmxsim
