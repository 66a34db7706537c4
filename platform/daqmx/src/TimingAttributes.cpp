// The attributes of a task's timing and start trigger. Those that have their own entry point go
// through it; the others are read and set here from the task's settings.
#include <algorithm>
#include <cmath>

#include "Attribute.h"
#include "DeviceTerminals.h"

namespace daqmxsim {

namespace {

using Type = AttributeType;

// The shape of the DAQmx C getters: the value goes out through the pointer and the int32 returned
// is the status.
template <class T>
using TaskGetter = int32 (*)(TaskHandle, T*);
// Takes the value as the type T itself. String setters take a const char* while the value holds a
// std::string, so they go through settableText instead.
template <class T>
using TaskSetter = int32 (*)(TaskHandle, T);

// An attribute read through its entry point `get` and set through `set` (nullptr: read-only).
template <class T>
Attribute through(AttributeGroup group, int32 id, const char* name, Type type, TaskGetter<T> get,
                  TaskSetter<T> set = nullptr, int32 (*reset)(TaskHandle) = nullptr) {
    // The three empty slots are the direct get, set and reset. They stay empty because the forward
    // functions below do the work.
    Attribute a{group, id, name, type, {}, {}, {}};
    // The caller's buffer is untyped, so T has to agree with `type`: a Type::Double attribute
    // needs T = double, or the entry point writes the wrong width. The device list is ignored
    // here.
    a.forwardGet = [get](TaskHandle task, const char*, void* data) {
        return get(task, static_cast<T*>(data));
    };
    // With no setter forwardSet stays empty, which is what marks the attribute read-only; an empty
    // std::function must not be called.
    if (set)
        a.forwardSet = [set](TaskHandle task, const char*, const AttributeValue& v) {
            // std::get throws if the variant holds another alternative, so the value must already
            // have been converted to T when it arrives.
            return set(task, std::get<T>(v));
        };
    // Without a reset entry point this stays empty, and resetsTo can supply a direct reset
    // instead.
    if (reset) a.forwardReset = [reset](TaskHandle task, const char*) { return reset(task); };
    return a;
}

// A string setter through its entry point.
Attribute settableText(AttributeGroup group, int32 id, const char* name,
                       int32 (*set)(TaskHandle, const char*), int32 (*reset)(TaskHandle),
                       std::function<std::string(Task&)> get) {
    // Mixed access: the read takes the text straight from the task, while the write and the reset
    // go through entry points. The read does not call requireDevice as `setting` does, so
    // exportTerm makes that call in its own getter.
    Attribute a{group,
                id,
                name,
                Type::String,
                [get](AttributeContext& c) -> AttributeValue { return get(*c.task); },
                {},
                {}};
    a.forwardSet = [set](TaskHandle task, const char*, const AttributeValue& v) {
        // The pointer belongs to the string inside `v` and holds for the length of this call only.
        return set(task, std::get<std::string>(v).c_str());
    };
    // The digital, analog and window trigger sources pass nullptr here and so get no reset.
    if (reset) a.forwardReset = [reset](TaskHandle task, const char*) { return reset(task); };
    return a;
}

// A task setting read and set under the driver's lock, with a device in the task.
Attribute setting(AttributeGroup group, int32 id, const char* name, Type type,
                  std::function<AttributeValue(Task&)> get,
                  std::function<void(Task&, const AttributeValue&)> set = {}) {
    // `name` is kept as a bare pointer by the attribute and by the setter's lambda, so it must
    // outlive them; the callers pass string literals.
    Attribute a{group,
                id,
                name,
                type,
                [get](AttributeContext& c) {
                    // Comes before the getter because several getters use t.device() without a
                    // check of their own.
                    c.task->requireDevice();
                    return get(*c.task);
                },
                {},
                {}};
    // Left out, the attribute has no direct setter: it is read-only unless the caller adds one, as
    // triggerValue does with forwardSet.
    if (set)
        a.set = [set, name](AttributeContext& c, const AttributeValue& v) {
            // Both checks run before the setter, so if either throws, the task's settings are as
            // they were.
            c.task->requireDevice();
            c.task->checkSettable(name);
            set(*c.task, v);
        };
    return a;
}

// The timebase the onboard sample clock divides.
double timebase(const Task& t) {
    // Every kind of task other than analog output takes the analog input timebases.
    const auto& m = t.device()->model();
    const auto& bases = t.kind() == TaskKind::AnalogOutput ? m.ao.timebases : m.ai.timebases;
    // Guards the front() below, which is undefined on an empty list. The error names the divisor,
    // the one attribute computed from this value.
    if (bases.empty())
        throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
            .property("DAQmx_SampClk_TimebaseDiv");
    // Only the first timebase of the model counts, whatever rate the task runs at, so a divisor
    // that is written and one that is read refer to the same frequency.
    return bases.front();
}

// A value the driver settles when it verifies the task: reading it verifies a timed task first.
Attribute verifiedOnRead(Attribute a) {
    // The capture copies the old getter before the assignment replaces it; calling a.get from
    // inside would recurse without end. The attribute must have a direct getter, so this wraps the
    // results of `setting`, not those of `through`.
    a.get = [get = a.get](AttributeContext& c) {
        c.task->requireDevice();
        // Verification comes before the read, so the getter sees the settled value. A task without
        // timing is read as it stands.
        if (c.task->timed()) c.task->verify(c.call.driver());
        return get(c);
    };
    return a;
}

// The trigger setting `member`, set through its own entry point.
template <class T>
Attribute triggerValue(int32 id, const char* name, Type type, T StartTrigger::*member,
                       TaskSetter<T> set) {
    // Passed without a setter on purpose of the write path: the read comes straight from the
    // member, and the write is forwarded below.
    Attribute a = setting(AttributeGroup::Trig, id, name, type,
                          [member](Task& t) { return AttributeValue{t.trigger.*member}; });
    // T is deduced from the member and the entry point together, so a double field cannot be
    // paired with an int32 setter. No reset is installed.
    a.forwardSet = [set](TaskHandle task, const char*, const AttributeValue& v) {
        return set(task, std::get<T>(v));
    };
    return a;
}

// Resetting a timing setting gives it the value a new task has.
Attribute resetsTo(Attribute a, void (*reset)(Timing&, const Timing& initial)) {
    // Copied out so that the lambda holds the pointer and not the attribute, which is returned by
    // value.
    const char* name = a.name;
    // Fills the direct reset only and leaves reading and writing alone, so it also fits attributes
    // made by `through`: the sample clock rate is written through its entry point but reset here.
    a.reset = [name, reset](AttributeContext& c) {
        c.task->requireDevice();
        c.task->checkSettable(name);
        // A default-constructed Timing supplies the initial values. The callback copies just its
        // own field, so the other timing settings survive the reset.
        reset(c.task->timing, Timing{});
        // The setters below for the source, the divisor, the mode and the sample count end with
        // the same step, so a reset acts on the output buffer as a write does.
        c.task->discardOutputBuffer();
    };
    return a;
}

// Shared by the rate and the timebase divisor: the divisor is not stored but computed from the
// rate, so resetting either one resets both.
void resetRate(Timing& t, const Timing& initial) {
    t.rate = initial.rate;
}

}  // namespace

namespace {

// The reference clock's source and rate, checked when the task is verified.
Attribute referenceSource() {
    // The read gives the stored name as it is, without the device prefix that the sample clock's
    // source gets.
    Attribute source = setting(
        AttributeGroup::Timing, DAQmx_RefClk_Src, "DAQmx_RefClk_Src", Type::String,
        [](Task& t) { return AttributeValue{t.timing.referenceSource}; },
        [](Task& t, const AttributeValue& v) {
            // Surrounding blanks are dropped, and the name is stored without looking up a route.
            t.timing.referenceSource = trim(valueAs<std::string>(v));
        });
    // Written out instead of using resetsTo, which would also discard the output buffer; changing
    // the reference clock leaves the buffer alone.
    source.reset = [](AttributeContext& c) {
        c.task->requireDevice();
        c.task->checkSettable("DAQmx_RefClk_Src");
        c.task->timing.referenceSource = Timing{}.referenceSource;
    };
    return source;
}

// Same form as the source above: write and reset both leave the output buffer in place.
Attribute referenceRate() {
    Attribute rate = setting(
        AttributeGroup::Timing, DAQmx_RefClk_Rate, "DAQmx_RefClk_Rate", Type::Double,
        [](Task& t) { return AttributeValue{t.timing.referenceRate}; },
        [](Task& t, const AttributeValue& v) {
            const double hertz = valueAs<double>(v);
            // The isfinite test is needed besides the comparison: NaN <= 0 is false, so NaN would
            // pass, and so would infinity. The throw comes before the store, so a refused rate
            // leaves the old one.
            if (!std::isfinite(hertz) || hertz <= 0)
                throw DaqError(DAQmxErrorInvalidAttributeValue)
                    .property("DAQmx_RefClk_Rate")
                    .requested(hertz)
                    .hint("Minimum Value: above 0");
            t.timing.referenceRate = hertz;
        });
    // Skips the range check, since the value comes from a fresh Timing and not from the caller.
    rate.reset = [](AttributeContext& c) {
        c.task->requireDevice();
        c.task->checkSettable("DAQmx_RefClk_Rate");
        c.task->timing.referenceRate = Timing{}.referenceRate;
    };
    return rate;
}

}  // namespace

// Builds the table of timing attributes. Entries differ in their route: `through` forwards to a
// public entry point, `setting` works on the task directly, and resetsTo and verifiedOnRead wrap
// either to add a reset or a verify. The attributes that need more than a wrapper are prepared
// first and placed in the list at the end.
std::vector<Attribute> timingAttributes() {
    constexpr auto T = AttributeGroup::Timing;
    // The forwarders that `through` installs ignore the device list, so all three are replaced
    // below; the group, id, name and type are kept.
    Attribute convRate =
        through<double>(T, DAQmx_AI_Conv_Rate, "DAQmx_AI_Conv_Rate", Type::Double,
                        DAQmxGetAIConvRate, DAQmxSetAIConvRate, DAQmxResetAIConvRate);
    // Through the Ex entry points when the call names devices.
    convRate.forwardGet = [](TaskHandle task, const char* devices, void* data) {
        auto* rate = static_cast<double*>(data);
        // A null device list means the plain form, which addresses the task as a whole.
        return devices ? DAQmxGetAIConvRateEx(task, devices, rate) : DAQmxGetAIConvRate(task, rate);
    };
    convRate.forwardSet = [](TaskHandle task, const char* devices, const AttributeValue& v) {
        // The value has to arrive as a double already; std::get does not convert an integer.
        double rate = std::get<double>(v);
        return devices ? DAQmxSetAIConvRateEx(task, devices, rate) : DAQmxSetAIConvRate(task, rate);
    };
    // Makes the same choice as the get and the set, so a rate set for named devices can be reset
    // for those devices.
    convRate.forwardReset = [](TaskHandle task, const char* devices) {
        return devices ? DAQmxResetAIConvRateEx(task, devices) : DAQmxResetAIConvRate(task);
    };
    // Goes with forwarders that pass the device list on. In this table only the convert rate and
    // its maximum do so.
    convRate.perDevice = true;
    Attribute convMax = through<double>(T, DAQmx_AI_Conv_MaxRate, "DAQmx_AI_Conv_MaxRate",
                                        Type::Double, DAQmxGetAIConvMaxRate);
    // Only the getter is replaced: no setter or reset was given above, so the maximum stays
    // read-only.
    convMax.forwardGet = [](TaskHandle task, const char* devices, void* data) {
        auto* rate = static_cast<double*>(data);
        return devices ? DAQmxGetAIConvMaxRateEx(task, devices, rate)
                       : DAQmxGetAIConvMaxRate(task, rate);
    };
    convMax.perDevice = true;
    Attribute source = setting(
        T, DAQmx_SampClk_Src, "DAQmx_SampClk_Src", Type::String,
        [](Task& t) {
            // Empty means that no routed source is set, which reads below as the onboard timebase.
            const std::string& src = t.timing.source;
            // The handshaking timing types name the terminal as it was given.
            if (t.handshakes() && !src.empty()) return AttributeValue{src};
            // Kinds other than analog output read as "ai", in line with the choice made in
            // timebase().
            const char* engine = t.kind() == TaskKind::AnalogOutput ? "ao" : "ai";
            // On Dev1 an empty source reads "/Dev1/ai/SampleClockTimebase" and PFI0 reads
            // "/Dev1/PFI0". The std::string around the literal is needed, because two C strings
            // cannot be added.
            return AttributeValue{
                "/" + t.device()->name() + "/" +
                (src.empty() ? engine + std::string("/SampleClockTimebase") : src)};
        },
        [](Task& t, const AttributeValue& v) {
            // As for DAQmxCfgSampClkTiming, a source the device cannot route fails the verify.
            const std::string text = trim(valueAs<std::string>(v));
            // Yields the terminal's name, or no value when the device has no route for the text.
            const auto routed = sampleClockTerminal(*t.device(), engineName(t.kind()), text);
            // At most one of the two fields is non-empty: a routed name clears the rejected text,
            // and a rejected text clears the old terminal. Setting only one would leave a stale
            // name beside the new one.
            t.timing.source = routed.value_or("");
            t.timing.unroutedSource = routed ? "" : text;
            t.discardOutputBuffer();
        });
    // Both fields are cleared, or a name that could not be routed would go on failing the verify
    // after the reset.
    source.reset = [](AttributeContext& c) {
        c.task->requireDevice();
        c.task->checkSettable("DAQmx_SampClk_Src");
        c.task->timing.source.clear();
        c.task->timing.unroutedSource.clear();
        c.task->discardOutputBuffer();
    };
    // `source` is moved into its entry and must not be used after that; the two convert rate
    // attributes are copied.
    return {
        referenceSource(),
        referenceRate(),
        through<int32>(T, DAQmx_SampTimingType, "DAQmx_SampTimingType", Type::Int32,
                       DAQmxGetSampTimingType, DAQmxSetSampTimingType, DAQmxResetSampTimingType),
        resetsTo(through<double>(T, DAQmx_SampClk_Rate, "DAQmx_SampClk_Rate", Type::Double,
                                 DAQmxGetSampClkRate, DAQmxSetSampClkRate),
                 resetRate),
        through<double>(T, DAQmx_SampClk_MaxRate, "DAQmx_SampClk_MaxRate", Type::Double,
                        DAQmxGetSampClkMaxRate),
        convRate,
        convMax,
        verifiedOnRead(std::move(source)),
        resetsTo(setting(
                     T, DAQmx_SampClk_TimebaseDiv, "DAQmx_SampClk_TimebaseDiv", Type::UInt32,
                     [](Task& t) {
                         // Rounds to the nearest whole divisor, so the result can be inexact: a
                         // 100 MHz timebase at 30 kHz gives 3333.33 and reads 3333.
                         return AttributeValue{
                             static_cast<uInt32>(std::llround(timebase(t) / t.timing.rate))};
                     },
                     [](Task& t, const AttributeValue& v) {
                         uInt32 divisor = valueAs<uInt32>(v);
                         // Checked before the division in the last step, where a zero divisor
                         // would give an infinite rate.
                         if (divisor == 0)
                             throw DaqError(DAQmxErrorInvalidAttributeValue)
                                 .property("DAQmx_SampClk_TimebaseDiv")
                                 .requested("0")
                                 .hint("Minimum Value: 1");
                         // The divisor survives only as a rate: 4 on a 100 MHz timebase stores 25
                         // MHz and reads back as 4. It replaces a rate set earlier through
                         // DAQmx_SampClk_Rate.
                         t.timing.rate = timebase(t) / divisor;
                         t.discardOutputBuffer();
                     }),
                 resetRate),
        keptSetting(T, DAQmx_AO_SimultaneousAOEnable, "DAQmx_AO_SimultaneousAOEnable", Type::Bool,
                    uInt32{0}, [](const Task& t) { return t.kind() == TaskKind::AnalogOutput; }),
        resetsTo(setting(
                     T, DAQmx_SampQuant_SampMode, "DAQmx_SampQuant_SampMode", Type::Int32,
                     [](Task& t) { return AttributeValue{t.timing.sampleMode}; },
                     [](Task& t, const AttributeValue& v) {
                         // Runs before the store, so a refused mode leaves the old one in place.
                         checkChoice("DAQmx_SampQuant_SampMode", valueAs<int32>(v),
                                     {DAQmx_Val_FiniteSamps, DAQmx_Val_ContSamps});
                         t.timing.sampleMode = valueAs<int32>(v);
                         t.discardOutputBuffer();
                     }),
                 // The attribute's own default is continuous sampling.
                 [](Timing& t, const Timing&) { t.sampleMode = DAQmx_Val_ContSamps; }),
        resetsTo(verifiedOnRead(setting(
                     T, DAQmx_SampQuant_SampPerChan, "DAQmx_SampQuant_SampPerChan", Type::UInt64,
                     [](Task& t) { return AttributeValue{uInt64{t.timing.samplesPerChannel}}; },
                     [](Task& t, const AttributeValue& v) {
                         uInt64 n = valueAs<uInt64>(v);
                         // Accepts 1 to 4294967295. The attribute is 64 bits wide, so a larger
                         // number such as 4294967296 can arrive here and is refused like 0.
                         if (n < 1 || n > UINT32_MAX)
                             throw DaqError(DAQmxErrorInvalidAttributeValue)
                                 .property("DAQmx_SampQuant_SampPerChan")
                                 .requested(std::to_string(n))
                                 .hint("Minimum Value: 1");
                         t.timing.samplesPerChannel = n;
                         t.discardOutputBuffer();
                     })),
                 [](Timing& t, const Timing& initial) {
                     t.samplesPerChannel = initial.samplesPerChannel;
                 }),
        setting(T, DAQmx_SampClk_ActiveEdge, "DAQmx_SampClk_ActiveEdge", Type::Int32,
                [](Task& t) { return AttributeValue{t.timing.activeEdge}; }),
    };
}

namespace {

// An exported signal's output terminal, set through its entry point, read as "/Dev1/PFI0".
Attribute exportTerm(int32 id, const char* name, int32 (*set)(TaskHandle, const char*),
                     int32 (*reset)(TaskHandle), std::string Exports::*slot) {
    return settableText(AttributeGroup::ExportedSignal, id, name, set, reset, [slot](Task& t) {
        // `slot` picks the field of Exports, so one getter serves the start trigger, the sample
        // clock and the convert clock.
        const std::string& term = t.exports.*slot;
        // The device is asked for only when there is a name to prefix, so a signal that is not
        // exported reads as empty text even on a task without a device.
        return term.empty() ? std::string() : "/" + t.requireDevice().name() + "/" + term;
    });
}

// The form of the exported sample clock: kept, as nothing outside the device sees it.
Attribute sampleClockBehavior() {
    const char* name = "DAQmx_Exported_SampClk_OutputBehavior";
    Attribute a =
        keptSetting(AttributeGroup::ExportedSignal, DAQmx_Exported_SampClk_OutputBehavior, name,
                    Type::Int32, int32{DAQmx_Val_Pulse}, [](const Task&) { return true; });
    // Wraps the setter that keptSetting made: `keep` copies it before the assignment replaces it,
    // and the check comes first, so a refused value does not reach it.
    a.set = [name, keep = a.set](AttributeContext& c, const AttributeValue& v) {
        checkChoice(name, valueAs<int32>(v), {DAQmx_Val_Pulse, DAQmx_Val_Level});
        keep(c, v);
    };
    return a;
}

// A level or polarity of the exported signals, ActiveHigh or ActiveLow, on the tasks `applies`
// takes.
Attribute polarity(int32 id, const char* name, std::function<bool(const Task&)> applies) {
    // `applies` is moved into the kept setting, which becomes its only user here. The
    // ready-for-transfer level passes a test for handshaking tasks, the pulse polarity one that
    // takes every task.
    Attribute a = keptSetting(AttributeGroup::ExportedSignal, id, name, Type::Int32,
                              int32{DAQmx_Val_ActiveHigh}, std::move(applies));
    // The same wrapping as in sampleClockBehavior: check, then hand the value to the original
    // setter.
    a.set = [name, keep = a.set](AttributeContext& c, const AttributeValue& v) {
        checkChoice(name, valueAs<int32>(v), {DAQmx_Val_ActiveHigh, DAQmx_Val_ActiveLow});
        keep(c, v);
    };
    return a;
}

}  // namespace

namespace {

// An AI or AO task's finite acquisition or generation, or a counter output's, runs again at each
// start trigger.
Attribute retriggerable() {
    // Must be constexpr: the `task` lambda below captures nothing and can use the name only as a
    // constant.
    constexpr const char* name = "DAQmx_StartTrig_Retriggerable";
    // The gate that the get, set and reset share, so a task of another kind is refused on reading
    // too. The explicit Task& matters: a deduced return type would copy the task, and writes would
    // go to the copy.
    auto task = [](AttributeContext& c) -> Task& {
        c.task->requireDevice();
        const TaskKind kind = c.task->kind();
        if (kind != TaskKind::AnalogInput && kind != TaskKind::AnalogOutput &&
            kind != TaskKind::CounterOutput)
            throw notSupported(AttributeGroup::Trig, DAQmx_StartTrig_Retriggerable, name);
        return *c.task;
    };
    // A Bool attribute carries its value as uInt32, so the getter gives 0 or 1. The lambdas copy
    // `task` and `name`, as they outlive this function.
    return Attribute(
        AttributeGroup::Trig, DAQmx_StartTrig_Retriggerable, name, Type::Bool,
        [=](AttributeContext& c) { return AttributeValue{uInt32{task(c).trigger.retriggerable}}; },
        [=](AttributeContext& c, const AttributeValue& v) {
            // The kind is checked before checkSettable, so a task of the wrong kind gets the "not
            // supported" error first.
            Task& t = task(c);
            t.checkSettable(name);
            t.trigger.retriggerable = flagOf(v);
        },
        [=](AttributeContext& c) {
            Task& t = task(c);
            t.checkSettable(name);
            t.trigger.retriggerable = false;
        });
}

}  // namespace

// Builds the table of start trigger, reference trigger and exported signal attributes. Start
// trigger values are mostly written through entry points, while the reference trigger's fields are
// read-only here apart from the pretrigger samples.
std::vector<Attribute> triggerAttributes() {
    constexpr auto G = AttributeGroup::Trig;
    auto any = [](const Task&) { return true; };
    // The reference trigger is an AI task's, or a digital input task's on a pattern.
    auto reference = [](int32 id, const char* name, Type type,
                        std::function<AttributeValue(Task&)> get) {
        // The copies of id, name and get are needed because the returned attribute outlives this
        // lambda. No setter is passed, so the result is read-only.
        return setting(AttributeGroup::Trig, id, name, type, [=](Task& t) {
            // Runs after the device check in `setting` and before the field is read, so other
            // kinds of task get an error and not an unused default.
            if (t.kind() != TaskKind::AnalogInput && t.kind() != TaskKind::DigitalInput)
                throw notSupported(AttributeGroup::Trig, id, name);
            return get(t);
        });
    };
    Attribute pretrigger =
        reference(DAQmx_RefTrig_PretrigSamples, "DAQmx_RefTrig_PretrigSamples", Type::UInt32,
                  [](Task& t) { return AttributeValue{t.pretriggerSamples}; });
    // Adds the write that `reference` leaves out, with the same two checks that `setting` would
    // make before storing.
    pretrigger.set = [](AttributeContext& c, const AttributeValue& v) {
        c.task->requireDevice();
        c.task->checkSettable("DAQmx_RefTrig_PretrigSamples");
        c.task->pretriggerSamples = valueAs<uInt32>(v);
    };
    pretrigger.reset = [](AttributeContext& c) {
        c.task->requireDevice();
        c.task->checkSettable("DAQmx_RefTrig_PretrigSamples");
        // The count sits on the task itself and not in Timing, so resetsTo cannot restore it and
        // the value is written out.
        c.task->pretriggerSamples = 2;
    };
    // An empty name stays empty, so an unset source does not read as "/Dev1/". Only digital edge
    // sources pass through here; analog, window and pattern sources are returned as stored.
    auto terminal = [](Task& t, const std::string& name) {
        return name.empty() ? std::string() : "/" + t.device()->name() + "/" + name;
    };
    // The getters return the stored field whichever trigger type is selected, so a level can be
    // read while a digital edge is configured. Resetting the start trigger's type goes through
    // DAQmxDisableStartTrig.
    return {
        through<int32>(G, DAQmx_StartTrig_Type, "DAQmx_StartTrig_Type", Type::Int32,
                       DAQmxGetStartTrigType, DAQmxSetStartTrigType, DAQmxDisableStartTrig),
        settableText(G, DAQmx_DigEdge_StartTrig_Src, "DAQmx_DigEdge_StartTrig_Src",
                     DAQmxSetDigEdgeStartTrigSrc, nullptr,
                     [=](Task& t) { return terminal(t, t.trigger.digitalSource); }),
        settableText(G, DAQmx_AnlgEdge_StartTrig_Src, "DAQmx_AnlgEdge_StartTrig_Src",
                     DAQmxSetAnlgEdgeStartTrigSrc, nullptr,
                     [](Task& t) { return t.trigger.analogSource; }),
        settableText(G, DAQmx_AnlgWin_StartTrig_Src, "DAQmx_AnlgWin_StartTrig_Src",
                     DAQmxSetAnlgWinStartTrigSrc, nullptr,
                     [](Task& t) { return t.trigger.windowSource; }),
        triggerValue<int32>(DAQmx_DigEdge_StartTrig_Edge, "DAQmx_DigEdge_StartTrig_Edge",
                            Type::Int32, &StartTrigger::digitalEdge, DAQmxSetDigEdgeStartTrigEdge),
        triggerValue<int32>(DAQmx_AnlgEdge_StartTrig_Slope, "DAQmx_AnlgEdge_StartTrig_Slope",
                            Type::Int32, &StartTrigger::slope, DAQmxSetAnlgEdgeStartTrigSlope),
        triggerValue<double>(DAQmx_AnlgEdge_StartTrig_Lvl, "DAQmx_AnlgEdge_StartTrig_Lvl",
                             Type::Double, &StartTrigger::level, DAQmxSetAnlgEdgeStartTrigLvl),
        triggerValue<double>(DAQmx_AnlgEdge_StartTrig_Hyst, "DAQmx_AnlgEdge_StartTrig_Hyst",
                             Type::Double, &StartTrigger::hysteresis,
                             DAQmxSetAnlgEdgeStartTrigHyst),
        triggerValue<int32>(DAQmx_AnlgWin_StartTrig_When, "DAQmx_AnlgWin_StartTrig_When",
                            Type::Int32, &StartTrigger::windowWhen, DAQmxSetAnlgWinStartTrigWhen),
        triggerValue<double>(DAQmx_AnlgWin_StartTrig_Top, "DAQmx_AnlgWin_StartTrig_Top",
                             Type::Double, &StartTrigger::windowTop, DAQmxSetAnlgWinStartTrigTop),
        triggerValue<double>(DAQmx_AnlgWin_StartTrig_Btm, "DAQmx_AnlgWin_StartTrig_Btm",
                             Type::Double, &StartTrigger::windowBottom,
                             DAQmxSetAnlgWinStartTrigBtm),
        reference(DAQmx_RefTrig_Type, "DAQmx_RefTrig_Type", Type::Int32,
                  [](Task& t) { return AttributeValue{t.reference.type}; }),
        reference(DAQmx_AnlgEdge_RefTrig_Src, "DAQmx_AnlgEdge_RefTrig_Src", Type::String,
                  [](Task& t) { return AttributeValue{t.reference.analogSource}; }),
        reference(DAQmx_AnlgEdge_RefTrig_Slope, "DAQmx_AnlgEdge_RefTrig_Slope", Type::Int32,
                  [](Task& t) { return AttributeValue{t.reference.slope}; }),
        reference(DAQmx_AnlgEdge_RefTrig_Lvl, "DAQmx_AnlgEdge_RefTrig_Lvl", Type::Double,
                  [](Task& t) { return AttributeValue{t.reference.level}; }),
        reference(DAQmx_AnlgWin_RefTrig_Src, "DAQmx_AnlgWin_RefTrig_Src", Type::String,
                  [](Task& t) { return AttributeValue{t.reference.windowSource}; }),
        reference(DAQmx_AnlgWin_RefTrig_When, "DAQmx_AnlgWin_RefTrig_When", Type::Int32,
                  [](Task& t) { return AttributeValue{t.reference.windowWhen}; }),
        reference(DAQmx_AnlgWin_RefTrig_Top, "DAQmx_AnlgWin_RefTrig_Top", Type::Double,
                  [](Task& t) { return AttributeValue{t.reference.windowTop}; }),
        reference(DAQmx_AnlgWin_RefTrig_Btm, "DAQmx_AnlgWin_RefTrig_Btm", Type::Double,
                  [](Task& t) { return AttributeValue{t.reference.windowBottom}; }),
        reference(DAQmx_DigEdge_RefTrig_Src, "DAQmx_DigEdge_RefTrig_Src", Type::String,
                  [=](Task& t) { return AttributeValue{terminal(t, t.reference.digitalSource)}; }),
        reference(DAQmx_DigEdge_RefTrig_Edge, "DAQmx_DigEdge_RefTrig_Edge", Type::Int32,
                  [](Task& t) { return AttributeValue{t.reference.digitalEdge}; }),
        setting(G, DAQmx_DigPattern_StartTrig_Src, "DAQmx_DigPattern_StartTrig_Src", Type::String,
                [](Task& t) { return AttributeValue{t.trigger.patternSource}; }),
        setting(G, DAQmx_DigPattern_StartTrig_Pattern, "DAQmx_DigPattern_StartTrig_Pattern",
                Type::String, [](Task& t) { return AttributeValue{t.trigger.pattern}; }),
        setting(G, DAQmx_DigPattern_StartTrig_When, "DAQmx_DigPattern_StartTrig_When", Type::Int32,
                [](Task& t) { return AttributeValue{t.trigger.patternWhen}; }),
        reference(DAQmx_DigPattern_RefTrig_Src, "DAQmx_DigPattern_RefTrig_Src", Type::String,
                  [](Task& t) { return AttributeValue{t.reference.patternSource}; }),
        reference(DAQmx_DigPattern_RefTrig_Pattern, "DAQmx_DigPattern_RefTrig_Pattern",
                  Type::String, [](Task& t) { return AttributeValue{t.reference.pattern}; }),
        reference(DAQmx_DigPattern_RefTrig_When, "DAQmx_DigPattern_RefTrig_When", Type::Int32,
                  [](Task& t) { return AttributeValue{t.reference.patternWhen}; }),
        pretrigger,
        retriggerable(),
        keptSetting(G, DAQmx_DigEdge_StartTrig_DigFltr_TimebaseRate,
                    "DAQmx_DigEdge_StartTrig_DigFltr_TimebaseRate", Type::Double, 0.0, any),
        keptSetting(G, DAQmx_DigEdge_StartTrig_DigFltr_TimebaseSrc,
                    "DAQmx_DigEdge_StartTrig_DigFltr_TimebaseSrc", Type::String, std::string(),
                    any),
        exportTerm(DAQmx_Exported_StartTrig_OutputTerm, "DAQmx_Exported_StartTrig_OutputTerm",
                   DAQmxSetExportedStartTrigOutputTerm, DAQmxResetExportedStartTrigOutputTerm,
                   &Exports::startTrigger),
        exportTerm(DAQmx_Exported_SampClk_OutputTerm, "DAQmx_Exported_SampClk_OutputTerm",
                   DAQmxSetExportedSampClkOutputTerm, DAQmxResetExportedSampClkOutputTerm,
                   &Exports::sampleClock),
        exportTerm(DAQmx_Exported_AIConvClk_OutputTerm, "DAQmx_Exported_AIConvClk_OutputTerm",
                   DAQmxSetExportedAIConvClkOutputTerm, DAQmxResetExportedAIConvClkOutputTerm,
                   &Exports::convertClock),
        sampleClockBehavior(),
        polarity(DAQmx_Exported_SampClk_Pulse_Polarity, "DAQmx_Exported_SampClk_Pulse_Polarity",
                 any),
        polarity(DAQmx_Exported_RdyForXferEvent_Lvl_ActiveLvl,
                 "DAQmx_Exported_RdyForXferEvent_Lvl_ActiveLvl",
                 [](const Task& t) { return t.handshakes(); }),
    };
}

}  // namespace daqmxsim
