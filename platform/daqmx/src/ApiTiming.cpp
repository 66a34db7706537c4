// Entry points for the sample clock and the AI convert clock.
#include <algorithm>
#include <cmath>

#include <optional>

#include "ApiCall.h"
#include "DeviceTerminals.h"
#include "SampleClock.h"
#include "SampleClockExport.h"
#include "SampleQuantity.h"

using namespace daqmxsim;

namespace {

// Returns the error and does not throw it, so that a caller can attach a hint with the permitted
// limit first.
DaqError badValue(const char* property, double value) {
    DaqError e(DAQmxErrorInvalidAttributeValue);
    e.property(property).requested(value);
    return e;
}

// Tells whether the task can run on a sample clock. It reads the device's model through
// task.device(), so the caller must have called requireDevice() before.
bool hardwareTimed(const Task& task) {
    const auto& m = task.device()->model();
    switch (task.kind()) {
        case TaskKind::AnalogInput:
            return true;
        case TaskKind::AnalogOutput:
            return m.ao.hardwareTiming;
        case TaskKind::DigitalInput:
        case TaskKind::DigitalOutput: {
            // One unsuitable channel rules out the whole task: lines on port 0 with one channel on
            // port 1 give false, and so does a channel with anything in `more`.
            const auto& lines = task.channels().digital();
            return m.portClocked && std::all_of(lines.begin(), lines.end(), [](const auto& ch) {
                       return ch.port == 0 && ch.more.empty();
                   });
        }
        case TaskKind::CounterInput:
            return m.counterTiming;
        default:
            return false;
    }
}

// Analog tasks depend on a flag of the model; other kinds of task can always be read or written on
// demand.
bool onDemandAllowed(const Task& task) {
    const auto& m = task.device()->model();
    if (task.kind() == TaskKind::AnalogInput) return m.ai.onDemand;
    if (task.kind() == TaskKind::AnalogOutput) return m.ao.onDemand;
    return true;
}

// The permitted types are gathered from what the task and its device can do, and the same list
// then serves the check and the hint of the error. The type is stored only after the check, so a
// refused value leaves the old timing and the output buffer in place.
void setTimingType(Task& task, int32 type) {
    task.requireDevice();
    task.checkSettable("DAQmx_SampTimingType");
    std::vector<int32> allowed;
    if (hardwareTimed(task)) allowed.push_back(DAQmx_Val_SampClk);
    if (onDemandAllowed(task)) allowed.push_back(DAQmx_Val_OnDemand);
    // Handshaking adds three types at once. It is independent of the sample clock test above, so a
    // task may have these without DAQmx_Val_SampClk.
    if (task.handshakes())
        allowed.insert(allowed.end(),
                       {DAQmx_Val_Handshake, DAQmx_Val_PipelinedSampClk, DAQmx_Val_BurstHandshake});
    if (std::find(allowed.begin(), allowed.end(), type) == allowed.end()) {
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_SampTimingType")
            .requested(valueName(type))
            .hint(possibleValues(allowed))
            .device(task.device()->name());
    }
    task.timing.type = type;
    // Data written under the old timing is not carried over, so the buffer goes whenever the
    // timing changes. The other functions that change the timing type or sample clock rate do the
    // same.
    task.discardOutputBuffer();
}

void checkActiveEdge(int32 edge) {
    if (edge != DAQmx_Val_Rising && edge != DAQmx_Val_Falling)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_SampClk_ActiveEdge")
            .requested(std::to_string(edge))
            .hint(possibleValues({DAQmx_Val_Rising, DAQmx_Val_Falling}));
}

double coercedDigitalRate(const DeviceModel& m, double rate) {
    // A maximum of 0 or less marks a device without an onboard clock for its digital lines. No
    // rate would help then, so the error names the clock source and not the rate.
    if (m.digitalMaxRate <= 0)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_SampClk_Src")
            .requested("OnboardClock")
            .hint("The digital lines take their sample clock from a terminal");
    // The relative margin of 1e-9 absorbs rounding in the caller's arithmetic. With a maximum of
    // 10,000,000 the limit is 10,000,000.01, so 10,000,000.005 passes and is brought back to the
    // maximum by std::min below.
    if (rate > m.digitalMaxRate * (1 + 1e-9))
        throw badValue("DAQmx_SampClk_Rate", rate)
            .hint("Maximum Value: " + formatValue(m.digitalMaxRate));
    if (rate < minDigitalSampleRate() * (1 - 1e-9))
        throw badValue("DAQmx_SampClk_Rate", rate)
            .hint("Minimum Value: " + formatValue(minDigitalSampleRate()));
    return std::min(coerceDigitalRate(rate), m.digitalMaxRate);
}

// The coerced rate, or the error the driver gives for a rate the device cannot make.
double coercedRate(const Task& task, double rate, bool onboard) {
    // The device must already be set. The result depends on the channels the task has at this
    // moment, since the analog input limit is worked out from their number.
    const auto& m = task.device()->model();
    // Written as !(rate > 0) so that NaN is refused along with zero and negative rates, because
    // every comparison with NaN is false. The second test catches infinity.
    if (!(rate > 0) || !std::isfinite(rate)) throw badValue("DAQmx_SampClk_Rate", rate);
    // With an external clock the rate is only the caller's statement of how fast that clock runs,
    // so it is kept exactly and no device limit applies. Counter input is treated this way for the
    // onboard clock too.
    if (!onboard || task.kind() == TaskKind::CounterInput) return rate;
    if (task.kind() == TaskKind::DigitalInput || task.kind() == TaskKind::DigitalOutput)
        return coercedDigitalRate(m, rate);
    bool input = task.kind() == TaskKind::AnalogInput;
    double max = input ? maxAiSampleRate(m.ai, task.channelCount()) : m.ao.maxRate;
    double min = input ? minAiSampleRate(m.ai) : minAoSampleRate(m.ao);
    // Same margin as for digital rates: with a maximum of 250,000 a request up to 250,000.00025 is
    // accepted.
    if (rate > max * (1 + 1e-9))
        throw badValue("DAQmx_SampClk_Rate", rate).hint("Maximum Value: " + formatValue(max));
    if (rate < min * (1 - 1e-9))
        throw badValue("DAQmx_SampClk_Rate", rate).hint("Minimum Value: " + formatValue(min));
    double coerced = input ? coerceAiRate(m.ai, rate) : coerceAoRate(m.ao, rate);
    // Both the margin and the coercion can leave the value slightly above the maximum, so it is
    // capped once more.
    return std::min(coerced, max);
}

// "" and "OnboardClock" give the onboard clock (empty), else the device's terminal of that name;
// nothing if the device has no such terminal.
std::optional<std::string> clockTerminal(const Task& task, const std::string& s, bool sampleClock) {
    // The sample clock has its own lookup, which depends on the kind of task. The rest of this
    // function serves the convert clock.
    if (sampleClock) return sampleClockTerminal(*task.device(), engineName(task.kind()), s);
    if (s.empty() || s == "OnboardClock") return "";
    const auto& m = task.device()->model();
    Terminal t;
    // Terminals are numbered from 0, so the count is out of range: with 16 PFI lines PFI15 passes
    // and PFI16 gives no terminal. A parsed terminal that is not PFI is measured against the RTSI
    // count.
    bool ok = parseTerminal(s, t) &&
              (t.kind == "PFI" ? t.number < m.terminals.pfi : t.number < m.terminals.rtsi);
    if (!ok) return std::nullopt;
    // The name is rebuilt from the parsed terminal, so what is stored does not depend on how the
    // caller wrote it.
    return t.name();
}

// Turns a missing terminal into an error at once, for callers that need a resolved source.
// DAQmxCfgSampClkTiming calls clockTerminal directly instead, because it has to accept an unknown
// name for the time being. A null source counts as the empty one, and an empty result means the
// onboard clock.
std::string clockSource(const Task& task, const char* source, bool sampleClock) {
    std::string s = trim(source ? source : "");
    auto terminal = clockTerminal(task, s, sampleClock);
    if (!terminal)
        throw DaqError(DAQmxErrorRouteSourceNotFound).requested(s).device(task.device()->name());
    return *terminal;
}

// Guard and lookup in one: it throws unless the task is an analog input task on a device with a
// convert clock, then returns that device's analog input model. Some callers use it for the guard
// alone.
const AiModel& convertClock(Task& task) {
    task.requireDevice();
    const auto& ai = task.device()->model().ai;
    if (task.kind() != TaskKind::AnalogInput || !ai.convertClock)
        throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
            .property("DAQmx_AI_Conv_Rate")
            .device(task.device()->name());
    return ai;
}

// Used by the Ex calls, which name a device. A blank name stands for the task's own device.
void checkDeviceNames(Task& task, const char* deviceNames) {
    std::string names = trim(required(deviceNames, "deviceNames"));
    Device& device = task.requireDevice();
    // Compares the device found, not the text. An unknown name finds nothing and so fails the same
    // test as the name of another device.
    if (!names.empty() && Driver::instance().findDevice(names) != &device)
        throw DaqError(DAQmxErrorInvalidDeviceID).device(names);
}

double convertRate(Task& task) {
    const auto& ai = convertClock(task);
    // A rate set by the caller wins. Otherwise the default is worked out on every call from the
    // current channel count and sample rate, so it follows later changes to either.
    return task.timing.convertRate.value_or(
        defaultConvertRate(ai, task.channelCount(), task.timing.rate));
}

void setConvertRate(Task& task, double rate) {
    const auto& ai = convertClock(task);
    task.checkSettable("DAQmx_AI_Conv_Rate");
    // The limit depends on the number of channels in the task now, so add the channels before
    // setting the rate.
    double max = maxConvertRate(ai, task.channelCount());
    // NaN, zero and negative values fail the first test, and infinity fails the second. There is
    // no lower limit here beyond being positive.
    if (!(rate > 0) || rate > max * (1 + 1e-9))
        throw badValue("DAQmx_AI_Conv_Rate", rate).hint("Maximum Value: " + formatValue(max));
    // Coercion may round up past the limit, hence the cap. Storing a value also ends the use of
    // the default in convertRate.
    task.timing.convertRate = std::min(coerceConvertRate(ai, rate), max);
}

void setConvertSource(Task& task, const char* source) {
    convertClock(task);
    task.checkSettable("DAQmx_AI_Conv_Src");
    // `false` selects the convert clock's own terminal rules. The source is resolved before the
    // assignment, so an unknown terminal leaves the old one in place.
    task.timing.convertSource = clockSource(task, required(source, "data"), false);
}

// `rate` chooses between the two settings. An empty rate makes convertRate return the default
// again, and an empty source means the onboard clock.
void resetConvert(Task& task, bool rate) {
    convertClock(task);
    task.checkSettable(rate ? "DAQmx_AI_Conv_Rate" : "DAQmx_AI_Conv_Src");
    if (rate)
        task.timing.convertRate.reset();
    else
        task.timing.convertSource.clear();
}

// A digital task of a device that handshakes, about to take the timing `type`; other tasks
// refuse it as a value of the timing type.
Task& handshakingTask(ApiCall& call, TaskHandle handle, int32 type) {
    // `type` is used only in the error text; nothing is stored here. The caller stores the timing
    // once its own checks have passed.
    Task& task = call.task(handle);
    task.requireDevice();
    if (!task.handshakes())
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_SampTimingType")
            .requested(valueName(type))
            .device(task.device()->name());
    task.checkSettable("DAQmx_SampTimingType");
    return task;
}

// Stores without checking, so checkSampleQuantity must have accepted the mode and count before. It
// comes after the last step that can refuse, because it drops the output buffer.
void setQuantity(Task& task, int32 type, int32 sampleMode, uInt64 sampsPerChan) {
    task.timing.type = type;
    task.timing.sampleMode = sampleMode;
    task.timing.samplesPerChannel = sampsPerChan;
    task.discardOutputBuffer();
}

// The handshake's levels: the pause trigger's and the Ready for Transfer event's.
struct BurstLevels {
    int32 pauseWhen;
    int32 readyLevel;
};

// Kept apart from setBurstLevels so that both levels can be checked before any part of the timing
// is stored.
void checkBurstLevels(const BurstLevels& levels) {
    checkChoice("DAQmx_DigLvl_PauseTrig_When", levels.pauseWhen, {DAQmx_Val_High, DAQmx_Val_Low});
    checkChoice("DAQmx_Exported_RdyForXferEvent_Lvl_ActiveLvl", levels.readyLevel,
                {DAQmx_Val_ActiveHigh, DAQmx_Val_ActiveLow});
}

void setBurstLevels(Task& task, const BurstLevels& levels) {
    // The two levels live in different places: the pause level in the task's trigger settings, the
    // ready level among the kept settings under its attribute number.
    task.counterTriggers.pauseWhen = levels.pauseWhen;
    task.keptSettings[DAQmx_Exported_RdyForXferEvent_Lvl_ActiveLvl] = levels.readyLevel;
}

// A sample clock from `source` ("" or "OnboardClock": the onboard one) at `rate` on `edge`.
void setClock(Task& task, const char* source, double rate, int32 edge) {
    // The two steps that can throw come first and work on locals, so a bad source or rate leaves
    // the previous clock whole.
    const std::string src = clockSource(task, source, true);
    // An empty source is the onboard clock, whose rate is checked and coerced; for a terminal the
    // rate is kept as given.
    const double coerced = coercedRate(task, rate, src.empty());
    task.timing.source = src;
    // Clears a name that an earlier DAQmxCfgSampClkTiming could not resolve, since the source is
    // now known.
    task.timing.unroutedSource.clear();
    task.timing.rate = coerced;
    task.timing.activeEdge = edge;
}

// The timing `type` on a sample clock, refused whole on any bad value.
void setClockedTiming(Task& task, int32 type, const char* source, double rate, int32 edge,
                      int32 sampleMode, uInt64 sampsPerChan) {
    // The order gives the promise above: the edge and quantity are only checked, setClock checks
    // the rest before it stores, and setQuantity just stores.
    checkActiveEdge(edge);
    checkSampleQuantity(sampleMode, sampsPerChan);
    setClock(task, source, rate, edge);
    setQuantity(task, type, sampleMode, sampsPerChan);
}

}  // namespace

