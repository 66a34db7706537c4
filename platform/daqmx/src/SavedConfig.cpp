/*
 * Converts custom scales, analog channels and whole tasks to INI sections and back. Saving turns
 * each value into text through the name tables and number helpers, and loading reads the same keys
 * through their counterparts, so a key or format changed on one side must change on the other. A
 * saved task is a section listing its channels by name, with one section for each channel. Loading
 * a task adds those channels to it and returns the timing for the caller to apply. Text that
 * doesn't parse is reported as a syntax error naming its section and key.
 */
#include "SavedConfig.h"

#include <charconv>
#include <cstdio>

#include "AiChannelCreation.h"
#include "Attribute.h"
#include "ChannelNames.h"

namespace daqmxsim {

namespace {

using Section = IniText::Section;

// One row of a table that is read both ways: textOf looks up by value, valueOf by text. Both take
// the first match, so values and texts should each be unique within a table.
struct Named {
    int32 value;
    const char* text;
};

constexpr Named kTerminals[] = {{DAQmx_Val_Diff, "Differential"},
                                {DAQmx_Val_RSE, "RSE"},
                                {DAQmx_Val_NRSE, "NRSE"},
                                {DAQmx_Val_PseudoDiff, "Pseudodifferential"}};
constexpr Named kScaleTypes[] = {{DAQmx_Val_Linear, "Linear"},
                                 {DAQmx_Val_MapRanges, "Map Ranges"},
                                 {DAQmx_Val_Polynomial, "Polynomial"},
                                 {DAQmx_Val_Table, "Table"}};
constexpr Named kUnits[] = {
    {DAQmx_Val_Volts, "Volts"}, {DAQmx_Val_Amps, "Amps"}, {10144, "Deg F"},
    {10143, "Deg C"},           {10145, "Deg R"},         {10325, "Kelvins"},
    {10299, "Strain"},          {10384, "Ohms"},          {10373, "Hz"},
    {10364, "Seconds"},         {10219, "Meters"},        {10379, "Inches"},
    {10146, "Degrees"},         {10273, "Radians"}};
constexpr Named kModes[] = {{DAQmx_Val_FiniteSamps, "Finite Samples"},
                            {DAQmx_Val_ContSamps, "Continuous Samples"},
                            {DAQmx_Val_HWTimedSinglePoint, "Hardware Timed Single Point"}};
constexpr Named kEdges[] = {{DAQmx_Val_Rising, "Rising"}, {DAQmx_Val_Falling, "Falling"}};

// A value without a row is written as its decimal number, which valueOf accepts, so it still
// survives a save and load.
template <size_t N>
std::string textOf(const Named (&table)[N], int32 value) {
    for (const auto& n : table)
        if (n.value == value) return n.text;
    return std::to_string(value);
}

// Tries the names first and then a plain integer. The integer need not be in the table, so a
// caller that supports only certain values has to check the result itself, as scaleFrom does.
template <size_t N>
int32 valueOf(const Named (&table)[N], const Section& s, const std::string& key) {
    const std::string& text = s.required(key);
    for (const auto& n : table)
        if (sameName(text, n.text)) return n.value;
    int32 value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12abc" stops at "a" and is refused, as is an empty text.
    if (ec != std::errc() || end != text.data() + text.size())
        throw DaqError(DAQmxErrorInvalidIniFileSyntax)
            .hint("Section: [" + s.kind + " " + s.name + "]")
            .hint(key + " = " + text);
    return value;
}

// Numbers in the shortest text that reads back as the same double.
std::string numberText(double v) {
    // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
    // so 32 suffice. Unlike printf, to_chars ignores the locale, so the decimal separator stays a
    // point and can't be confused with the comma between list items.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return ec == std::errc() ? std::string(text, end) : std::to_string(v);
}

// The counterpart of numberText, equally independent of the locale. The number must fill the whole
// text, so "1.5 V" or a leading blank is refused.
double numberOf(const Section& s, const std::string& key) {
    const std::string& text = s.required(key);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        throw DaqError(DAQmxErrorInvalidIniFileSyntax)
            .hint("Section: [" + s.kind + " " + s.name + "]")
            .hint(key + " = " + text);
    return v;
}

// Gives "1, 2.5" for {1, 2.5}; an empty list becomes an empty text, for which the loop in listOf
// yields no values.
std::string listText(const std::vector<double>& values) {
    std::string text;
    for (double v : values) text += (text.empty() ? "" : ", ") + numberText(v);
    return text;
}

// Splits at commas and skips blank items, so "1, 2.5," gives {1, 2.5}: the item after the blank is
// trimmed, and the trailing comma adds nothing.
std::vector<double> listOf(const Section& s, const std::string& key) {
    std::vector<double> values;
    const std::string& text = s.required(key);
    size_t at = 0;
    while (at < text.size()) {
        size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        // A section holding just this item lets numberOf parse it and, on failure, report the real
        // section and key with only the bad item. The trim is needed because from_chars accepts no
        // leading blank.
        Section one{s.kind, s.name, {{key, trim(text.substr(at, comma - at))}}};
        if (!one.values[0].second.empty()) values.push_back(numberOf(one, key));
        at = comma + 1;
    }
    return values;
}

// 42 becomes "0x2A", which settingsOf parses in base 16. Eight digits, the prefix and the
// terminator fit in the 16 characters.
std::string hexId(int32 id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(id));
    return text;
}

// The two permissions are separate bits of the options: 6 allows both, 4 allows deletion but not
// editing.
void mark(Section& s, const SaveMark& m) {
    s.set("Author", m.author);
    s.set("AllowInteractiveEditing", m.options & 2 ? "True" : "False");
    s.set("AllowInteractiveDeletion", m.options & 4 ? "True" : "False");
}

// Returns nullptr when no channel matches, which channelSection uses to try the output channels
// next. The pointer leads to the task's own channel, not to a copy.
AiChannel* aiNamed(Task& task, const std::string& name) {
    for (auto& ch : task.aiChannels())
        if (sameName(ch.name(), name)) return &ch;
    return nullptr;
}

AoChannel* aoNamed(Task& task, const std::string& name) {
    for (auto& ch : task.aoChannels())
        if (sameName(ch.name(), name)) return &ch;
    return nullptr;
}

// A channel without a sensor is saved as plain "Voltage"; one with a sensor saves the number of
// its measurement type, which addSavedChannel hands to makeSensor.
void putAi(Section& s, const AiChannel& ch) {
    const AiReading& r = ch.reading();
    s.set("ChanType", "Analog Input");
    s.set("PhysicalChanName", ch.physical());
    s.set("AI.MeasType", r.sensor ? std::to_string(r.sensor->measurementType()) : "Voltage");
    s.set("AI.TermCfg", textOf(kTerminals, ch.terminalConfig()));
    s.set("AI.Max", numberText(ch.readingMax()));
    s.set("AI.Min", numberText(ch.readingMin()));
    if (r.scale) s.set("AI.CustomScaleName", r.scaleName);
    // The per-setting keys below come from the sensor, so a plain voltage channel ends here.
    if (!r.sensor) {
        s.set("AI.Voltage.Units", r.scale ? "From Custom Scale" : "Volts");
        return;
    }
    // A setting holds one of these types, so at most one branch writes the key. Only the uInt32
    // carries a "flag " prefix; for the others settingOf learns the type from the attribute's id.
    for (const auto& [id, value] : r.sensor->settings()) {
        const std::string key = "AI.Setting." + hexId(id);
        if (auto* d = std::get_if<double>(&value)) s.set(key, numberText(*d));
        if (auto* i = std::get_if<int32>(&value)) s.set(key, std::to_string(*i));
        if (auto* u = std::get_if<uInt32>(&value)) s.set(key, "flag " + std::to_string(*u));
        if (auto* l = std::get_if<std::vector<double>>(&value)) s.set(key, listText(*l));
    }
}

// A sensor's settings back from their keys.
// A setting read as its attribute's kind: a number saved as "350" stays a double.
AttributeValue settingOf(const Section& s, const std::string& key, int32 id) {
    const std::string& text = s.required(key);
    // The kind comes from the attribute table and not from the look of the text, since "350" could
    // be a double, an integer or a list of one. An id missing from the table ends in the syntax
    // error below.
    for (const SensorAttribute& a : sensorAttributes()) {
        if (a.id != id) continue;
        switch (a.kind) {
            case SensorAttribute::Kind::Number:
                return numberOf(s, key);
            case SensorAttribute::Kind::List:
                return listOf(s, key);
            case SensorAttribute::Kind::Flag:
                // A flag without its prefix leaves the switch and, unless a later row has the same
                // id, ends in the syntax error.
                if (text.rfind("flag ", 0) == 0)
                    return static_cast<uInt32>(std::stoul(text.substr(5)));
                break;
            case SensorAttribute::Kind::Choice:
                // A double holds every int32 exactly, so reading the choice through numberOf loses
                // nothing.
                return static_cast<int32>(numberOf(s, key));
        }
    }
    throw DaqError(DAQmxErrorInvalidIniFileSyntax)
        .hint("Section: [" + s.kind + " " + s.name + "]")
        .hint(key + " = " + text);
}

// Collects the sensor settings among the section's keys and ignores the rest. If two keys spell
// the same id, the later one wins.
AiSensor::Settings settingsOf(const Section& s) {
    AiSensor::Settings settings;
    for (const auto& [key, text] : s.values) {
        if (key.rfind("AI.Setting.", 0) != 0) continue;
        // The prefix is 11 characters long, so "AI.Setting.0x2A" leaves "0x2A", which base 16
        // reads as 42.
        const int32 id = static_cast<int32>(std::stoul(key.substr(11), nullptr, 16));
        settings[id] = settingOf(s, key, id);
    }
    return settings;
}

}  // namespace

