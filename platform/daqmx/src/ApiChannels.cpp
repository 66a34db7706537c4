// Entry points that create channels.
#include <algorithm>

#include "AiChannelCreation.h"
#include "ApiCall.h"
#include "Attribute.h"
#include "ChannelNames.h"
#include "RmsSensors.h"
#include "SensorDevices.h"

using namespace daqmxsim;

namespace {

// The names of the channels the task got since `mark`.
std::string namesSince(Task& task, const Task::ChannelMark& mark) {
    // The mark holds the channel counts from before the call, so the new channels run from there
    // to the end: with mark.ai at 2 and 5 channels now, these are indices 2, 3 and 4. Analog
    // inputs come first, then analog outputs, then digital channels.
    std::vector<std::string> names;
    for (size_t i = mark.ai; i < task.aiChannels().size(); ++i)
        names.push_back(task.aiChannels()[i].name());
    for (size_t i = mark.ao; i < task.aoChannels().size(); ++i)
        names.push_back(task.aoChannels()[i].name());
    for (size_t i = mark.digital; i < task.digitalChannels().size(); ++i)
        names.push_back(task.digitalChannels()[i].name);
    return joinNames(names);
}

// Runs `add` for every channel of the list on its device; the task keeps none of them when one
// fails.
template <class Add>
void addEach(ApiCall& call, Task& task, const std::vector<PhysicalChannel>& channels, Add add) {
    // Taken before the first channel is added, because both the rollback and the list of new names
    // are measured from it.
    auto mark = task.channelMark();
    try {
        for (const auto& ch : channels) {
            // Looked up for each entry, since one list may name channels on several devices.
            Device* device = call.driver().findDevice(ch.device);
            if (!device) throw DaqError(DAQmxErrorInvalidDeviceID).device(ch.device);
            add(*device, ch);
        }
    } catch (...) {
        // Undoes the channels of earlier entries too: if the third of three entries fails, the
        // first two go as well. The exception then travels on to become the call's status.
        task.rollback(mark);
        throw;
    }
    // Reached only when every entry was added, so a failed create leaves the remembered names of
    // the last successful one in place.
    rememberCreatedChannels(namesSince(task, mark));
}

// A list that names a device there is none of is refused before anything else of the call.
void checkDevices(ApiCall& call, const char* list) {
    // Also refuses a NULL list. The whole list is looked through before a channel is made, so an
    // unknown device in the last entry is reported even if an earlier entry has another fault.
    for (const auto& ch : parseChannelList(required(list, "physicalChannel")))
        if (!call.driver().findDevice(ch.device))
            throw DaqError(DAQmxErrorInvalidDeviceID).device(ch.device);
}

// Accepts volts alone. A custom scale is refused here as well, with its name in the error text if
// one was given; a caller that supports scales must skip this check for them, as
// DAQmxCreateAIVoltageChan does.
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
// `add` makes each on its device with the name it is given ("" for its physical name).
template <class Add>
int32 createVoltage(const char* function, TaskHandle taskHandle, const char* list, const char* kind,
                    const char* names, int32 units, const char* customScale, Add add) {
    // Refusals come in a fixed order: the task, its running state, unknown devices, units, and
    // last the single channels. A call with several mistakes therefore reports the first of these.
    return callDriver(function, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        checkRunning(task);
        checkDevices(call, list);
        checkUnits(units, customScale);
        auto channels = parseChannelList(required(list, "physicalChannel"));
        // Gets the number of channels up front, so it can fit the given names to the whole list;
        // next() is then called once per channel in list order.
        ChannelNamer namer(names, channels.size());
        addEach(call, task, channels, [&](Device& device, const PhysicalChannel& ch) {
            const bool internal = ch.kind == kAoLoopbackKind && std::string(kind) == "ai" &&
                                  device.model().ai.aoLoopbackChannels;
            if (ch.kind != kind && !internal)
                throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).channel(ch.name());
            // The string behind this pointer lives only until the statement ends, so `add` must
            // not keep the pointer.
            add(task, device, ch, namer.next("").c_str());
        });
        return 0;
    });
}

}  // namespace

