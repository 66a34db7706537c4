// Entry points of the AO channels' power-up states: the value and output type a channel takes
// when its device powers up, kept by the driver across device resets.
#include <algorithm>
#include <cstdarg>

#include "AiChannel.h"
#include "ApiCall.h"

using namespace daqmxsim;

namespace {

// DAQmx_Val_Voltage..., as the vendor numbers the power-up output types.
constexpr int32 kVoltage = 0;
// Known to the driver so that checkState can answer it with an error of its own rather than as an
// unknown type.
constexpr int32 kCurrent = 1;
constexpr int32 kHighImpedance = 2;

// One channel of a caller's list after checking: the device whose ranges checkState reads, and the
// full name under which the power-up state is kept.
struct AoTarget {
    Device* device;
    std::string name;
    int index;
};

// The AO physical channels a list names, each checked.
std::vector<AoTarget> aoChannelsOf(ApiCall& call, const char* names) {
    // Targets stay in the order of the list, which is what ties target i to element i of the
    // caller's arrays. One bad name throws, so callers get the complete list or none.
    std::vector<AoTarget> targets;
    for (PhysicalChannel ch : parseChannelList(required(names, "channelNames"))) {
        Device* device = call.driver().findDevice(ch.device);
        if (!device) throw DaqError(DAQmxErrorInvalidDeviceID).device(ch.device);
        if (ch.kind != "ao" || ch.index >= device->model().ao.channels)
            throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).channel(ch.name());
        // The device's own name replaces the caller's spelling before the channel's name is built.
        // That name is the key in powerUpStates(), so setting and getting have to build it the
        // same way to meet at one entry.
        ch.device = device->name();
        targets.push_back({device, ch.name(), ch.index});
    }
    return targets;
}

// Refuses a type or value the channel cannot power up with, and changes nothing itself, so it can
// be run over a whole list first.
void checkState(const AoTarget& t, double state, int32 type) {
    checkChoice("channelTypeArray", type, {kVoltage, kCurrent, kHighImpedance});
    // Current passes the choice test above and is then refused here, so the caller is told about
    // the missing current outputs instead of being shown a list of valid types.
    if (type == kCurrent)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("channelTypeArray")
            .requested("Current")
            .hint("The device has no current outputs")
            .channel(t.name);
    // For high impedance the value is not held against the voltage ranges.
    if (type != kVoltage) return;
    // The limits are the outermost of the device's ranges: with -5 to 5 V and -10 to 10 V a state
    // may lie from -10 to 10 V, both ends included. As both start at 0, 0 V is accepted whatever
    // the ranges are.
    double low = 0, high = 0;
    for (const auto& r : t.device->model().ao.dacRanges) {
        low = std::min(low, r.low);
        high = std::max(high, r.high);
    }
    if (state < low || state > high)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("stateArray")
            .requested(state)
            .hint("Maximum Value: " + formatValue(high))
            .hint("Minimum Value: " + formatValue(low))
            .channel(t.name);
}

}  // namespace

DAQMX_API int32 DAQmxSetAnalogPowerUpStatesWithOutputType(const char channelNames[],
                                                          const float64 stateArray[],
                                                          const int32 channelTypeArray[],
                                                          uInt32 arraySize) {
    return callDriver(__func__, [&](ApiCall& call) {
        auto targets = aoChannelsOf(call, channelNames);
        // The array may be longer than the list of channels, and the surplus is ignored; a shorter
        // one is refused before an element is read.
        if (arraySize < targets.size())
            throw DaqError(DAQmxErrorMismatchedInputArraySizes)
                .hint("Channels: " + std::to_string(targets.size()))
                .hint("Array Size: " + std::to_string(arraySize));
        // Null arrays are accepted when the list names no channels, because nothing is read from
        // them then.
        if (!targets.empty()) {
            required(stateArray, "stateArray");
            required(channelTypeArray, "channelTypeArray");
        }
        // Every state is checked before any is kept.
        for (size_t i = 0; i < targets.size(); ++i)
            checkState(targets[i], stateArray[i], channelTypeArray[i]);
        // If a channel is named twice, both entries are checked and the later one stays.
        for (size_t i = 0; i < targets.size(); ++i)
            call.driver().powerUpStates()[targets[i].name] = {stateArray[i], channelTypeArray[i]};
        return 0;
    });
}