// Writes only the keys that belong to the scale's type; scaleFrom picks the same set from
// ScaleType, so the two switches must stay in step.
Section scaleSection(const std::string& name, const CustomScale& scale, const SaveMark& m) {
    Section s{"DAQmxScale", name, {}};
    s.set("ScaleType", textOf(kScaleTypes, scale.type()));
    switch (scale.type()) {
        case DAQmx_Val_Linear:
            s.set("Lin.Slope", numberText(scale.number(DAQmx_Scale_Lin_Slope)));
            s.set("Lin.YIntercept", numberText(scale.number(DAQmx_Scale_Lin_YIntercept)));
            break;
        case DAQmx_Val_MapRanges:
            s.set("Map.PreScaledMin", numberText(scale.number(DAQmx_Scale_Map_PreScaledMin)));
            s.set("Map.PreScaledMax", numberText(scale.number(DAQmx_Scale_Map_PreScaledMax)));
            s.set("Map.ScaledMin", numberText(scale.number(DAQmx_Scale_Map_ScaledMin)));
            s.set("Map.ScaledMax", numberText(scale.number(DAQmx_Scale_Map_ScaledMax)));
            break;
        case DAQmx_Val_Polynomial:
            s.set("Poly.ForwardCoeff", listText(scale.list(DAQmx_Scale_Poly_ForwardCoeff)));
            s.set("Poly.ReverseCoeff", listText(scale.list(DAQmx_Scale_Poly_ReverseCoeff)));
            break;
        default:
            s.set("Table.PreScaledVals", listText(scale.list(DAQmx_Scale_Table_PreScaledVals)));
            s.set("Table.ScaledVals", listText(scale.list(DAQmx_Scale_Table_ScaledVals)));
            break;
    }
    s.set("PreScaledUnits", textOf(kUnits, scale.preScaledUnits));
    s.set("ScaledUnits", scale.scaledUnits);
    s.set("Descr", scale.description);
    mark(s, m);
    return s;
}

