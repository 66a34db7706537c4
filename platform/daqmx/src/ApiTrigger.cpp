// Entry points for the start trigger.
#include <algorithm>
#include <optional>

#include "ApiCall.h"
#include "DeviceTerminals.h"

using namespace daqmxsim;

namespace {

// Holds the entry points that read, check and store a task's start trigger and reference trigger.
// Their bodies run inside `callDriver`; a setter first gets its task through `triggerTask` or
// `analogTriggerTask`, then resolves the source and checks choices and levels, and writes last. A
// refusal is a thrown `DaqError`, raised ahead of the writes, so the settings already stored stay
// as they were. The start trigger lives in `task.trigger` and the reference trigger in
// `task.reference`, both with the same `StartTrigger` fields. Edge, window and digital conditions
// have separate fields there, and `type` tells which condition is chosen.
std::vector<int32> triggerTypes(const Task& task) {
    const auto& m = task.device()->model();
    std::vector<int32> types{DAQmx_Val_None};
    if (m.terminals.pfi > 0 || m.terminals.rtsi > 0) types.push_back(DAQmx_Val_DigEdge);
    if (task.kind() == TaskKind::AnalogInput && m.ai.analogTrigger) {
        types.push_back(DAQmx_Val_AnlgEdge);
        types.push_back(DAQmx_Val_AnlgWin);
    }
    return types;
}

// Common entry for changing trigger settings. `requireDevice` comes before anything else uses the
// task, because the helpers here dereference `task.device()` without testing it. `property` is the
// attribute that `checkSettable` judges, so callers pass the attribute they are about to change.
Task& triggerTask(ApiCall& call, TaskHandle handle, const char* property) {
    Task& task = call.task(handle);
    task.requireDevice();
    task.checkSettable(property);
    return task;
}

Task& analogTriggerTask(ApiCall& call, TaskHandle handle, const char* property) {
    Task& task = triggerTask(call, handle, property);
    // Both conditions are needed: a device with analog triggering still refuses it for a task that
    // is not analog input, the same rule by which `triggerTypes` offers the analog types.
    if (task.kind() != TaskKind::AnalogInput || !task.device()->model().ai.analogTrigger)
        throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
            .property(property)
            .device(task.device()->name());
    return task;
}

// "APFI1" or "/Dev1/APFI1": an analog trigger input of the task's device, as "/Dev1/APFI1".
std::optional<std::string> apfiTerminal(const Task& task, const std::string& text) {
    std::string s = text;
    // The prefix is built from the device's own name, so a path naming another device is not
    // stripped and then fails the "APFI" test. For "Dev1" the prefix is "/Dev1/", and
    // "/Dev1/APFI1" is reduced to "APFI1".
    const std::string prefix = "/" + task.device()->name() + "/";
    if (s.size() > prefix.size() && sameName(s.substr(0, prefix.size()), prefix))
        s = s.substr(prefix.size());
    // Accepts the four letters plus one or two digits. The lower limit of 5 guarantees a digit for
    // `std::stoi`, and the upper limit of 6 keeps the number far from overflow, so the conversion
    // below cannot throw.
    if (s.size() < 5 || !sameName(s.substr(0, 4), "APFI") ||
        s.find_first_not_of("0123456789", 4) != std::string::npos || s.size() > 6)
        return std::nullopt;
    // Terminals count from 0: with `apfi` equal to 2, "APFI1" passes and "APFI2" does not. An
    // empty result means only that the text is not an analog trigger input; callers then try other
    // readings.
    if (std::stoi(s.substr(4)) >= task.device()->model().terminals.apfi) return std::nullopt;
    return prefix + "APFI" + s.substr(4);
}

// An analog trigger source is an AI channel of the task's device, by physical or task name, or
// one of its analog trigger inputs.
std::string analogSource(Task& task, const char* property, const char* source) {
    std::string s = trim(required(source, "data"));
    if (auto apfi = apfiTerminal(task, s)) return *apfi;
    // A channel's name in the task is turned into its physical name, because `checkLevel` finds
    // the channel by comparing physical names.
    for (const auto& ch : task.aiChannels())
        if (ch.name() == s) return ch.physical();
    std::vector<PhysicalChannel> parsed;
    // A parse failure is not reported as such. It leaves `parsed` empty, which ends in the same
    // source-not-found error as an unknown channel.
    try {
        parsed = parseChannelList(s);
    } catch (const DaqError&) {
    }
    // Exactly one channel can be a source, so text that parses to several gives a null device and
    // is refused below.
    Device* device = parsed.size() == 1 ? Driver::instance().findDevice(parsed[0].device) : nullptr;
    // The order of these tests matters. Unless exactly one channel was parsed, `device` is null
    // and differs from the task's device, so `parsed[0]` is not read from an empty vector. The
    // channel need not belong to the task; it only has to exist on the task's device.
    if (device != task.device() || parsed[0].kind != "ai" ||
        parsed[0].index >= device->model().ai.channels)
        throw DaqError(DAQmxErrorRouteSourceNotFound).property(property).requested(s);
    // Rebuilds the name from its parts, so the stored text has one form: device "Dev1" and index 3
    // give "Dev1/ai3".
    return device->name() + "/ai" + std::to_string(parsed[0].index);
}

// A digital trigger source is a PFI, RTSI or APFI terminal of the task's device, or one of its
// internal terminals: its name, "PFI0", "ao/StartTrigger".
std::string digitalSource(const Task& task, const char* property, const char* source) {
    std::string text = trim(required(source, "data"));
    // Keeps only what follows the last slash: "/Dev1/APFI1" is stored as "APFI1", whereas an
    // analog source keeps the full path.
    if (auto apfi = apfiTerminal(task, text)) return apfi->substr(apfi->rfind('/') + 1);
    auto terminal = triggerTerminal(*task.device(), engineName(task.kind()), text);
    if (!terminal)
        throw DaqError(DAQmxErrorRouteSourceNotFound)
            .property(property)
            .requested(text)
            .device(task.device()->name());
    return *terminal;
}

// A level outside the trigger channel's range is refused as soon as the channel is known.
void checkLevel(Task& task, const std::string& source, const char* property, double level) {
    for (const auto& ch : task.aiChannels()) {
        if (ch.physical() != source) continue;
        VoltageRange r = ch.range();
        // Written as a test for being inside, so a NaN, which fails both comparisons, goes on to
        // the error.
        if (level >= r.low && level <= r.high) return;
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property(property)
            .requested(level)
            .hint(level > r.high ? "Maximum Value: " + formatValue(r.high)
                                 : "Minimum Value: " + formatValue(r.low))
            .channel(source);
    }
}

void setType(Task& task, int32 type) {
    // The permitted types depend on the device and the kind of task, so the list is built anew for
    // each call.
    checkChoice("DAQmx_StartTrig_Type", type, triggerTypes(task));
    task.trigger.type = type;
}

// The frame of an analog trigger attribute's setter: the task must have an analog trigger and
// let `property` change; `set` then checks and stores the value.
template <class Set>
int32 setAnalogTrigger(const char* function, TaskHandle handle, const char* property, Set set) {
    return callDriver(function, [&](ApiCall& call) {
        set(analogTriggerTask(call, handle, property), property);
        return 0;
    });
}

// A trigger source channel, stored in `member`.
int32 setAnalogSource(const char* function, TaskHandle handle, const char* property,
                      const char* data, std::string StartTrigger::*member) {
    return setAnalogTrigger(function, handle, property, [&](Task& task, const char* name) {
        // The pointer to member lets the edge and window attributes share this code while each
        // keeps its own source field. If `analogSource` throws, the stored source is unchanged.
        task.trigger.*member = analogSource(task, name, data);
    });
}

// One of `allowed`, stored in `member`.
int32 setAnalogChoice(const char* function, TaskHandle handle, const char* property, int32 data,
                      const std::vector<int32>& allowed, int32 StartTrigger::*member) {
    return setAnalogTrigger(function, handle, property, [&](Task& task, const char* name) {
        checkChoice(name, data, allowed);
        task.trigger.*member = data;
    });
}

// A level within the range of the channel `source` names, stored in `member`.
int32 setAnalogLevel(const char* function, TaskHandle handle, const char* property, double data,
                     std::string StartTrigger::*source, double StartTrigger::*member) {
    return setAnalogTrigger(function, handle, property, [&](Task& task, const char* name) {
        // The range is that of the source stored at this moment, so the source has to be set
        // before the level for its range to apply.
        checkLevel(task, task.trigger.*source, name, data);
        task.trigger.*member = data;
    });
}

}  // namespace

