// Entry points for the attributes of AO channels.
#include "ChannelAttribute.h"

using namespace daqmxsim;

// Gives the limit as it was requested, unlike DAQmxGetAIMax, which gives the edge of a device
// range; the DAC range has its own calls below.
DAQMX_API int32 DAQmxGetAOMax(TaskHandle taskHandle, const char channel[], float64* data) {
    return getChannelAttribute<AoChannel>(__func__, taskHandle, channel, data,
                                          [](const AoChannel& ch) { return ch.max(); });
}

// Also drops both DAC range edges set earlier, so a wanted DAC range has to be set after the
// limits.
DAQMX_API int32 DAQmxSetAOMax(TaskHandle taskHandle, const char channel[], float64 data) {
    return setChannelAttribute<AoChannel>(__func__, "DAQmx_AO_Max", taskHandle, channel,
                                          [&](AoChannel& ch) { ch.setMax(data); });
}

DAQMX_API int32 DAQmxGetAOMin(TaskHandle taskHandle, const char channel[], float64* data) {
    return getChannelAttribute<AoChannel>(__func__, taskHandle, channel, data,
                                          [](const AoChannel& ch) { return ch.min(); });
}

// AoChannel does not compare the new minimum with the maximum. On a device that reaches 10 V,
// going from 0 to 5 V up to 6 to 10 V, setMin(6) is taken while the maximum is still 5, and
// dacRange() throws until the maximum is raised.
DAQMX_API int32 DAQmxSetAOMin(TaskHandle taskHandle, const char channel[], float64 data) {
    return setChannelAttribute<AoChannel>(__func__, "DAQmx_AO_Min", taskHandle, channel,
                                          [&](AoChannel& ch) { ch.setMin(data); });
}

// Worked out on each call from the limits or the edges asked for, so the result may lie above what
// was set, and a pair that no DAC range holds makes dacRange() throw.
DAQMX_API int32 DAQmxGetAODACRngHigh(TaskHandle taskHandle, const char channel[], float64* data) {
    return getChannelAttribute<AoChannel>(__func__, taskHandle, channel, data,
                                          [](const AoChannel& ch) { return ch.dacRange().high; });
}

DAQMX_API int32 DAQmxSetAODACRngHigh(TaskHandle taskHandle, const char channel[], float64 data) {
    return setChannelAttribute<AoChannel>(__func__, "DAQmx_AO_DAC_Rng_High", taskHandle, channel,
                                          [&](AoChannel& ch) { ch.setDacHigh(data); });
}

DAQMX_API int32 DAQmxGetAODACRngLow(TaskHandle taskHandle, const char channel[], float64* data) {
    return getChannelAttribute<AoChannel>(__func__, taskHandle, channel, data,
                                          [](const AoChannel& ch) { return ch.dacRange().low; });
}

// With only this edge set, the maximum output limit stands in for the other when the range is
// chosen.
DAQMX_API int32 DAQmxSetAODACRngLow(TaskHandle taskHandle, const char channel[], float64 data) {
    return setChannelAttribute<AoChannel>(__func__, "DAQmx_AO_DAC_Rng_Low", taskHandle, channel,
                                          [&](AoChannel& ch) { ch.setDacLow(data); });
}

// Uses the form of the callback that also gets the device model, as the resolution belongs to the
// device and not to the channel.
DAQMX_API int32 DAQmxGetAOResolution(TaskHandle taskHandle, const char channel[], float64* data) {
    return getChannelAttribute<AoChannel>(__func__, taskHandle, channel, data,
                                          [](const AoChannel&, const DeviceModel& m) {
                                              return static_cast<double>(m.ao.resolution);
                                          });
}

// Bits is the one unit given, whatever the channel.
DAQMX_API int32 DAQmxGetAOResolutionUnits(TaskHandle taskHandle, const char channel[],
                                          int32* data) {
    return getChannelAttribute<AoChannel>(__func__, taskHandle, channel, data,
                                          [](const AoChannel&) { return DAQmx_Val_Bits; });
}

DAQMX_API int32 DAQmxGetAOIdleOutputBehavior(TaskHandle taskHandle, const char channel[],
                                             int32* data) {
    return getChannelAttribute<AoChannel>(__func__, taskHandle, channel, data,
                                          [](const AoChannel& ch) { return ch.idleBehavior(); });
}

DAQMX_API int32 DAQmxSetAOIdleOutputBehavior(TaskHandle taskHandle, const char channel[],
                                             int32 data) {
    return setChannelAttribute<AoChannel>(__func__, "DAQmx_AO_IdleOutputBehavior", taskHandle,
                                          channel,
                                          [&](AoChannel& ch) { ch.setIdleBehavior(data); });
}

// AoChannel holds nothing for this attribute, so the callback is empty; task and channel still go
// through setChannelAttribute as with the setters.
DAQMX_API int32 DAQmxResetAODataXferMech(TaskHandle taskHandle, const char channel[]) {
    return setChannelAttribute<AoChannel>(__func__, "DAQmx_AO_DataXferMech", taskHandle, channel,
                                          [](AoChannel&) {});
}
