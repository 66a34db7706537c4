/*
 * Gives an adaptor the analog input side of the engine: trigger setup, amount of data to acquire,
 * input type and channel skew. The constructor attaches a link to each property used often, and
 * the getters read through it on each call, so they follow changes made in the engine. Whether an
 * acquisition is infinite or continuous is not stored but worked out from the trigger properties.
 * Changing the sample rate range also updates the skew range and the current rate.
 */
#include "bridge/ThunkEngineAnalogInput.h"

#include <cmath>

#include "EngineLinks.h"
#include "bridge/EngineValues.h"
#include "kit/EngineException.h"
#include "numeric/SaturatingCast.h"

namespace daqkitthunk {
namespace {

constexpr int singleEnded = 1;
constexpr int differential = 2;
constexpr int skewNone = 3;
// TriggerType values.
enum : int {
    triggerImmediate,
    triggerManual,
    triggerSoftware,
    triggerHwDigital,
    triggerHwAnalogChannel
};

}  // namespace

ThunkEngineAnalogInput::ThunkEngineAnalogInput(IAcqEngine* engineObject,
                                               IAcqChildContainer* channels, IPropContainer* info)
    : ThunkEngineAnalog(engineObject, channels, info) {
    // The base constructor has already set properties, which these links need.
    samplesPerTrigger.Attach(properties, u"SamplesPerTrigger");
    triggerRepeat.Attach(properties, u"TriggerRepeat");
    triggerType.Attach(properties, u"TriggerType");
    inputType.Attach(properties, u"InputType");
    channelSkewMode.Attach(properties, u"ChannelSkewMode");
    channelSkew.Attach(properties, u"ChannelSkew");
    clockSource.Attach(properties, u"ClockSource");
    triggerCondition.Attach(properties, u"TriggerCondition");
    triggerConditionValue.Attach(properties, u"TriggerConditionValue");
    triggerDelay.Attach(properties, u"TriggerDelay");
}

daqkit::IValidChannelIDList* ThunkEngineAnalogInput::getValidChannelIds(int type) {
    switch (type) {
        case singleEnded:
            return validChannelIds(u"singleendedids");
        case differential:
            return validChannelIds(u"differentialids");
        default:
            throw daqkit::EngineException(daqkit::engineerror::badInputType);
    }
}

// The index is not checked, so callers must stay below the number of channels, as
// getTriggerChannel does by testing for zero first.
daqkit::IAIChannel* ThunkEngineAnalogInput::getChannel(int index) {
    return channelList.getChannels()[static_cast<std::size_t>(index)];
}

// Sets the new limits first, then the skew limits that follow from them, and last moves the
// current rate inside if it has fallen out.
void ThunkEngineAnalogInput::setSampleRateRange(double min, double max) {
    setSampleRateBounds(min, max);
    if (getChannelSkewMode() == skewNone)
        engine::setLongRange(channelSkew.property(), "ChannelSkew", 0, 0);
    else
        engine::setDoubleRange(channelSkew.property(), "ChannelSkew", 1 / max, 1 / min);
    const double rate = getSampleRate();
    // With a minimum of 100, a rate of 50 becomes 100. A rate already within the limits is not
    // written again.
    if (min > rate) setSampleRate(min);
    if (max < rate) setSampleRate(max);
}

double ThunkEngineAnalogInput::getMaxSampleRate() {
    return sampleRateRange().second;
}

double ThunkEngineAnalogInput::getMinSampleRate() {
    return sampleRateRange().first;
}

// Returns 0 for an acquisition without end. Otherwise 1000 samples per trigger and a TriggerRepeat
// of 4 give 1000 * 5 = 5000. The product is formed in double and converted afterwards, so it does
// not overflow an integer on the way.
std::int64_t ThunkEngineAnalogInput::getSamplesToAcquire() {
    if (isInfiniteAcquisition()) return 0;
    return numeric::saturatingCast<std::int64_t>(
        engine::doubleOf(samplesPerTrigger.property(), "SamplesPerTrigger") *
        getTriggersToProcess());
}

// TriggerRepeat counts the triggers after the first, hence the 1. An infinite repeat stays
// infinite here, which isInfiniteAcquisition relies on.
double ThunkEngineAnalogInput::getTriggersToProcess() {
    return engine::doubleOf(triggerRepeat.property(), "TriggerRepeat") + 1;
}

std::int64_t ThunkEngineAnalogInput::getSamplesPerTrigger() {
    const double samples = engine::doubleOf(samplesPerTrigger.property(), "SamplesPerTrigger");
    // As in getSamplesToAcquire, 0 stands for no limit.
    return std::isfinite(samples) ? numeric::saturatingCast<std::int64_t>(samples) : 0;
}

// Either an endless trigger or an endless number of triggers is enough.
bool ThunkEngineAnalogInput::isInfiniteAcquisition() {
    return !std::isfinite(engine::doubleOf(samplesPerTrigger.property(), "SamplesPerTrigger")) ||
           !std::isfinite(getTriggersToProcess());
}

bool ThunkEngineAnalogInput::isContinuousAcquisition() {
    const int type = getTriggerType();
    // Tested first, so a hardware trigger is not continuous even if the acquisition is infinite.
    if (type == triggerHwDigital || type == triggerHwAnalogChannel) return false;
    if (isInfiniteAcquisition()) return true;
    if (type == triggerImmediate || type == triggerSoftware) return true;
    // The engine keeps the windows of a delayed or repeated manual trigger from what the device
    // acquires from the start.
    return type == triggerManual && (getTriggerDelay() != 0 || getTriggersToProcess() != 1);
}

int ThunkEngineAnalogInput::getInputType() {
    return engine::longOf(inputType.property(), "InputType");
}

int ThunkEngineAnalogInput::getChannelSkewMode() {
    return engine::longOf(channelSkewMode.property(), "ChannelSkewMode");
}

void ThunkEngineAnalogInput::setChannelSkewMode(int mode) {
    engine::putLong(channelSkewMode.property(), "ChannelSkewMode", mode);
}

int ThunkEngineAnalogInput::getClockSource() {
    return engine::longOf(clockSource.property(), "ClockSource");
}

int ThunkEngineAnalogInput::getTriggerType() {
    return engine::longOf(triggerType.property(), "TriggerType");
}

double ThunkEngineAnalogInput::getTriggerDelay() {
    return engine::doubleOf(triggerDelay.property(), "TriggerDelay");
}

int ThunkEngineAnalogInput::getTriggerCondition() {
    return engine::longOf(triggerCondition.property(), "TriggerCondition");
}

// A single level is used for both ends, so 2.5 gives the range 2.5 to 2.5. Levels after the second
// are ignored.
daqkit::Range ThunkEngineAnalogInput::getTriggerConditionValue() {
    const std::vector<double> levels =
        engine::numbers(engine::valueOf(triggerConditionValue.property(), "TriggerConditionValue"));
    if (levels.empty()) engine::fail("TriggerConditionValue holds no level.");
    return levels.size() == 1 ? daqkit::Range(levels[0], levels[0])
                              : daqkit::Range(levels[0], levels[1]);
}

int ThunkEngineAnalogInput::getTriggerChannel() {
    CComVariant held;
    if (properties) properties->get_MemberValue(CComBSTR(u"TriggerChannel"), &held);
    // An empty TriggerChannel means the first channel in the list is the trigger.
    if (held.vt == VT_EMPTY) {
        if (getNumberOfChannels() == 0) engine::fail("There is no channel to trigger on.");
        return getChannel(0)->getEngineChannel()->getHwChannel();
    }
    CComVariant channel;
    // The conversion goes into a second variant, so an object held under another interface type is
    // accepted as well.
    if (FAILED(channel.ChangeType(VT_UNKNOWN, &held)) || !channel.punkVal)
        engine::fail("TriggerChannel holds no channel.");
    CComQIPtr<IPropContainer> members(channel.punkVal);
    CComVariant hwChannel;
    if (!members || FAILED(members->get_MemberValue(CComBSTR(u"hwchannel"), &hwChannel)) ||
        FAILED(hwChannel.ChangeType(VT_I4)))
        engine::refused("a read of the hwchannel of TriggerChannel");
    return hwChannel.lVal;
}

double ThunkEngineAnalogInput::getChannelSkew() {
    return engine::doubleOf(channelSkew.property(), "ChannelSkew");
}

void ThunkEngineAnalogInput::setChannelSkew(double skew) {
    engine::putDouble(channelSkew.property(), "ChannelSkew", skew);
}

}  // namespace daqkitthunk