CustomScale scaleFrom(const Section& s) {
    const int32 type = valueOf(kScaleTypes, s, "ScaleType");
    // The lambda is called on the spot, so the scale starts out as what the matching factory
    // returns and is never built half-filled.
    CustomScale scale = [&] {
        switch (type) {
            case DAQmx_Val_Linear:
                return CustomScale::linear(numberOf(s, "Lin.Slope"), numberOf(s, "Lin.YIntercept"));
            case DAQmx_Val_MapRanges:
                return CustomScale::map(numberOf(s, "Map.PreScaledMin"),
                                        numberOf(s, "Map.PreScaledMax"),
                                        numberOf(s, "Map.ScaledMin"), numberOf(s, "Map.ScaledMax"));
            case DAQmx_Val_Polynomial:
                return CustomScale::polynomial(listOf(s, "Poly.ForwardCoeff"),
                                               listOf(s, "Poly.ReverseCoeff"));
            case DAQmx_Val_Table:
                return CustomScale::table(listOf(s, "Table.PreScaledVals"),
                                          listOf(s, "Table.ScaledVals"));
            // Reached when ScaleType is a number that valueOf could parse but that is none of the
            // four types, such as "7".
            default:
                throw DaqError(DAQmxErrorInvalidIniFileSyntax)
                    .hint("Section: [DAQmxScale " + s.name + "]")
                    .hint("ScaleType = " + s.required("ScaleType"));
        }
    }();
    scale.preScaledUnits = valueOf(kUnits, s, "PreScaledUnits");
    // Unlike the pre-scaled units, which must be present, these two texts may be absent and are
    // then empty.
    scale.scaledUnits = s.value("ScaledUnits").value_or("");
    scale.description = s.value("Descr").value_or("");
    return scale;
}

