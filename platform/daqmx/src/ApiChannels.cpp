// Entry points that create channels.
#include "ApiCall.h"

using namespace daqmxsim;

namespace {

// Runs `add` for every channel of the list on its device; the task keeps none of them when one
// fails.
template <class Add>
void addEach(ApiCall& call, Task& task, const char* list, Add add) {
    std::string text = required(list, "physicalChannel");
    auto channels = parseChannelList(text);
    auto mark = task.channelMark();
    try {
        for (const auto& ch : channels) {
            Device* device = call.driver().findDevice(ch.device);
            if (!device) throw DaqError(DAQmxErrorInvalidDeviceID).device(ch.device);
            add(*device, ch);
        }
    } catch (...) {
        task.rollback(mark);
        throw;
    }
}

void checkUnits(int32 units, const char* customScale) {
    if (units == DAQmx_Val_Volts) return;
    DaqError e(DAQmxErrorInvalidAttributeValue);
    e.property("units").requested(std::to_string(units)).hint("Possible Values: DAQmx_Val_Volts");
    if (units == DAQmx_Val_FromCustomScale && customScale && *customScale)
        e.hint("Custom scale not found: " + std::string(customScale));
    throw e;
}

void checkRunning(const Task& task) {
    if (task.running()) throw DaqError(DAQmxErrorCannotPerformOpWhenTaskRunning);
}

// Voltage channels of one kind ("ai" or "ao"): `add` makes each on its device.
template <class Add>
int32 createVoltage(const char* function, TaskHandle taskHandle, const char* list, const char* kind,
                    int32 units, const char* customScale, Add add) {
    return callDriver(function, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        checkRunning(task);
        checkUnits(units, customScale);
        addEach(call, task, list, [&](Device& device, const PhysicalChannel& ch) {
            if (ch.kind != kind)
                throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).channel(ch.name());
            add(task, device, ch);
        });
        return 0;
    });
}

}  // namespace

DAQMX_API int32 DAQmxCreateAIVoltageChan(TaskHandle taskHandle, const char physicalChannel[],
                                         const char nameToAssignToChannel[], int32 terminalConfig,
                                         float64 minVal, float64 maxVal, int32 units,
                                         const char customScaleName[]) {
    return createVoltage(__func__, taskHandle, physicalChannel, "ai", units, customScaleName,
                         [&](Task& task, Device& device, const PhysicalChannel& ch) {
                             task.addAiChannel(device, ch, nameToAssignToChannel, terminalConfig,
                                               minVal, maxVal);
                         });
}

DAQMX_API int32 DAQmxCreateAOVoltageChan(TaskHandle taskHandle, const char physicalChannel[],
                                         const char nameToAssignToChannel[], float64 minVal,
                                         float64 maxVal, int32 units,
                                         const char customScaleName[]) {
    return createVoltage(__func__, taskHandle, physicalChannel, "ao", units, customScaleName,
                         [&](Task& task, Device& device, const PhysicalChannel& ch) {
                             task.addAoChannel(device, ch, nameToAssignToChannel, minVal, maxVal);
                         });
}

namespace {

int32 createDigital(const char* function, TaskHandle taskHandle, const char* lines,
                    const char* name, int32 grouping, bool output) {
    return callDriver(function, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        checkRunning(task);
        addEach(call, task, lines, [&](Device& device, const PhysicalChannel& ch) {
            task.addDigitalChannels(device, ch, name, output, grouping);
        });
        return 0;
    });
}

}  // namespace

DAQMX_API int32 DAQmxCreateDIChan(TaskHandle taskHandle, const char lines[],
                                  const char nameToAssignToLines[], int32 lineGrouping) {
    return createDigital(__func__, taskHandle, lines, nameToAssignToLines, lineGrouping, false);
}

DAQMX_API int32 DAQmxCreateDOChan(TaskHandle taskHandle, const char lines[],
                                  const char nameToAssignToLines[], int32 lineGrouping) {
    return createDigital(__func__, taskHandle, lines, nameToAssignToLines, lineGrouping, true);
}
