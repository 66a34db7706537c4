// Entry points of the watchdog timer task: made on a device, given the states its digital
// lines take on expiry, reset ("petted") and cleared while it runs.
#include <cstdarg>
#include <cstdio>

#include "ApiCall.h"
#include "AttributeValue.h"
#include "ChannelNames.h"

using namespace daqmxsim;

namespace {

// Every entry point here that takes a task handle goes through this check before it touches
// `task.watchdog`, so a handle to another kind of task fails with its own error instead of
// changing timer settings it has no use for.
Task& watchdogTask(ApiCall& call, TaskHandle handle) {
    Task& task = call.task(handle);
    if (task.kind() != TaskKind::Watchdog)
        throw DaqError(DAQmxErrorActionNotSupportedTaskNotWatchdog);
    return task;
}

// What a reset of the time-out returns to.
constexpr double kDefaultWatchdogTimeout = 10.0;

// Accepts the special value for an endless wait, or a time in the range above 0 up to and
// including 1e6 seconds. So 0 is refused, 1e6 passes, and a NaN is refused too, because each of
// its comparisons is false and control falls through to the throw.
void checkTimeout(double timeout) {
    if (timeout == DAQmx_Val_WaitInfinitely || (timeout > 0 && timeout <= 1e6)) return;
    throw DaqError(DAQmxErrorWatchdogTimeoutOutOfRangeAndNotSpecialVal)
        .property("DAQmx_Watchdog_Timeout")
        .requested(timeout)
        .hint("Possible Values: greater than 0 and at most 1e6, or -1");
}

// Covers digital lines, where Tristate is a valid choice. Counters are checked elsewhere against a
// shorter list without it, so the two checks are not interchangeable.
void checkState(int32 state) {
    if (state == DAQmx_Val_High || state == DAQmx_Val_Low || state == DAQmx_Val_Tristate ||
        state == DAQmx_Val_NoChange)
        return;
    throw DaqError(DAQmxErrorInvalidAttributeValue)
        .property("DAQmx_Watchdog_DO_ExpirState")
        .requested(valueName(state))
        .hint(possibleValues(
            {DAQmx_Val_High, DAQmx_Val_Low, DAQmx_Val_Tristate, DAQmx_Val_NoChange}));
}

// Returns the error instead of throwing it, so that callers write `throw unknownAttribute(...)`
// and the compiler sees that the branch ends there. The id is shown in hex; at most "0x", eight
// digits and the terminator make 11 characters, which fit the buffer of 16.
DaqError unknownAttribute(int32 id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(id));
    return DaqError(DAQmxErrorAttributeNotSupportedInTaskContext).property(text);
}

// Settings of the expiration trigger, which the simulation only keeps.
struct KeptSetting {
    int32 id;
    const char* name;
    // Serves two purposes: it is the value reported until one is set, and the alternative it holds
    // tells the variadic calls which C type to read or write for this attribute.
    AttributeValue initial;
};
// The explicit `int32{...}`, `uInt32{0}` and `std::string()` pick the variant's alternative.
// Changing the type of an entry changes how the getter writes through the caller's pointer and how
// the setter reads its variable argument, so it must match what clients pass for that attribute.
const KeptSetting kKept[] = {
    {DAQmx_Watchdog_ExpirTrig_Type, "DAQmx_Watchdog_ExpirTrigType", int32{DAQmx_Val_None}},
    {DAQmx_Watchdog_DigEdge_ExpirTrig_Src, "DAQmx_DigEdge_WatchdogExpirTrig_Src", std::string()},
    {DAQmx_Watchdog_DigEdge_ExpirTrig_Edge, "DAQmx_DigEdge_WatchdogExpirTrig_Edge",
     int32{DAQmx_Val_Rising}},
    {DAQmx_Watchdog_ExpirTrig_OnNetworkConnLoss, "DAQmx_Watchdog_ExpirTrigTrigOnNetworkConnLoss",
     uInt32{0}},
};

