#include "SystemDescription.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "DaqError.h"
#include "DeviceCatalog.h"

namespace daqmxsim {

using nlohmann::json;

namespace {

DaqError badDescription(const std::string& why) {
    return DaqError(DAQmxErrorInvalidAttributeValue).hint("System description: " + why);
}

// The typed fields of a description. Each answers `current` when the field is absent and
// refuses a value of another type or out of range, naming the field and where it is ("Dev1",
// "signal ai0 of Dev1"), since the JSON library's own texts name neither.

DaqError badField(const char* key, const std::string& where, const std::string& wanted,
                  const json& value) {
    return badDescription("\"" + std::string(key) + "\" of " + where + " must be " + wanted +
                          ", not " + value.dump());
}

const json* field(const json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::string textField(const json& object, const char* key, const std::string& current,
                      const std::string& where) {
    const json* value = field(object, key);
    if (!value) return current;
    if (!value->is_string()) throw badField(key, where, "a string", *value);
    return value->get<std::string>();
}

bool flagField(const json& object, const char* key, bool current, const std::string& where) {
    const json* value = field(object, key);
    if (!value) return current;
    if (!value->is_boolean()) throw badField(key, where, "true or false", *value);
    return value->get<bool>();
}

double numberField(const json& object, const char* key, double current, const std::string& where) {
    const json* value = field(object, key);
    if (!value) return current;
    if (!value->is_number() || !std::isfinite(value->get<double>()))
        throw badField(key, where, "a finite number", *value);
    return value->get<double>();
}

// A whole number within [low, high], as JSON may write it: 7, -7 or 7.0.
template <class T>
T wholeValue(const json& value, const char* key, const std::string& where, T low, T high) {
    const std::string wanted =
        "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (std::cmp_less(n, low) || std::cmp_greater(n, high))
            throw badField(key, where, wanted, value);
        return static_cast<T>(n);
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (std::cmp_less(n, low) || std::cmp_greater(n, high))
            throw badField(key, where, wanted, value);
        return static_cast<T>(n);
    }
    if (value.is_number_float()) {
        // Both bounds convert to doubles at or beyond themselves, so a value between them
        // converts back without overflow.
        const double d = value.get<double>();
        if (!(d == std::floor(d) && d >= static_cast<double>(low) &&
              d <= static_cast<double>(high) && d < std::ldexp(1.0, 63)))
            throw badField(key, where, wanted, value);
        return static_cast<T>(d);
    }
    throw badField(key, where, wanted, value);
}

template <class T>
T wholeField(const json& object, const char* key, T current, const std::string& where,
             T low = std::numeric_limits<T>::min(), T high = std::numeric_limits<T>::max()) {
    const json* value = field(object, key);
    return value ? wholeValue(*value, key, where, low, high) : current;
}

const json& objectField(const json& object, const char* key, const std::string& where) {
    const json& value = object[key];
    if (!value.is_object()) throw badField(key, where, "an object", value);
    return value;
}

const json& listField(const json& object, const char* key, const std::string& where) {
    const json& value = object[key];
    if (!value.is_array()) throw badField(key, where, "a list", value);
    return value;
}

SignalSpec::Kind signalKind(const std::string& type) {
    static const std::map<std::string, SignalSpec::Kind> kinds{
        {"sine", SignalSpec::Kind::Sine},         {"square", SignalSpec::Kind::Square},
        {"triangle", SignalSpec::Kind::Triangle}, {"dc", SignalSpec::Kind::Dc},
        {"noise", SignalSpec::Kind::Noise},       {"ramp", SignalSpec::Kind::Ramp},
        {"loopback", SignalSpec::Kind::Loopback}, {"fullScale", SignalSpec::Kind::FullScale}};
    auto it = kinds.find(type);
    if (it == kinds.end()) throw badDescription("unknown signal type \"" + type + "\"");
    return it->second;
}

SignalSpec signalFrom(const json& j, const std::string& where) {
    SignalSpec s;
    if (!j.is_object()) throw badDescription("the " + where + " must be an object");
    s.kind = signalKind(textField(j, "type", "sine", where));
    s.amplitude = numberField(j, "amplitude", s.amplitude, where);
    s.frequency = numberField(j, "frequency", s.frequency, where);
    s.offset = numberField(j, "offset", numberField(j, "value", s.offset, where), where);
    s.phaseDegrees = numberField(j, "phase", s.phaseDegrees, where);
    s.noise = numberField(j, "noise", s.noise, where);
    s.duty = numberField(j, "duty", s.duty, where);
    s.seed = wholeField<uint64_t>(j, "seed", s.seed, where);
    if (j.contains("start") || j.contains("step")) {
        s.rampInCodes = false;
        s.rampStart = numberField(j, "start", 0.0, where);
        s.rampStep = numberField(j, "step", 0.001, where);
    }
    s.rampPeriod = wholeField<uint64_t>(j, "period", 0, where);
    s.rampOffset = wholeField<int64_t>(j, "tickOffset", 0, where);
    s.source = textField(j, "source", "", where);
    if (s.kind == SignalSpec::Kind::Loopback && s.source.empty())
        throw badDescription("a loopback signal needs a \"source\" AO channel");
    return s;
}

EncoderSignal encoderFrom(const json& j, const std::string& where) {
    EncoderSignal e;
    e.a = textField(j, "a", e.a, where);
    e.b = textField(j, "b", e.b, where);
    e.z = textField(j, "z", e.z, where);
    e.cyclesPerSecond = numberField(j, "cyclesPerSecond", e.cyclesPerSecond, where);
    e.cyclesPerIndex = wholeField<uint64_t>(j, "cyclesPerIndex", e.cyclesPerIndex, where);
    if (!std::isfinite(e.cyclesPerSecond) || std::fabs(e.cyclesPerSecond) > 1e8)
        throw badDescription(where + ": \"cyclesPerSecond\" must be within +-1e8");
    return e;
}

TriggerSource triggerFrom(const json& j, const std::string& where) {
    TriggerSource t;
    if (!j.is_object()) throw badDescription("the " + where + " must be an object");
    std::string type = textField(j, "type", "pulse", where);
    if (type == "pulse")
        t.kind = TriggerSource::Kind::Pulse;
    else if (type == "line")
        t.kind = TriggerSource::Kind::Line;
    else if (type == "never")
        t.kind = TriggerSource::Kind::Never;
    else
        throw badDescription("unknown trigger source type \"" + type + "\"");
    t.delay = numberField(j, "delay", 0.0, where);
    t.width = numberField(j, "width", 0.0, where);
    t.line = textField(j, "line", "", where);
    if (t.kind == TriggerSource::Kind::Line && t.line.empty())
        throw badDescription("a line trigger source needs a \"line\"");
    return t;
}

std::vector<int32> modeList(const json& o, const char* key, const std::string& where) {
    const json& j = listField(o, key, where);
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
        auto it = name.is_string() ? names.find(name.get<std::string>()) : names.end();
        if (it == names.end())
            throw badDescription("unknown mode " + name.dump() + " in \"" + key + "\" of " + where);
        modes.push_back(it->second);
    }
    return modes;
}

// The most channels or ports a description may give a device.
constexpr int kMaxChannels = 1024;

std::vector<int> portLines(const json& o, const std::string& where) {
    const json& j = listField(o, "portLines", where);
    if (j.size() > kMaxChannels)
        throw badDescription("\"portLines\" of " + where + " lists more than " +
                             std::to_string(kMaxChannels) + " ports");
    std::vector<int> lines;
    for (const json& n : j) lines.push_back(wholeValue(n, "portLines", where, 1, 32));
    return lines;
}

// A few model facts a description may change, for devices the catalogue lacks or tests. Only
// channels the model has ranges for can be added.
void applyOverrides(DeviceModel& m, const json& o, const std::string& where) {
    m.category = wholeField<int32>(o, "category", m.category, where);
    m.ai.channels = wholeField(o, "aiChannels", m.ai.channels, where, 0, kMaxChannels);
    m.ao.channels = wholeField(o, "aoChannels", m.ao.channels, where, 0, kMaxChannels);
    if (m.ai.channels > 0 && m.ai.terminals.empty())
        throw badDescription(m.productType + " has no analog inputs to count");
    if (m.ao.channels > 0 && m.ao.dacRanges.empty())
        throw badDescription(m.productType + " has no analog outputs to count");
    m.ai.analogTrigger = flagField(o, "analogTrigger", m.ai.analogTrigger, where);
    if (o.contains("adcTimingModes")) m.ai.adcTimingModes = modeList(o, "adcTimingModes", where);
    if (o.contains("autoZeroModes")) m.ai.autoZeroModes = modeList(o, "autoZeroModes", where);
    if (o.contains("portLines")) m.portLines = portLines(o, where);
    m.counters = wholeField(o, "counters", m.counters, where, 0, kMaxChannels);
    m.productNum = wholeField(o, "productNum", m.productNum, where);
    m.serialNum = wholeField(o, "serialNum", m.serialNum, where);
}

int aiIndex(const std::string& key, const DeviceDescription& d) {
    std::string k = key;
    if (auto slash = k.rfind('/'); slash != std::string::npos) k = k.substr(slash + 1);
    const std::string digits = k.size() > 2 ? k.substr(2) : "";
    if (k.rfind("ai", 0) != 0 || digits.empty() || digits.size() > 4 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        throw badDescription("\"" + key + "\" is no AI channel of " + d.name);
    int index = std::stoi(digits);
    if (index >= d.model.ai.channels)
        throw badDescription("\"" + key + "\" is no AI channel of " + d.name);
    return index;
}

DeviceDescription deviceFrom(const json& j) {
    DeviceDescription d;
    if (!j.is_object() || !j.contains("name") || !j.contains("productType"))
        throw badDescription(
            "each device must be an object with a \"name\" and a "
            "\"productType\", not " +
            j.dump());
    d.name = textField(j, "name", "", "a device");
    const std::string where = "device " + d.name;
    auto type = textField(j, "productType", "", where);
    const DeviceModel* known = findDeviceModel(type);
    d.model = known ? *known : unknownDeviceModel(type);
    d.simulated = flagField(j, "simulated", false, where);
    if (j.contains("overrides")) applyOverrides(d.model, objectField(j, "overrides", where), where);
    // A signal for every channel the description does not give one.
    if (j.contains("defaultSignal")) {
        SignalSpec all =
            signalFrom(objectField(j, "defaultSignal", where), "default signal of " + d.name);
        for (int c = 0; c < d.model.ai.channels; ++c) d.signals[c] = all;
    }
    if (j.contains("signals"))
        for (const auto& [key, spec] : objectField(j, "signals", where).items()) {
            int index = aiIndex(key, d);
            d.signals[index] = signalFrom(spec, "signal " + key + " of " + d.name);
        }
    if (j.contains("triggers"))
        for (const auto& [terminal, spec] : objectField(j, "triggers", where).items())
            d.triggers[terminal] = triggerFrom(spec, "trigger " + terminal + " of " + d.name);
    if (j.contains("encoders"))
        for (const auto& spec : listField(j, "encoders", where))
            d.encoders.push_back(encoderFrom(spec, "an encoder of " + d.name));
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
        const std::string where = "the system";
        if (!j.is_object() || !j.contains("devices"))
            throw badDescription("the system must be an object with a \"devices\" list");
        SystemDescription s;
        for (const auto& d : listField(j, "devices", where)) s.devices.push_back(deviceFrom(d));
        if (j.contains("wiring"))
            for (const auto& w : listField(j, "wiring", where)) {
                if (!w.is_object() || !w.contains("from") || !w.contains("to"))
                    throw badDescription("each wire must have a \"from\" and a \"to\", not " +
                                         w.dump());
                s.wiring.push_back(
                    {textField(w, "from", "", "a wire"), textField(w, "to", "", "a wire")});
            }
        if (j.contains("driverVersion")) {
            const json& version = objectField(j, "driverVersion", where);
            s.majorVersion = wholeField(version, "major", s.majorVersion, "the driver version");
            s.minorVersion = wholeField(version, "minor", s.minorVersion, "the driver version");
        }
        if (j.contains("clock")) {
            const json& clock = objectField(j, "clock", where);
            s.clockMode = clockMode(textField(clock, "mode", "realtime", "the clock"));
            s.clockSpeed = numberField(clock, "speed", 1.0, "the clock");
            if (!(s.clockSpeed > 0) || s.clockSpeed > kMaxClockSpeed)
                throw badDescription("the clock speed must lie above 0 and up to 1e6");
        }
        return s;
    } catch (const json::exception& e) {
        throw badDescription(e.what());
    } catch (const std::logic_error& e) {
        throw badDescription(e.what());
    }
}

SystemDescription readSystemFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw badDescription("cannot read " + path);
    std::stringstream text;
    text << file.rdbuf();
    return parseSystem(text.str());
}

SignalSpec parseSignal(const std::string& text) {
    try {
        return signalFrom(json::parse(text), "signal");
    } catch (const json::exception& e) {
        throw badDescription(e.what());
    }
}

}  // namespace daqmxsim
