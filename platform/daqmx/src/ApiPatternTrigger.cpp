// Entry points for the digital pattern start and reference triggers of a digital input task.
#include <cctype>

#include "ApiCall.h"

using namespace daqmxsim;

namespace {

// A digital input task on a device whose lines can be sampled on a clock.
Task& patternTask(ApiCall& call, TaskHandle handle, const char* property) {
    // requireDevice has to come before the kind test below, which dereferences task.device() with
    // no null test of its own.
    Task& task = call.task(handle);
    task.requireDevice();
    task.checkSettable(property);
    // A task of another kind and a digital input task on a device without clocked ports end in the
    // same error, which names the property and the device.
    if (task.kind() != TaskKind::DigitalInput || !task.device()->model().portClocked)
        throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
            .property(property)
            .device(task.device()->name());
    return task;
}

// The number of lines of the task's device that `source` names; a line may be given without
// the device ("port1/line2").
size_t patternLines(const Task& task, const char* property, const std::string& source) {
    const Device& device = *task.device();
    std::string qualified;
    size_t from = 0;
    // The list is split by hand so that an item without a device can be given one before parsing.
    // The `<=` lets an empty source or a trailing comma yield one last empty item; substr accepts
    // a start equal to the size.
    while (from <= source.size()) {
        size_t comma = std::min(source.find(',', from), source.size());
        std::string item = trim(source.substr(from, comma - from));
        if (!item.empty() && item[0] == '/') item.erase(0, 1);
        // On device Dev1, "port0/line0:3, /Dev1/port1/line2" becomes
        // "Dev1/port0/line0:3,Dev1/port1/line2": the first item gains the device, the second loses
        // its leading slash.
        if (item.size() >= 4 && sameName(item.substr(0, 4), "port"))
            item = device.name() + "/" + item;
        qualified += (qualified.empty() ? "" : ",") + item;
        from = comma + 1;
    }
    auto refuse = [&] {
        return DaqError(DAQmxErrorPhysicalChanDoesNotExist)
            .property(property)
            .requested(source)
            .device(device.name());
    };
    std::vector<PhysicalChannel> lines;
    // A parser error would speak of the rewritten list, so it is replaced by one that carries the
    // source as the caller wrote it.
    try {
        lines = parseChannelList(qualified);
    } catch (const DaqError&) {
        throw refuse();
    }
    const auto& ports = device.model().portLines;
    size_t count = 0;
    for (const auto& l : lines) {
        // The index is tested for being negative before the cast to size_t, and both tests come
        // before `ports` is indexed below.
        if (!sameName(l.device, device.name()) || l.kind != "port" || l.index < 0 ||
            static_cast<size_t>(l.index) >= ports.size())
            throw refuse();
        const int width = ports[static_cast<size_t>(l.index)];
        const int first = l.line < 0 ? 0 : l.line;
        const int last = l.line < 0 ? width - 1 : std::max(l.line, l.lastLine);
        if (last >= width) throw refuse();
        count += static_cast<size_t>(last - first + 1);
    }
    if (count == 0) throw refuse();
    return count;
}

// One of 0, 1, X, R, F or E for each line of `settings.patternSource`.
void checkPattern(const Task& task, const char* sourceProperty, const char* patternProperty,
                  const StartTrigger& settings) {
    const size_t lines = patternLines(task, sourceProperty, settings.patternSource);
    const std::string& pattern = settings.pattern;
    bool known = true;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF. Lower case letters pass, but the pattern is stored as typed, not in upper case.
    for (char c : pattern)
        known = known && std::string("01XRFE").find(static_cast<char>(
                             std::toupper(static_cast<unsigned char>(c)))) != std::string::npos;
    // A source of four lines takes "1XR0" or "1xr0"; "1X0" fails on its length and "1X20" on the
    // 2. An empty pattern fails too, since patternLines refuses a source of no lines.
    if (pattern.size() != lines || !known)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property(patternProperty)
            .requested(pattern)
            .hint("One of 0, 1, X, R, F or E for each of the " + std::to_string(lines) +
                  " lines of the source");
}

// Gathers the arguments in a temporary StartTrigger, which serves the reference trigger as well.
// The task is untouched here, so an argument refused now or later in checkPattern leaves its
// earlier trigger in place.
StartTrigger patternTrigger(const char* source, const char* pattern, int32 when,
                            const char* whenProperty) {
    checkChoice(whenProperty, when, {DAQmx_Val_PatternMatches, DAQmx_Val_PatternDoesNotMatch});
    StartTrigger t;
    t.type = DAQmx_Val_DigPattern;
    t.patternSource = trim(required(source, "triggerSource"));
    // Unlike the source, the pattern is not trimmed: a blank in it counts as a character and makes
    // checkPattern refuse it.
    t.pattern = required(pattern, "triggerPattern");
    t.patternWhen = when;
    return t;
}

// Keeps what else `into` holds (the start trigger's retriggering).
void storePattern(StartTrigger& into, const StartTrigger& pattern) {
    into.type = pattern.type;
    into.patternSource = pattern.patternSource;
    into.pattern = pattern.pattern;
    into.patternWhen = pattern.patternWhen;
}

}  // namespace

// The task is looked up first, then the arguments are checked, then the pattern is compared with
// the source's lines; storePattern comes last because it is the step that changes the task.
DAQMX_API int32 DAQmxCfgDigPatternStartTrig(TaskHandle taskHandle, const char triggerSource[],
                                            const char triggerPattern[], int32 triggerWhen) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = patternTask(call, taskHandle, "DAQmx_StartTrig_Type");
        StartTrigger t = patternTrigger(triggerSource, triggerPattern, triggerWhen,
                                        "DAQmx_DigPattern_StartTrig_When");
        checkPattern(task, "DAQmx_DigPattern_StartTrig_Src", "DAQmx_DigPattern_StartTrig_Pattern",
                     t);
        storePattern(task.trigger, t);
        return 0;
    });
}

// Follows the same steps as the start trigger but stores into task.reference, so the two triggers
// of a task do not overwrite each other. The pretrigger count is set after the checks, together
// with the pattern.
DAQMX_API int32 DAQmxCfgDigPatternRefTrig(TaskHandle taskHandle, const char triggerSource[],
                                          const char triggerPattern[], int32 triggerWhen,
                                          uInt32 pretriggerSamples) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = patternTask(call, taskHandle, "DAQmx_RefTrig_Type");
        StartTrigger t = patternTrigger(triggerSource, triggerPattern, triggerWhen,
                                        "DAQmx_DigPattern_RefTrig_When");
        checkPattern(task, "DAQmx_DigPattern_RefTrig_Src", "DAQmx_DigPattern_RefTrig_Pattern", t);
        storePattern(task.reference, t);
        task.pretriggerSamples = pretriggerSamples;
        return 0;
    });
}
