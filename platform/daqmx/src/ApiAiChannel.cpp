// Entry points for the attributes of AI channels.
#include "ChannelAttribute.h"

using namespace daqmxsim;

// __func__ is passed from here because inside the shared template it would name the helper and not
// the DAQmx function called. The lambda only picks the attribute; task, channel and data go to the
// helper as they came.
DAQMX_API int32 DAQmxGetAIMax(TaskHandle taskHandle, const char channel[], float64* data) {
    return getChannelAttribute<AiChannel>(__func__, taskHandle, channel, data,
                                          [](const AiChannel& ch) { return ch.readingMax(); });
}

// A setter also passes the attribute's DAQmx name as text, which has to be kept in step with the
// method the lambda calls. The lambda captures data by reference, so it may run only while this
// call lasts.
DAQMX_API int32 DAQmxSetAIMax(TaskHandle taskHandle, const char channel[], float64 data) {
    return setChannelAttribute<AiChannel>(__func__, "DAQmx_AI_Max", taskHandle, channel,
                                          [&](AiChannel& ch) { ch.setReadingLimit(data, true); });
}

DAQMX_API int32 DAQmxGetAIMin(TaskHandle taskHandle, const char channel[], float64* data) {
    return getChannelAttribute<AiChannel>(__func__, taskHandle, channel, data,
                                          [](const AiChannel& ch) { return ch.readingMin(); });
}

// Both limits share setReadingLimit(): false selects the lower one here, true the upper one in
// DAQmxSetAIMax. A swapped flag would still compile.
DAQMX_API int32 DAQmxSetAIMin(TaskHandle taskHandle, const char channel[], float64 data) {
    return setChannelAttribute<AiChannel>(__func__, "DAQmx_AI_Min", taskHandle, channel,
                                          [&](AiChannel& ch) { ch.setReadingLimit(data, false); });
}

DAQMX_API int32 DAQmxGetAITermCfg(TaskHandle taskHandle, const char channel[], int32* data) {
    return getChannelAttribute<AiChannel>(__func__, taskHandle, channel, data,
                                          [](const AiChannel& ch) { return ch.terminalConfig(); });
}

// Nothing is checked here; whether the value suits the channel is left to setTerminalConfig(). The
// other int32 setters below work the same way.
DAQMX_API int32 DAQmxSetAITermCfg(TaskHandle taskHandle, const char channel[], int32 data) {
    return setChannelAttribute<AiChannel>(__func__, "DAQmx_AI_TermCfg", taskHandle, channel,
                                          [&](AiChannel& ch) { ch.setTerminalConfig(data); });
}

DAQMX_API int32 DAQmxGetAICoupling(TaskHandle taskHandle, const char channel[], int32* data) {
    return getChannelAttribute<AiChannel>(__func__, taskHandle, channel, data,
                                          [](const AiChannel& ch) { return ch.coupling(); });
}

DAQMX_API int32 DAQmxSetAICoupling(TaskHandle taskHandle, const char channel[], int32 data) {
    return setChannelAttribute<AiChannel>(__func__, "DAQmx_AI_Coupling", taskHandle, channel,
                                          [&](AiChannel& ch) { ch.setCoupling(data); });
}

// The cast gives the lambda a double to match the float64 behind data, whatever type resolution()
// returns.
DAQMX_API int32 DAQmxGetAIResolution(TaskHandle taskHandle, const char channel[], float64* data) {
    return getChannelAttribute<AiChannel>(
        __func__, taskHandle, channel, data,
        [](const AiChannel& ch) { return static_cast<double>(ch.resolution()); });
}

DAQMX_API int32 DAQmxSetAIADCTimingMode(TaskHandle taskHandle, const char channel[], int32 data) {
    return setChannelAttribute<AiChannel>(__func__, "DAQmx_AI_ADCTimingMode", taskHandle, channel,
                                          [&](AiChannel& ch) { ch.setAdcTimingMode(data); });
}

DAQMX_API int32 DAQmxSetAIAutoZeroMode(TaskHandle taskHandle, const char channel[], int32 data) {
    return setChannelAttribute<AiChannel>(__func__, "DAQmx_AI_AutoZeroMode", taskHandle, channel,
                                          [&](AiChannel& ch) { ch.setAutoZeroMode(data); });
}