DAQMX_API int32 DAQmxCfgHandshakingTiming(TaskHandle taskHandle, int32 sampleMode,
                                          uInt64 sampsPerChan) {
    return callDriver(__func__, [&](ApiCall& call) {
        // No clock is involved in this type, so the stored source, rate and edge are left as they
        // are.
        Task& task = handshakingTask(call, taskHandle, DAQmx_Val_Handshake);
        checkSampleQuantity(sampleMode, sampsPerChan);
        setQuantity(task, DAQmx_Val_Handshake, sampleMode, sampsPerChan);
        return 0;
    });
}

DAQMX_API int32 DAQmxCfgPipelinedSampClkTiming(TaskHandle taskHandle, const char source[],
                                               float64 rate, int32 activeEdge, int32 sampleMode,
                                               uInt64 sampsPerChan) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = handshakingTask(call, taskHandle, DAQmx_Val_PipelinedSampClk);
        setClockedTiming(task, DAQmx_Val_PipelinedSampClk, source, rate, activeEdge, sampleMode,
                         sampsPerChan);
        return 0;
    });
}

DAQMX_API int32 DAQmxCfgBurstHandshakingTimingImportClock(
    TaskHandle taskHandle, int32 sampleMode, uInt64 sampsPerChan, float64 sampleClkRate,
    const char sampleClkSrc[], int32 sampleClkActiveEdge, int32 pauseWhen,
    int32 readyEventActiveLevel) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = handshakingTask(call, taskHandle, DAQmx_Val_BurstHandshake);
        const BurstLevels levels{pauseWhen, readyEventActiveLevel};
        // Checked before setClockedTiming, which stores the clock as soon as its own checks pass.
        // A bad level found later would leave the task half changed.
        checkBurstLevels(levels);
        setClockedTiming(task, DAQmx_Val_BurstHandshake, sampleClkSrc, sampleClkRate,
                         sampleClkActiveEdge, sampleMode, sampsPerChan);
        // Stored last, because setClockedTiming can still refuse the source, rate, edge or
        // quantity.
        setBurstLevels(task, levels);
        return 0;
    });
}

