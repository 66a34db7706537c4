// Entry points that route the start trigger, sample clock and convert clock to terminals, and
// that connect one terminal of a device to another.
#include "ApiCall.h"
#include "DeviceTerminals.h"
#include "SampleClockExport.h"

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

void checkExportable(Task& task, Signal s) {
    const auto& m = task.requireDevice().model();
    bool routed = s == Signal::StartTrigger ? m.terminals.exportStartTrigger
                  : s == Signal::SampleClock
                      ? m.terminals.exportSampleClock
                      : m.terminals.exportConvertClock && task.kind() == TaskKind::AnalogInput;
    if (!routed)
        throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
            .property(propertyOf(s))
            .device(task.device()->name());
    task.checkSettable(propertyOf(s));
}

Task& exportTask(ApiCall& call, TaskHandle handle, Signal s) {
    Task& task = call.task(handle);
    checkExportable(task, s);
    return task;
}

void routeExport(Task& task, Signal s, const char* data) {
    const auto& t = task.device()->model().terminals;
    std::string text = trim(required(data, "data"));
    if (text.empty()) {
        slot(task, s).clear();
        return;
    }
    Terminal terminal;
    bool ok = parseTerminal(text, terminal) &&
              (terminal.kind == "PFI" ? terminal.number < t.pfi : terminal.number < t.rtsi);
    if (!ok)
        throw DaqError(DAQmxErrorRouteDestinationNotFound)
            .property(propertyOf(s))
            .requested(text)
            .device(task.device()->name());
    for (Signal other : {Signal::StartTrigger, Signal::SampleClock, Signal::ConvertClock})
        if (other != s && slot(task, other) == terminal.name())
            throw DaqError(DAQmxErrorResourcesInUseForRoute)
                .property(propertyOf(s))
                .requested(terminal.name())
                .hint("Already driven by: " + std::string(propertyOf(other)))
                .device(task.device()->name());
    slot(task, s) = terminal.name();
}

int32 setExport(const char* function, TaskHandle handle, Signal s, const char* data) {
    return callDriver(function, [&](ApiCall& call) {
        routeExport(exportTask(call, handle, s), s, data);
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

// A route between two terminals of one device, named with the device: "/Dev1/ai/StartTrigger"
// to "/Dev1/PFI3". Only PFI and RTSI lines can be driven.
struct Route {
    Device* device;
    std::string source, destination;  // without the device
};

Route findRoute(ApiCall& call, const char* sourceTerminal, const char* destinationTerminal) {
    const std::string source = trim(required(sourceTerminal, "sourceTerminal"));
    const std::string destination = trim(required(destinationTerminal, "destinationTerminal"));
    const size_t slash = source.find('/', 1);
    Device* device = source.size() > 1 && source[0] == '/' && slash != std::string::npos
                         ? call.driver().findDevice(source.substr(1, slash - 1))
                         : nullptr;
    auto from = device ? DeviceTerminals(*device).find(source) : std::nullopt;
    if (!from) throw DaqError(DAQmxErrorRouteSourceNotFound).requested(source);
    auto to = DeviceTerminals(*device).find(destination);
    if (!to || !to->line() || destination[0] != '/')
        throw DaqError(DAQmxErrorRouteDestinationNotFound)
            .requested(destination)
            .device(device->name());
    return {device, from->name, to->name};
}

}  // namespace

void daqmxsim::exportSampleClock(Task& task, const char* terminal) {
    checkExportable(task, Signal::SampleClock);
    routeExport(task, Signal::SampleClock, terminal);
}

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

DAQMX_API int32 DAQmxExportSignal(TaskHandle taskHandle, int32 signalID,
                                  const char outputTerminal[]) {
    const std::vector<std::pair<int32, Signal>> signals{
        {DAQmx_Val_StartTrigger, Signal::StartTrigger},
        {DAQmx_Val_SampleClock, Signal::SampleClock},
        {DAQmx_Val_AIConvertClock, Signal::ConvertClock}};
    for (const auto& [id, s] : signals)
        if (id == signalID) return setExport(__func__, taskHandle, s, outputTerminal);
    return callDriver(__func__, [&](ApiCall&) -> int32 {
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("signalID")
            .requested(std::to_string(signalID))
            .hint(possibleValues(
                {DAQmx_Val_StartTrigger, DAQmx_Val_SampleClock, DAQmx_Val_AIConvertClock}));
    });
}

DAQMX_API int32 DAQmxConnectTerms(const char sourceTerminal[], const char destinationTerminal[],
                                  int32 signalModifiers) {
    return callDriver(__func__, [&](ApiCall& call) {
        Route route = findRoute(call, sourceTerminal, destinationTerminal);
        checkChoice("signalModifiers", signalModifiers, {DAQmx_Val_DoNotInvertPolarity});
        auto& routes = route.device->routes();
        auto taken = routes.find(route.destination);
        if (taken != routes.end() && taken->second != route.source)
            throw DaqError(DAQmxErrorResourcesInUseForRoute)
                .requested(route.destination)
                .hint("Already driven by: /" + route.device->name() + "/" + taken->second)
                .device(route.device->name());
        routes[route.destination] = route.source;
        return 0;
    });
}

DAQMX_API int32 DAQmxDisconnectTerms(const char sourceTerminal[],
                                     const char destinationTerminal[]) {
    return callDriver(__func__, [&](ApiCall& call) {
        Route route = findRoute(call, sourceTerminal, destinationTerminal);
        auto& routes = route.device->routes();
        auto it = routes.find(route.destination);
        if (it == routes.end() || it->second != route.source)
            throw DaqError(DAQmxErrorRouteSourceNotFound)
                .requested(trim(sourceTerminal))
                .hint("No route to: " + trim(destinationTerminal))
                .device(route.device->name());
        routes.erase(it);
        return 0;
    });
}
