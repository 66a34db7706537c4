/*
 * Works out from an object's properties how its samples are cut into triggers. planTriggers
 * converts the counts and the delay first, then lets TriggerType choose the mode, and hands a
 * software trigger on for its channel, condition and value range. manualTriggerInEngine holds the
 * rule for manual triggers, and both planTriggers and triggersAtStart ask it, so the two give
 * matching answers for the same properties. No state is kept between calls.
 */
#include "engine/TriggerPlan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ChildContainer.h"
#include "engine/EngineError.h"
#include "engine/PropContainer.h"
#include "engine/PropertyRules.h"
#include "engine/VariantTools.h"
#include "numeric/SaturatingCast.h"

namespace daqengine {
namespace {

double number(const PropContainer& properties, std::u16string_view name) {
    return toDouble(properties.requireMember(name)).value_or(0);
}

void planSoftwareTrigger(TriggerPlan& plan, const PropContainer& properties,
                         const ChildContainer& children) {
    plan.mode = TriggerPlan::Mode::Software;
    const CComVariant channel = properties.requireMember(u"TriggerChannel");
    // A value that is not an object, or a negative position, selects channel 0; the clamp also
    // keeps a negative number from wrapping in the unsigned cast.
    const long position = channel.vt == VT_UNKNOWN ? children.positionOf(channel.punkVal) : 0;
    plan.channel = static_cast<std::size_t>(std::max<long>(position, 0));
    // Saturating before clamping keeps the enum cast within 0 to 3: 7 gives 3, while -1 and NaN
    // give 0.
    plan.condition = static_cast<TriggerCondition>(std::clamp<LONG>(
        numeric::saturatingCast<LONG>(number(properties, u"TriggerCondition")), 0, 3));
    const auto values = toDoubles(properties.requireMember(u"TriggerConditionValue"))
                            .value_or(std::vector<double>{0});
    // A single value serves as both bounds, and an empty list gives 0 for both. The pair 5, 2 is
    // swapped below to low 2, high 5.
    plan.low = values.empty() ? 0 : values.front();
    plan.high = values.size() > 1 ? values[1] : plan.low;
    if (plan.low > plan.high) std::swap(plan.low, plan.high);
}

}  // namespace

TriggerPlan planTriggers(const PropContainer& properties, const ChildContainer& children) {
    TriggerPlan plan;
    const auto type = numeric::saturatingCast<LONG>(number(properties, u"TriggerType"));
    const double perTrigger = number(properties, u"SamplesPerTrigger");
    const double repeat = number(properties, u"TriggerRepeat");
    // An infinite count is stored as 0, not as the maximum the cast would saturate to.
    plan.samplesPerTrigger =
        std::isinf(perTrigger) ? 0 : numeric::saturatingCast<std::int64_t>(perTrigger);
    // The first trigger is not a repeat, so TriggerRepeat 4 gives 5 triggers.
    plan.triggers = std::isinf(repeat) ? 0 : numeric::saturatingCast<std::int64_t>(repeat + 1.0);
    const double delay =
        std::round(number(properties, u"TriggerDelay") * number(properties, u"SampleRate"));
    // The negated comparison also refuses NaN, such as an infinite delay times a rate of 0.
    if (!(std::abs(delay) <= kMaxCount))
        throw EngineError("TriggerDelay x SampleRate is more than 2^53 scans.");
    plan.delayScans = numeric::saturatingCast<std::int64_t>(delay);
    switch (type) {
        case kTriggerImmediate:
            if (plan.delayScans < 0)
                throw EngineError(
                    "A negative TriggerDelay needs a Manual or Software trigger: an Immediate "
                    "trigger has no samples before it.");
            plan.mode = TriggerPlan::Mode::Immediate;
            break;
        case kTriggerManual:
            plan.mode = manualTriggerInEngine(properties) ? TriggerPlan::Mode::Manual
                                                          : TriggerPlan::Mode::KeepAll;
            break;
        case kTriggerSoftware:
            planSoftwareTrigger(plan, properties, children);
            break;
        default:
            plan.mode = TriggerPlan::Mode::KeepAll;
            break;
    }
    // Only a type without its own case can still carry a delay here: a manual trigger reaches
    // KeepAll only with a TriggerDelay of 0.
    if (plan.mode == TriggerPlan::Mode::KeepAll) plan.delayScans = 0;
    return plan;
}

bool manualTriggerInEngine(const PropContainer& properties) {
    // Repeats matter only when a window ends: an infinite SamplesPerTrigger with TriggerRepeat 3
    // and no delay gives false.
    const bool finiteWindow = std::isfinite(number(properties, u"SamplesPerTrigger"));
    return number(properties, u"TriggerDelay") != 0 ||
           (finiteWindow && number(properties, u"TriggerRepeat") != 0);
}

bool triggersAtStart(ObjectKind kind, const PropContainer& properties) {
    const auto type = numeric::saturatingCast<LONG>(number(properties, u"TriggerType"));
    return type != kTriggerManual ||
           (kind == ObjectKind::AnalogInput && manualTriggerInEngine(properties));
}

}  // namespace daqengine
