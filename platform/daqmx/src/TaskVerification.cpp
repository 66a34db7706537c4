/*
 * Validates a task by running checks in a fixed order and throwing at the first that fails, so the
 * order decides which error a caller sees. Checks common to all kinds come first, then those for
 * analog input or output; other kinds get the common ones alone. Each error carries the offending
 * property and usually the requested value, with the allowed limit as a hint where there is one.
 * Nothing in the task is changed. Timed analog input goes through timing, start trigger and
 * reference trigger in turn, and the last relies on the first having passed.
 */
#include "TaskVerification.h"

#include <algorithm>

#include "DaqError.h"
#include "DeviceTerminals.h"
#include "SampleClock.h"
#include "Task.h"

namespace daqmxsim {

// The empty task is rejected before any step that dereferences the task's device.
void TaskVerification::check() const {
    const Task& task = task_;
    if (task.kind() == TaskKind::Empty) throw DaqError(DAQmxErrorNoChansInTask);
    // This holds for every kind of task, whereas analog trigger sources are checked for timed
    // analog input alone.
    if (task.trigger.type == DAQmx_Val_DigEdge && task.trigger.digitalSource.empty())
        throw DaqError(DAQmxErrorRouteSourceNotFound)
            .property("DAQmx_DigEdge_StartTrig_Src")
            .requested("\"\"");
    if (task.timed() && !task.timing.unroutedSource.empty())
        throw DaqError(DAQmxErrorRouteSourceNotFound)
            .property("DAQmx_SampClk_Src")
            .requested(task.timing.unroutedSource)
            .device(task.device()->name());
    if (task.timed()) checkReferenceClock();
    checkHandshake();
    if (task.kind() == TaskKind::AnalogInput) checkAi();
    if (task.kind() == TaskKind::AnalogOutput) checkAo();
}

// The handshaking timing types are configured and read back, but the simulation has no
// peripheral at the other end to pace them: such a task does not run rather than run untimed.
void TaskVerification::checkHandshake() const {
    const int32 type = task_.timing.type;
    if (type == DAQmx_Val_Handshake || type == DAQmx_Val_PipelinedSampClk ||
        type == DAQmx_Val_BurstHandshake)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_SampTimingType")
            .requested(valueName(type))
            .hint("The simulated device has no peripheral to handshake with")
            .device(task_.device()->name());
}

// A reference clock is a line of the device at any rate, or a PXI chassis's backplane clock at
// its own rate.
void TaskVerification::checkReferenceClock() const {
    const Timing& timing = task_.timing;
    const std::string& source = timing.referenceSource;
    // An empty source and the literal "None" both mean that no reference clock was chosen, so the
    // rate is not looked at.
    if (source.empty() || source == "None") return;
    const Device& device = *task_.device();
    const std::string& product = device.model().productType;
    // "PXIe" also begins with "PXI", so a PXIe product accepts both backplane clocks, while a PXI
    // product accepts PXI_Clk10 alone. Elsewhere the backplane rate stays 0 and the name must be
    // found as a line below.
    const bool pxi = product.rfind("PXI", 0) == 0;
    const bool pxie = product.rfind("PXIe", 0) == 0;
    const double backplane = source == "PXI_Clk10" && pxi      ? 10e6
                             : source == "PXIe_Clk100" && pxie ? 100e6
                                                               : 0;
    if (backplane > 0) {
        // The comparison is exact: 10e6 and 100e6 are whole numbers that a double holds without
        // rounding, so a rate of 9999999 with PXI_Clk10 is refused.
        if (timing.referenceRate != backplane)
            throw DaqError(DAQmxErrorRefClkRateRefClkSrcMismatch)
                .property("DAQmx_RefClk_Rate")
                .requested(timing.referenceRate)
                .hint("DAQmx_RefClk_Src: " + source);
        return;
    }
    auto terminal = DeviceTerminals(device).find(source);
    if (!terminal || !terminal->line())
        throw DaqError(DAQmxErrorRouteSourceNotFound)
            .property("DAQmx_RefClk_Src")
            .requested(source)
            .device(device.name());
}

void TaskVerification::checkAo() const {
    // The returned range is dropped; the call matters here for the exception it may raise on a
    // channel's settings.
    for (const auto& ch : task_.channels().ao()) ch.dacRange();
    const Device& device = *task_.device();
    if (!task_.timed() && !device.model().ao.onDemand)
        throw DaqError(DAQmxErrorOnDemandNotSupportedForAO).device(device.name());
}

void TaskVerification::checkAi() const {
    const Task& task = task_;
    for (const auto& ch : task.channels().ai()) ch.range();
    // Timing is checked before the reference trigger because that step subtracts 1 from the sample
    // count, which must already be known to be at least 2 for a finite task. The return keeps
    // timed tasks away from the on-demand rules below.
    if (task.timed()) {
        checkAiTiming();
        checkTrigger();
        checkReference();
        return;
    }
    // Without a sample clock neither a start nor a reference trigger is accepted, even on a device
    // that can sample on demand.
    if (task.trigger.type != DAQmx_Val_None || task.reference.type != DAQmx_Val_None)
        throw DaqError(DAQmxErrorTrigWhenOnDemandSampTiming)
            .property("DAQmx_SampTimingType")
            .requested(valueName(DAQmx_Val_OnDemand));
    if (!task.device()->model().ai.onDemand)
        throw DaqError(DAQmxErrorOnDemandNotSupportedForAI)
            .property("DAQmx_SampTimingType")
            .requested(valueName(DAQmx_Val_OnDemand))
            .device(task.device()->name());
}

void TaskVerification::checkAiTiming() const {
    const Timing& timing = task_.timing;
    const std::string& device = task_.device()->name();
    const auto& model = task_.device()->model().ai;
    int n = static_cast<int>(task_.channels().ai().size());
    double maxRate = maxAiSampleRate(model, n);
    // The limit depends on the number of channels and applies when no clock source is named. The
    // factor absorbs rounding: with a maximum of 250000, rates up to 250000.00025 pass.
    if (timing.source.empty() && timing.rate > maxRate * (1 + 1e-9)) {
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_SampClk_Rate")
            .requested(timing.rate)
            .hint("Maximum Value: " + formatValue(maxRate))
            .device(device);
    }
    // A multiplexed device converts the channels one after another, so each scan needs n
    // conversions: 4 channels at 1000 scans per second need a convert rate of 4000, and 3900 is
    // refused. An unset convert rate is not checked, nor is a simultaneous device.
    if (model.convertClock && timing.convertRate && !model.simultaneous &&
        *timing.convertRate * (1 + 1e-9) < timing.rate * n) {
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_AI_Conv_Rate")
            .requested(*timing.convertRate)
            .hint("Minimum Value: " + formatValue(timing.rate * n))
            .device(device);
    }
    // The minimum applies to finite runs; other sample modes pass with any count.
    if (timing.sampleMode == DAQmx_Val_FiniteSamps && timing.samplesPerChannel < 2)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_SampQuant_SampPerChan")
            .requested(std::to_string(timing.samplesPerChannel))
            .hint("Minimum Value: 2")
            .device(device);
}

void TaskVerification::checkReference() const {
    const Timing& timing = task_.timing;
    if (task_.reference.type == DAQmx_Val_None) return;
    if (timing.sampleMode != DAQmx_Val_FiniteSamps)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_SampQuant_SampMode")
            .requested(valueName(timing.sampleMode))
            .hint("Possible Values: DAQmx_Val_FiniteSamps (with a reference trigger)");
    // At least one sample must follow the trigger: with 1000 samples per channel, 999 pretrigger
    // samples pass and 1000 do not.
    if (task_.pretriggerSamples >= timing.samplesPerChannel)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_RefTrig_PretrigSamples")
            .requested(std::to_string(task_.pretriggerSamples))
            .hint("Maximum Value: " + std::to_string(timing.samplesPerChannel - 1));
}

void TaskVerification::checkTrigger() const {
    const StartTrigger& trigger = task_.trigger;
    if (trigger.type != DAQmx_Val_AnlgEdge && trigger.type != DAQmx_Val_AnlgWin) return;
    const std::string& source = trigger.analogChannel();
    const bool window = trigger.type == DAQmx_Val_AnlgWin;
    const char* sourceProperty =
        window ? "DAQmx_AnlgWin_StartTrig_Src" : "DAQmx_AnlgEdge_StartTrig_Src";
    if (source.empty())
        throw DaqError(DAQmxErrorRouteSourceNotFound).property(sourceProperty).requested("\"\"");
    // Equal limits pass; a top below the bottom is refused, and the bottom is the value reported.
    if (window && trigger.windowTop < trigger.windowBottom)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_AnlgWin_StartTrig_Btm")
            .requested(trigger.windowBottom)
            .hint("Maximum Value: " + formatValue(trigger.windowTop));
    const auto& ai = task_.channels().ai();
    // The source may be given as the channel's own name or its physical name.
    auto it = std::find_if(ai.begin(), ai.end(), [&](const AiChannel& ch) {
        return namesMatch(source, ch.name(), ch.physical());
    });
    // An analog trigger input (APFI) is no channel of the scan list.
    const bool triggerInput = source.compare(source.rfind('/') + 1, 4, "APFI") == 0;
    const Device& device = *task_.device();
    // Being absent from the task leaves `it` at the end, which also differs from the beginning, so
    // such a device refuses both a later channel and one outside the scan list.
    if (device.model().ai.triggerMustBeFirst && it != ai.begin() && !triggerInput) {
        throw DaqError(DAQmxErrorAnalogTrigChanNotFirstInScanList)
            .property(sourceProperty)
            .requested(source)
            .device(device.name());
    }
    // Without a matching channel there is no configured range to hold the levels against.
    if (it == ai.end()) return;
    VoltageRange r = it->range();
    // Both ends of the range are allowed. The hint names the bound that was crossed: in a range of
    // -10 to 10, a level of 12 reports the maximum, -12 the minimum.
    auto checkLevel = [&](const char* property, double v) {
        if (v >= r.low && v <= r.high) return;
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property(property)
            .requested(v)
            .hint(v > r.high ? "Maximum Value: " + formatValue(r.high)
                             : "Minimum Value: " + formatValue(r.low))
            .channel(it->physical());
    };
    if (trigger.type == DAQmx_Val_AnlgEdge) {
        checkLevel("DAQmx_AnlgEdge_StartTrig_Lvl", trigger.level);
    } else {
        checkLevel("DAQmx_AnlgWin_StartTrig_Top", trigger.windowTop);
        checkLevel("DAQmx_AnlgWin_StartTrig_Btm", trigger.windowBottom);
    }
}

}  // namespace daqmxsim