// The onboard clock paces the bursts and goes out on `sampleClkOutpTerm`.
DAQMX_API int32 DAQmxCfgBurstHandshakingTimingExportClock(
    TaskHandle taskHandle, int32 sampleMode, uInt64 sampsPerChan, float64 sampleClkRate,
    const char sampleClkOutpTerm[], int32 sampleClkPulsePolarity, int32 pauseWhen,
    int32 readyEventActiveLevel) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = handshakingTask(call, taskHandle, DAQmx_Val_BurstHandshake);
        const BurstLevels levels{pauseWhen, readyEventActiveLevel};
        checkChoice("DAQmx_Exported_SampClk_Pulse_Polarity", sampleClkPulsePolarity,
                    {DAQmx_Val_ActiveHigh, DAQmx_Val_ActiveLow});
        checkBurstLevels(levels);
        checkSampleQuantity(sampleMode, sampsPerChan);
        // Always the onboard clock, so the rate is held to the device's limits and coerced. It is
        // kept in a local until the export has succeeded.
        const double coerced = coercedRate(task, sampleClkRate, true);
        // The last check that can refuse; everything after it only stores.
        exportSampleClock(task, required(sampleClkOutpTerm, "sampleClkOutpTerm"));
        // An empty source selects the onboard clock and replaces any terminal left from an earlier
        // configuration.
        task.timing.source.clear();
        task.timing.unroutedSource.clear();
        task.timing.rate = coerced;
        task.keptSettings[DAQmx_Exported_SampClk_Pulse_Polarity] = sampleClkPulsePolarity;
        setBurstLevels(task, levels);
        setQuantity(task, DAQmx_Val_BurstHandshake, sampleMode, sampsPerChan);
        return 0;
    });
}

