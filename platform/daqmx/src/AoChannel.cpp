/*
 * Checks and stores the limits of one output channel and works out its DAC range from them on
 * demand. The setters test a value only against the outer edges of all the device's DAC ranges;
 * whether one range holds both limits shows when dacRange() passes them to coerce(), which throws
 * if none does.
 */
#include "AoChannel.h"

#include <algorithm>

#include "AiChannel.h"
#include "DaqError.h"

namespace daqmxsim {

AoChannel::AoChannel(const DeviceModel& model, std::string physical, std::string name, int index,
                     double min, double max)
    : model_(&model),
      physical_(std::move(physical)),
      name_(std::move(name)),
      index_(index),
      min_(min),
      max_(max) {
    checkDac("DAQmx_AO_Max", max, true);
    checkDac("DAQmx_AO_Min", min, false);
    // The result is dropped; the call is there to throw when no single DAC range holds both
    // limits.
    dacRange();
}

// With ranges of -10 to 10 and 0 to 5, a maximum may be 10 but not -10, and a minimum -10 but not
// 10. NaN fails the comparisons and is refused.
void AoChannel::checkDac(const char* property, double value, bool isHigh) const {
    double highest = model_->ao.dacRanges.front().high, lowest = model_->ao.dacRanges.front().low;
    for (const auto& r : model_->ao.dacRanges) {
        highest = std::max(highest, r.high);
        lowest = std::min(lowest, r.low);
    }
    bool ok = isHigh ? value <= highest && value > lowest : value >= lowest && value < highest;
    if (ok) return;
    DaqError e(DAQmxErrorInvalidAttributeValue);
    e.property(property).requested(value);
    e.hint(isHigh ? "Maximum Value: " + formatValue(highest)
                  : "Minimum Value: " + formatValue(lowest));
    throw e.channel(physical_);
}

VoltageRange AoChannel::coerce(double low, double high, const char* property) const {
    if (low >= high) {
        throw DaqError(DAQmxErrorMinNotLessThanMax)
            .property(property)
            .requested(low)
            .hint("Maximum Value: " + formatValue(high))
            .channel(physical_);
    }
    const VoltageRange* best = nullptr;
    // The narrowest range wins, the first listed on a tie: limits of 0 and 4 take 0 to 5 rather
    // than -10 to 10.
    for (const auto& r : model_->ao.dacRanges)
        if (r.contains(low, high) && (!best || r.high - r.low < best->high - best->low)) best = &r;
    if (!best) {
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property(property)
            .requested(high)
            .channel(physical_);
    }
    return *best;
}

VoltageRange AoChannel::dacRange() const {
    // An edge not asked for is filled in from the output limit on that side.
    if (dacLow_ || dacHigh_)
        return coerce(dacLow_.value_or(min_), dacHigh_.value_or(max_), "DAQmx_AO_DAC_Rng_High");
    return coerce(min_, max_, "DAQmx_AO_Max");
}

void AoChannel::setMax(double value) {
    checkDac("DAQmx_AO_Max", value, true);
    max_ = value;
    // New limits drop a DAC range asked for earlier, so the range follows them again.
    dacLow_.reset();
    dacHigh_.reset();
}

void AoChannel::setMin(double value) {
    checkDac("DAQmx_AO_Min", value, false);
    min_ = value;
    dacLow_.reset();
    dacHigh_.reset();
}

void AoChannel::setDacHigh(double value) {
    checkDac("DAQmx_AO_DAC_Rng_High", value, true);
    dacHigh_ = value;
}

void AoChannel::setDacLow(double value) {
    checkDac("DAQmx_AO_DAC_Rng_Low", value, false);
    dacLow_ = value;
}

int32 AoChannel::idleBehavior() const {
    if (!model_->ao.idleBehavior)
        throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
            .property("DAQmx_AO_IdleOutputBehavior")
            .channel(physical_);
    return idle_;
}

void AoChannel::setIdleBehavior(int32 value) {
    // Called only for its throw on a device without the attribute.
    idleBehavior();
    const auto& allowed = model_->ao.idleValues;
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_AO_IdleOutputBehavior")
            .requested(valueName(value))
            .hint(possibleValues(allowed))
            .channel(physical_);
    }
    idle_ = value;
}

}  // namespace daqmxsim
