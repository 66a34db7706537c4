// Entry points of counter tasks' timing and terminals.
#include "ApiCall.h"
#include "SampleQuantity.h"

using namespace daqmxsim;

// Each sample is one measurement of a counter input, or one pulse of a counter output.
DAQMX_API int32 DAQmxCfgImplicitTiming(TaskHandle taskHandle, int32 sampleMode,
                                       uInt64 sampsPerChan) {
    return callDriver(__func__, [&](ApiCall& call) -> int32 {
        Task& task = call.task(taskHandle);
        task.requireDevice();
        const bool counter =
            task.kind() == TaskKind::CounterInput || task.kind() == TaskKind::CounterOutput;
        if (!counter)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("DAQmx_SampTimingType")
                .requested(valueName(DAQmx_Val_Implicit))
                .device(task.device()->name());
        task.checkSettable("DAQmx_SampTimingType");
        checkSampleQuantity(sampleMode, sampsPerChan);
        for (const auto& ch : task.counterChannels())
            if (ch.type() == DAQmx_Val_CountEdges || ch.type() == DAQmx_Val_Position_AngEncoder ||
                ch.type() == DAQmx_Val_Position_LinEncoder)
                throw DaqError(DAQmxErrorInvalidAttributeValue)
                    .property("DAQmx_SampTimingType")
                    .requested(valueName(DAQmx_Val_Implicit))
                    .hint("Possible Values: DAQmx_Val_SampClk, DAQmx_Val_OnDemand")
                    .channel(ch.name());
        task.timing.type = DAQmx_Val_Implicit;
        task.timing.sampleMode = sampleMode;
        task.timing.samplesPerChannel = sampsPerChan;
        return 0;
    });
}

#define DAQMX_TERMINAL_SETTER(function, attribute)                                            \
    DAQMX_API int32 function(TaskHandle taskHandle, const char channel[], const char* data) { \
        return DAQmxSetChanAttribute(taskHandle, channel, attribute, data);                   \
    }

DAQMX_TERMINAL_SETTER(DAQmxSetCIFreqTerm, DAQmx_CI_Freq_Term)
DAQMX_TERMINAL_SETTER(DAQmxSetCIPeriodTerm, DAQmx_CI_Period_Term)
DAQMX_TERMINAL_SETTER(DAQmxSetCICountEdgesTerm, DAQmx_CI_CountEdges_Term)
DAQMX_TERMINAL_SETTER(DAQmxSetCIPulseWidthTerm, DAQmx_CI_PulseWidth_Term)
DAQMX_TERMINAL_SETTER(DAQmxSetCISemiPeriodTerm, DAQmx_CI_SemiPeriod_Term)
DAQMX_TERMINAL_SETTER(DAQmxSetCIPulseFreqTerm, DAQmx_CI_Pulse_Freq_Term)
DAQMX_TERMINAL_SETTER(DAQmxSetCIPulseTimeTerm, DAQmx_CI_Pulse_Time_Term)
DAQMX_TERMINAL_SETTER(DAQmxSetCIPulseTicksTerm, DAQmx_CI_Pulse_Ticks_Term)
DAQMX_TERMINAL_SETTER(DAQmxSetCIDutyCycleTerm, DAQmx_CI_DutyCycle_Term)
DAQMX_TERMINAL_SETTER(DAQmxSetCIEncoderAInputTerm, DAQmx_CI_Encoder_AInputTerm)
DAQMX_TERMINAL_SETTER(DAQmxSetCIEncoderBInputTerm, DAQmx_CI_Encoder_BInputTerm)
DAQMX_TERMINAL_SETTER(DAQmxSetCIEncoderZInputTerm, DAQmx_CI_Encoder_ZInputTerm)
DAQMX_TERMINAL_SETTER(DAQmxSetCOPulseTerm, DAQmx_CO_Pulse_Term)

DAQMX_API int32 DAQmxGetCOPulseTerm(TaskHandle taskHandle, const char channel[], char* data,
                                    uInt32 bufferSize) {
    return DAQmxGetChanAttribute(taskHandle, channel, DAQmx_CO_Pulse_Term, data, bufferSize);
}