DAQMX_API int32 DAQmxGetAnalogPowerUpStatesWithOutputType(const char channelNames[],
                                                          float64 stateArray[],
                                                          int32 channelTypeArray[],
                                                          uInt32* arraySizePtr) {
    return callDriver(__func__, [&](ApiCall& call) {
        auto targets = aoChannelsOf(call, channelNames);
        // `arraySizePtr` goes both ways: it brings the room in the arrays and, on success, takes
        // back the number of channels. A reference is bound so that the final assignment reaches
        // the caller.
        uInt32& size = *required(arraySizePtr, "arraySizePtr");
        // With three channels and a size of 2 the call fails before either array is written, and
        // the hint gives 3.
        if (size < targets.size())
            throw DaqError(DAQmxErrorWriteBufferTooSmall)
                .hint("Required Size: " + std::to_string(targets.size()));
        const auto& kept = call.driver().powerUpStates();
        for (size_t i = 0; i < targets.size(); ++i) {
            auto it = kept.find(targets[i].name);
            // A channel that was not set reports the defaults of PowerUpState. The lookup uses
            // find, which adds no entry for it.
            const auto state = it != kept.end() ? it->second : Driver::PowerUpState{};
            required(stateArray, "stateArray")[i] = state.value;
            required(channelTypeArray, "channelTypeArray")[i] = state.type;
        }
        // Written last, so a failed call leaves the caller's size as it was.
        size = static_cast<uInt32>(targets.size());
        return 0;
    });
}

namespace {

// The line names a channel of a device's digital ports stands for ("Dev1/port0" is each of
// its lines); a device other than `deviceName`, or no digital channel, is refused.
std::vector<std::string> linesOf(ApiCall& call, const char* deviceName, const char* channel) {
    // The device is looked up by the separate name argument, and the channels must then belong to
    // it; "Dev2/port0" with device "Dev1" is refused below.
    const Device* device = call.driver().findDevice(trim(required(deviceName, "deviceName")));
    if (!device) throw DaqError(DAQmxErrorInvalidDeviceID).device(deviceName);
    std::vector<std::string> lines;
    for (PhysicalChannel ch : parseChannelList(channel)) {
        const auto& ports = device->model().portLines;
        if (!sameName(ch.device, device->name()) || ch.kind != "port" || ch.index < 0 ||
            ch.index >= static_cast<int>(ports.size()))
            throw DaqError(DAQmxErrorPhysicalChanDoesNotExist)
                .device(device->name())
                .channel(ch.name());
        const int width = ports[static_cast<size_t>(ch.index)];
        const int first = ch.line >= 0 ? std::min(ch.line, ch.lastLine) : 0;
        const int last = ch.line >= 0 ? std::max(ch.line, ch.lastLine) : width - 1;
        if (last >= width)
            throw DaqError(DAQmxErrorPhysicalChanDoesNotExist)
                .device(device->name())
                .channel(ch.name());
        // Names are rebuilt from the device's own name, one per line, because they are the keys of
        // digitalPowerUp(); setter and getter both take their keys from here.
        for (int line = first; line <= last; ++line)
            lines.push_back(PhysicalChannel{device->name(), "port", ch.index, line, line}.name());
    }
    return lines;
}

using Field = int32 Driver::DigitalPowerUp::*;

// Sets the field of each named line from the pairs after `first`; checked whole, then kept.
int32 setLineStates(const char* function, const char* deviceName, const char* first,
                    int32 firstState, va_list more, Field field, const char* property,
                    const std::vector<int32>& allowed) {
    // The arguments are collected before callDriver. The first state is a named parameter, so only
    // later pairs take theirs from the list: ("Dev1/port0", high, "Dev1/port1", low, null) reads
    // one further pair and stops at the null. The null has to be there, or va_arg runs past the
    // arguments. A null first channel gives no pairs, and the device is not looked up.
    std::vector<std::pair<const char*, int32>> pairs;
    for (const char* channel = first; channel; channel = va_arg(more, const char*))
        pairs.emplace_back(channel, pairs.empty() ? firstState : va_arg(more, int32));
    return callDriver(function, [&](ApiCall& call) {
        std::vector<std::pair<std::string, int32>> changes;
        for (const auto& [channel, state] : pairs) {
            const auto lines = linesOf(call, deviceName, channel);
            // A refused state or channel throws while changes are still being gathered, so earlier
            // pairs of the same call are not applied either.
            if (std::find(allowed.begin(), allowed.end(), state) == allowed.end())
                throw DaqError(DAQmxErrorInvalidAttributeValue)
                    .property(property)
                    .requested(valueName(state))
                    .hint(possibleValues(allowed))
                    .channel(channel);
            for (const auto& line : lines) changes.emplace_back(line, state);
        }
        // A line without an entry gets one with default values, and then one field is set. The
        // other field keeps its value, so setting the pull does not disturb the power-up state.
        // For a line named twice the later pair wins.
        for (const auto& [line, state] : changes)
            call.driver().digitalPowerUp()[line].*field = state;
        return 0;
    });
}

// Works like setLineStates, with the list holding pointers to fill; the same closing null is
// needed. Results are gathered first and written out at the end, so an error in a later pair
// leaves the caller's variables unchanged.
int32 getLineStates(const char* function, const char* deviceName, const char* first,
                    int32* firstState, va_list more, Field field) {
    std::vector<std::pair<const char*, int32*>> pairs;
    for (const char* channel = first; channel; channel = va_arg(more, const char*))
        pairs.emplace_back(channel, pairs.empty() ? firstState : va_arg(more, int32*));
    return callDriver(function, [&](ApiCall& call) {
        std::vector<int32> states;
        for (const auto& [channel, out] : pairs) {
            required(out, "state");
            const auto& kept = call.driver().digitalPowerUp();
            auto it = kept.find(linesOf(call, deviceName, channel).front());
            states.push_back((it != kept.end() ? it->second : Driver::DigitalPowerUp{}).*field);
        }
        for (size_t i = 0; i < pairs.size(); ++i) *pairs[i].second = states[i];
        return 0;
    });
}

}  // namespace