// The result points into the static table, so it stays valid for the whole call and may be used
// inside the lambdas. Null means that the attribute isn't one of the kept settings and has to be
// handled by name.
const KeptSetting* kept(int32 id) {
    for (const auto& k : kKept)
        if (k.id == id) return &k;
    return nullptr;
}

// Bit l of the mask stands for line l of the port, so one value describes a single line, a range
// or a whole port.
struct Lines {
    int port;
    uint32_t mask;
};

// A line or port of the task's device: the port and its lines.
Lines linesOf(const Task& task, const PhysicalChannel& ch) {
    const Device& device = *task.device();
    const auto& ports = device.model().portLines;
    // The conditions are ordered: the index is compared with the number of ports before
    // `ports[ch.index]` is read. A name with another device, another kind of channel or a line
    // past the port's end fails with the same error.
    const bool exists = sameName(ch.device, device.name()) && ch.kind == "port" &&
                        ch.index < static_cast<int>(ports.size()) && ch.lastLine < ports[ch.index];
    if (!exists) throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).channel(ch.name());
    const int first = ch.line >= 0 ? ch.line : 0;
    const int last = ch.line >= 0 ? ch.lastLine : ports[ch.index] - 1;
    uint32_t mask = 0;
    for (int l = first; l <= last; ++l) mask |= 1u << l;
    return {ch.index, mask};
}

using ChannelState = WatchdogTimer::ChannelState;

// An AO channel ("ao") or counter ("ctr") of the watchdog's device or of a module in its
// chassis.
ChannelState channelOf(ApiCall& call, const Task& task, const PhysicalChannel& ch,
                       const char* kind) {
    // The device may come back null for an unknown name. Both values computed from it below allow
    // for that, `ours` by short-circuit and `count` by its first branch, so the null pointer is
    // never followed and the name ends in the ordinary "does not exist" error.
    Device* device = call.driver().findDevice(ch.device);
    const bool ours =
        device && (device == task.device() || sameName(device->chassis(), task.device()->name()));
    const int count = !device                     ? 0
                      : std::string(kind) == "ao" ? device->model().ao.channels
                                                  : device->model().counters;
    if (!ours || ch.kind != kind || ch.index >= count)
        throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).channel(ch.name());
    // Only the device and the index are filled in. The state's type and value are left for the
    // caller to set or to look up.
    return {device, ch.index};
}

// Resolves the whole list before returning, so one bad name throws while the caller has not yet
// changed a state. The result keeps the order of the names, which is what lets the callers pair
// entry i with element i of their arrays.
std::vector<ChannelState> channelsOf(ApiCall& call, const Task& task, const char* names,
                                     const char* kind) {
    std::vector<ChannelState> all;
    for (const auto& ch : parseChannelList(required(names, "channelNames")))
        all.push_back(channelOf(call, task, ch, kind));
    return all;
}

// Must run before the callers index their arrays by channel: the arrays are plain pointers, and
// `arraySize` is the one statement of their length. A list that expands to 4 channels with 3
// states is refused here, not read one element too far.
void checkCount(size_t channels, uInt32 states) {
    if (channels != states)
        throw DaqError(DAQmxErrorMismatchedInputArraySizes)
            .hint("Channels: " + std::to_string(channels))
            .hint("States: " + std::to_string(states));
}

// The same list serves for the test and for the hint, so the values named in the error cannot
// drift from those accepted.
void checkChoiceOf(const char* property, int32 value, std::initializer_list<int32> allowed) {
    for (int32 a : allowed)
        if (a == value) return;
    throw DaqError(DAQmxErrorInvalidAttributeValue)
        .property(property)
        .requested(valueName(value))
        .hint(possibleValues(allowed));
}