DAQMX_API int32 DAQmxCfgSampClkTiming(TaskHandle taskHandle, const char source[], float64 rate,
                                      int32 activeEdge, int32 sampleMode, uInt64 sampsPerChan) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        task.requireDevice();
        task.checkSettable("DAQmx_SampTimingType");
        // Called here for its error: DAQmx_Val_SampClk is not in the allowed list of a task that
        // cannot be hardware timed, so this throws with the values that are possible.
        if (!hardwareTimed(task)) setTimingType(task, DAQmx_Val_SampClk);
        // The route to the clock is only looked for when the task is verified.
        const std::string requested = trim(source ? source : "");
        // Three outcomes: an empty text for the onboard clock, the name of a terminal the device
        // has, or nothing for an unknown name. The last is not an error yet.
        const auto src = clockTerminal(task, requested, true);
        checkActiveEdge(activeEdge);
        checkSampleQuantity(sampleMode, sampsPerChan);
        // The rate is coerced only for the onboard clock. An unknown name is taken for an external
        // source, so its rate is kept as given.
        double coerced = coercedRate(task, rate, src && src->empty());
        // All checks are done, so the new timing is stored as a whole from here on.
        task.timing.type = DAQmx_Val_SampClk;
        task.timing.source = src.value_or("");
        // Keeps the unknown name for verification. A source "Foo" that the device lacks leaves
        // `source` empty and puts "Foo" here; a source that was found clears any older name.
        task.timing.unroutedSource = src ? "" : requested;
        task.timing.rate = coerced;
        task.timing.activeEdge = activeEdge;
        task.timing.sampleMode = sampleMode;
        task.timing.samplesPerChannel = sampsPerChan;
        task.discardOutputBuffer();
        return 0;
    });
}

