/*
 * Checks and keeps the settings of one analog input channel against what its device model allows.
 * The terminal configuration is settled first, because it decides which ranges apply; limits are
 * then tested against the span of those ranges, and range() picks the one range in use from the
 * limits each time it is called. Readings in other units are turned into volts and end up in the
 * same two limits. Setters test before they store, so a refused value throws a DaqError and leaves
 * the channel as it was. The channel holds only a pointer to the model, which must outlive it.
 */
#include "AiChannel.h"

#include <algorithm>
#include <map>

#include "DaqError.h"

namespace daqmxsim {

namespace {

bool contains(const std::vector<int32>& values, int32 v) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

// Returned, not thrown, so that the caller can still add the channel to the error.
DaqError unsupportedValue(const char* property, int32 value, const std::vector<int32>& allowed) {
    DaqError e(DAQmxErrorInvalidAttributeValue);
    e.property(property).requested(valueName(value)).hint(possibleValues(allowed));
    return e;
}

}  // namespace

// The lookup is by number alone, so the table can hold just one name for each value. A number that
// is not in it comes back as plain digits.
std::string valueName(int32 value) {
    static const std::map<int32, const char*> names{
        {DAQmx_Val_RSE, "RSE"},
        {DAQmx_Val_NRSE, "NRSE"},
        {DAQmx_Val_Diff, "Diff"},
        {DAQmx_Val_PseudoDiff, "PseudoDiff"},
        {DAQmx_Val_AC, "AC"},
        {DAQmx_Val_DC, "DC"},
        {DAQmx_Val_GND, "GND"},
        {DAQmx_Val_Rising, "Rising"},
        {DAQmx_Val_Falling, "Falling"},
        {DAQmx_Val_SampClk, "SampClk"},
        {DAQmx_Val_OnDemand, "OnDemand"},
        {DAQmx_Val_Handshake, "Handshake"},
        {DAQmx_Val_Implicit, "Implicit"},
        {DAQmx_Val_ChangeDetection, "ChangeDetection"},
        {DAQmx_Val_BurstHandshake, "BurstHandshake"},
        {DAQmx_Val_PipelinedSampClk, "PipelinedSampClk"},
        {DAQmx_Val_ActiveHigh, "ActiveHigh"},
        {DAQmx_Val_ActiveLow, "ActiveLow"},
        {DAQmx_Val_None, "None"},
        {DAQmx_Val_DigEdge, "DigEdge"},
        {DAQmx_Val_DigLvl, "DigLvl"},
        {DAQmx_Val_Velocity_AngEncoder, "Velocity_AngEncoder"},
        {DAQmx_Val_Velocity_LinEncoder, "Velocity_LinEncoder"},
        {DAQmx_Val_TimeGPS, "TimeGPS"},
        {DAQmx_Val_AnlgLvl, "AnlgLvl"},
        {DAQmx_Val_AnlgEdge, "AnlgEdge"},
        {DAQmx_Val_AnlgWin, "AnlgWin"},
        {DAQmx_Val_DigPattern, "DigPattern"},
        {DAQmx_Val_PatternMatches, "PatternMatches"},
        {DAQmx_Val_PatternDoesNotMatch, "PatternDoesNotMatch"},
        {DAQmx_Val_EnteringWin, "EnteringWin"},
        {DAQmx_Val_LeavingWin, "LeavingWin"},
        {DAQmx_Val_AllowRegen, "AllowRegen"},
        {DAQmx_Val_DoNotAllowRegen, "DoNotAllowRegen"},
        {DAQmx_Val_FirstSample, "FirstSample"},
        {DAQmx_Val_CurrReadPos, "CurrReadPos"},
        {DAQmx_Val_RefTrig, "RefTrig"},
        {DAQmx_Val_FirstPretrigSamp, "FirstPretrigSamp"},
        {DAQmx_Val_MostRecentSamp, "MostRecentSamp"},
        {DAQmx_Val_CurrWritePos, "CurrWritePos"},
        {DAQmx_Val_OverwriteUnreadSamps, "OverwriteUnreadSamps"},
        {DAQmx_Val_DoNotOverwriteUnreadSamps, "DoNotOverwriteUnreadSamps"},
        {DAQmx_Val_ZeroVolts, "ZeroVolts"},
        {DAQmx_Val_HighImpedance, "HighImpedance"},
        {DAQmx_Val_MaintainExistingValue, "MaintainExistingValue"},
        {DAQmx_Val_HighResolution, "HighResolution"},
        {DAQmx_Val_HighSpeed, "HighSpeed"},
        {DAQmx_Val_Best50HzRejection, "Best50HzRejection"},
        {DAQmx_Val_Best60HzRejection, "Best60HzRejection"},
        {DAQmx_Val_Automatic, "Automatic"},
        {DAQmx_Val_Once, "Once"},
        {DAQmx_Val_EverySample, "EverySample"},
        {DAQmx_Val_FiniteSamps, "FiniteSamps"},
        {DAQmx_Val_ContSamps, "ContSamps"},
        {DAQmx_Val_HWTimedSinglePoint, "HWTimedSinglePoint"},
        {DAQmx_Val_Volts, "Volts"},
    };
    auto it = names.find(value);
    return it != names.end() ? std::string("DAQmx_Val_") + it->second : std::to_string(value);
}

// For values checked without a channel at hand: the error carries no channel name.
void checkChoice(const char* property, int32 value, const std::vector<int32>& allowed) {
    if (std::find(allowed.begin(), allowed.end(), value) != allowed.end()) return;
    throw DaqError(DAQmxErrorInvalidAttributeValue)
        .property(property)
        .requested(valueName(value))
        .hint(possibleValues(allowed));
}

std::string possibleValues(const std::vector<int32>& values) {
    std::string text = "Possible Values: ";
    for (size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + valueName(values[i]);
    return text;
}

// resolveTerminal() runs inside the initializer list and reads model_, index_ and physical_, so
// these must stay declared before terminal_ in the class.
AiChannel::AiChannel(const DeviceModel& model, std::string physical, std::string name, int index,
                     int32 terminalConfig, double min, double max)
    : model_(&model),
      physical_(std::move(physical)),
      name_(std::move(name)),
      index_(index),
      terminal_(resolveTerminal(terminalConfig)),
      min_(min),
      max_(max) {
    checkLimit("DAQmx_AI_Max", max, true);
    checkLimit("DAQmx_AI_Min", min, false);
    // Called for its exceptions only: it refuses limits that are crossed or equal, or that no
    // single range holds.
    range();
    // DC is the default; a device without it starts with the first coupling of its list, which
    // must then not be empty.
    if (!contains(model_->ai.couplings, DAQmx_Val_DC)) coupling_ = model_->ai.couplings.front();
}

// Differential counts as allowed only where the model says this channel index can do it. The
// default configuration therefore becomes Diff on a capable channel and otherwise the first
// allowed entry in the model's order.
int32 AiChannel::resolveTerminal(int32 config) const {
    std::vector<int32> allowed;
    for (const auto& t : model_->ai.terminals)
        if (t.config != DAQmx_Val_Diff || model_->ai.differentialCapable(index_))
            allowed.push_back(t.config);
    if (config == DAQmx_Val_Cfg_Default)
        return contains(allowed, DAQmx_Val_Diff) ? DAQmx_Val_Diff : allowed.front();
    if (!contains(allowed, config))
        throw unsupportedValue("DAQmx_AI_TermCfg", config, allowed).channel(physical_);
    return config;
}

// The lookup is dereferenced unchecked. This relies on terminal_ coming only from
// resolveTerminal(), which returns configurations the model lists.
const TerminalModel& AiChannel::terminalModel() const {
    return *model_->ai.terminal(terminal_);
}

// Tests one limit against the span of all ranges together, not against a single range. With ranges
// of -5 to 5 and -10 to 10, a maximum of 10 passes but -10 does not, since nothing would be left
// below it; the minimum mirrors this. NaN fails every comparison and is refused.
void AiChannel::checkLimit(const char* property, double value, bool isMax) const {
    const auto& ranges = terminalModel().ranges;
    double largestHigh = 0, largestLow = 0;
    for (const auto& r : ranges) {
        largestHigh = std::max(largestHigh, r.high);
        largestLow = std::min(largestLow, r.low);
    }
    bool ok = isMax ? value <= largestHigh && value > largestLow
                    : value >= largestLow && value < largestHigh;
    if (ok) return;
    DaqError e(DAQmxErrorInvalidAttributeValue);
    e.property(property).requested(value);
    if (isMax)
        e.hint("Maximum Value: " + formatValue(largestHigh));
    else
        e.hint("Minimum Value: " + formatValue(largestLow));
    throw e.channel(physical_);
}

VoltageRange AiChannel::range() const {
    if (min_ >= max_) {
        throw DaqError(DAQmxErrorMinNotLessThanMax)
            .property("DAQmx_AI_Min")
            .requested(min_)
            .hint("Maximum Value: " + formatValue(max_))
            .channel(physical_);
    }
    // A range set by setRangeEdge() wins only while it still holds both limits; otherwise the
    // first fitting range in the model's order is taken.
    if (rangeSet_ && rangeSet_->contains(min_, max_)) return *rangeSet_;
    for (const auto& r : terminalModel().ranges)
        if (r.contains(min_, max_)) return r;
    // No range holds both limits. If one of them lies outside the whole span, these calls throw
    // the more precise error. Otherwise each is fine alone: with ranges 0 to 10 and -5 to 5,
    // limits of -5 and 10 both pass here and the general error below is thrown.
    checkLimit("DAQmx_AI_Max", max_, true);
    checkLimit("DAQmx_AI_Min", min_, false);
    throw DaqError(DAQmxErrorInvalidAttributeValue)
        .property("DAQmx_AI_Max")
        .requested(max_)
        .channel(physical_);
}

void AiChannel::setRangeEdge(double value, bool high) {
    // Works on a copy of the current range, so the other edge is kept and a refusal changes
    // nothing. With a range of -10 to 10 and limits of -2 and 2, a high edge of 5 gives -10 to 5.
    VoltageRange r = range();
    (high ? r.high : r.low) = value;
    const char* property = high ? "DAQmx_AI_Rng_High" : "DAQmx_AI_Rng_Low";
    checkLimit(property, value, high);
    if (!(r.low < r.high) || !r.contains(min_, max_))
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property(property)
            .requested(value)
            .channel(physical_);
    rangeSet_ = r;
}

// Not compared with min_, so that both limits can be moved one after the other; range() reports a
// pair that ends up crossed.
void AiChannel::setMax(double value) {
    checkLimit("DAQmx_AI_Max", value, true);
    max_ = value;
}

void AiChannel::setMin(double value) {
    checkLimit("DAQmx_AI_Min", value, false);
    min_ = value;
}

void AiChannel::setReading(AiReading reading) {
    const double a = reading.toVolts(reading.min), b = reading.toVolts(reading.max);
    // A conversion may fall as the reading rises: if 0 converts to 5 V and 100 to 1 V, the limits
    // become 1 and 5 V.
    const double low = std::min(a, b), high = std::max(a, b);
    // Both checks come before the first assignment, so the limits and the reading change together
    // or not at all.
    checkLimit("DAQmx_AI_Max", high, true);
    checkLimit("DAQmx_AI_Min", low, false);
    min_ = low;
    max_ = high;
    reading_ = std::move(reading);
}

void AiChannel::setReadingLimit(double value, bool isMax) {
    if (reading_.volts()) return isMax ? setMax(value) : setMin(value);
    // Changes a copy, because both ends must be converted to volts again and may be refused.
    AiReading changed = reading_;
    (isMax ? changed.max : changed.min) = value;
    setReading(std::move(changed));
}

AttributeValue AiChannel::sensorSetting(int32 attribute) const {
    const auto& sensor = reading_.sensor;
    auto it = sensor ? sensor->settings().find(attribute) : AiSensor::Settings::const_iterator{};
    // The null test must come first: without a sensor the iterator is a default one that may not
    // be compared.
    if (!sensor || it == sensor->settings().end())
        throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
            .property(sensorAttributeName(attribute))
            .channel(physical_);
    return it->second;
}

void AiChannel::setSensorSetting(int32 attribute, const AttributeValue& value) {
    // Called for its exception: it ensures there is a sensor to dereference below and that the
    // attribute already exists, so the assignment replaces a setting and never adds one.
    sensorSetting(attribute);
    AiSensor::Settings settings = reading_.sensor->settings();
    settings[attribute] = value;
    AiReading changed = reading_;
    changed.sensor = makeSensor(reading_.sensor->measurementType(), std::move(settings));
    setReading(std::move(changed));
}

// The limits are left alone; the next range() looks for them among the ranges of the new
// configuration.
void AiChannel::setTerminalConfig(int32 config) {
    terminal_ = resolveTerminal(config);
}

void AiChannel::setCoupling(int32 coupling) {
    if (!contains(model_->ai.couplings, coupling))
        throw unsupportedValue("DAQmx_AI_Coupling", coupling, model_->ai.couplings)
            .channel(physical_);
    coupling_ = coupling;
}

int AiChannel::resolution() const {
    return terminalModel().resolution;
}

// An empty list means the device lacks the attribute. Calling this first also keeps front() in the
// getters off an empty list.
void AiChannel::checkHas(const std::vector<int32>& modes, const char* property) const {
    if (modes.empty())
        throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
            .property(property)
            .channel(physical_);
}

int32 AiChannel::adcTimingMode() const {
    checkHas(model_->ai.adcTimingModes, "DAQmx_AI_ADCTimingMode");
    // Zero marks a mode that was never set.
    return adcTimingMode_ != 0 ? adcTimingMode_ : model_->ai.adcTimingModes.front();
}

int32 AiChannel::autoZeroMode() const {
    checkHas(model_->ai.autoZeroModes, "DAQmx_AI_AutoZeroMode");
    return autoZeroMode_ != 0 ? autoZeroMode_ : model_->ai.autoZeroModes.front();
}

void AiChannel::setAdcTimingMode(int32 mode) {
    // Comes before the choice check, so a device without the attribute answers that it is
    // unsupported and not that the value is wrong.
    checkHas(model_->ai.adcTimingModes, "DAQmx_AI_ADCTimingMode");
    if (!contains(model_->ai.adcTimingModes, mode))
        throw unsupportedValue("DAQmx_AI_ADCTimingMode", mode, model_->ai.adcTimingModes)
            .channel(physical_);
    adcTimingMode_ = mode;
}

void AiChannel::setAutoZeroMode(int32 mode) {
    checkHas(model_->ai.autoZeroModes, "DAQmx_AI_AutoZeroMode");
    if (!contains(model_->ai.autoZeroModes, mode))
        throw unsupportedValue("DAQmx_AI_AutoZeroMode", mode, model_->ai.autoZeroModes)
            .channel(physical_);
    autoZeroMode_ = mode;
}

}  // namespace daqmxsim
