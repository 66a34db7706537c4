/*
 * Turns JSON text into the description of a simulated system: devices, wiring, driver version and
 * clock. Text passes through a parser with a depth limit and then through one function per kind of
 * object, each of which refuses unknown keys and reads its fields with checked helpers. Failures
 * travel up as a DescriptionError that gains a piece of JSON path at each level, and the public
 * functions turn it into a DaqError at the very end. A device starts from a catalogue model, takes
 * its overrides and only then its signals and sensors, since those are checked against the final
 * channel count.
 */
#include "SystemDescription.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "ChassisSlots.h"
#include "DaqError.h"
#include "DeviceCatalog.h"

namespace daqmxsim {

using nlohmann::json;

namespace {

// What is wrong with a description and where: the JSON path of the value ("/devices/0/name"),
// built up as the error leaves each level.
struct DescriptionError {
    std::string why;
    std::string path;
};

// The path starts empty, meaning the value being parsed itself; each enclosing at() then puts its
// own segment in front.
DescriptionError badDescription(const std::string& why) {
    return {why, ""};
}

// Nesting deeper than any description needs is refused while parsing, before anything walks
// the values recursively.
constexpr int kMaxDepth = 64;

json parseBounded(const std::string& text) {
    // The callback throws out of the middle of the parse, so no deeper value is ever built. Errors
    // in the JSON syntax come out as the library's own exceptions instead, which described()
    // translates.
    return json::parse(text, [](int depth, json::parse_event_t event, json&) {
        if (depth > kMaxDepth && (event == json::parse_event_t::object_start ||
                                  event == json::parse_event_t::array_start))
            throw badDescription("values nested deeper than " + std::to_string(kMaxDepth) +
                                 " levels");
        // Returning true keeps the value; false would silently drop it from the result.
        return true;
    });
}

// A value as a message shows it: scalars as written (long texts cut), lists and objects by kind.
std::string shown(const json& value) {
    constexpr size_t kMaxShown = 60;
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    // dump() writes a string with its quotes, so the text "7" and the number 7 look different in a
    // message.
    std::string text = value.dump();
    return text.size() > kMaxShown ? text.substr(0, kMaxShown) + "..." : text;
}

// Runs `parse` for the value at `segment` of the current one; a failure gains the segment.
template <class Parse>
auto at(const std::string& segment, Parse&& parse) {
    try {
        return parse();
    } catch (DescriptionError& e) {
        // The path grows from the inside out: "/name" thrown while reading a device becomes
        // "/devices/0/name" when it leaves at("devices/0", ...). The error is caught by reference
        // and rethrown with a bare throw, so the same object goes on with its longer path. A
        // segment may itself contain slashes, as this one does.
        e.path = "/" + segment + e.path;
        throw;
    }
}

// Refuses a key that is none of `known`: a misspelt one would otherwise be ignored.
void onlyKeys(const json& object, std::initializer_list<const char*> known) {
    // Expects an object, so callers check for that first. The list of known keys must be extended
    // along with each new field, or descriptions that use the field are refused.
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (const char* k : known) found |= key == k;
        if (found) continue;
        std::string list;
        for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
        // The message lists the accepted keys, and the path ends in the unknown one, so a
        // misspelling can be found and put right from the error alone.
        throw DescriptionError{"unknown key \"" + key + "\" (known: " + list + ")", "/" + key};
    }
}

// The typed fields of a description. Each answers `current` when the field is absent and
// refuses a value of another type or out of range, naming the field and where it is ("Dev1",
// "signal ai0 of Dev1"), since the JSON library's own texts name neither.

DescriptionError badField(const char* key, const std::string& where, const std::string& wanted,
                          const json& value) {
    // For example: "simulated" of device Dev1 must be true or false, not 1. The path holds only
    // the key, as the levels above add the rest.
    return {
        "\"" + std::string(key) + "\" of " + where + " must be " + wanted + ", not " + shown(value),
        "/" + std::string(key)};
}

// Null means that the key is absent. A key with the JSON value null is present, so the typed
// fields refuse it instead of taking the default. The pointer is valid only as long as the object.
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
    // Whole numbers are accepted as well, since is_number() covers integers and floating-point
    // values alike.
    if (!value->is_number() || !std::isfinite(value->get<double>()))
        throw badField(key, where, "a finite number", *value);
    return value->get<double>();
}