// The frame of the AO (`ao`) and CO expiration state calls: `fill` checks and sets the state
// of channel i; all are kept, or none.
template <class Fill>
int32 configureChannels(const char* function, TaskHandle handle, const char* names,
                        uInt32 arraySize, bool ao, Fill fill) {
    return callDriver(function, [&](ApiCall& call) {
        Task& task = watchdogTask(call, handle);
        task.checkSettable(ao ? "DAQmx_Watchdog_AO_ExpirState" : "DAQmx_Watchdog_CO_ExpirState");
        // The states are worked on in a local copy. `fill` may throw at any channel, and until the
        // last one has passed nothing in the task's timer has changed; the second loop then stores
        // them all.
        auto states = channelsOf(call, task, names, ao ? "ao" : "ctr");
        checkCount(states.size(), arraySize);
        // `fill` also does the null check of the caller's arrays, once per channel, after the
        // counts have been found equal.
        for (size_t i = 0; i < states.size(); ++i) fill(states[i], i);
        auto& kept = ao ? task.watchdog.aoStates() : task.watchdog.coStates();
        for (const auto& s : states) task.watchdog.setChannelState(kept, s);
        return 0;
    });
}

// Sets one part of the expiration state of each AO channel or counter in `lines`.
void setChannelAttribute(ApiCall& call, Task& task, const char* lines, int32 attribute,
                         const AttributeValue& value) {
    // Anything but the counter attribute counts as AO here. That holds because the one caller
    // passes just the two AO attributes and the CO one; a further attribute would need its own
    // case.
    const bool ao = attribute != DAQmx_Watchdog_CO_ExpirState;
    const char* name = attribute == DAQmx_Watchdog_AO_OutputType ? "DAQmx_Watchdog_AO_OutputType"
                       : ao                                      ? "DAQmx_Watchdog_AO_ExpirState"
                                                                 : "DAQmx_Watchdog_CO_ExpirState";
    task.checkSettable(name);
    // `std::get` relies on the setter having read the value under the same attribute: a double for
    // the AO expiration state, an int32 for the output type and the counter state. Another
    // alternative would throw `std::bad_variant_access`.
    if (attribute == DAQmx_Watchdog_AO_OutputType)
        checkChoiceOf(name, std::get<int32>(value),
                      {DAQmx_Val_Voltage, DAQmx_Val_Current, DAQmx_Val_NoChange});
    if (attribute == DAQmx_Watchdog_CO_ExpirState)
        checkChoiceOf(name, std::get<int32>(value),
                      {DAQmx_Val_High, DAQmx_Val_Low, DAQmx_Val_NoChange});
    auto& states = ao ? task.watchdog.aoStates() : task.watchdog.coStates();
    // All names are resolved before the first pass of the loop, so an unknown channel changes none
    // of them.
    for (ChannelState s : channelsOf(call, task, lines, ao ? "ao" : "ctr")) {
        // Starts from the state already kept for the channel, if there is one, so that setting the
        // value doesn't lose an output type set earlier, and the other way round. `s` is a copy,
        // and it is stored back whole at the end of the pass.
        if (const ChannelState* old = WatchdogTimer::find(states, s.device, s.index)) s = *old;
        if (attribute == DAQmx_Watchdog_AO_ExpirState)
            s.value = std::get<double>(value);
        else
            s.type = std::get<int32>(value);
        task.watchdog.setChannelState(states, s);
    }
}

}  // namespace

DAQMX_API int32 DAQmxCreateWatchdogTimerTaskEx(const char deviceName[], const char taskName[],
                                               TaskHandle* taskHandle, float64 timeout) {
    return callDriver(__func__, [&](ApiCall& call) {
        // Checked first because the handle is written at the very end, when the task already
        // exists. Found null only then, it would leave a task that the caller has no handle to.
        required(taskHandle, "taskHandle");
        Device& device = call.device(deviceName);
        if (!device.model().watchdog)
            throw DaqError(DAQmxErrorWatchdogTimerNotSupported).device(device.name());
        // The last check on the arguments before the task is created. A device without a watchdog
        // or a time-out out of range therefore leaves no half-made task behind.
        checkTimeout(timeout);
        Task& task = call.driver().createTask(trim(taskName ? taskName : ""));
        // The task is turned into a watchdog before its time-out is set, and before the handle,
        // which is the task's id cast to a pointer type, is given out.
        task.makeWatchdog(device);
        task.watchdog.setTimeout(timeout);
        *taskHandle = reinterpret_cast<TaskHandle>(static_cast<uintptr_t>(task.id()));
        return 0;
    });
}