DAQMX_API int32 DAQmxGetStartTrigType(TaskHandle taskHandle, int32* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        // Reading skips `checkSettable`, so the type can be queried even when it may not be
        // changed.
        task.requireDevice();
        *required(data, "data") = task.trigger.type;
        return 0;
    });
}

DAQMX_API int32 DAQmxSetStartTrigType(TaskHandle taskHandle, int32 data) {
    return callDriver(__func__, [&](ApiCall& call) {
        setType(triggerTask(call, taskHandle, "DAQmx_StartTrig_Type"), data);
        return 0;
    });
}

DAQMX_API int32 DAQmxDisableStartTrig(TaskHandle taskHandle) {
    return callDriver(__func__, [&](ApiCall& call) {
        // No choice check is needed, since `DAQmx_Val_None` is in every list `triggerTypes`
        // returns. The source, level and edge fields keep their values.
        triggerTask(call, taskHandle, "DAQmx_StartTrig_Type").trigger.type = DAQmx_Val_None;
        return 0;
    });
}

DAQMX_API int32 DAQmxCfgAnlgEdgeStartTrig(TaskHandle taskHandle, const char triggerSource[],
                                          int32 triggerSlope, float64 triggerLevel) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = analogTriggerTask(call, taskHandle, "DAQmx_StartTrig_Type");
        std::string source = analogSource(task, "DAQmx_AnlgEdge_StartTrig_Src", triggerSource);
        checkChoice("DAQmx_AnlgEdge_StartTrig_Slope", triggerSlope,
                    {DAQmx_Val_Rising, DAQmx_Val_Falling});
        // Takes the source just resolved, not `task.trigger.analogSource`, which still holds the
        // earlier one until the writes below.
        checkLevel(task, source, "DAQmx_AnlgEdge_StartTrig_Lvl", triggerLevel);
        // Writing starts only once source, slope and level have all passed, so a refused call
        // cannot leave a mixture of old and new settings.
        task.trigger.type = DAQmx_Val_AnlgEdge;
        task.trigger.analogSource = source;
        task.trigger.slope = triggerSlope;
        task.trigger.level = triggerLevel;
        return 0;
    });
}