// A finite number within [low, high]; `unit` says what it counts.
double numberIn(const json& object, const char* key, double current, const std::string& where,
                double low, double high, const char* unit) {
    // The default passes through the range check too, so `current` must lie within the bounds: the
    // message below reads the key from the object and needs it to be there.
    const double v = numberField(object, key, current, where);
    if (v < low || v > high)
        throw badField(key, where,
                       "a number of " + std::string(unit) + " from " + formatValue(low) + " to " +
                           formatValue(high),
                       object[key]);
    return v;
}

// A whole number within [low, high], as JSON may write it: 7, -7 or 7.0.
template <class T>
T wholeValue(const json& value, const char* key, const std::string& where, T low, T high) {
    const std::string wanted =
        "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    // Unsigned has to be tested first, because is_number_integer() is true for unsigned values
    // too, and reading a large one as int64_t would change its value.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        // std::cmp_less and std::cmp_greater compare by value across signed and unsigned types.
        // With a plain <, a low bound of -1 could be converted to a huge unsigned number and
        // refuse everything.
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
        // Written as a negated condition so that a NaN, which fails every comparison, is refused.
        // The bound of 2^63 is needed for int64_t: its maximum rounds up to 2^63 as a double, so
        // the comparison with high alone would let 2^63 through and the cast would overflow. 7.0
        // passes as 7, while 7.5 fails the floor test.
        if (!(d == std::floor(d) && d >= static_cast<double>(low) &&
              d <= static_cast<double>(high) && d < std::ldexp(1.0, 63)))
            throw badField(key, where, wanted, value);
        return static_cast<T>(d);
    }
    // Reached by whatever is not a number, such as "7" in quotes, true or null.
    throw badField(key, where, wanted, value);
}

template <class T>
T wholeField(const json& object, const char* key, T current, const std::string& where,
             T low = std::numeric_limits<T>::min(), T high = std::numeric_limits<T>::max()) {
    const json* value = field(object, key);
    // Only a value that is present is checked against the bounds. The default is not, so it may
    // lie outside them to mark a missing field, as slot 0 does with an allowed range from 1.
    return value ? wholeValue(*value, key, where, low, high) : current;
}

const json& objectField(const json& object, const char* key, const std::string& where) {
    // The key must exist, since operator[] on a constant object does not allow a missing one;
    // callers test contains() first or have already required the key. The reference points into
    // the document.
    const json& value = object[key];
    if (!value.is_object()) throw badField(key, where, "an object", value);
    return value;
}

const json& listField(const json& object, const char* key, const std::string& where) {
    // Has the same precondition as objectField: the key must be present.
    const json& value = object[key];
    if (!value.is_array()) throw badField(key, where, "a list", value);
    return value;
}

SignalSpec::Kind signalKind(const std::string& type) {
    // Built once, on the first call. The names are case-sensitive, so "Sine" is unknown.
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
    // Checked before anything else because the field helpers below work only on objects.
    if (!j.is_object()) throw badDescription("the " + where + " must be an object");
    onlyKeys(j, {"type", "amplitude", "frequency", "offset", "value", "phase", "noise", "duty",
                 "seed", "start", "step", "period", "tickOffset", "source"});
    // A signal without a type is a sine.
    s.kind = at("type", [&] { return signalKind(textField(j, "type", "sine", where)); });
    constexpr double kMaxVolts = 1e6;
    s.amplitude = numberIn(j, "amplitude", s.amplitude, where, -kMaxVolts, kMaxVolts, "volts");
    s.frequency = numberIn(j, "frequency", s.frequency, where, 0, 1e9, "hertz");
    // "value" is what a dc signal calls its offset.
    const char* offsetKey = j.contains("offset") ? "offset" : "value";
    // If both keys are present, "offset" wins and "value" is not read. {"type": "dc", "value":
    // 2.5} gives an offset of 2.5.
    s.offset = numberIn(j, offsetKey, s.offset, where, -kMaxVolts, kMaxVolts, "volts");
    s.phaseDegrees = numberField(j, "phase", s.phaseDegrees, where);
    s.noise = numberIn(j, "noise", s.noise, where, 0, kMaxVolts, "volts");
    s.duty = numberIn(j, "duty", s.duty, where, 0, 1, "the period");
    s.seed = wholeField<uint64_t>(j, "seed", s.seed, where);
    // Either key switches the ramp from codes to given values, and the missing one gets its
    // default: {"type": "ramp", "start": 2} starts at 2 and rises by 0.001 a step. With neither
    // key the spec keeps its own defaults.
    if (j.contains("start") || j.contains("step")) {
        s.rampInCodes = false;
        s.rampStart = numberField(j, "start", 0.0, where);
        s.rampStep = numberField(j, "step", 0.001, where);
    }
    s.rampPeriod = wholeField<uint64_t>(j, "period", 0, where);
    // Signed, unlike the period, so a ramp can be shifted either way.
    s.rampOffset = wholeField<int64_t>(j, "tickOffset", 0, where);
    s.source = textField(j, "source", "", where);
    // Only the presence of a source is checked here, not whether such a channel exists: a signal
    // is read without knowledge of the other devices.
    if (s.kind == SignalSpec::Kind::Loopback && s.source.empty())
        throw DescriptionError{"a loopback signal needs a \"source\" AO channel", "/source"};
    return s;
}

