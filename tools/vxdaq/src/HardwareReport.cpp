/*
 * Builds JSON reports of the adaptors, of one adaptor's devices and of one device's subsystems,
 * and renders them as text tables. Engine values go through toJson(), which settles how numbers,
 * matrices and ranges look; the render functions read that JSON and not the engine. deviceReport()
 * starts from devicesReport(), finds the device in it and opens each listed subsystem in turn. A
 * subsystem the engine fails to open becomes an "error" entry instead of an exception, which
 * reportErrors() and renderDevice() look for.
 */
#include "vxdaq/HardwareReport.h"

#include <strings.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/AdaptorRegistry.h"
#include "engine/AnalogInput.h"
#include "engine/AnalogOutput.h"
#include "engine/DigitalIO.h"
#include "engine/EngineError.h"
#include "vxdaq/TextTable.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

using Json = nlohmann::ordered_json;
using daqengine::Value;

// The position is the kind number used below: subsystemReport() branches on it and constructor()
// takes it as the column of the adaptor's table, so the order cannot be changed on its own.
constexpr const char* kSubsystems[] = {"analoginput", "analogoutput", "digitalio"};

// Up to here every whole number has a double of its own; 2^53 + 1 is the first without one, so
// larger values stay floating point.
constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53

// Whole numbers as integers, so that scripts read counts and IDs as such.
Json number(double v) {
    // 4.0 becomes 4 and 2.5 goes on. An infinity equals its own trunc, so it is the size test that
    // keeps it from the cast; a NaN fails the first comparison.
    if (std::trunc(v) == v && std::fabs(v) <= kLargestExactWhole)
        return static_cast<std::int64_t>(v);
    if (std::isfinite(v)) return v;
    // JSON has no notation for these and the library would write null, which here stands for an
    // empty value, so they become strings.
    return std::isnan(v) ? "NaN" : (v > 0 ? "Inf" : "-Inf");
}

// Arrays of one row or one column are flat; others, and every list of ranges (low, high), are
// a list of rows.
template <class T, class Convert>
Json array(const std::vector<T>& items, std::size_t rows, std::size_t cols, Convert convert,
           bool ranges = false) {
    Json out = Json::array();
    // One range is a 1 x 2 array and would come out flat; the flag keeps it as [[-10, 10]], the
    // same shape as a list of several ranges.
    if (!(ranges && cols == 2) && (rows <= 1 || cols <= 1)) {
        for (const auto& item : items) out.push_back(convert(item));
        return out;
    }
    for (std::size_t i = 0; i < rows; ++i) {
        Json line = Json::array();
        // Items are stored column by column: in a 2 x 3 array, row 1 and column 2 is item 1 + 2 *
        // 2 = 5.
        for (std::size_t j = 0; j < cols; ++j) line.push_back(convert(items[i + j * rows]));
        out.push_back(line);
    }
    return out;
}

// An empty value becomes null, which cellText() shows as an empty cell. The ranges flag matters
// for arrays of numbers only.
Json toJson(const Value& value, bool ranges) {
    switch (value.kind()) {
        case Value::Kind::Empty:
            return nullptr;
        case Value::Kind::Number:
            return number(value.number());
        case Value::Kind::Text:
            return value.text();
        case Value::Kind::Numbers:
            return array(value.numbers(), value.rows(), value.cols(), number, ranges);
        case Value::Kind::Texts:
            return array(value.texts(), value.rows(), value.cols(),
                         [](const std::string& s) { return Json(s); });
    }
    return nullptr;
}

// Declared ahead because joinCells() and cellText() call each other: an element of a list may be a
// list itself.
std::string cellText(const Json& value);

std::string joinCells(const Json& row) {
    std::string text;
    for (std::size_t i = 0; i < row.size(); ++i) text += (i == 0 ? "" : " ") + cellText(row[i]);
    return text;
}

// Arrays as [a b c], matrices as [a b; c d].
std::string cellText(const Json& value) {
    if (value.is_null()) return "";
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) {
        char text[32];
        // Ten significant digits hide binary rounding but can shorten a long count: 1234567890123
        // shows as 1.23456789e+12, while the JSON keeps it whole.
        std::snprintf(text, sizeof text, "%.10g", value.get<double>());
        return text;
    }
    // The first element decides between list and matrix, as array() makes either plain items or
    // rows throughout. [[-10, 10], [-5, 5]] becomes [-10 10; -5 5] and an empty list [].
    if (value.empty() || !value[0].is_array()) return "[" + joinCells(value) + "]";
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i)
        text += (i == 0 ? "" : "; ") + joinCells(value[i]);
    return "[" + text + "]";
}

// Fields keep the order they come in, and a repeated name overwrites the earlier value. A name
// containing "range" in lower case marks its value as a list of ranges.
Json describe(const std::vector<std::pair<std::string, Value>>& fields) {
    Json out = Json::object();
    for (const auto& [name, value] : fields)
        out[name] = toJson(value, name.find("range") != std::string::npos);
    return out;
}