DAQMX_API int32 DAQmxSetDigEdgeStartTrigSrc(TaskHandle taskHandle, const char* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = triggerTask(call, taskHandle, "DAQmx_DigEdge_StartTrig_Src");
        // Stores the source alone; the trigger type is left as it is and is chosen through
        // `DAQmxSetStartTrigType`.
        task.trigger.digitalSource = digitalSource(task, "DAQmx_DigEdge_StartTrig_Src", data);
        return 0;
    });
}

DAQMX_API int32 DAQmxSetDigEdgeStartTrigEdge(TaskHandle taskHandle, int32 data) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = triggerTask(call, taskHandle, "DAQmx_DigEdge_StartTrig_Edge");
        checkChoice("DAQmx_DigEdge_StartTrig_Edge", data, {DAQmx_Val_Rising, DAQmx_Val_Falling});
        task.trigger.digitalEdge = data;
        return 0;
    });
}

DAQMX_API int32 DAQmxSetAnlgEdgeStartTrigSrc(TaskHandle taskHandle, const char* data) {
    return setAnalogSource(__func__, taskHandle, "DAQmx_AnlgEdge_StartTrig_Src", data,
                           &StartTrigger::analogSource);
}

DAQMX_API int32 DAQmxSetAnlgEdgeStartTrigSlope(TaskHandle taskHandle, int32 data) {
    return setAnalogChoice(__func__, taskHandle, "DAQmx_AnlgEdge_StartTrig_Slope", data,
                           {DAQmx_Val_Rising, DAQmx_Val_Falling}, &StartTrigger::slope);
}

