// The attributes of counter channels: each reads the first channel a name list selects and sets
// every one of them; a channel that was not made with an attribute does not have it.
#include <algorithm>

#include "Attribute.h"
#include "ChannelNames.h"
#include "CounterTriggers.h"
#include "PulseSpec.h"

namespace daqmxsim {

namespace {

using Type = AttributeType;

// Resolves c.names to pointers into the task's own channels, in the order the list gives them.
// `id` and `name` serve only the error for a task without counter channels. The pointers are good
// only while those channels stay in place, so the callers use them at once and keep none.
std::vector<CounterChannel*> selectedCounters(AttributeContext& c, int32 id, const char* name) {
    auto& all = c.task->counterChannels();
    // Thrown before the list is looked at, so that an empty list below yields at least one channel
    // and the getter can take front() of it.
    if (all.empty()) throw notSupported(AttributeGroup::Chan, id, name);
    std::vector<CounterChannel*> chosen;
    std::string list = trim(c.names);
    // No names means every counter channel of the task, in the task's order.
    if (list.empty()) {
        for (auto& ch : all) chosen.push_back(&ch);
        return chosen;
    }
    for (const std::string& item : expandNameList(list)) {
        std::string_view wanted = item;
        // The slash is dropped for the comparison only: "/Dev1/ctr0" is looked up as "Dev1/ctr0",
        // while the error below still quotes the item as written. The size test keeps a lone "/"
        // from becoming an empty name.
        if (wanted.size() > 1 && wanted[0] == '/') wanted.remove_prefix(1);
        // A channel answers to its own name or to that of its physical counter; if several fit,
        // the first one in the task wins.
        auto it = std::find_if(all.begin(), all.end(), [&](const CounterChannel& ch) {
            return sameName(wanted, ch.name()) || sameName(wanted, ch.physical());
        });
        // One unknown item fails the whole list, even when the others were found.
        if (it == all.end()) throw DaqError(DAQmxErrorChanNotInTask).channel(item);
        // A channel listed twice is entered twice, and a set then stores the same value in it
        // again.
        chosen.push_back(&*it);
    }
    return chosen;
}

// A value the settings of a channel must keep to: a known edge, level or unit, a pulse the
// counter can make.
void check(const CounterChannel& ch, const Device& device, int32 id, const char* name,
           const AttributeValue& v) {
    // Only int32 values are compared with constants here; values of other types go straight on to
    // the pulse test.
    if (const auto* e = std::get_if<int32>(&v)) {
        bool edge = std::string_view(name).find("Edge") != std::string_view::npos;
        bool idle = id == DAQmx_CO_Pulse_IdleState;
        if ((edge && *e != DAQmx_Val_Rising && *e != DAQmx_Val_Falling) ||
            (idle && *e != DAQmx_Val_High && *e != DAQmx_Val_Low))
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property(name)
                .requested(valueName(*e))
                .channel(ch.name());
    }
    // The settings of a pulse only make sense together, so the new value is tried in a copy that
    // carries the channel's other settings. If the copy is refused, the channel itself has not
    // been touched. Input channels skip this.
    if (ch.output()) {
        CounterChannel changed = ch;
        // set() goes through map::at, so the channel must have the attribute; the setter below
        // tests has() before it calls check().
        changed.set(id, v);
        if (ch.type() == DAQmx_Val_Pulse_Freq) {
            // Read from the copy, so the duty cycle is tested on a change of any setting of a
            // frequency pulse, not just of the duty cycle itself.
            double duty = changed.realOf(DAQmx_CO_Pulse_DutyCyc);
            // Both ends are excluded: 0.5 passes, 0 and 1 do not. As a negated range the test also
            // refuses NaN, for which every comparison is false.
            if (!(duty > 0 && duty < 1))
                throw DaqError(DAQmxErrorInvalidAttributeValue)
                    .property(name)
                    .requested(duty)
                    .hint("Possible Values: greater than 0 and less than 1");
        }
        // Nothing is kept from this call: it serves as the test of the changed pulse against the
        // device's model.
        pulseSpecOf(changed, device.model());
    }
}

// Builds the table entry of one attribute from a getter and, if `settable`, a setter and a reset.
// The lambdas capture by value, but `name` is a pointer, so its text must outlive the entry, as
// the string literals in the table do. Channels are looked up anew in each call, from the context
// passed in.
Attribute setting(int32 id, const char* name, Type type, bool settable = true) {
    Attribute a(AttributeGroup::Chan, id, name, type, [=](AttributeContext& c) -> AttributeValue {
        // The whole list is resolved although only its first channel is read, so an unknown name
        // further on fails the read too.
        const CounterChannel& ch = *selectedCounters(c, id, name).front();
        // get() would throw std::out_of_range for a setting the channel lacks; this test reports
        // it as a missing attribute instead.
        if (!ch.has(id)) throw notSupported(AttributeGroup::Chan, id, name);
        return ch.get(id);
    });
    // A read-only attribute leaves with `set` and `reset` as the Attribute constructor made them.
    if (!settable) return a;
    a.set = [=](AttributeContext& c, const AttributeValue& v) {
        // Names are resolved first, so an unknown channel is reported ahead of anything
        // checkSettable() objects to.
        auto channels = selectedCounters(c, id, name);
        c.task->checkSettable(name);
        const Device& device = *c.task->device();
        for (CounterChannel* ch : channels) {
            if (!ch->has(id)) throw notSupported(AttributeGroup::Chan, id, name);
            // A fresh copy for each channel, since the terminal step may rewrite it and the store
            // moves it away.
            AttributeValue value = v;
            // A string attribute with "Term" in its name holds a terminal, which is trimmed and
            // qualified: " PFI3 " on Dev1 is stored as "/Dev1/PFI3", and an empty one stays empty.
            // Other strings, such as CustomScaleName, are stored as given. A new terminal
            // attribute gets this treatment only if its name contains "Term".
            if (type == Type::String && std::string_view(name).find("Term") != std::string::npos)
                value = qualifiedTerminal(device, trim(std::get<std::string>(v)));
            // Checks the value in the form it will be stored in, and before the store, so a
            // refusal leaves this channel's setting as it was.
            check(*ch, device, id, name, value);
            ch->set(id, std::move(value));
        }
    };
    // Each channel goes back to the value define() recorded for it, so two channels created with
    // different values end up different again.
    a.reset = [=](AttributeContext& c) {
        auto channels = selectedCounters(c, id, name);
        c.task->checkSettable(name);
        for (CounterChannel* ch : channels) {
            // has() looks at the current settings only, but define() fills both maps together, so
            // the initial value that reset() reads is there as well.
            if (!ch->has(id)) throw notSupported(AttributeGroup::Chan, id, name);
            ch->reset(id);
        }
    };
    return a;
}

}  // namespace

std::vector<Attribute> counterAttributes() {
    std::vector<Attribute> all = counterTriggerAttributes();
    // An entry makes an ID known but gives no channel the attribute; that takes a define() on the
    // channel, so a new attribute needs both. The type has to agree with the typed reader used
    // elsewhere: DutyCyc is read with realOf() and is a Double, InitialCnt with countOf() and is a
    // UInt32.
    std::vector<Attribute> channels = {
        setting(DAQmx_CI_MeasType, "DAQmx_CI_MeasType", Type::Int32, false),
        setting(DAQmx_CO_OutputType, "DAQmx_CO_OutputType", Type::Int32, false),
        setting(DAQmx_CI_Max, "DAQmx_CI_Max", Type::Double),
        setting(DAQmx_CI_Min, "DAQmx_CI_Min", Type::Double),
        setting(DAQmx_CI_CustomScaleName, "DAQmx_CI_CustomScaleName", Type::String),
        setting(DAQmx_CI_Freq_Units, "DAQmx_CI_Freq_Units", Type::Int32),
        setting(DAQmx_CI_Freq_Term, "DAQmx_CI_Freq_Term", Type::String),
        setting(DAQmx_CI_Freq_StartingEdge, "DAQmx_CI_Freq_StartingEdge", Type::Int32),
        setting(DAQmx_CI_Freq_MeasMeth, "DAQmx_CI_Freq_MeasMeth", Type::Int32),
        setting(DAQmx_CI_Freq_MeasTime, "DAQmx_CI_Freq_MeasTime", Type::Double),
        setting(DAQmx_CI_Freq_Div, "DAQmx_CI_Freq_Div", Type::UInt32),
        setting(DAQmx_CI_Period_Units, "DAQmx_CI_Period_Units", Type::Int32),
        setting(DAQmx_CI_Period_Term, "DAQmx_CI_Period_Term", Type::String),
        setting(DAQmx_CI_Period_StartingEdge, "DAQmx_CI_Period_StartingEdge", Type::Int32),
        setting(DAQmx_CI_Period_MeasMeth, "DAQmx_CI_Period_MeasMeth", Type::Int32),
        setting(DAQmx_CI_Period_MeasTime, "DAQmx_CI_Period_MeasTime", Type::Double),
        setting(DAQmx_CI_Period_Div, "DAQmx_CI_Period_Div", Type::UInt32),
        setting(DAQmx_CI_CountEdges_Term, "DAQmx_CI_CountEdges_Term", Type::String),
        setting(DAQmx_CI_CountEdges_Dir, "DAQmx_CI_CountEdges_Dir", Type::Int32),
        setting(DAQmx_CI_CountEdges_DirTerm, "DAQmx_CI_CountEdges_DirTerm", Type::String),
        setting(DAQmx_CI_CountEdges_InitialCnt, "DAQmx_CI_CountEdges_InitialCnt", Type::UInt32),
        setting(DAQmx_CI_CountEdges_ActiveEdge, "DAQmx_CI_CountEdges_ActiveEdge", Type::Int32),
        setting(DAQmx_CI_CountEdges_CountReset_Enable, "DAQmx_CI_CountEdges_CountReset_Enable",
                Type::Bool),
        setting(DAQmx_CI_CountEdges_CountReset_ResetCount,
                "DAQmx_CI_CountEdges_CountReset_ResetCount", Type::UInt32),
        setting(DAQmx_CI_CountEdges_CountReset_Term, "DAQmx_CI_CountEdges_CountReset_Term",
                Type::String),
        setting(DAQmx_CI_CountEdges_CountReset_ActiveEdge,
                "DAQmx_CI_CountEdges_CountReset_ActiveEdge", Type::Int32),
        setting(DAQmx_CI_AngEncoder_Units, "DAQmx_CI_AngEncoder_Units", Type::Int32),
        setting(DAQmx_CI_AngEncoder_PulsesPerRev, "DAQmx_CI_AngEncoder_PulsesPerRev", Type::UInt32),
        setting(DAQmx_CI_AngEncoder_InitialAngle, "DAQmx_CI_AngEncoder_InitialAngle", Type::Double),
        setting(DAQmx_CI_LinEncoder_Units, "DAQmx_CI_LinEncoder_Units", Type::Int32),
        setting(DAQmx_CI_LinEncoder_DistPerPulse, "DAQmx_CI_LinEncoder_DistPerPulse", Type::Double),
        setting(DAQmx_CI_LinEncoder_InitialPos, "DAQmx_CI_LinEncoder_InitialPos", Type::Double),
        setting(DAQmx_CI_Encoder_DecodingType, "DAQmx_CI_Encoder_DecodingType", Type::Int32),
        setting(DAQmx_CI_Encoder_AInputTerm, "DAQmx_CI_Encoder_AInputTerm", Type::String),
        setting(DAQmx_CI_Encoder_BInputTerm, "DAQmx_CI_Encoder_BInputTerm", Type::String),
        setting(DAQmx_CI_Encoder_ZInputTerm, "DAQmx_CI_Encoder_ZInputTerm", Type::String),
        setting(DAQmx_CI_Encoder_ZIndexEnable, "DAQmx_CI_Encoder_ZIndexEnable", Type::Bool),
        setting(DAQmx_CI_Encoder_ZIndexVal, "DAQmx_CI_Encoder_ZIndexVal", Type::Double),
        setting(DAQmx_CI_Encoder_ZIndexPhase, "DAQmx_CI_Encoder_ZIndexPhase", Type::Int32),
        setting(DAQmx_CI_PulseWidth_Units, "DAQmx_CI_PulseWidth_Units", Type::Int32),
        setting(DAQmx_CI_PulseWidth_Term, "DAQmx_CI_PulseWidth_Term", Type::String),
        setting(DAQmx_CI_PulseWidth_StartingEdge, "DAQmx_CI_PulseWidth_StartingEdge", Type::Int32),
        setting(DAQmx_CI_TwoEdgeSep_Units, "DAQmx_CI_TwoEdgeSep_Units", Type::Int32),
        setting(DAQmx_CI_TwoEdgeSep_FirstTerm, "DAQmx_CI_TwoEdgeSep_FirstTerm", Type::String),
        setting(DAQmx_CI_TwoEdgeSep_FirstEdge, "DAQmx_CI_TwoEdgeSep_FirstEdge", Type::Int32),
        setting(DAQmx_CI_TwoEdgeSep_SecondTerm, "DAQmx_CI_TwoEdgeSep_SecondTerm", Type::String),
        setting(DAQmx_CI_TwoEdgeSep_SecondEdge, "DAQmx_CI_TwoEdgeSep_SecondEdge", Type::Int32),
        setting(DAQmx_CI_SemiPeriod_Units, "DAQmx_CI_SemiPeriod_Units", Type::Int32),
        setting(DAQmx_CI_SemiPeriod_Term, "DAQmx_CI_SemiPeriod_Term", Type::String),
        setting(DAQmx_CI_SemiPeriod_StartingEdge, "DAQmx_CI_SemiPeriod_StartingEdge", Type::Int32),
        setting(DAQmx_CI_Pulse_Freq_Units, "DAQmx_CI_Pulse_Freq_Units", Type::Int32),
        setting(DAQmx_CI_Pulse_Freq_Term, "DAQmx_CI_Pulse_Freq_Term", Type::String),
        setting(DAQmx_CI_Pulse_Freq_StartEdge, "DAQmx_CI_Pulse_Freq_StartEdge", Type::Int32),
        setting(DAQmx_CI_Pulse_Time_Units, "DAQmx_CI_Pulse_Time_Units", Type::Int32),
        setting(DAQmx_CI_Pulse_Time_Term, "DAQmx_CI_Pulse_Time_Term", Type::String),
        setting(DAQmx_CI_Pulse_Time_StartEdge, "DAQmx_CI_Pulse_Time_StartEdge", Type::Int32),
        setting(DAQmx_CI_Pulse_Ticks_Term, "DAQmx_CI_Pulse_Ticks_Term", Type::String),
        setting(DAQmx_CI_Pulse_Ticks_StartEdge, "DAQmx_CI_Pulse_Ticks_StartEdge", Type::Int32),
        setting(DAQmx_CI_DutyCycle_Term, "DAQmx_CI_DutyCycle_Term", Type::String),
        setting(DAQmx_CI_DutyCycle_StartingEdge, "DAQmx_CI_DutyCycle_StartingEdge", Type::Int32),
        setting(DAQmx_CI_CtrTimebaseSrc, "DAQmx_CI_CtrTimebaseSrc", Type::String),
        setting(DAQmx_CI_CtrTimebaseRate, "DAQmx_CI_CtrTimebaseRate", Type::Double),
        setting(DAQmx_CO_Pulse_IdleState, "DAQmx_CO_Pulse_IdleState", Type::Int32),
        setting(DAQmx_CO_Pulse_Term, "DAQmx_CO_Pulse_Term", Type::String),
        setting(DAQmx_CO_Pulse_Time_Units, "DAQmx_CO_Pulse_Time_Units", Type::Int32),
        setting(DAQmx_CO_Pulse_HighTime, "DAQmx_CO_Pulse_HighTime", Type::Double),
        setting(DAQmx_CO_Pulse_LowTime, "DAQmx_CO_Pulse_LowTime", Type::Double),
        setting(DAQmx_CO_Pulse_Time_InitialDelay, "DAQmx_CO_Pulse_Time_InitialDelay", Type::Double),
        setting(DAQmx_CO_Pulse_DutyCyc, "DAQmx_CO_Pulse_DutyCyc", Type::Double),
        setting(DAQmx_CO_Pulse_Freq_Units, "DAQmx_CO_Pulse_Freq_Units", Type::Int32),
        setting(DAQmx_CO_Pulse_Freq, "DAQmx_CO_Pulse_Freq", Type::Double),
        setting(DAQmx_CO_Pulse_Freq_InitialDelay, "DAQmx_CO_Pulse_Freq_InitialDelay", Type::Double),
        setting(DAQmx_CO_Pulse_HighTicks, "DAQmx_CO_Pulse_HighTicks", Type::UInt32),
        setting(DAQmx_CO_Pulse_LowTicks, "DAQmx_CO_Pulse_LowTicks", Type::UInt32),
        setting(DAQmx_CO_Pulse_Ticks_InitialDelay, "DAQmx_CO_Pulse_Ticks_InitialDelay",
                Type::UInt32),
        setting(DAQmx_CO_CtrTimebaseSrc, "DAQmx_CO_CtrTimebaseSrc", Type::String),
        setting(DAQmx_CO_CtrTimebaseRate, "DAQmx_CO_CtrTimebaseRate", Type::Double),
    };
    // Moved rather than copied, as the entries carry their closures with them; `channels` is not
    // read again.
    std::move(channels.begin(), channels.end(), std::back_inserter(all));
    return all;
}

}  // namespace daqmxsim