// Takes the values listed in the property's info, not its current setting.
Json offered(const daqengine::DaqObject& object, const char* property) {
    Json values = Json::array();
    for (const auto& name : object.propertyInfo(property).values) values.push_back(name);
    return values;
}

// The PFI and RTSI terminals a digital trigger can come from, where the object has them.
void addTerminals(Json& report, const daqengine::DaqObject& object) {
    // Without the property the report has no "terminals" key at all, and renderDevice() checks for
    // that.
    const auto names = object.propertyNames();
    if (std::find(names.begin(), names.end(), "HwDigitalTriggerSource") != names.end())
        report["terminals"] = offered(object, "HwDigitalTriggerSource");
}

// The engine object lives for this call only, so each subsystem is let go before the next is
// opened. An EngineError from opening or querying it passes to deviceReport(). Kinds other than 0
// and 2 are taken as analog output.
Json subsystemReport(const std::string& adaptor, const std::string& device, int kind) {
    Json report;
    if (kind == 2) {
        daqengine::DigitalIO dio(adaptor, device);
        report["daqhwinfo"] = describe(dio.hardwareInfo());
        return report;
    }
    if (kind == 0) {
        daqengine::AnalogInput ai(adaptor, device);
        report["daqhwinfo"] = describe(ai.hardwareInfo());
        report["inputtypes"] = offered(ai, "InputType");
        report["triggertypes"] = offered(ai, "TriggerType");
        report["clocksources"] = offered(ai, "ClockSource");
        addTerminals(report, ai);
        return report;
    }
    daqengine::AnalogOutput ao(adaptor, device);
    report["daqhwinfo"] = describe(ao.hardwareInfo());
    report["triggertypes"] = offered(ao, "TriggerType");
    report["clocksources"] = offered(ao, "ClockSource");
    addTerminals(report, ao);
    return report;
}

// A missing field reads as null, so callers test the type instead of catching an error. The result
// may refer into object, which must outlive it.
const Json& field(const Json& object, const char* name) {
    static const Json none;
    const auto at = object.find(name);
    return at == object.end() ? none : *at;
}

// The constructors of device row i: column j of an n x 3 table.
std::string constructor(const Json& table, std::size_t device, int kind, std::size_t devices) {
    if (!table.is_array()) return {};
    // With one device the 1 x 3 table was flattened by array() to [a, b, c], so kind indexes it
    // directly; with two it is [[a, b, c], [d, e, f]] and the device picks the row.
    const Json& cell = devices == 1 ? table[static_cast<std::size_t>(kind)]
                                    : table[device][static_cast<std::size_t>(kind)];
    // A cell that is not text gives an empty string, which devicesReport() reads as the device
    // lacking that subsystem.
    return cell.is_string() ? cell.get<std::string>() : std::string();
}

}  // namespace

Json adaptorsReport() {
    Json adaptors = Json::array();
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array of
    // arrays.
    for (const auto& [name, progId] : daqengine::AdaptorRegistry::adaptors())
        adaptors.push_back({{"name", name}, {"progid", progId}});
    return {{"adaptors", adaptors}};
}

Json devicesReport(const std::string& adaptor) {
    // An adaptor that is not found is reported as a usage error; an engine error from
    // adaptorInfo() further down passes through unchanged.
    try {
        daqengine::AdaptorRegistry::find(adaptor);
    } catch (const daqengine::EngineError& e) {
        throw UsageError(e.what());
    }
    const Json info = describe(daqengine::adaptorInfo(adaptor));
    Json ids = field(info, "installedboardids");
    // A single device can come as plain text instead of a list; wrapping it lets the loop below
    // treat it as one row.
    if (ids.is_string()) ids = Json::array({ids});
    Json names = field(info, "boardnames");
    if (names.is_string()) names = Json::array({names});
    const Json& constructors = field(info, "objectconstructorname");
    Json devices = Json::array();
    // Without board IDs the field is null, not an array, and the device list stays empty instead
    // of failing.
    for (std::size_t i = 0; ids.is_array() && i < ids.size(); ++i) {
        Json device;
        device["id"] = ids[i];
        device["product"] = names.is_array() && i < names.size() ? names[i] : Json("");
        Json subsystems = Json::array(), made = Json::array();
        for (int kind = 0; kind < 3; ++kind) {
            const std::string text = constructor(constructors, i, kind, ids.size());
            // Both lists are filled together, so the n-th subsystem belongs to the n-th
            // constructor even when a kind is left out.
            if (text.empty()) continue;
            subsystems.push_back(kSubsystems[kind]);
            made.push_back(text);
        }
        device["subsystems"] = subsystems;
        device["constructors"] = made;
        devices.push_back(device);
    }
    return {{"adaptor", field(info, "adaptorname")},
            {"module", field(info, "adaptordllname")},
            {"devices", devices}};
}