// Selects the `state` field; pull settings live in the other field of the same entries and have
// their own pair of functions.
DAQMX_API int32 DAQmxSetDigitalPowerUpStates(const char deviceName[], const char channelNames[],
                                             int32 state, ...) {
    va_list more;
    va_start(more, state);
    const int32 status = setLineStates(__func__, deviceName, channelNames, state, more,
                                       &Driver::DigitalPowerUp::state, "state",
                                       {DAQmx_Val_High, DAQmx_Val_Low, DAQmx_Val_Tristate});
    va_end(more);
    return status;
}

DAQMX_API int32 DAQmxGetDigitalPowerUpStates(const char deviceName[], const char channelName[],
                                             int32* state, ...) {
    va_list more;
    va_start(more, state);
    const int32 status = getLineStates(__func__, deviceName, channelName, state, more,
                                       &Driver::DigitalPowerUp::state);
    va_end(more);
    return status;
}

// Shares the parsing and checking with the power-up states; the pointer to `pull` and the shorter
// list of allowed values make the difference.
DAQMX_API int32 DAQmxSetDigitalPullUpPullDownStates(const char deviceName[],
                                                    const char channelName[], int32 state, ...) {
    va_list more;
    va_start(more, state);
    const int32 status =
        setLineStates(__func__, deviceName, channelName, state, more, &Driver::DigitalPowerUp::pull,
                      "state", {DAQmx_Val_PullUp, DAQmx_Val_PullDown});
    va_end(more);
    return status;
}

DAQMX_API int32 DAQmxGetDigitalPullUpPullDownStates(const char deviceName[],
                                                    const char channelName[], int32* state, ...) {
    va_list more;
    va_start(more, state);
    const int32 status = getLineStates(__func__, deviceName, channelName, state, more,
                                       &Driver::DigitalPowerUp::pull);
    va_end(more);
    return status;
}