DAQMX_API int32 DAQmxCfgWatchdogDOExpirStates(TaskHandle taskHandle, const char channelNames[],
                                              const int32 expirStateArray[], uInt32 arraySize) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = watchdogTask(call, taskHandle);
        task.checkSettable("DAQmx_Watchdog_DO_ExpirState");
        auto channels = parseChannelList(required(channelNames, "channelNames"));
        checkCount(channels.size(), arraySize);
        std::vector<Lines> lines;
        // First of two passes: each state and each channel is checked, and nothing is set. Were
        // both done in one loop, a bad third entry would leave the first two lines changed by a
        // call that failed.
        for (size_t i = 0; i < channels.size(); ++i) {
            checkState(required(expirStateArray, "expirStateArray")[i]);
            lines.push_back(linesOf(task, channels[i]));
        }
        for (size_t i = 0; i < lines.size(); ++i)
            task.watchdog.setState(lines[i].port, lines[i].mask, expirStateArray[i]);
        return 0;
    });
}

DAQMX_API int32 DAQmxCfgWatchdogAOExpirStates(TaskHandle taskHandle, const char channelNames[],
                                              const float64 expirStateArray[],
                                              const int32 outputTypeArray[], uInt32 arraySize) {
    return configureChannels(
        __func__, taskHandle, channelNames, arraySize, true, [&](ChannelState& state, size_t i) {
            // The null checks sit here because the frame calls this once per channel, after it has
            // compared the count. The expiration value is stored as given; the output type is what
            // gets checked.
            state.type = required(outputTypeArray, "outputTypeArray")[i];
            state.value = required(expirStateArray, "expirStateArray")[i];
            checkChoiceOf("DAQmx_Watchdog_AO_OutputType", state.type,
                          {DAQmx_Val_Voltage, DAQmx_Val_Current, DAQmx_Val_NoChange});
        });
}

DAQMX_API int32 DAQmxCfgWatchdogCOExpirStates(TaskHandle taskHandle, const char channelNames[],
                                              const int32 expirStateArray[], uInt32 arraySize) {
    return configureChannels(__func__, taskHandle, channelNames, arraySize, false,
                             [&](ChannelState& state, size_t i) {
                                 // A counter's state is kept in `type`, and `value` stays unused
                                 // for it. The attribute getter and setter rely on the same
                                 // convention.
                                 state.type = required(expirStateArray, "expirStateArray")[i];
                                 checkChoiceOf("DAQmx_Watchdog_CO_ExpirState", state.type,
                                               {DAQmx_Val_High, DAQmx_Val_Low, DAQmx_Val_NoChange});
                             });
}

DAQMX_API int32 DAQmxControlWatchdogTask(TaskHandle taskHandle, int32 action) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = watchdogTask(call, taskHandle);
        // The streams are synced before the clock is read, and the timer works with that time. An
        // action other than the two known ones is refused without touching the timer.
        call.driver().syncStreams();
        const int64_t now = call.driver().now();
        if (action == DAQmx_Val_ResetTimer)
            task.watchdog.reset(now);
        else if (action == DAQmx_Val_ClearExpiration)
            task.watchdog.clearExpiration(now);
        else
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("action")
                .requested(std::to_string(action))
                .hint("Possible Values: DAQmx_Val_ResetTimer, DAQmx_Val_ClearExpiration");
        return 0;
    });
}

// The one line an expiration state attribute is about.
std::pair<int, int> lineOf(const Task& task, const char* lines) {
    auto channels = parseChannelList(required(lines, "lines"));
    // Takes the first channel of the list and ignores any further ones. `at` throws on an empty
    // list, where an index would read past its end.
    Lines l = linesOf(task, channels.at(0));
    int line = 0;
    while (!(l.mask & (1u << line))) ++line;
    return {l.port, line};
}