DAQMX_API int32 DAQmxSetAnlgEdgeStartTrigLvl(TaskHandle taskHandle, float64 data) {
    return setAnalogLevel(__func__, taskHandle, "DAQmx_AnlgEdge_StartTrig_Lvl", data,
                          &StartTrigger::analogSource, &StartTrigger::level);
}

DAQMX_API int32 DAQmxSetAnlgEdgeStartTrigHyst(TaskHandle taskHandle, float64 data) {
    return setAnalogTrigger(__func__, taskHandle, "DAQmx_AnlgEdge_StartTrig_Hyst",
                            [&](Task& task, const char* property) {
                                // The negated form also refuses NaN, which `data < 0` would let
                                // through. Zero is accepted.
                                if (!(data >= 0))
                                    throw DaqError(DAQmxErrorInvalidAttributeValue)
                                        .property(property)
                                        .requested(data)
                                        .hint("Minimum Value: 0.0");
                                task.trigger.hysteresis = data;
                            });
}

DAQMX_API int32 DAQmxSetAnlgWinStartTrigSrc(TaskHandle taskHandle, const char* data) {
    return setAnalogSource(__func__, taskHandle, "DAQmx_AnlgWin_StartTrig_Src", data,
                           &StartTrigger::windowSource);
}

DAQMX_API int32 DAQmxSetAnlgWinStartTrigWhen(TaskHandle taskHandle, int32 data) {
    return setAnalogChoice(__func__, taskHandle, "DAQmx_AnlgWin_StartTrig_When", data,
                           {DAQmx_Val_EnteringWin, DAQmx_Val_LeavingWin},
                           &StartTrigger::windowWhen);
}

DAQMX_API int32 DAQmxSetAnlgWinStartTrigTop(TaskHandle taskHandle, float64 data) {
    return setAnalogLevel(__func__, taskHandle, "DAQmx_AnlgWin_StartTrig_Top", data,
                          &StartTrigger::windowSource, &StartTrigger::windowTop);
}

DAQMX_API int32 DAQmxSetAnlgWinStartTrigBtm(TaskHandle taskHandle, float64 data) {
    return setAnalogLevel(__func__, taskHandle, "DAQmx_AnlgWin_StartTrig_Btm", data,
                          &StartTrigger::windowSource, &StartTrigger::windowBottom);
}

namespace {

// The reference trigger's frame: an AI task with a sample clock and an analog trigger where the
// condition is analog; `configure` checks and stores the condition in `reference`.
template <class Configure>
int32 configureReference(const char* function, TaskHandle handle, uInt32 pretrigger, bool analog,
                         Configure configure) {
    return callDriver(function, [&](ApiCall& call) {
        // Digital conditions take the plain entry, so they work on devices without analog
        // triggering.
        Task& task = analog ? analogTriggerTask(call, handle, "DAQmx_RefTrig_Type")
                            : triggerTask(call, handle, "DAQmx_RefTrig_Type");
        // Needed for the digital case, since `triggerTask` accepts every kind of task.
        if (task.kind() != TaskKind::AnalogInput)
            throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
                .property("DAQmx_RefTrig_Type");
        // `configure` works on a copy, so if it throws halfway the task keeps its reference
        // trigger and pretrigger count. Starting from the current settings also preserves the
        // fields the new condition does not set.
        StartTrigger reference = task.reference;
        configure(task, reference);
        task.reference = reference;
        task.pretriggerSamples = pretrigger;
        return 0;
    });
}

// Tests each limit against the channel's range and then their order. Equal limits pass; a top of 2
// with a bottom of 3 is refused, naming the bottom property and giving 2 as its maximum.
void checkWindow(Task& task, const std::string& source, const char* topProperty, double top,
                 const char* bottomProperty, double bottom) {
    checkLevel(task, source, topProperty, top);
    checkLevel(task, source, bottomProperty, bottom);
    if (bottom > top)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property(bottomProperty)
            .requested(bottom)
            .hint("Maximum Value: " + formatValue(top));
}

}  // namespace