// Input channels are searched before output channels, so an input wins if both have the name. The
// section name is separate because a task's channels are saved under "task/channel".
Section channelSection(Task& task, const std::string& channel, const std::string& sectionName,
                       const SaveMark& m) {
    Section s{"DAQmxChannel", sectionName, {}};
    if (AiChannel* ai = aiNamed(task, channel)) {
        putAi(s, *ai);
    } else if (AoChannel* ao = aoNamed(task, channel)) {
        s.set("ChanType", "Analog Output");
        s.set("PhysicalChanName", ao->physical());
        s.set("AO.OutputType", "Voltage");
        s.set("AO.Voltage.Units", "Volts");
        s.set("AO.Max", numberText(ao->max()));
        s.set("AO.Min", numberText(ao->min()));
    } else {
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("channelName")
            .requested(channel)
            .hint("Only analog input and output channels are saved");
    }
    mark(s, m);
    return s;
}

std::vector<Section> taskSections(Task& task, const std::string& name, const SaveMark& m) {
    std::vector<Section> sections;
    std::vector<std::string> names;
    for (const auto& ch : task.aiChannels()) names.push_back(ch.name());
    for (const auto& ch : task.aoChannels()) names.push_back(ch.name());
    // Compares the analog channels with the task's total: 2 analog names in a task of 3 channels
    // means one of another kind, and the whole save is refused rather than leaving that channel
    // out.
    if (names.empty() || names.size() != static_cast<size_t>(task.channelCount()))
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("taskHandle")
            .hint(names.empty() ? "The task has no channels to save"
                                : "Only analog input and output channels are saved");
    std::vector<std::string> refs;
    for (const auto& n : names) {
        // The section name and the reference must be the same text, since addSavedTask finds the
        // section through it. Channel "v0" of task "T" is saved as "T/v0".
        sections.push_back(channelSection(task, n, name + "/" + n, m));
        refs.push_back(name + "/" + n);
    }
    Section s{"DAQmxTask", name, {}};
    s.set("Channels", joinNames(refs));
    const Timing& t = task.timing;
    s.set("SampTimingType", t.type == DAQmx_Val_SampClk ? "Sample Clock" : "On Demand");
    // The clock keys are written only under "Sample Clock", the one timing type for which
    // addSavedTask reads them; any other type is saved as "On Demand".
    if (t.type == DAQmx_Val_SampClk) {
        s.set("SampQuant.SampMode", textOf(kModes, t.sampleMode));
        s.set("SampQuant.SampPerChan", std::to_string(t.samplesPerChannel));
        s.set("SampClk.Rate", numberText(t.rate));
        s.set("SampClk.ActiveEdge", "Rising");
        s.set("SampClk.Src", t.source);
    }
    mark(s, m);
    // The task's section comes last, after the channel sections it refers to.
    sections.push_back(std::move(s));
    return sections;
}