namespace daqmxsim {

void addAiChannels(ApiCall& call, Task& task, const char* list, const char* names,
                   int32 terminalConfig, const AiReading& reading) {
    // Repeated for every caller of this function, as the channels of a running task must not
    // change.
    checkRunning(task);
    auto channels = parseChannelList(required(list, "physicalChannel"));
    ChannelNamer namer(names, channels.size());
    // The volts the limits need; a scale or sensor then keeps the limits as given.
    const double a = reading.toVolts(reading.min), b = reading.toVolts(reading.max);
    // Each entry passes two groups of checks before the task is touched: whether the channel
    // exists for this reading, then whether the device can make the measurement. Both report the
    // channel by name.
    addEach(call, task, channels, [&](Device& device, const PhysicalChannel& ch) {
        const auto& sensor = reading.sensor;
        // Loopback channels count as analog inputs only on models that offer them; elsewhere they
        // are refused as not existing.
        const bool internal = ch.kind == kAoLoopbackKind && device.model().ai.aoLoopbackChannels;
        // The board's sensor measures only its temperature, and that only it measures.
        const bool board = ch.kind == kBoardTemperatureKind;
        // Compared with `board` below, so a mismatch either way is refused: the built-in sensor on
        // ai0 fails, and so does a plain voltage reading on the board's temperature channel.
        const bool builtIn = sensor && sensor->measurementType() == DAQmx_Val_Temp_BuiltInSensor;
        const bool dmm = ch.kind == kDmmKind;
        if ((ch.kind != "ai" && !internal && !board && !dmm) || board != builtIn ||
            (board && !device.hasBoardTemperature()) || (dmm && !device.hasDmm()))
            throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).channel(ch.name());
        // The multimeter measures only RMS, and RMS only it measures.
        if ((sensor && !measures(device.model(), sensor->measurementType())) ||
            dmm != (sensor && isRms(sensor->measurementType())))
            throw DaqError(DAQmxErrorPhysChanMeasType)
                .property("DAQmx_AI_MeasType")
                .requested(
                    std::to_string(sensor ? sensor->measurementType() : int32{DAQmx_Val_Voltage}))
                .device(device.name())
                .channel(ch.name());
        // Taken only once the entry has passed its checks, and exactly once for each channel, to
        // keep names and channels in step.
        const std::string name = namer.next("");
        // Plain volts need no conversion, so the limits go in as given. The reading itself is
        // attached only when it carries TEDS data.
        if (reading.volts()) {
            task.addAiChannel(device, ch, name.c_str(), terminalConfig, reading.min, reading.max);
            if (reading.teds) task.aiChannels().back().setReading(reading);
            return;
        }
        // Sorted because a scale with a negative slope turns the limits round: with a scale of -2
        // units per volt, 0 to 10 units become 0 and -5 volts, and the channel needs -5 to 0.
        task.addAiChannel(device, ch, name.c_str(), terminalConfig, std::min(a, b), std::max(a, b));
        // back() is the channel added just above, so nothing may add another between the two
        // lines.
        task.aiChannels().back().setReading(reading);
    });
}

// Bundles the sensor, limits and scale for addAiChannels. The limits stay in the caller's units
// here; the conversion to volts happens there.
AiReading readingWithScale(ApiCall& call, std::shared_ptr<const AiSensor> sensor, int32 units,
                           const char* customScaleName, double min, double max) {
    AiReading reading{std::move(sensor), std::nullopt, "", min, max, false, ""};
    // For other units the scale name is not looked at, so it may be NULL.
    if (units != DAQmx_Val_FromCustomScale) return reading;
    reading.scaleName = trim(required(customScaleName, "customScaleName"));
    reading.scale = call.driver().scale(reading.scaleName);
    return reading;
}

}  // namespace daqmxsim

