// The attributes of a task and of its channels.
#include <algorithm>
#include <bit>

#include "AiConversion.h"
#include "Attribute.h"
#include "ChannelNames.h"

namespace daqmxsim {

namespace {

using Type = AttributeType;

// Watchdog and Empty have no channel type, so they leave the switch and yield 0. There is no
// default label, which lets a compiler that checks enum coverage point out a newly added TaskKind
// here.
int32 channelType(TaskKind kind) {
    switch (kind) {
        case TaskKind::AnalogInput:
            return DAQmx_Val_AI;
        case TaskKind::AnalogOutput:
            return DAQmx_Val_AO;
        case TaskKind::DigitalInput:
            return DAQmx_Val_DI;
        case TaskKind::DigitalOutput:
            return DAQmx_Val_DO;
        case TaskKind::CounterInput:
            return DAQmx_Val_CI;
        case TaskKind::CounterOutput:
            return DAQmx_Val_CO;
        case TaskKind::Watchdog:
        case TaskKind::Empty:
            break;
    }
    return 0;
}

// One channel of any kind, as the attribute calls see it.
struct ChannelRef {
    // Copies of the two names a channel answers to. The pointers below are borrowed from the
    // task's own containers, so a ChannelRef is good only as long as no channel is added or
    // removed.
    std::string name, physical;
    // At most one of the three pointers is set, and it tells the kind of the channel. A counter
    // channel leaves all of them null, so it is refused wherever an AI, AO or digital channel is
    // needed.
    AiChannel* ai = nullptr;
    AoChannel* ao = nullptr;
    DigitalChannel* digital = nullptr;
};

// The order is AI, AO, digital, counter, and within a kind the order of the task's list. An empty
// name list therefore reads the first channel in this order, and the task's channel names are
// listed in it.
std::vector<ChannelRef> allChannels(Task& task) {
    std::vector<ChannelRef> all;
    for (auto& ch : task.aiChannels()) all.push_back({ch.name(), ch.physical(), &ch});
    for (auto& ch : task.aoChannels()) all.push_back({ch.name(), ch.physical(), nullptr, &ch});
    for (auto& ch : task.digitalChannels())
        all.push_back({ch.name, ch.physical, nullptr, nullptr, &ch});
    for (auto& ch : task.counterChannels()) all.push_back({ch.name(), ch.physical()});
    return all;
}

// A leading slash is dropped before both comparisons, so "/Dev1/ai0" finds the physical channel
// "Dev1/ai0". The size check keeps a lone "/" as it is instead of turning it into an empty name.
bool matches(const ChannelRef& ch, std::string_view wanted) {
    if (wanted.size() > 1 && wanted[0] == '/') wanted.remove_prefix(1);
    return sameName(wanted, ch.name) || sameName(wanted, ch.physical);
}

// The channels a name list selects: "" all of them; each entry a channel or physical channel
// name, or a range of them ("myChan0:3").
std::vector<ChannelRef> selected(AttributeContext& c) {
    auto all = allChannels(*c.task);
    // This comes before the list is parsed, so a task without channels reports that error whatever
    // names were passed. It also means that the empty list below returns at least one channel,
    // which chanValue needs for its front().
    if (all.empty()) throw DaqError(DAQmxErrorNoChansInTask);
    std::string list = trim(c.names);
    if (list.empty()) return all;
    std::vector<ChannelRef> chosen;
    // Appends the first channel that matches, in the order the caller asks for it. Nothing filters
    // repeats: a channel named twice is chosen twice.
    auto pick = [&](const std::string& wanted) {
        auto it = std::find_if(all.begin(), all.end(),
                               [&](const ChannelRef& ch) { return matches(ch, wanted); });
        if (it == all.end()) return false;
        chosen.push_back(*it);
        return true;
    };
    // Each item is tried as it stands before it is expanded once more. A channel whose own name
    // reads like a range is then still found under that name.
    for (const std::string& item : expandNameList(list)) {
        if (pick(item)) continue;
        bool found = !item.empty();
        // The "found &&" stops picking after the first miss. An empty item starts out false, so it
        // ends in the error below and is not skipped.
        for (const std::string& name : expandNameList(item)) found = found && pick(name);
        // The error carries the item as it came from the list, not the one name of its expansion
        // that was missing.
        if (!found) throw DaqError(DAQmxErrorChanNotInTask).channel(item);
    }
    return chosen;
}

// Every attribute of a channel list reads the first channel and sets each of them.
template <class Get>
Attribute chanValue(int32 id, const char* name, Type type, Get get) {
    // The getter resolves the name list again on each read, so it follows channels added since the
    // table was built. The whole list is resolved before the first channel is taken, so an unknown
    // name further on fails the read too. The last two members, set and reset, stay empty here;
    // settable, aiLimit and the description fill them in.
    return {AttributeGroup::Chan,
            id,
            name,
            type,
            [get](AttributeContext& c) -> AttributeValue { return get(selected(c).front(), c); },
            {},
            {}};
}

// An attribute of AI (or AO) channels only: another channel kind does not have it.
template <class Channel, class Get>
auto onlyFor(int32 id, const char* name, Get get) {
    // Everything is captured by copy because the lambda outlives this call. For name only the
    // pointer is copied, so the text must live as long as the attribute does; string literals do.
    return [=](const ChannelRef& ch, AttributeContext& c) -> AttributeValue {
        Channel* channel = nullptr;
        // The branch is chosen at compile time, and only that pointer is looked at. A Channel type
        // other than AiChannel and AoChannel takes the digital pointer.
        if constexpr (std::is_same_v<Channel, AiChannel>)
            channel = ch.ai;
        else if constexpr (std::is_same_v<Channel, AoChannel>)
            channel = ch.ao;
        else
            channel = ch.digital;
        // A null pointer means that the channel is of another kind, so the error names this
        // attribute and the getter does not run.
        if (!channel) throw notSupported(AttributeGroup::Chan, id, name);
        return get(*channel, c);
    };
}

// Builds the set function of an attribute: it resolves the names, asks the task whether the
// setting may change, then passes the value to each chosen channel. Only AiChannel and AoChannel
// fit as Channel, since the second branch assigns the AO pointer.
template <class Channel, class Set>
std::function<void(AttributeContext&, const AttributeValue&)> setEach(int32 id, const char* name,
                                                                      Set set) {
    return [=](AttributeContext& c, const AttributeValue& v) {
        // Names are resolved first, so a wrong name is reported ahead of whatever checkSettable
        // has to say.
        auto channels = selected(c);
        // Asked once and before the loop: if it throws, no channel has been touched yet.
        c.task->checkSettable(name);
        // Channels are changed one after another in list order. An exception from one of them ends
        // the loop, and the channels before it already hold the new value.
        for (const ChannelRef& ch : channels) {
            Channel* channel = nullptr;
            if constexpr (std::is_same_v<Channel, AiChannel>)
                channel = ch.ai;
            else
                channel = ch.ao;
            if (!channel) throw notSupported(AttributeGroup::Chan, id, name);
            set(*channel, v);
        }
    };
}

template <class Channel, class Get>
Attribute readOnly(int32 id, const char* name, Type type, Get get) {
    // Two wrappers stack up here: chanValue picks the first selected channel, onlyFor turns it
    // into a Channel or refuses it, and the innermost lambda adds the device model for getters
    // that need it.
    return chanValue(id, name, type,
                     onlyFor<Channel>(id, name, [get](Channel& ch, AttributeContext& c) {
                         // The device pointer is used without a check. This code is reached only
                         // after selected() has found a channel, and a task without channels has
                         // already thrown there.
                         return AttributeValue{get(ch, c.task->device()->model())};
                     }));
}

// Takes the read-only attribute and adds a set function for the same channel type, so reading and
// writing refuse the same channel kinds. The reset member stays empty unless the caller fills it,
// as aiLimit does.
template <class Channel, class Get, class Set>
Attribute settable(int32 id, const char* name, Type type, Get get, Set set) {
    Attribute a = readOnly<Channel>(id, name, type, get);
    a.set = setEach<Channel>(id, name, set);
    return a;
}

// DAQmx_AI_Max or DAQmx_AI_Min; a reset goes back to the edge of the channel's widest range.
Attribute aiLimit(int32 id, const char* name, bool isMax) {
    // One function serves both limits; isMax is captured by the lambdas and picks the upper or the
    // lower one.
    Attribute a = settable<AiChannel>(
        id, name, Type::Double,
        [isMax](AiChannel& ch, const DeviceModel&) {
            return isMax ? ch.readingMax() : ch.readingMin();
        },
        [isMax](AiChannel& ch, const AttributeValue& v) {
            ch.setReadingLimit(valueAs<double>(v), isMax);
        });
    // The reset is built with setEach as well, so it goes through the same name lookup,
    // checkSettable call and channel kind check as a set. The value parameter is unused.
    auto toWidest = setEach<AiChannel>(id, name, [=](AiChannel& ch, const AttributeValue&) {
        // A scaled or sensor channel has no default of its own units to go back to.
        if (!ch.reading().volts()) throw notSupported(AttributeGroup::Chan, id, name);
        // The last range is taken as the widest, so the model's list has to end with it and must
        // not be empty. If that range is -10 to 10, a reset of the maximum sets 10 and a reset of
        // the minimum sets -10.
        const VoltageRange widest = ch.terminalModel().ranges.back();
        ch.setReadingLimit(isMax ? widest.high : widest.low, isMax);
    });
    // A reset has no value of its own, so an empty one is passed to fit the signature of the set
    // function; toWidest ignores it.
    a.reset = [toWidest](AttributeContext& c) { toWidest(c, AttributeValue{}); };
    return a;
}

// Returns a fixed table followed by one entry for each sensor attribute. The getters take the
// device model because readOnly passes it to them, though the AI ones work from the channel alone.
std::vector<Attribute> aiAttributes() {
    using M = const DeviceModel&;
    std::vector<Attribute> list{
        aiLimit(DAQmx_AI_Max, "DAQmx_AI_Max", true),
        aiLimit(DAQmx_AI_Min, "DAQmx_AI_Min", false),
        settable<AiChannel>(
            DAQmx_AI_Rng_High, "DAQmx_AI_Rng_High", Type::Double,
            [](AiChannel& ch, M) { return ch.range().high; },
            [](AiChannel& ch, const AttributeValue& v) {
                // The flag selects the edge: true for the high one, false for the low one. This
                // goes through setRangeEdge, while the limits of DAQmx_AI_Max and DAQmx_AI_Min go
                // through setReadingLimit.
                ch.setRangeEdge(valueAs<double>(v), true);
            }),
        settable<AiChannel>(
            DAQmx_AI_Rng_Low, "DAQmx_AI_Rng_Low", Type::Double,
            [](AiChannel& ch, M) { return ch.range().low; },
            [](AiChannel& ch, const AttributeValue& v) {
                ch.setRangeEdge(valueAs<double>(v), false);
            }),
        settable<AiChannel>(
            DAQmx_AI_TermCfg, "DAQmx_AI_TermCfg", Type::Int32,
            [](AiChannel& ch, M) { return ch.terminalConfig(); },
            [](AiChannel& ch, const AttributeValue& v) {
                ch.setTerminalConfig(valueAs<int32>(v));
            }),
        settable<AiChannel>(
            DAQmx_AI_Coupling, "DAQmx_AI_Coupling", Type::Int32,
            [](AiChannel& ch, M) { return ch.coupling(); },
            [](AiChannel& ch, const AttributeValue& v) { ch.setCoupling(valueAs<int32>(v)); }),
        readOnly<AiChannel>(DAQmx_AI_Resolution, "DAQmx_AI_Resolution", Type::Double,
                            [](AiChannel& ch, M) { return static_cast<double>(ch.resolution()); }),
        readOnly<AiChannel>(DAQmx_AI_ResolutionUnits, "DAQmx_AI_ResolutionUnits", Type::Int32,
                            [](AiChannel&, M) { return int32{DAQmx_Val_Bits}; }),
        readOnly<AiChannel>(
            DAQmx_AI_RawSampSize, "DAQmx_AI_RawSampSize", Type::UInt32,
            [](AiChannel& ch, M) { return static_cast<uInt32>(ch.resolution() <= 16 ? 16 : 32); }),
        readOnly<AiChannel>(DAQmx_AI_CustomScaleName, "DAQmx_AI_CustomScaleName", Type::String,
                            [](AiChannel& ch, M) { return ch.reading().scaleName; }),
        readOnly<AiChannel>(DAQmx_AI_MeasType, "DAQmx_AI_MeasType", Type::Int32,
                            [](AiChannel& ch, M) {
                                // A channel without a sensor measures plain voltage.
                                const auto& sensor = ch.reading().sensor;
                                return sensor ? sensor->measurementType()
                                              : int32{DAQmx_Val_Voltage};
                            }),
        readOnly<AiChannel>(DAQmx_AI_Voltage_Units, "DAQmx_AI_Voltage_Units", Type::Int32,
                            [](AiChannel& ch, M) {
                                // TEDS is tested first, so a channel that has both TEDS and a
                                // custom scale reports DAQmx_Val_FromTEDS. Volts is the answer
                                // only when neither is present.
                                const AiReading& r = ch.reading();
                                return int32{r.teds    ? DAQmx_Val_FromTEDS
                                             : r.scale ? DAQmx_Val_FromCustomScale
                                                       : DAQmx_Val_Volts};
                            }),
        readOnly<AiChannel>(DAQmx_AI_TEDS_IsTEDS, "DAQmx_AI_TEDS_IsTEDS", Type::Bool,
                            [](AiChannel& ch, M) { return uInt32{ch.reading().teds}; }),
        readOnly<AiChannel>(DAQmx_AI_TEDS_Units, "DAQmx_AI_TEDS_Units", Type::String,
                            [](AiChannel& ch, M) {
                                // A channel without TEDS has no such units, and the caller gets an
                                // error naming the channel rather than an empty string.
                                if (!ch.reading().teds)
                                    throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
                                        .property("DAQmx_AI_TEDS_Units")
                                        .channel(ch.physical());
                                return ch.reading().tedsUnits;
                            }),
        readOnly<AiChannel>(
            DAQmx_AI_DevScalingCoeff, "DAQmx_AI_DevScalingCoeff", Type::DoubleArray,
            [](AiChannel& ch, M) { return rawToVolts(Quantizer(ch.range(), ch.resolution())); }),
        readOnly<AiChannel>(DAQmx_AI_RawSampJustification, "DAQmx_AI_RawSampJustification",
                            Type::Int32,
                            [](AiChannel&, M) { return int32{DAQmx_Val_RightJustified}; }),
        settable<AiChannel>(
            DAQmx_AI_ADCTimingMode, "DAQmx_AI_ADCTimingMode", Type::Int32,
            [](AiChannel& ch, M) { return ch.adcTimingMode(); },
            [](AiChannel& ch, const AttributeValue& v) { ch.setAdcTimingMode(valueAs<int32>(v)); }),
        settable<AiChannel>(
            DAQmx_AI_AutoZeroMode, "DAQmx_AI_AutoZeroMode", Type::Int32,
            [](AiChannel& ch, M) { return ch.autoZeroMode(); },
            [](AiChannel& ch, const AttributeValue& v) { ch.setAutoZeroMode(valueAs<int32>(v)); }),
    };
    // The sensor settings share one getter and one setter, which tell them apart by id. The kind
    // decides the type the attribute calls see: a Number is a Double, a Choice an Int32, a List a
    // DoubleArray, and what remains is a Bool.
    for (const SensorAttribute& a : sensorAttributes()) {
        const Type type = a.kind == SensorAttribute::Kind::Number   ? Type::Double
                          : a.kind == SensorAttribute::Kind::Choice ? Type::Int32
                          : a.kind == SensorAttribute::Kind::List   ? Type::DoubleArray
                                                                    : Type::Bool;
        // The lambdas below outlive the loop, so they capture this copy and not the loop variable
        // a.
        const int32 id = a.id;
        list.push_back(settable<AiChannel>(
            id, a.name, type, [id](AiChannel& ch, M) { return ch.sensorSetting(id); },
            [id](AiChannel& ch, const AttributeValue& v) { ch.setSensorSetting(id, v); }));
    }
    return list;
}

std::vector<Attribute> aoAttributes() {
    using M = const DeviceModel&;
    return {
        // volts to codes, the reverse of the AI coefficients
        readOnly<AoChannel>(DAQmx_AO_DevScalingCoeff, "DAQmx_AO_DevScalingCoeff", Type::DoubleArray,
                            [](AoChannel& ch, M m) {
                                // The coefficients describe volts = k[0] + k[1] * code, for the
                                // DAC range of the channel and the resolution of the model.
                                auto k = rawToVolts(Quantizer(ch.dacRange(), m.ao.resolution));
                                // Solving for the code gives code = -k[0] / k[1] + volts / k[1].
                                // With k = {-10, 0.5} the result is {20, 2}: 0 volts gives code
                                // 20, and -10 + 0.5 * 20 is 0 volts again.
                                return std::vector<double>{-k[0] / k[1], 1.0 / k[1]};
                            }),
        settable<AoChannel>(
            DAQmx_AO_Max, "DAQmx_AO_Max", Type::Double, [](AoChannel& ch, M) { return ch.max(); },
            [](AoChannel& ch, const AttributeValue& v) { ch.setMax(valueAs<double>(v)); }),
        settable<AoChannel>(
            DAQmx_AO_Min, "DAQmx_AO_Min", Type::Double, [](AoChannel& ch, M) { return ch.min(); },
            [](AoChannel& ch, const AttributeValue& v) { ch.setMin(valueAs<double>(v)); }),
        settable<AoChannel>(
            DAQmx_AO_DAC_Rng_High, "DAQmx_AO_DAC_Rng_High", Type::Double,
            [](AoChannel& ch, M) { return ch.dacRange().high; },
            [](AoChannel& ch, const AttributeValue& v) { ch.setDacHigh(valueAs<double>(v)); }),
        settable<AoChannel>(
            DAQmx_AO_DAC_Rng_Low, "DAQmx_AO_DAC_Rng_Low", Type::Double,
            [](AoChannel& ch, M) { return ch.dacRange().low; },
            [](AoChannel& ch, const AttributeValue& v) { ch.setDacLow(valueAs<double>(v)); }),
        readOnly<AoChannel>(DAQmx_AO_Resolution, "DAQmx_AO_Resolution", Type::Double,
                            [](AoChannel&, M m) { return static_cast<double>(m.ao.resolution); }),
        readOnly<AoChannel>(DAQmx_AO_ResolutionUnits, "DAQmx_AO_ResolutionUnits", Type::Int32,
                            [](AoChannel&, M) { return int32{DAQmx_Val_Bits}; }),
        readOnly<AoChannel>(DAQmx_AO_OutputType, "DAQmx_AO_OutputType", Type::Int32,
                            [](AoChannel&, M) { return int32{DAQmx_Val_Voltage}; }),
        readOnly<AoChannel>(DAQmx_AO_Voltage_Units, "DAQmx_AO_Voltage_Units", Type::Int32,
                            [](AoChannel&, M) { return int32{DAQmx_Val_Volts}; }),
        readOnly<AoChannel>(DAQmx_AO_TermCfg, "DAQmx_AO_TermCfg", Type::Int32,
                            [](AoChannel&, M) { return int32{DAQmx_Val_RSE}; }),
        settable<AoChannel>(
            DAQmx_AO_IdleOutputBehavior, "DAQmx_AO_IdleOutputBehavior", Type::Int32,
            [](AoChannel& ch, M) { return ch.idleBehavior(); },
            [](AoChannel& ch, const AttributeValue& v) { ch.setIdleBehavior(valueAs<int32>(v)); }),
    };
}

// The lines of a digital channel, for the kind of task it belongs to.
auto lineCount(bool output, int32 id, const char* name) {
    // A digital channel does not say whether it is input or output, so the direction is taken from
    // the kind of the task.
    return [=](const ChannelRef& ch, AttributeContext& c) -> AttributeValue {
        bool isOutput = c.task->kind() == TaskKind::DigitalOutput;
        // DAQmx_DI_NumLines is refused in an output task and DAQmx_DO_NumLines in an input task,
        // even though the channel is digital in both.
        if (!ch.digital || isOutput != output) throw notSupported(AttributeGroup::Chan, id, name);
        // Each line is one bit of the mask, so a mask of 0b1011 counts as 3 lines.
        return static_cast<uInt32>(std::popcount(ch.digital->mask));
    };
}

std::vector<Attribute> commonAttributes() {
    // Built ahead of the table because set and reset are filled in by hand. Descriptions apply to
    // every channel kind, counters included, so neither onlyFor nor setEach is used, and
    // checkSettable is not called.
    Attribute description =
        chanValue(DAQmx_ChanDescr, "DAQmx_ChanDescr", Type::String,
                  [](const ChannelRef& ch, AttributeContext& c) -> AttributeValue {
                      // The text lives in a map of the task, keyed by the assigned channel name,
                      // and not in the channel itself.
                      auto& all = c.task->channelDescriptions;
                      auto it = all.find(ch.name);
                      // A channel that was given no description reads as an empty string, not as
                      // an error.
                      return it != all.end() ? it->second : std::string();
                  });
    description.set = [](AttributeContext& c, const AttributeValue& v) {
        for (const ChannelRef& ch : selected(c))
            c.task->channelDescriptions[ch.name] = valueAs<std::string>(v);
    };
    description.reset = [](AttributeContext& c) {
        // Erasing a name that has no entry does nothing, so a repeated reset is harmless.
        for (const ChannelRef& ch : selected(c)) c.task->channelDescriptions.erase(ch.name);
    };
    return {
        chanValue(DAQmx_ChanType, "DAQmx_ChanType", Type::Int32,
                  [](const ChannelRef&, AttributeContext& c) -> AttributeValue {
                      // The kind belongs to the task, so the channel is not looked at. Its name is
                      // still resolved beforehand, and an unknown one fails.
                      return channelType(c.task->kind());
                  }),
        chanValue(DAQmx_PhysicalChanName, "DAQmx_PhysicalChanName", Type::String,
                  [](const ChannelRef&, AttributeContext& c) -> AttributeValue {
                      // The getter receives only the first channel, so it selects again to list
                      // the physical names of all the chosen ones, in the order they were asked
                      // for.
                      std::vector<std::string> names;
                      for (const ChannelRef& ch : selected(c)) names.push_back(ch.physical);
                      return joinNames(names);
                  }),
        chanValue(DAQmx_ChanIsGlobal, "DAQmx_ChanIsGlobal", Type::Bool,
                  [](const ChannelRef&, AttributeContext&) -> AttributeValue { return uInt32{0}; }),
        chanValue(DAQmx_DI_NumLines, "DAQmx_DI_NumLines", Type::UInt32,
                  lineCount(false, DAQmx_DI_NumLines, "DAQmx_DI_NumLines")),
        chanValue(DAQmx_DO_NumLines, "DAQmx_DO_NumLines", Type::UInt32,
                  lineCount(true, DAQmx_DO_NumLines, "DAQmx_DO_NumLines")),
        // The simulated lines have no drivers to switch off: the setting is kept.
        keptSetting(AttributeGroup::Chan, DAQmx_DI_Tristate, "DAQmx_DI_Tristate", Type::Bool,
                    uInt32{0}, [](const Task& t) { return t.kind() == TaskKind::DigitalInput; }),
        description,
    };
}

// Unlike chanValue this does not go through selected(), so these attributes can be read from a
// task that has no channels yet. Set and reset stay empty.
Attribute task(int32 id, const char* name, Type type, std::function<AttributeValue(Task&)> get) {
    return {AttributeGroup::Task,
            id,
            name,
            type,
            [get](AttributeContext& c) { return get(*c.task); },
            {},
            {}};
}

}  // namespace

std::vector<Attribute> channelAttributes() {
    std::vector<Attribute> all = commonAttributes();
    // The braces hold two function pointers, and each function is called once to build its table.
    // That table is a temporary, so its entries can be moved out.
    for (auto list : {aiAttributes, aoAttributes})
        for (auto& a : list()) all.push_back(std::move(a));
    return all;
}

std::vector<Attribute> taskAttributes() {
    // Lists the assigned names, not the physical ones, and gives an empty list for a task without
    // channels.
    auto channelNames = [](Task& t) {
        std::vector<std::string> names;
        for (const ChannelRef& ch : allChannels(t)) names.push_back(ch.name);
        return names;
    };
    // A task has one device or none. Before it has one, the device list reads as an empty string
    // and the device count as 0.
    return {
        task(DAQmx_Task_Name, "DAQmx_Task_Name", Type::String, [](Task& t) { return t.name(); }),
        task(DAQmx_Task_Channels, "DAQmx_Task_Channels", Type::String,
             [=](Task& t) { return joinNames(channelNames(t)); }),
        task(DAQmx_Task_NumChans, "DAQmx_Task_NumChans", Type::UInt32,
             [](Task& t) { return static_cast<uInt32>(t.channelCount()); }),
        task(DAQmx_Task_Devices, "DAQmx_Task_Devices", Type::String,
             [](Task& t) { return t.device() ? t.device()->name() : std::string(); }),
        task(DAQmx_Task_NumDevices, "DAQmx_Task_NumDevices", Type::UInt32,
             [](Task& t) { return uInt32{t.device() ? 1u : 0u}; }),
    };
}

}  // namespace daqmxsim