EncoderSignal encoderFrom(const json& j, const std::string& where) {
    EncoderSignal e;
    if (!j.is_object()) throw badDescription("the " + where + " must be an object");
    onlyKeys(j, {"a", "b", "z", "cyclesPerSecond", "cyclesPerIndex"});
    e.a = textField(j, "a", e.a, where);
    e.b = textField(j, "b", e.b, where);
    e.z = textField(j, "z", e.z, where);
    e.cyclesPerSecond = numberField(j, "cyclesPerSecond", e.cyclesPerSecond, where);
    e.cyclesPerIndex = wholeField<uint64_t>(j, "cyclesPerIndex", e.cyclesPerIndex, where);
    // The limit applies to the magnitude, so a negative rate is allowed down to -1e8.
    if (!std::isfinite(e.cyclesPerSecond) || std::fabs(e.cyclesPerSecond) > 1e8)
        throw DescriptionError{where + ": \"cyclesPerSecond\" must be within +-1e8",
                               "/cyclesPerSecond"};
    return e;
}

TriggerSource triggerFrom(const json& j, const std::string& where) {
    TriggerSource t;
    if (!j.is_object()) throw badDescription("the " + where + " must be an object");
    onlyKeys(j, {"type", "delay", "width", "line"});
    // A trigger without a type is a pulse, and without delay and width both are 0 seconds.
    std::string type = textField(j, "type", "pulse", where);
    if (type == "pulse")
        t.kind = TriggerSource::Kind::Pulse;
    else if (type == "line")
        t.kind = TriggerSource::Kind::Line;
    else if (type == "never")
        t.kind = TriggerSource::Kind::Never;
    else
        throw DescriptionError{"unknown trigger source type \"" + type + "\"", "/type"};
    t.delay = numberIn(j, "delay", 0.0, where, 0, 1e6, "seconds");
    t.width = numberIn(j, "width", 0.0, where, 0, 1e6, "seconds");
    t.line = textField(j, "line", "", where);
    // Only a line trigger needs the line; for the other types it is read and kept but not
    // required.
    if (t.kind == TriggerSource::Kind::Line && t.line.empty())
        throw DescriptionError{"a line trigger source needs a \"line\"", "/line"};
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
    for (size_t i = 0; i < j.size(); ++i) {
        const json& name = j[i];
        // An entry that is not a string is treated like an unknown name, so it is reported with
        // its position in the list instead of failing inside get().
        auto it = name.is_string() ? names.find(name.get<std::string>()) : names.end();
        if (it == names.end())
            throw DescriptionError{
                "unknown mode " + shown(name) + " in \"" + key + "\" of " + where,
                "/" + std::string(key) + "/" + std::to_string(i)};
        modes.push_back(it->second);
    }
    // The list replaces the model's modes altogether; an empty one leaves the model with none.
    return modes;
}

// The most channels or ports a description may give a device.
constexpr int kMaxChannels = 1024;

std::vector<int> portLines(const json& o, const std::string& where) {
    const json& j = listField(o, "portLines", where);
    // The size is checked before the loop, so an overlong list is refused without reading its
    // entries.
    if (j.size() > kMaxChannels)
        throw badDescription("\"portLines\" of " + where + " lists more than " +
                             std::to_string(kMaxChannels) + " ports");
    std::vector<int> lines;
    for (size_t i = 0; i < j.size(); ++i) {
        try {
            // Each entry is the number of lines of one port, in order: [8, 4] makes port 0 with 8
            // lines and port 1 with 4. A port of 0 lines is refused.
            lines.push_back(wholeValue(j[i], "portLines", where, 1, 32));
        } catch (DescriptionError& e) {
            // The error from wholeValue already carries "/portLines", so the path is replaced, not
            // extended; at() would name the key twice.
            e.path = "/portLines/" + std::to_string(i);
            throw;
        }
    }
    return lines;
}