DAQMX_API int32 DAQmxCfgAnlgWindowStartTrig(TaskHandle taskHandle, const char triggerSource[],
                                            int32 triggerWhen, float64 windowTop,
                                            float64 windowBottom) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = analogTriggerTask(call, taskHandle, "DAQmx_StartTrig_Type");
        std::string source = analogSource(task, "DAQmx_AnlgWin_StartTrig_Src", triggerSource);
        checkChoice("DAQmx_AnlgWin_StartTrig_When", triggerWhen,
                    {DAQmx_Val_EnteringWin, DAQmx_Val_LeavingWin});
        checkWindow(task, source, "DAQmx_AnlgWin_StartTrig_Top", windowTop,
                    "DAQmx_AnlgWin_StartTrig_Btm", windowBottom);
        // As with the edge trigger, the type and window fields change together, after every check.
        // The edge trigger's source and level are not touched.
        task.trigger.type = DAQmx_Val_AnlgWin;
        task.trigger.windowSource = source;
        task.trigger.windowWhen = triggerWhen;
        task.trigger.windowTop = windowTop;
        task.trigger.windowBottom = windowBottom;
        return 0;
    });
}

DAQMX_API int32 DAQmxCfgAnlgEdgeRefTrig(TaskHandle taskHandle, const char triggerSource[],
                                        int32 triggerSlope, float64 triggerLevel,
                                        uInt32 pretriggerSamples) {
    return configureReference(
        __func__, taskHandle, pretriggerSamples, true, [&](Task& task, StartTrigger& ref) {
            // `task` serves only for lookups and checks here; results go into `ref`, which
            // `configureReference` stores once this lambda returns.
            std::string source = analogSource(task, "DAQmx_AnlgEdge_RefTrig_Src", triggerSource);
            checkChoice("DAQmx_AnlgEdge_RefTrig_Slope", triggerSlope,
                        {DAQmx_Val_Rising, DAQmx_Val_Falling});
            checkLevel(task, source, "DAQmx_AnlgEdge_RefTrig_Lvl", triggerLevel);
            ref.type = DAQmx_Val_AnlgEdge;
            ref.analogSource = source;
            ref.slope = triggerSlope;
            ref.level = triggerLevel;
        });
}

DAQMX_API int32 DAQmxCfgAnlgWindowRefTrig(TaskHandle taskHandle, const char triggerSource[],
                                          int32 triggerWhen, float64 windowTop,
                                          float64 windowBottom, uInt32 pretriggerSamples) {
    return configureReference(
        __func__, taskHandle, pretriggerSamples, true, [&](Task& task, StartTrigger& ref) {
            std::string source = analogSource(task, "DAQmx_AnlgWin_RefTrig_Src", triggerSource);
            checkChoice("DAQmx_AnlgWin_RefTrig_When", triggerWhen,
                        {DAQmx_Val_EnteringWin, DAQmx_Val_LeavingWin});
            checkWindow(task, source, "DAQmx_AnlgWin_RefTrig_Top", windowTop,
                        "DAQmx_AnlgWin_RefTrig_Btm", windowBottom);
            ref.type = DAQmx_Val_AnlgWin;
            ref.windowSource = source;
            ref.windowWhen = triggerWhen;
            ref.windowTop = windowTop;
            ref.windowBottom = windowBottom;
        });
}

DAQMX_API int32 DAQmxCfgDigEdgeRefTrig(TaskHandle taskHandle, const char triggerSource[],
                                       int32 triggerEdge, uInt32 pretriggerSamples) {
    return configureReference(
        __func__, taskHandle, pretriggerSamples, false, [&](Task& task, StartTrigger& ref) {
            std::string source = digitalSource(task, "DAQmx_DigEdge_RefTrig_Src", triggerSource);
            checkChoice("DAQmx_DigEdge_RefTrig_Edge", triggerEdge,
                        {DAQmx_Val_Rising, DAQmx_Val_Falling});
            ref.type = DAQmx_Val_DigEdge;
            ref.digitalSource = source;
            ref.digitalEdge = triggerEdge;
        });
}

DAQMX_API int32 DAQmxDisableRefTrig(TaskHandle taskHandle) {
    return callDriver(__func__, [&](ApiCall& call) {
        // Only the type is cleared: the condition's fields and `pretriggerSamples` keep their
        // values.
        triggerTask(call, taskHandle, "DAQmx_RefTrig_Type").reference.type = DAQmx_Val_None;
        return 0;
    });
}
