// Entry points that route the start trigger, sample clock and convert clock to terminals.
#include "ApiCall.h"

using namespace daqmxsim;

namespace {

// Selects the property name, the stored terminal and the device capability that belong together,
// so one set and one reset routine can serve three signals.
enum class Signal { StartTrigger, SampleClock, ConvertClock };

const char* propertyOf(Signal s) {
    switch (s) {
        case Signal::StartTrigger:
            return "DAQmx_Exported_StartTrig_OutputTerm";
        case Signal::SampleClock:
            return "DAQmx_Exported_SampClk_OutputTerm";
        case Signal::ConvertClock:
            // Leaves the switch for the return at the end, so each path through the function
            // returns a value. slot() is built the same way.
            break;
    }
    return "DAQmx_Exported_AIConvClk_OutputTerm";
}

// Returns the task's own string, so assigning to it or clearing it changes the task. An empty
// string means that the signal is not exported.
std::string& slot(Task& task, Signal s) {
    switch (s) {
        case Signal::StartTrigger:
            return task.exports.startTrigger;
        case Signal::SampleClock:
            return task.exports.sampleClock;
        case Signal::ConvertClock:
            break;
    }
    return task.exports.convertClock;
}

Task& exportTask(ApiCall& call, TaskHandle handle, Signal s) {
    Task& task = call.task(handle);
    const auto& m = task.requireDevice().model();
    // The test for an analog input task belongs to the last branch alone. The start trigger and
    // the sample clock depend on the device model only.
    bool routed = s == Signal::StartTrigger ? m.terminals.exportStartTrigger
                  : s == Signal::SampleClock
                      ? m.terminals.exportSampleClock
                      : m.terminals.exportConvertClock && task.kind() == TaskKind::AnalogInput;
    if (!routed)
        throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
            .property(propertyOf(s))
            .device(task.device()->name());
    // Runs for resets as well as for new routes, since both come through here.
    task.checkSettable(propertyOf(s));
    return task;
}

int32 setExport(const char* function, TaskHandle handle, Signal s, const char* data) {
    return callDriver(function, [&](ApiCall& call) {
        Task& task = exportTask(call, handle, s);
        const auto& t = task.device()->model().terminals;
        std::string text = trim(required(data, "data"));
        // Blank text removes the route, as a reset does.
        if (text.empty()) {
            slot(task, s).clear();
            return 0;
        }
        Terminal terminal;
        // The terminal is looked at only if the text could be parsed. Numbers count from 0, so
        // with 8 PFI terminals PFI7 passes and PFI8 does not; a terminal of any other kind is
        // measured against the RTSI count.
        bool ok = parseTerminal(text, terminal) &&
                  (terminal.kind == "PFI" ? terminal.number < t.pfi : terminal.number < t.rtsi);
        if (!ok)
            throw DaqError(DAQmxErrorRouteDestinationNotFound)
                .property(propertyOf(s))
                .requested(text)
                .device(task.device()->name());
        // Within a task, one terminal carries one signal. The signal's own slot is skipped, so
        // setting the same terminal again succeeds.
        for (Signal other : {Signal::StartTrigger, Signal::SampleClock, Signal::ConvertClock})
            if (other != s && slot(task, other) == terminal.name())
                throw DaqError(DAQmxErrorResourcesInUseForRoute)
                    .property(propertyOf(s))
                    .requested(terminal.name())
                    .hint("Already driven by: " + std::string(propertyOf(other)))
                    .device(task.device()->name());
        // The name from the parsed terminal is stored, not the caller's text, because the
        // comparison above relies on one spelling per terminal.
        slot(task, s) = terminal.name();
        return 0;
    });
}

int32 resetExport(const char* function, TaskHandle handle, Signal s) {
    return callDriver(function, [&](ApiCall& call) {
        // The checks are those for setting a route. Resetting a signal that the device cannot
        // export is therefore an error, even though nothing was stored for it.
        slot(exportTask(call, handle, s), s).clear();
        return 0;
    });
}

}  // namespace

// The entry points pass __func__ so that the call runs under their own name and not that of the
// shared helper.
DAQMX_API int32 DAQmxSetExportedStartTrigOutputTerm(TaskHandle taskHandle, const char* data) {
    return setExport(__func__, taskHandle, Signal::StartTrigger, data);
}

DAQMX_API int32 DAQmxResetExportedStartTrigOutputTerm(TaskHandle taskHandle) {
    return resetExport(__func__, taskHandle, Signal::StartTrigger);
}

DAQMX_API int32 DAQmxSetExportedSampClkOutputTerm(TaskHandle taskHandle, const char* data) {
    return setExport(__func__, taskHandle, Signal::SampleClock, data);
}

DAQMX_API int32 DAQmxResetExportedSampClkOutputTerm(TaskHandle taskHandle) {
    return resetExport(__func__, taskHandle, Signal::SampleClock);
}

// The one export that also depends on the task: exportTask() refuses it unless the task is an
// analog input.
DAQMX_API int32 DAQmxSetExportedAIConvClkOutputTerm(TaskHandle taskHandle, const char* data) {
    return setExport(__func__, taskHandle, Signal::ConvertClock, data);
}

DAQMX_API int32 DAQmxResetExportedAIConvClkOutputTerm(TaskHandle taskHandle) {
    return resetExport(__func__, taskHandle, Signal::ConvertClock);
}
