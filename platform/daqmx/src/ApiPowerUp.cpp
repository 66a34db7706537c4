// Entry points of the AO channels' power-up states: the value and output type a channel takes
// when its device powers up, kept by the driver across device resets.
#include "ApiCall.h"

using namespace daqmxsim;

namespace {

// DAQmx_Val_Voltage..., as the vendor numbers the power-up output types.
constexpr int32 kVoltage = 0;
constexpr int32 kCurrent = 1;
constexpr int32 kHighImpedance = 2;

struct AoTarget {
    Device* device;
    std::string name;
    int index;
};

// The AO physical channels a list names, each checked.
std::vector<AoTarget> aoChannelsOf(ApiCall& call, const char* names) {
    std::vector<AoTarget> targets;
    for (PhysicalChannel ch : parseChannelList(required(names, "channelNames"))) {
        Device* device = call.driver().findDevice(ch.device);
        if (!device) throw DaqError(DAQmxErrorInvalidDeviceID).device(ch.device);
        if (ch.kind != "ao" || ch.index >= device->model().ao.channels)
            throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).channel(ch.name());
        ch.device = device->name();
        targets.push_back({device, ch.name(), ch.index});
    }
    return targets;
}

void checkState(const AoTarget& t, double state, int32 type) {
    checkChoice("channelTypeArray", type, {kVoltage, kCurrent, kHighImpedance});
    if (type == kCurrent)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("channelTypeArray")
            .requested("Current")
            .hint("The device has no current outputs")
            .channel(t.name);
    if (type != kVoltage) return;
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
        if (arraySize < targets.size())
            throw DaqError(DAQmxErrorMismatchedInputArraySizes)
                .hint("Channels: " + std::to_string(targets.size()))
                .hint("Array Size: " + std::to_string(arraySize));
        if (!targets.empty()) {
            required(stateArray, "stateArray");
            required(channelTypeArray, "channelTypeArray");
        }
        // Every state is checked before any is kept.
        for (size_t i = 0; i < targets.size(); ++i)
            checkState(targets[i], stateArray[i], channelTypeArray[i]);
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
        uInt32& size = *required(arraySizePtr, "arraySizePtr");
        if (size < targets.size())
            throw DaqError(DAQmxErrorWriteBufferTooSmall)
                .hint("Required Size: " + std::to_string(targets.size()));
        const auto& kept = call.driver().powerUpStates();
        for (size_t i = 0; i < targets.size(); ++i) {
            auto it = kept.find(targets[i].name);
            const auto state = it != kept.end() ? it->second : Driver::PowerUpState{};
            required(stateArray, "stateArray")[i] = state.value;
            required(channelTypeArray, "channelTypeArray")[i] = state.type;
        }
        size = static_cast<uInt32>(targets.size());
        return 0;
    });
}