// A few model facts a description may change, for devices the catalogue lacks or tests. Only
// channels the model has ranges for can be added.
void applyOverrides(DeviceModel& m, const json& o, const std::string& where) {
    // Changes the device's own copy of the model, so the catalogue and other devices of the same
    // type stay as they are. Every field defaults to its present value, which makes each override
    // independent of the rest.
    onlyKeys(o, {"category", "aiChannels", "aoChannels", "analogTrigger", "adcTimingModes",
                 "autoZeroModes", "portLines", "counters", "productNum", "serialNum"});
    m.category = wholeField<int32>(o, "category", m.category, where);
    m.ai.channels = wholeField(o, "aiChannels", m.ai.channels, where, 0, kMaxChannels);
    m.ao.channels = wholeField(o, "aoChannels", m.ao.channels, where, 0, kMaxChannels);
    // The check comes after the count has been set, so it sees the final number. Setting 0
    // channels is always allowed, even for a model without terminals.
    if (m.ai.channels > 0 && m.ai.terminals.empty())
        throw DescriptionError{m.productType + " has no analog inputs to count", "/aiChannels"};
    if (m.ao.channels > 0 && m.ao.dacRanges.empty())
        throw DescriptionError{m.productType + " has no analog outputs to count", "/aoChannels"};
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
    // Anything up to the last slash is dropped, so "ai3" and "Dev1/ai3" both give 3.
    if (auto slash = k.rfind('/'); slash != std::string::npos) k = k.substr(slash + 1);
    const std::string digits = k.size() > 2 ? k.substr(2) : "";
    // At most four digits are let through, which keeps std::stoi from overflowing and leaves room
    // for every index below kMaxChannels. "ai", "ai-1" and "ai12345" are all refused here.
    if (k.rfind("ai", 0) != 0 || digits.empty() || digits.size() > 4 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        throw badDescription("\"" + key + "\" is no AI channel of " + d.name);
    int index = std::stoi(digits);
    // Compares with the count after the overrides, so this must run once applyOverrides is done.
    // With 16 channels the last valid key is "ai15".
    if (index >= d.model.ai.channels)
        throw badDescription("\"" + key + "\" is no AI channel of " + d.name);
    return index;
}

// A sensor's TEDS: the bytes of its bit stream.
TedsImage tedsFrom(const json& j) {
    if (!j.is_array()) throw badDescription("a TEDS must be a list of bytes, not " + shown(j));
    std::vector<uint8_t> bytes;
    for (const json& b : j) {
        // Only values the parser stored as unsigned count as bytes, so -1 and 7.0 are both
        // refused.
        if (!b.is_number_unsigned() || b.get<unsigned>() > 255)
            throw badDescription("a TEDS byte must be a whole number from 0 to 255, not " +
                                 shown(b));
        bytes.push_back(static_cast<uint8_t>(b.get<unsigned>()));
    }
    // An empty answer means that the bytes can be used. The question is asked before
    // fromBitStream, which takes the bytes over by move.
    const std::string why = TedsImage::problemOf(bytes);
    if (!why.empty()) throw badDescription("the TEDS is not usable: " + why);
    return TedsImage::fromBitStream(std::move(bytes));
}

DeviceDescription deviceFrom(const json& j) {
    DeviceDescription d;
    // Name and product type are required first, because the messages below identify the device by
    // its name and everything else builds on its model.
    if (!j.is_object() || !j.contains("name") || !j.contains("productType"))
        throw badDescription(
            "each device must be an object with a \"name\" and a "
            "\"productType\", not " +
            shown(j));
    onlyKeys(j, {"name", "productType", "simulated", "overrides", "defaultSignal", "signals",
                 "triggers", "encoders", "chassis", "slot", "teds"});
    d.name = textField(j, "name", "", "a device");
    const std::string where = "device " + d.name;
    auto type = textField(j, "productType", "", where);
    const DeviceModel* known = findDeviceModel(type);
    // A type the catalogue lacks is not an error: the device gets the model unknownDeviceModel
    // makes for it, and overrides can fill in some of its facts. The model is copied either way.
    d.model = known ? *known : unknownDeviceModel(type);
    d.simulated = flagField(j, "simulated", false, where);
    d.chassis = textField(j, "chassis", "", where);
    // A given slot must lie between 1 and kChassisSlots; 0 stays for a device that names none.
    d.slot = wholeField<uInt32>(j, "slot", 0, where, 1, kChassisSlots);
    if (j.contains("overrides")) {
        const json& o = objectField(j, "overrides", where);
        // Must come before the signals and the TEDS, whose keys are checked against the channel
        // count this step may change.
        at("overrides", [&] { applyOverrides(d.model, o, where); });
    }
    // A signal for every channel the description does not give one.
    if (j.contains("defaultSignal")) {
        const json& spec = objectField(j, "defaultSignal", where);
        SignalSpec all =
            at("defaultSignal", [&] { return signalFrom(spec, "default signal of " + d.name); });
        // Fills every channel first, and the entries under "signals" then overwrite their own.
        // With 4 channels and a signal for ai2, channels 0, 1 and 3 keep the default.
        for (int c = 0; c < d.model.ai.channels; ++c) d.signals[c] = all;
    }
    if (j.contains("signals"))
        // Named entries, not structured bindings: Clang 14 lets no lambda capture those.
        for (const auto& entry : objectField(j, "signals", where).items()) {
            const std::string& key = entry.key();
            const json& spec = entry.value();
            at("signals/" + key, [&] {
                int index = aiIndex(key, d);
                d.signals[index] = signalFrom(spec, "signal " + key + " of " + d.name);
            });
        }
    if (j.contains("teds"))
        for (const auto& entry : objectField(j, "teds", where).items()) {
            const std::string& key = entry.key();
            const json& bytes = entry.value();
            // The key is checked as strictly as a signal's, so a sensor can only sit on a channel
            // the device has.
            at("teds/" + key, [&] { d.teds.emplace(aiIndex(key, d), tedsFrom(bytes)); });
        }
    if (j.contains("triggers"))
        for (const auto& entry : objectField(j, "triggers", where).items()) {
            const std::string& terminal = entry.key();
            const json& spec = entry.value();
            at("triggers/" + terminal, [&] {
                // The terminal name is stored as written; it is not compared with the terminals of
                // the model here.
                d.triggers[terminal] = triggerFrom(spec, "trigger " + terminal + " of " + d.name);
            });
        }
    if (j.contains("encoders")) {
        const json& encoders = listField(j, "encoders", where);
        for (size_t i = 0; i < encoders.size(); ++i)
            d.encoders.push_back(at("encoders/" + std::to_string(i), [&] {
                // Encoders have no names, so the message speaks of "an encoder" and the index in
                // the path tells which one.
                return encoderFrom(encoders[i], "an encoder of " + d.name);
            }));
    }
    return d;
}

SimClock::Mode clockMode(const std::string& name) {
    if (name == "realtime") return SimClock::Mode::RealTime;
    if (name == "manual") return SimClock::Mode::Manual;
    if (name == "unpaced") return SimClock::Mode::Unpaced;
    throw badDescription("unknown clock mode \"" + name + "\"");
}

Wire wireFrom(const json& w) {
    if (!w.is_object() || !w.contains("from") || !w.contains("to"))
        throw badDescription("each wire must have a \"from\" and a \"to\", not " + shown(w));
    onlyKeys(w, {"from", "to"});
    // Both ends are kept as text and not looked up, so a wire may name a device that comes
    // anywhere in the list.
    return {textField(w, "from", "", "a wire"), textField(w, "to", "", "a wire")};
}

void clockFrom(const json& clock, SystemDescription& s) {
    onlyKeys(clock, {"mode", "speed"});
    s.clockMode =
        at("mode", [&] { return clockMode(textField(clock, "mode", "realtime", "the clock")); });
    s.clockSpeed = numberField(clock, "speed", 1.0, "the clock");
    // Written as a negation so that a NaN would be refused along with 0 and negative speeds.
    if (!(s.clockSpeed > 0) || s.clockSpeed > kMaxClockSpeed)
        throw DescriptionError{"the clock speed must lie above 0 and up to 1e6", "/speed"};
}

DeviceDescription builtIn(const char* name, const char* type, bool simulated = false) {
    DeviceDescription d;
    d.name = name;
    const DeviceModel* known = findDeviceModel(type);
    // The same lookup as in deviceFrom, but without overrides, signals or sensors: the device is
    // exactly its model.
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
    // Index 5 is cDAQ1Mod1, so this has to follow any change to the order of the list above. The
    // text must equal the name of the chassis device, because modules are matched to their chassis
    // by name.
    s.devices[5].chassis = "cDAQ1";
    return s;
}

namespace {

SystemDescription systemFrom(const json& j) {
    const std::string where = "the system";
    if (!j.is_object() || !j.contains("devices"))
        throw badDescription("the system must be an object with a \"devices\" list");
    onlyKeys(j, {"devices", "wiring", "driverVersion", "clock"});
    SystemDescription s;
    const json& devices = listField(j, "devices", where);
    // The devices keep their order from the file, and the index becomes part of the path, so a bad
    // name in the second device is reported under "/devices/1".
    for (size_t i = 0; i < devices.size(); ++i)
        s.devices.push_back(
            at("devices/" + std::to_string(i), [&] { return deviceFrom(devices[i]); }));
    if (j.contains("wiring")) {
        const json& wiring = listField(j, "wiring", where);
        for (size_t i = 0; i < wiring.size(); ++i)
            s.wiring.push_back(
                at("wiring/" + std::to_string(i), [&] { return wireFrom(wiring[i]); }));
    }
    if (j.contains("driverVersion")) {
        const json& version = objectField(j, "driverVersion", where);
        at("driverVersion", [&] {
            onlyKeys(version, {"major", "minor"});
            // A missing part keeps the default of SystemDescription, so major and minor can be
            // given separately.
            s.majorVersion = wholeField(version, "major", s.majorVersion, "the driver version");
            s.minorVersion = wholeField(version, "minor", s.minorVersion, "the driver version");
        });
    }
    if (j.contains("clock")) {
        const json& clock = objectField(j, "clock", where);
        // Without a "clock" object this is skipped, and the clock keeps the defaults of
        // SystemDescription, not those written in clockFrom.
        at("clock", [&] { clockFrom(clock, s); });
    }
    return s;
}

// The parse with every failure as a DescriptionError.
template <class Parse>
auto described(Parse&& parse) {
    try {
        // A DescriptionError matches neither handler and passes through with its path intact. The
        // other two start a new one with an empty path, since they are caught outside every at().
        return parse();
    } catch (const json::exception& e) {
        throw badDescription(e.what());
    } catch (const std::logic_error& e) {
        throw badDescription(e.what());
    }
}

DaqError unusable(const DescriptionError& e, const std::string& file) {
    DaqError error(DAQmxErrorInvalidAttributeValue);
    if (!file.empty()) error.hint("System Description File: " + file);
    // An empty path means the document itself and is shown as "/". The file is named only when
    // there is one, so text passed in directly gives one hint less.
    error.hint("JSON Path: " + (e.path.empty() ? std::string("/") : e.path));
    error.hint("System description: " + e.why);
    return error;
}

}  // namespace

SystemDescription parseSystem(const std::string& text) {
    try {
        // Parsing and reading both run inside described(), so failures of either kind reach the
        // one handler below.
        return described([&] { return systemFrom(parseBounded(text)); });
    } catch (const DescriptionError& e) {
        throw unusable(e, "");
    }
}

SystemDescription readSystemFile(const std::string& path) {
    try {
        std::ifstream file(path);
        // errno is read at once, before another call can change it.
        if (!file) throw badDescription("cannot read " + path + ": " + std::strerror(errno));
        std::stringstream text;
        text << file.rdbuf();
        if (file.bad()) throw badDescription("cannot read " + path + ": " + std::strerror(errno));
        // The text is parsed only after the whole file has been read. An empty file gives empty
        // text, which the parser refuses as a syntax error, so it is reported like any other bad
        // description.
        return described([&] { return systemFrom(parseBounded(text.str())); });
    } catch (const DescriptionError& e) {
        throw unusable(e, path);
    }
}

SignalSpec parseSignal(const std::string& text) {
    try {
        // Reads a single signal object with the rules used for a device's signals, so the paths in
        // its errors start at the signal itself: a bad duty is reported under "/duty".
        return described([&] { return signalFrom(parseBounded(text), "signal"); });
    } catch (const DescriptionError& e) {
        throw unusable(e, "");
    }
}

}  // namespace daqmxsim