namespace {

// Returns a reference into devices, which must outlive it and have the shape devicesReport()
// gives. The IDs passed over are collected for the error message.
const Json& findDevice(const Json& devices, const std::string& adaptor, const std::string& device) {
    std::string known;
    for (const auto& d : devices["devices"]) {
        const std::string id = d["id"].get<std::string>();
        // Case is ignored, so "dev1" finds "Dev1"; callers go on with the ID as the adaptor spells
        // it.
        if (strcasecmp(id.c_str(), device.c_str()) == 0) return d;
        known += (known.empty() ? "" : ", ") + id;
    }
    throw UsageError(
        "the " + adaptor + " adaptor has no device '" + device + "'" +
        (known.empty() ? std::string(" (it lists none)") : " (it lists " + known + ")"));
}

}  // namespace

std::string listedDevice(const std::string& adaptor, const std::string& device) {
    // The report is a temporary that lives to the end of this statement, so the ID is copied out
    // of it here.
    return findDevice(devicesReport(adaptor), adaptor, device)["id"].get<std::string>();
}

Json deviceReport(const std::string& adaptor, const std::string& device) {
    // Kept in a named variable because found points into it.
    const Json devices = devicesReport(adaptor);
    const Json* found = &findDevice(devices, adaptor, device);
    const std::string id = (*found)["id"].get<std::string>();
    Json report = {
        {"adaptor", devices["adaptor"]}, {"device", id}, {"product", (*found)["product"]}};
    Json subsystems = Json::object();
    for (const auto& name : (*found)["subsystems"]) {
        // Turns the name back into its kind number. The search succeeds because devicesReport()
        // takes the names from the same array.
        const int kind = static_cast<int>(
            std::find(std::begin(kSubsystems), std::end(kSubsystems), name.get<std::string>()) -
            std::begin(kSubsystems));
        // Caught for each subsystem separately, so that one which cannot be opened does not hide
        // the others.
        try {
            subsystems[name.get<std::string>()] = subsystemReport(adaptor, id, kind);
        } catch (const daqengine::EngineError& e) {
            subsystems[name.get<std::string>()] = {{"error", e.what()}};
        }
    }
    report["subsystems"] = subsystems;
    return report;
}

// One line per failed subsystem, such as "analoginput: " and the engine's message; empty when all
// of them opened.
std::vector<std::string> reportErrors(const Json& device) {
    std::vector<std::string> errors;
    for (const auto& [subsystem, contents] : device["subsystems"].items())
        if (contents.contains("error"))
            errors.push_back(subsystem + ": " + contents["error"].get<std::string>());
    return errors;
}

std::string renderAdaptors(const Json& report) {
    if (report["adaptors"].empty()) return "No adaptors are registered; run 'vxdaq register'.\n";
    TextTable table({"ADAPTOR", "PROGID"});
    for (const auto& a : report["adaptors"])
        table.addRow({cellText(a["name"]), cellText(a["progid"])});
    return table.render();
}

std::string renderDevices(const Json& report) {
    std::string text =
        "adaptor " + cellText(report["adaptor"]) + " (" + cellText(report["module"]) + ")\n";
    if (report["devices"].empty())
        return text + "No devices." +
               (cellText(report["adaptor"]) == "nidaqmx"
                    ? " (CompactDAQ chassis and their modules are not listed: the adaptor does "
                      "not support them.)"
                    : "") +
               "\n";
    TextTable table({"DEVICE", "PRODUCT", "SUBSYSTEMS", "CONSTRUCTORS"});
    for (const auto& d : report["devices"]) {
        std::string subsystems, constructors;
        for (const auto& s : d["subsystems"])
            subsystems += (subsystems.empty() ? "" : ",") + s.get<std::string>();
        for (const auto& c : d["constructors"])
            constructors += (constructors.empty() ? "" : " ") + c.get<std::string>();
        table.addRow({cellText(d["id"]), cellText(d["product"]), subsystems, constructors});
    }
    return text + table.render();
}

std::string renderDevice(const Json& report) {
    std::string text = cellText(report["device"]) + " (" + cellText(report["product"]) +
                       ") on adaptor " + cellText(report["adaptor"]) + "\n";
    if (report["subsystems"].empty())
        text +=
            "\nno subsystem: the device has no analog input, analog output or digital I/O "
            "the adaptor can use\n";
    for (const auto& [subsystem, contents] : report["subsystems"].items()) {
        text += "\n" + subsystem + "\n";
        if (contents.contains("error")) {
            text += "cannot be opened: " + cellText(contents["error"]) + "\n";
            // An error entry has no "daqhwinfo", and indexing a constant JSON object with a
            // missing key is not allowed.
            continue;
        }
        TextTable table({"FIELD", "VALUE"});
        for (const auto& [name, value] : contents["daqhwinfo"].items())
            table.addRow({name, cellText(value)});
        // Digital I/O has none of these lists and "terminals" depends on the device, so each is
        // looked for before it is read.
        for (const char* list : {"inputtypes", "triggertypes", "clocksources", "terminals"})
            if (contents.contains(list)) table.addRow({list, cellText(contents[list])});
        text += table.render();
    }
    return text;
}

}  // namespace vxdaq