DAQMX_API int32 DAQmxGetSampTimingType(TaskHandle taskHandle, int32* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        task.requireDevice();
        *required(data, "data") = task.timing.type;
        return 0;
    });
}

DAQMX_API int32 DAQmxSetSampTimingType(TaskHandle taskHandle, int32 data) {
    return callDriver(__func__, [&](ApiCall& call) {
        setTimingType(call.task(taskHandle), data);
        return 0;
    });
}

DAQMX_API int32 DAQmxResetSampTimingType(TaskHandle taskHandle) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        task.requireDevice();
        task.checkSettable("DAQmx_SampTimingType");
        // Goes back to on-demand timing under the same state check as the setter, and drops the
        // output buffer as any change of type does.
        task.timing.type = DAQmx_Val_OnDemand;
        task.discardOutputBuffer();
        return 0;
    });
}

DAQMX_API int32 DAQmxGetSampClkRate(TaskHandle taskHandle, float64* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        // The pointer is checked before the task is verified, so a bad argument is reported
        // without doing that work.
        required(data, "data");
        task.requireDevice();
        // A timed task is verified first, so a problem found there, such as a clock source without
        // a route, is returned in place of a rate. An untimed task just gives the stored value.
        if (task.timed()) task.verify(call.driver());
        *data = task.timing.rate;
        return 0;
    });
}

