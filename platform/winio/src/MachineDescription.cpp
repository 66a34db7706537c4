#include "MachineDescription.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Failures.h"

namespace winio {
namespace {

using nlohmann::json;

[[noreturn]] void malformed(const std::string& why) {
    throw std::invalid_argument("simulated machine description: " + why);
}

// A value as a message shows it: never a whole nested value, nor a whole long text.
std::string shown(const json& value) {
    if (value.is_structured()) return value.is_object() ? "an object" : "a list";
    const std::string text = value.dump();
    return text.size() <= 40 ? text : text.substr(0, 40) + "...";
}

// Refusing unknown keys reports a misspelt setting instead of ignoring it. Callers also rely on
// the object check before they look up keys, and they test contains first, because reading a
// missing key of a const json object is undefined.
void onlyKeys(const json& object, const std::string& where,
              std::initializer_list<std::string_view> allowed) {
    if (!object.is_object()) malformed(where + " must be an object");
    for (const auto& [key, value] : object.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            malformed(where + " has an unknown key '" + key + "'");
}

// "0x378" and "888" both give 888, while "0378" is decimal 378. The whole text must be used up, so
// "12a", "0x" and the empty text give nothing. A minus sign is accepted and left to the callers'
// range checks.
std::optional<long long> parseText(const std::string& text) {
    const bool isHex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* first = text.data() + (isHex ? 2 : 0);
    const char* last = text.data() + text.size();
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value, isHex ? 16 : 10);
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

// A whole number, written as a JSON integer or as text in decimal or "0x" hexadecimal.
long long integer(const json& value, const std::string& where) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() &&
            value.get<unsigned long long>() >
                static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            malformed(where + " is too large");
        return value.get<long long>();
    }
    if (value.is_string())
        if (const auto parsed = parseText(value.get<std::string>())) return *parsed;
    malformed(where + " must be a whole number (as 888 or \"0x378\"), not " + shown(value));
}

long long integerIn(const json& value, const std::string& where, long long low, long long high) {
    const long long number = integer(value, where);
    if (number < low || number > high)
        malformed(where + " must lie between " + std::to_string(low) + " and " +
                  std::to_string(high) + ", not " + std::to_string(number));
    return number;
}

// A port's three registers must lie in the 16-bit I/O space.
std::uint16_t portBase(const json& value, const std::string& where, bool zeroAllowed) {
    const long long base = integer(value, where);
    // 0 stands for an empty LPT slot, which is why only slots may use it. The largest base that
    // passes is 0xfffd, whose third register is 0xffff.
    if (base == 0 && zeroAllowed) return 0;
    if (base <= 0 || base + 2 > 0xFFFF)
        malformed(where + " = " + (base < 0 ? std::to_string(base) : hex(base)) +
                  ": a port's registers (base to base + 2) must lie in the 16-bit I/O space, "
                  "0x1 to 0xffff");
    return static_cast<std::uint16_t>(base);
}

std::uint8_t byte(const json& value, const std::string& where) {
    return static_cast<std::uint8_t>(integerIn(value, where, 0, 255));
}

Pin pinNamed(const json& value, const std::string& where) {
    if (!value.is_string()) malformed(where + " must be a pin name such as \"Pin2\"");
    const auto pin = findPin(value.get<std::string>());
    if (!pin)
        malformed(where + " = " + shown(value) +
                  " is no pin the port's registers reach (Pin1 to Pin17)");
    return *pin;
}

// Reads the wires of a loopback plug, each from a data pin to a status or control pin. Because the
// source is known to be a data pin, its bit alone is kept.
std::vector<Wire> loopback(const json& wires, const std::string& where) {
    if (!wires.is_array()) malformed(where + " must be a list of wires");
    std::vector<Wire> plug;
    for (std::size_t i = 0; i < wires.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        onlyKeys(wires[i], at, {"from", "to"});
        if (!wires[i].contains("from") || !wires[i].contains("to"))
            malformed(at + " needs \"from\" and \"to\"");
        const Pin from = pinNamed(wires[i]["from"], at + ".from");
        const Pin to = pinNamed(wires[i]["to"], at + ".to");
        if (from.reg != PortRegister::Data)
            malformed(at + ".from must be a data pin (Pin2 to Pin9), not " +
                      std::string(from.name));
        if (to.reg == PortRegister::Data)
            malformed(at + ".to must be a status or control pin, not the data pin " +
                      std::string(to.name));
        // A pin may be the target of one wire only, but one data pin may feed several targets.
        for (const auto& wire : plug)
            if (wire.to.name == to.name)
                malformed(at + ": " + std::string(to.name) + " is wired twice");
        plug.push_back({from.bit, to});
    }
    return plug;
}

// Only the base is required; a setting that is left out keeps the default in PortDescription.
PortDescription portEntry(const json& entry, const std::string& where) {
    onlyKeys(entry, where,
             {"base", "present", "directionBit", "control", "status", "externalData", "loopback"});
    if (!entry.contains("base")) malformed(where + " needs a \"base\" address");
    PortDescription port;
    port.base = portBase(entry["base"], where + ".base", false);
    if (entry.contains("present")) {
        if (!entry["present"].is_boolean()) malformed(where + ".present must be true or false");
        port.present = entry["present"].get<bool>();
    }
    if (entry.contains("directionBit"))
        port.directionBit =
            static_cast<int>(integerIn(entry["directionBit"], where + ".directionBit", 5, 7));
    if (entry.contains("control")) port.control = byte(entry["control"], where + ".control");
    if (entry.contains("status")) port.status = byte(entry["status"], where + ".status");
    if (entry.contains("externalData"))
        port.externalData = byte(entry["externalData"], where + ".externalData");
    if (entry.contains("loopback"))
        port.loopback = loopback(entry["loopback"], where + ".loopback");
    return port;
}

std::array<std::uint16_t, 3> slots(const json& lpt) {
    onlyKeys(lpt, "lpt", {"LPT1", "LPT2", "LPT3"});
    // A slot that is not named stays 0, that is, empty. So an empty "lpt" object clears all three
    // slots, while leaving "lpt" out keeps the machine's default ones.
    std::array<std::uint16_t, 3> bases{0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        const std::string name = "LPT" + std::to_string(k + 1);
        if (lpt.contains(name)) bases[k] = portBase(lpt[name], "lpt." + name, true);
        // Compares with the earlier slots only, which covers each pair once. Empty slots may
        // repeat, but LPT1 and LPT2 both at 0x378 are refused.
        for (int j = 0; j < k; ++j)
            if (bases[k] != 0 && bases[k] == bases[j])
                malformed("lpt.LPT" + std::to_string(j + 1) + " and lpt." + name + " both name " +
                          hex(bases[k]));
    }
    return bases;
}

StartFailures startFailures(const json& entry) {
    onlyKeys(entry, "startFailure", {"code", "times"});
    if (!entry.contains("code")) malformed("startFailure needs a \"code\"");
    StartFailures failures;
    failures.code = static_cast<int>(
        integerIn(entry["code"], "startFailure.code", 1, std::numeric_limits<int>::max()));
    // Without "times" the start fails once.
    failures.count = 1;
    if (entry.contains("times")) {
        // A count of -1 stands for "always"; the range check below starts at 1, so no number in
        // the description can produce it.
        if (entry["times"] == "always")
            failures.count = -1;
        else
            failures.count =
                integerIn(entry["times"], "startFailure.times", 1, std::numeric_limits<int>::max());
    }
    return failures;
}

// Every slot's base gets a port of its own unless one is described; no two ports may share a
// register.
void completePorts(MachineDescription& machine) {
    for (const auto base : machine.lpt) {
        const bool described = std::any_of(machine.ports.begin(), machine.ports.end(),
                                           [&](const auto& p) { return p.base == base; });
        // A described port is kept as it is, so the settings given for a slot's base are not
        // replaced by defaults.
        if (base == 0 || described) continue;
        PortDescription port;
        port.base = base;
        machine.ports.push_back(port);
    }
    // Runs after the loop above so that added ports are checked too. Each port has three
    // registers, so bases must be at least 3 apart: 0x378 and 0x37b pass, 0x378 and 0x37a share
    // 0x37a. It also catches a base described twice.
    for (std::size_t i = 0; i < machine.ports.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (std::abs(machine.ports[i].base - machine.ports[j].base) < 3)
                malformed("the ports at " + hex(machine.ports[j].base) + " and " +
                          hex(machine.ports[i].base) + " share registers");
}

}  // namespace

MachineDescription defaultMachine() {
    MachineDescription machine;
    // The default slots get their ports by the same route as a described machine.
    completePorts(machine);
    return machine;
}

MachineDescription parseMachineDescription(std::string_view text) {
    // No description nests deeply; a deep one is refused before anything walks it recursively.
    constexpr int kMaxDepth = 16;
    const json root = json::parse(
        text,
        [](int depth, json::parse_event_t, json&) {
            if (depth > kMaxDepth)
                malformed("values nested deeper than " + std::to_string(kMaxDepth) + " levels");
            return true;
        },
        false);
    if (root.is_discarded()) malformed("not valid JSON");
    onlyKeys(root, "the description", {"lpt", "ports", "startFailure"});
    MachineDescription machine;
    if (root.contains("lpt")) machine.lpt = slots(root["lpt"]);
    if (root.contains("ports")) {
        if (!root["ports"].is_array()) malformed("ports must be a list");
        for (std::size_t i = 0; i < root["ports"].size(); ++i) {
            const std::string where = "ports[" + std::to_string(i) + "]";
            machine.ports.push_back(portEntry(root["ports"][i], where));
        }
    }
    if (root.contains("startFailure")) machine.startFailures = startFailures(root["startFailure"]);
    completePorts(machine);
    return machine;
}

}  // namespace winio