// Adds the channel under the given name, which may differ from the section's own. The channel type
// decides the path: an output goes straight to the task, an input first has its sensor and scale
// rebuilt.
void addSavedChannel(ApiCall& call, Task& task, const Section& s, const std::string& name) {
    const std::string& type = s.required("ChanType");
    const std::string& physical = s.required("PhysicalChanName");
    if (sameName(type, "Analog Output")) {
        auto list = parseChannelList(physical);
        // An output section must name exactly one physical channel; a longer list or an unknown
        // device ends in the same invalid device error.
        Device* device = list.size() == 1 ? call.driver().findDevice(list[0].device) : nullptr;
        if (!device) throw DaqError(DAQmxErrorInvalidDeviceID).channel(physical);
        task.addAoChannel(*device, list[0], name.c_str(), numberOf(s, "AO.Min"),
                          numberOf(s, "AO.Max"));
        return;
    }
    if (!sameName(type, "Analog Input"))
        throw DaqError(DAQmxErrorInvalidIniFileSyntax)
            .hint("Section: [DAQmxChannel " + s.name + "]")
            .hint("ChanType = " + type);
    const std::string meas = s.value("AI.MeasType").value_or("Voltage");
    std::shared_ptr<const AiSensor> sensor;
    // Without a measurement type, or with "Voltage", the sensor stays null, matching what putAi
    // writes for a channel that has none.
    if (!sameName(meas, "Voltage")) sensor = makeSensor(std::stoi(meas), settingsOf(s));
    const auto scale = s.value("AI.CustomScaleName");
    // A scale's name alone decides the units: with one they come from the custom scale, otherwise
    // they are volts.
    const int32 units = scale ? DAQmx_Val_FromCustomScale : DAQmx_Val_Volts;
    const int32 config =
        s.value("AI.TermCfg") ? valueOf(kTerminals, s, "AI.TermCfg") : DAQmx_Val_Cfg_Default;
    // The pointer to the scale's name leads into the local optional, which outlives this call.
    addAiChannels(call, task, physical.c_str(), name.c_str(), config,
                  readingWithScale(call, std::move(sensor), units, scale ? scale->c_str() : nullptr,
                                   numberOf(s, "AI.Min"), numberOf(s, "AI.Max")));
}

// Adds the channels in the order listed, then gathers the timing without applying it to the task.
SavedTiming addSavedTask(ApiCall& call, Task& task, const IniText& ini, const Section& s) {
    for (const std::string& ref : expandNameList(s.required("Channels"))) {
        const Section* ch = ini.find("DAQmxChannel", ref);
        if (!ch)
            throw DaqError(DAQmxErrorInvalidIniFileSyntax)
                .hint("Section: [DAQmxTask " + s.name + "]")
                .hint("Missing Channel: " + ref);
        // Drops everything up to the last slash, so "T/v0" is added as "v0", while a channel saved
        // on its own as "v0" keeps its name.
        const auto slash = ref.rfind('/');
        addSavedChannel(call, task, *ch, slash == std::string::npos ? ref : ref.substr(slash + 1));
    }
    SavedTiming timing;
    const auto type = s.value("SampTimingType");
    timing.clocked = type && sameName(*type, "Sample Clock");
    // Without a sample clock the remaining fields keep their defaults and their keys aren't
    // required.
    if (!timing.clocked) return timing;
    timing.source = s.value("SampClk.Src").value_or("");
    timing.rate = numberOf(s, "SampClk.Rate");
    // The edge may be absent and is then rising, whereas the rate, mode and sample count must be
    // present.
    timing.edge =
        s.value("SampClk.ActiveEdge") ? valueOf(kEdges, s, "SampClk.ActiveEdge") : DAQmx_Val_Rising;
    timing.mode = valueOf(kModes, s, "SampQuant.SampMode");
    timing.samples = static_cast<uInt64>(numberOf(s, "SampQuant.SampPerChan"));
    return timing;
}

}  // namespace daqmxsim
