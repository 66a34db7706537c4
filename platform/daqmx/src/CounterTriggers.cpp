/*
 * Describes the arm start and pause trigger settings of counter tasks as attributes. trigger()
 * builds the get, set and reset functions of one setting around a pointer to its CounterTriggers
 * member, and each of them goes through counterTask(), which checks that the task may have the
 * setting before it is touched. Values to be set then pass a check made by oneOf() or
 * terminalOf(), whose result is what gets stored.
 */
#include "CounterTriggers.h"

#include <functional>
#include <type_traits>

#include "Attribute.h"
#include "CounterChannel.h"
#include "DeviceTerminals.h"
#include "Task.h"

namespace daqmxsim {

namespace {

using Type = AttributeType;
constexpr auto kTrig = AttributeGroup::Trig;

// A counter task, whose `property` may change when `settable`.
Task& counterTask(AttributeContext& c, int32 id, const char* property, bool settable) {
    Task& task = *c.task;
    // Comes first because the callers go on to use the task's device without a check of their own.
    task.requireDevice();
    const bool counter =
        task.kind() == TaskKind::CounterInput || task.kind() == TaskKind::CounterOutput;
    // A burst handshake of a digital task keeps the level that pauses it.
    const bool handshakePause = id == DAQmx_DigLvl_PauseTrig_When && task.handshakes();
    // Tasks of other kinds are refused even for reading, except for the one level setting that a
    // handshake shares.
    if (!counter && !handshakePause) throw notSupported(kTrig, id, property);
    // Set and reset ask for this check; a get passes false, so it can read the setting at times
    // when a change is refused.
    if (settable) task.checkSettable(property);
    return task;
}

// One trigger setting: `member` of the task's counter triggers, checked by `check` when set.
template <class T>
Attribute trigger(int32 id, const char* name, Type type, T CounterTriggers::*member, T initial,
                  std::function<T(const Task&, const T&)> check) {
    // The functions outlive this call, so they capture copies. The name is copied as a pointer and
    // must therefore be a string literal or live as long.
    return Attribute(
        kTrig, id, name, type,
        [=](AttributeContext& c) -> AttributeValue {
            const T& value = counterTask(c, id, name, false).counterTriggers.*member;
            // Terminals are given back in full form with the device's name. The choice is made at
            // compile time because qualifiedTerminal() makes no sense for an int32.
            if constexpr (std::is_same_v<T, std::string>)
                return qualifiedTerminal(*c.task->device(), value);
            else
                return value;
        },
        [=](AttributeContext& c, const AttributeValue& v) {
            Task& task = counterTask(c, id, name, true);
            // The check runs before the assignment, so a value it rejects with an exception leaves
            // the old setting in place.
            task.counterTriggers.*member = check(task, valueAs<T>(v));
        },
        [=](AttributeContext& c) {
            // The initial value is stored as it is, without the check, which lets a terminal go
            // back to an empty string.
            counterTask(c, id, name, true).counterTriggers.*member = initial;
        });
}

std::function<int32(const Task&, const int32&)> oneOf(const char* name,
                                                      std::vector<int32> allowed) {
    // The list is captured by value, since the caller's is gone by the time a value is set.
    return [=](const Task&, const int32& value) {
        checkChoice(name, value, allowed);
        return value;
    };
}

// A PFI or RTSI line, a timebase, another engine's or a counter's terminal of the device.
std::function<std::string(const Task&, const std::string&)> terminalOf(const char* name) {
    return [=](const Task& task, const std::string& text) {
        // The engine name tells the lookup which kind of task is asking. Surrounding blanks are
        // ignored, but the error reports the text as it was given.
        auto terminal = triggerTerminal(*task.device(), engineName(task.kind()), trim(text));
        if (!terminal)
            throw DaqError(DAQmxErrorRouteSourceNotFound)
                .property(name)
                .requested(text)
                .device(task.device()->name());
        // The terminal as found is stored, not the user's spelling, so later lookups start from
        // the resolved name.
        return *terminal;
    };
}

}  // namespace

// Each entry names its attribute twice, for the attribute itself and for errors from its check;
// the two must agree. Resetting switches both triggers off, clears their sources, and returns to a
// rising edge and a pause while high.
std::vector<Attribute> counterTriggerAttributes() {
    return {
        trigger<int32>(DAQmx_ArmStartTrig_Type, "DAQmx_ArmStartTrig_Type", Type::Int32,
                       &CounterTriggers::armType, DAQmx_Val_None,
                       oneOf("DAQmx_ArmStartTrig_Type", {DAQmx_Val_None, DAQmx_Val_DigEdge})),
        trigger<std::string>(DAQmx_DigEdge_ArmStartTrig_Src, "DAQmx_DigEdge_ArmStartTrig_Src",
                             Type::String, &CounterTriggers::armSource, std::string(),
                             terminalOf("DAQmx_DigEdge_ArmStartTrig_Src")),
        trigger<int32>(
            DAQmx_DigEdge_ArmStartTrig_Edge, "DAQmx_DigEdge_ArmStartTrig_Edge", Type::Int32,
            &CounterTriggers::armEdge, DAQmx_Val_Rising,
            oneOf("DAQmx_DigEdge_ArmStartTrig_Edge", {DAQmx_Val_Rising, DAQmx_Val_Falling})),
        trigger<int32>(DAQmx_PauseTrig_Type, "DAQmx_PauseTrig_Type", Type::Int32,
                       &CounterTriggers::pauseType, DAQmx_Val_None,
                       oneOf("DAQmx_PauseTrig_Type", {DAQmx_Val_None, DAQmx_Val_DigLvl})),
        trigger<std::string>(DAQmx_DigLvl_PauseTrig_Src, "DAQmx_DigLvl_PauseTrig_Src", Type::String,
                             &CounterTriggers::pauseSource, std::string(),
                             terminalOf("DAQmx_DigLvl_PauseTrig_Src")),
        trigger<int32>(DAQmx_DigLvl_PauseTrig_When, "DAQmx_DigLvl_PauseTrig_When", Type::Int32,
                       &CounterTriggers::pauseWhen, DAQmx_Val_High,
                       oneOf("DAQmx_DigLvl_PauseTrig_When", {DAQmx_Val_High, DAQmx_Val_Low})),
    };
}

}  // namespace daqmxsim
