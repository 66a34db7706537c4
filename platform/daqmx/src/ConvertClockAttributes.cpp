// The AI convert clock's edge and timebase divisor. On a chassis each module has its own
// convert clock, so these are read and set for a device of the task as well (the Ex forms);
// they run inside a driver call, under the driver's lock.
#include <cmath>

#include "AiChannel.h"
#include "Attribute.h"
#include "SampleClock.h"

namespace daqmxsim {

namespace {

// The convert clock the call is about: a multiplexed AI task's, on the device the call names
// (if it names one).
const AiModel& convertClockOf(AttributeContext& c, const char* property) {
    Device& device = c.task->requireDevice();
    const std::string names = trim(c.names);
    if (!names.empty() && c.call.driver().findDevice(names) != &device)
        throw DaqError(DAQmxErrorInvalidDeviceID).device(names);
    const AiModel& ai = device.model().ai;
    if (c.task->kind() != TaskKind::AnalogInput || !ai.convertClock || ai.timebases.empty())
        throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
            .property(property)
            .device(device.name());
    return ai;
}

// The same, for a setter or resetter: the task must also take changes now.
const AiModel& settableConvertClock(AttributeContext& c, const char* property) {
    const AiModel& ai = convertClockOf(c, property);
    c.task->checkSettable(property);
    return ai;
}

Attribute activeEdge() {
    constexpr const char* name = "DAQmx_AI_Conv_ActiveEdge";
    Attribute a(
        AttributeGroup::Timing, DAQmx_AI_Conv_ActiveEdge, name, AttributeType::Int32,
        [](AttributeContext& c) {
            convertClockOf(c, name);
            return AttributeValue{c.task->timing.convertEdge};
        },
        [](AttributeContext& c, const AttributeValue& v) {
            settableConvertClock(c, name);
            checkChoice(name, valueAs<int32>(v), {DAQmx_Val_Rising, DAQmx_Val_Falling});
            c.task->timing.convertEdge = valueAs<int32>(v);
        },
        [](AttributeContext& c) {
            settableConvertClock(c, name);
            c.task->timing.convertEdge = Timing{}.convertEdge;
        });
    a.perDevice = true;
    return a;
}

// The divisor counts ticks of the fastest timebase, the one the convert clock runs from.
Attribute timebaseDivisor() {
    constexpr const char* name = "DAQmx_AI_Conv_TimebaseDiv";
    Attribute a(
        AttributeGroup::Timing, DAQmx_AI_Conv_TimebaseDiv, name, AttributeType::UInt32,
        [](AttributeContext& c) {
            const AiModel& ai = convertClockOf(c, name);
            const Task& t = *c.task;
            const double rate = t.timing.convertRate.value_or(
                defaultConvertRate(ai, t.channelCount(), t.timing.rate));
            return AttributeValue{static_cast<uInt32>(std::llround(ai.timebases.front() / rate))};
        },
        [](AttributeContext& c, const AttributeValue& v) {
            const AiModel& ai = settableConvertClock(c, name);
            const uInt32 divisor = valueAs<uInt32>(v);
            const double rate = divisor == 0 ? 0.0 : ai.timebases.front() / divisor;
            const double max = maxConvertRate(ai, c.task->channelCount());
            if (divisor == 0 || rate > max * (1 + 1e-9))
                throw DaqError(DAQmxErrorInvalidAttributeValue)
                    .property(name)
                    .requested(std::to_string(divisor))
                    .hint("Minimum Value: " + std::to_string(static_cast<uInt32>(
                                                  std::ceil(ai.timebases.front() / max))));
            c.task->timing.convertRate = rate;
        },
        [](AttributeContext& c) {
            settableConvertClock(c, name);
            c.task->timing.convertRate.reset();
        });
    a.perDevice = true;
    return a;
}

}  // namespace

std::vector<Attribute> convertClockAttributes() {
    return {activeEdge(), timebaseDivisor()};
}

}  // namespace daqmxsim
