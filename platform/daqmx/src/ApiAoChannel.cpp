// Entry points for the attributes of AO channels.
#include "ApiCall.h"

using namespace daqmxsim;

namespace {

template <class T, class Get>
int32 getAo(const char* function, TaskHandle handle, const char* channel, T* data, Get get) {
    return callDriver(function, [&](ApiCall& call) {
        Task& task = call.task(handle);
        auto channels = task.aoChannels(channel);
        *required(data, "data") = get(*channels.front(), task.device()->model());
        return 0;
    });
}

template <class Set>
int32 setAo(const char* function, const char* property, TaskHandle handle, const char* channel,
            Set set) {
    return callDriver(function, [&](ApiCall& call) {
        Task& task = call.task(handle);
        auto channels = task.aoChannels(channel);
        task.checkSettable(property);
        for (AoChannel* ch : channels) set(*ch);
        return 0;
    });
}

}  // namespace

DAQMX_API int32 DAQmxGetAOMax(TaskHandle taskHandle, const char channel[], float64* data) {
    return getAo(__func__, taskHandle, channel, data,
                 [](const AoChannel& ch, const DeviceModel&) { return ch.max(); });
}

DAQMX_API int32 DAQmxSetAOMax(TaskHandle taskHandle, const char channel[], float64 data) {
    return setAo(__func__, "DAQmx_AO_Max", taskHandle, channel,
                 [&](AoChannel& ch) { ch.setMax(data); });
}

DAQMX_API int32 DAQmxGetAOMin(TaskHandle taskHandle, const char channel[], float64* data) {
    return getAo(__func__, taskHandle, channel, data,
                 [](const AoChannel& ch, const DeviceModel&) { return ch.min(); });
}

DAQMX_API int32 DAQmxSetAOMin(TaskHandle taskHandle, const char channel[], float64 data) {
    return setAo(__func__, "DAQmx_AO_Min", taskHandle, channel,
                 [&](AoChannel& ch) { ch.setMin(data); });
}

DAQMX_API int32 DAQmxGetAODACRngHigh(TaskHandle taskHandle, const char channel[], float64* data) {
    return getAo(__func__, taskHandle, channel, data,
                 [](const AoChannel& ch, const DeviceModel&) { return ch.dacRange().high; });
}

DAQMX_API int32 DAQmxSetAODACRngHigh(TaskHandle taskHandle, const char channel[], float64 data) {
    return setAo(__func__, "DAQmx_AO_DAC_Rng_High", taskHandle, channel,
                 [&](AoChannel& ch) { ch.setDacHigh(data); });
}

DAQMX_API int32 DAQmxGetAODACRngLow(TaskHandle taskHandle, const char channel[], float64* data) {
    return getAo(__func__, taskHandle, channel, data,
                 [](const AoChannel& ch, const DeviceModel&) { return ch.dacRange().low; });
}

DAQMX_API int32 DAQmxSetAODACRngLow(TaskHandle taskHandle, const char channel[], float64 data) {
    return setAo(__func__, "DAQmx_AO_DAC_Rng_Low", taskHandle, channel,
                 [&](AoChannel& ch) { ch.setDacLow(data); });
}

DAQMX_API int32 DAQmxGetAOResolution(TaskHandle taskHandle, const char channel[], float64* data) {
    return getAo(__func__, taskHandle, channel, data, [](const AoChannel&, const DeviceModel& m) {
        return static_cast<double>(m.ao.resolution);
    });
}

DAQMX_API int32 DAQmxGetAOResolutionUnits(TaskHandle taskHandle, const char channel[],
                                          int32* data) {
    return getAo(__func__, taskHandle, channel, data,
                 [](const AoChannel&, const DeviceModel&) { return DAQmx_Val_Bits; });
}

DAQMX_API int32 DAQmxGetAOIdleOutputBehavior(TaskHandle taskHandle, const char channel[],
                                             int32* data) {
    return getAo(__func__, taskHandle, channel, data,
                 [](const AoChannel& ch, const DeviceModel&) { return ch.idleBehavior(); });
}

DAQMX_API int32 DAQmxSetAOIdleOutputBehavior(TaskHandle taskHandle, const char channel[],
                                             int32 data) {
    return setAo(__func__, "DAQmx_AO_IdleOutputBehavior", taskHandle, channel,
                 [&](AoChannel& ch) { ch.setIdleBehavior(data); });
}

DAQMX_API int32 DAQmxResetAODataXferMech(TaskHandle taskHandle, const char channel[]) {
    return setAo(__func__, "DAQmx_AO_DataXferMech", taskHandle, channel, [](AoChannel&) {});
}