DAQMX_API int32 DAQmxGetWatchdogAttribute(TaskHandle taskHandle, const char lines[],
                                          int32 attribute, void* value, ...) {
    // A string attribute takes the buffer's size after the buffer.
    const KeptSetting* k = kept(attribute);
    // The extra argument is read solely for string attributes, since reading one the caller didn't
    // pass is undefined. It is done out here because `va_start` works only in the variadic
    // function itself, not in the lambda.
    uInt32 size = 0;
    if (k && std::holds_alternative<std::string>(k->initial)) {
        va_list args;
        va_start(args, value);
        size = va_arg(args, uInt32);
        va_end(args);
    }
    return callDriver(__func__, [&](ApiCall& call) -> int32 {
        Task& task = watchdogTask(call, taskHandle);
        call.driver().syncStreams();
        if (k) {
            // A setting never set, or reset since, has no entry in the map, and the table's
            // initial value is reported for it.
            auto it = task.keptSettings.find(attribute);
            const AttributeValue& v = it != task.keptSettings.end() ? it->second : k->initial;
            // Text goes to `copyString` ahead of the null check below, so a null buffer reaches it
            // along with the size, and its result becomes the status of this call.
            if (const auto* text = std::get_if<std::string>(&v))
                return copyString(*text, static_cast<char*>(value), size);
            required(value, "value");
            // The variant holds one alternative, so just one of these two lines writes, and with
            // the width and type that the table gives the attribute.
            if (const auto* e = std::get_if<int32>(&v)) *static_cast<int32*>(value) = *e;
            if (const auto* b = std::get_if<uInt32>(&v)) *static_cast<uInt32*>(value) = *b;
            return 0;
        }
        required(value, "value");
        switch (attribute) {
            case DAQmx_Watchdog_HasExpired:
                // Expiry is reported for a running task alone. Before the start and after a stop
                // the query is an error, not a "not expired".
                if (!task.running())
                    throw DaqError(DAQmxErrorCannotGetPropertyWhenTaskNotReservedCommittedOrRunning)
                        .property("DAQmx_Watchdog_HasExpired");
                *static_cast<bool32*>(value) = task.watchdog.expired() ? 1 : 0;
                return 0;
            case DAQmx_Watchdog_Timeout:
                *static_cast<float64*>(value) = task.watchdog.timeout();
                return 0;
            case DAQmx_Watchdog_DO_ExpirState: {
                auto [port, line] = lineOf(task, lines);
                *static_cast<int32*>(value) = task.watchdog.stateOf(port, line);
                return 0;
            }
            case DAQmx_Watchdog_AO_OutputType:
            case DAQmx_Watchdog_AO_ExpirState:
            case DAQmx_Watchdog_CO_ExpirState: {
                const bool ao = attribute != DAQmx_Watchdog_CO_ExpirState;
                auto& states = ao ? task.watchdog.aoStates() : task.watchdog.coStates();
                // The name is resolved before the lookup, so a channel that doesn't exist is an
                // error, while an existing one with no state set reports 0.0 or NoChange.
                const ChannelState ch =
                    channelOf(call, task, parseChannelList(required(lines, "lines")).at(0),
                              ao ? "ao" : "ctr");
                const ChannelState* s = WatchdogTimer::find(states, ch.device, ch.index);
                if (attribute == DAQmx_Watchdog_AO_ExpirState)
                    *static_cast<float64*>(value) = s ? s->value : 0.0;
                else
                    *static_cast<int32*>(value) = s ? s->type : DAQmx_Val_NoChange;
                return 0;
            }
            default:
                throw unknownAttribute(attribute);
        }
    });
}