DAQMX_API int32 DAQmxSetSampClkRate(TaskHandle taskHandle, float64 data) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        task.requireDevice();
        task.checkSettable("DAQmx_SampClk_Rate");
        // Changes the rate but not the timing type. Whether it is coerced depends on the source
        // configured earlier: onboard when empty, otherwise kept as given.
        task.timing.rate = coercedRate(task, data, task.timing.source.empty());
        task.discardOutputBuffer();
        return 0;
    });
}

DAQMX_API int32 DAQmxGetSampClkMaxRate(TaskHandle taskHandle, float64* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        required(data, "data");
        // The analog input maximum depends on the channel count, so it can change as channels are
        // added, while the analog output one is fixed by the model. Other kinds of task, and
        // analog output without hardware timing, are refused.
        const auto& m = task.requireDevice().model();
        if (task.kind() == TaskKind::AnalogInput)
            *data = maxAiSampleRate(m.ai, task.channelCount());
        else if (task.kind() == TaskKind::AnalogOutput && m.ao.hardwareTiming)
            *data = m.ao.maxRate;
        else
            throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
                .property("DAQmx_SampClk_MaxRate");
        return 0;
    });
}

DAQMX_API int32 DAQmxGetAIConvRate(TaskHandle taskHandle, float64* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        // The rate is worked out before `data` is looked at, so a task without a convert clock is
        // reported first.
        double rate = convertRate(call.task(taskHandle));
        *required(data, "data") = rate;
        return 0;
    });
}

DAQMX_API int32 DAQmxSetAIConvRate(TaskHandle taskHandle, float64 data) {
    return callDriver(__func__, [&](ApiCall& call) {
        setConvertRate(call.task(taskHandle), data);
        return 0;
    });
}

DAQMX_API int32 DAQmxResetAIConvRate(TaskHandle taskHandle) {
    return callDriver(__func__, [&](ApiCall& call) {
        resetConvert(call.task(taskHandle), true);
        return 0;
    });
}

DAQMX_API int32 DAQmxGetAIConvMaxRate(TaskHandle taskHandle, float64* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        // convertClock refuses tasks without a convert clock before the limit is worked out.
        double max = maxConvertRate(convertClock(task), task.channelCount());
        *required(data, "data") = max;
        return 0;
    });
}

DAQMX_API int32 DAQmxSetAIConvSrc(TaskHandle taskHandle, const char* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        setConvertSource(call.task(taskHandle), data);
        return 0;
    });
}

DAQMX_API int32 DAQmxResetAIConvSrc(TaskHandle taskHandle) {
    return callDriver(__func__, [&](ApiCall& call) {
        resetConvert(call.task(taskHandle), false);
        return 0;
    });
}

DAQMX_API int32 DAQmxGetAIConvRateEx(TaskHandle taskHandle, const char deviceNames[],
                                     float64* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        // The device is checked first; after that the call does the same as the one without a
        // device name. The other Ex calls follow this pattern.
        checkDeviceNames(task, deviceNames);
        double rate = convertRate(task);
        *required(data, "data") = rate;
        return 0;
    });
}

DAQMX_API int32 DAQmxSetAIConvRateEx(TaskHandle taskHandle, const char deviceNames[],
                                     float64 data) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        checkDeviceNames(task, deviceNames);
        setConvertRate(task, data);
        return 0;
    });
}

DAQMX_API int32 DAQmxResetAIConvRateEx(TaskHandle taskHandle, const char deviceNames[]) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        checkDeviceNames(task, deviceNames);
        resetConvert(task, true);
        return 0;
    });
}

DAQMX_API int32 DAQmxGetAIConvMaxRateEx(TaskHandle taskHandle, const char deviceNames[],
                                        float64* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        checkDeviceNames(task, deviceNames);
        // The same limit that setConvertRate enforces, so a rate read here can be set as long as
        // the channels stay the same.
        double max = maxConvertRate(convertClock(task), task.channelCount());
        *required(data, "data") = max;
        return 0;
    });
}

DAQMX_API int32 DAQmxSetAIConvSrcEx(TaskHandle taskHandle, const char deviceNames[],
                                    const char* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        checkDeviceNames(task, deviceNames);
        setConvertSource(task, data);
        return 0;
    });
}

DAQMX_API int32 DAQmxResetAIConvSrcEx(TaskHandle taskHandle, const char deviceNames[]) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        checkDeviceNames(task, deviceNames);
        // `false` resets the source and leaves a rate set by the caller in force.
        resetConvert(task, false);
        return 0;
    });
}