DAQMX_API int32 DAQmxCreateAIVoltageChan(TaskHandle taskHandle, const char physicalChannel[],
                                         const char nameToAssignToChannel[], int32 terminalConfig,
                                         float64 minVal, float64 maxVal, int32 units,
                                         const char customScaleName[]) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        // Comes before the units and the scale, so an unknown device is the error reported when
        // several arguments are wrong.
        checkDevices(call, physicalChannel);
        // A custom scale passes by, since checkUnits would refuse it; readingWithScale resolves it
        // instead.
        if (units != DAQmx_Val_FromCustomScale) checkUnits(units, customScaleName);
        // The reading is built as an argument, before addAiChannels starts, so a missing scale
        // name is reported ahead of a running task.
        addAiChannels(call, task, physicalChannel, nameToAssignToChannel, terminalConfig,
                      readingWithScale(call, nullptr, units, customScaleName, minVal, maxVal));
        return 0;
    });
}

DAQMX_API int32 DAQmxCreateAOVoltageChan(TaskHandle taskHandle, const char physicalChannel[],
                                         const char nameToAssignToChannel[], float64 minVal,
                                         float64 maxVal, int32 units,
                                         const char customScaleName[]) {
    // Goes through checkUnits without an exception, so outputs take volts only and a custom scale
    // is refused. The limits can be captured by reference because the work is finished before this
    // function returns.
    return createVoltage(
        __func__, taskHandle, physicalChannel, "ao", nameToAssignToChannel, units, customScaleName,
        [&](Task& task, Device& device, const PhysicalChannel& ch, const char* name) {
            task.addAoChannel(device, ch, name, minVal, maxVal);
        });
}

namespace {

// The channels a digital create makes: one per line, or one for all lines of the list.
size_t digitalCount(ApiCall& call, const std::vector<PhysicalChannel>& lines, int32 grouping) {
    // One channel for all lines needs one name, however many entries there are; an empty list
    // needs none.
    if (grouping != DAQmx_Val_ChanPerLine) return std::min<size_t>(lines.size(), 1);
    size_t count = 0;
    for (const auto& ch : lines) {
        // An unknown device is no error here. A whole port on it just adds nothing to the count,
        // and the create that follows reports the device.
        const Device* device = call.driver().findDevice(ch.device);
        const auto* ports = device ? &device->model().portLines : nullptr;
        if (ch.line >= 0)
            count += static_cast<size_t>(ch.lastLine - ch.line + 1);
        else if (ports && ch.index < static_cast<int>(ports->size()))
            count += static_cast<size_t>((*ports)[ch.index]);
    }
    return count;
}

int32 createDigital(const char* function, TaskHandle taskHandle, const char* lines,
                    const char* name, int32 grouping, bool output) {
    return callDriver(function, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        checkRunning(task);
        auto channels = parseChannelList(required(lines, "lines"));
        // Counts channels rather than list entries, since one entry such as a whole port can
        // become several channels, each wanting its own name.
        ChannelNamer namer(name, digitalCount(call, channels, grouping));
        // Several entries merged into one channel cannot be added one by one, so they take this
        // path. A single entry goes through the general one below, whatever the grouping.
        if (grouping == DAQmx_Val_ChanForAllLines && channels.size() > 1) {
            // addEach below looks up only the device of the first entry, so the others are checked
            // here.
            for (const auto& ch : channels)
                if (!call.driver().findDevice(ch.device))
                    throw DaqError(DAQmxErrorInvalidDeviceID).device(ch.device);
            // The first entry serves only to run addEach once, with its rollback and remembered
            // names; the channel itself is built from the whole list.
            addEach(call, task, {channels.front()}, [&](Device& device, const PhysicalChannel&) {
                task.addDigitalChannel(
                    device, TaskChannels::makeDigitalList(device, channels, namer), output);
            });
            return 0;
        }
        // One entry may add several channels here. The mark in addEach covers them all, so a
        // failure part way through an entry also leaves none behind.
        addEach(call, task, channels, [&](Device& device, const PhysicalChannel& ch) {
            task.addDigitalChannels(device, ch, namer, output, grouping);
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

DAQMX_API int32 DAQmxInternalGetLastCreatedChan(char value[], uInt32 size) {
    // Answers the names that the last successful create stored, by the usual string rules: a NULL
    // buffer asks for the size.
    return callDriver(__func__,
                      [&](ApiCall&) { return copyString(lastCreatedChannels(), value, size); });
}