DAQMX_API int32 DAQmxSetWatchdogAttribute(TaskHandle taskHandle, const char lines[],
                                          int32 attribute, ...) {
    va_list args;
    va_start(args, attribute);
    // The value's type follows the attribute: read it before the call's frame can fail.
    const KeptSetting* k = kept(attribute);
    // The alternative chosen in the branches below is what the later `std::get` calls depend on.
    // The tests here and those inside the frame have to be kept in step.
    AttributeValue value = std::string();
    // A `float` passed through `...` arrives as a double, so double is the type to read for both.
    if (attribute == DAQmx_Watchdog_Timeout || attribute == DAQmx_Watchdog_AO_ExpirState) {
        value = va_arg(args, double);
    } else if (k && std::holds_alternative<std::string>(k->initial)) {
        // A null pointer is accepted and leaves the value as the empty string it was made with.
        if (const char* text = va_arg(args, const char*)) value = std::string(text);
    } else if (k && std::holds_alternative<uInt32>(k->initial)) {
        // Stored as 0 or 1, whatever nonzero value the caller passed: 5 becomes 1.
        value = static_cast<uInt32>(va_arg(args, uInt32) != 0);
    } else {
        // Unknown attributes land here too. They are read as an int32 and then refused inside the
        // frame, where the error can be reported.
        value = va_arg(args, int32);
    }
    va_end(args);
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = watchdogTask(call, taskHandle);
        if (k) {
            task.checkSettable(k->name);
            // Rising and Falling are the accepted edges. The setting is stored after this check,
            // so a refused edge leaves the earlier one in place.
            if (attribute == DAQmx_Watchdog_DigEdge_ExpirTrig_Edge) {
                const int32 edge = std::get<int32>(value);
                if (edge != DAQmx_Val_Rising && edge != DAQmx_Val_Falling)
                    throw DaqError(DAQmxErrorInvalidAttributeValue)
                        .property(k->name)
                        .requested(valueName(edge));
            }
            task.keptSettings[attribute] = value;
        } else if (attribute == DAQmx_Watchdog_Timeout) {
            task.checkSettable("DAQmx_Watchdog_Timeout");
            checkTimeout(std::get<double>(value));
            task.watchdog.setTimeout(std::get<double>(value));
        } else if (attribute == DAQmx_Watchdog_AO_OutputType ||
                   attribute == DAQmx_Watchdog_AO_ExpirState ||
                   attribute == DAQmx_Watchdog_CO_ExpirState) {
            setChannelAttribute(call, task, lines, attribute, value);
        } else if (attribute == DAQmx_Watchdog_DO_ExpirState) {
            task.checkSettable("DAQmx_Watchdog_DO_ExpirState");
            checkState(std::get<int32>(value));
            // Every name is resolved into `chosen` before any line is set, so an unknown line in
            // the list changes nothing.
            std::vector<Lines> chosen;
            for (const auto& ch : parseChannelList(required(lines, "lines")))
                chosen.push_back(linesOf(task, ch));
            for (const auto& l : chosen)
                task.watchdog.setState(l.port, l.mask, std::get<int32>(value));
        } else {
            throw unknownAttribute(attribute);
        }
        return 0;
    });
}

DAQMX_API int32 DAQmxResetWatchdogAttribute(TaskHandle taskHandle, const char lines[],
                                            int32 attribute) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = watchdogTask(call, taskHandle);
        task.checkSettable("DAQmx_Watchdog_Timeout");
        if (kept(attribute)) {
            // Erasing the entry is the reset: the getter then falls back to the table's initial
            // value. Erasing one that was never set does no harm.
            task.keptSettings.erase(attribute);
        } else if (attribute == DAQmx_Watchdog_Timeout) {
            task.watchdog.setTimeout(kDefaultWatchdogTimeout);
        } else if (attribute == DAQmx_Watchdog_DO_ExpirState) {
            for (const auto& ch : parseChannelList(required(lines, "lines"))) {
                Lines l = linesOf(task, ch);
                // NoChange is the reset state of a line, and it goes to every line in the entry's
                // mask.
                task.watchdog.setState(l.port, l.mask, DAQmx_Val_NoChange);
            }
        } else {
            throw unknownAttribute(attribute);
        }
        return 0;
    });
}
