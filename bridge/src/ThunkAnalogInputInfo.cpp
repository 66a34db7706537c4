/*
 * Collects what an adaptor says about an analog input subsystem and publishes it into the engine's
 * objects. The add and set methods only fill members; applyToEngine later writes them out,
 * supplying defaults for an empty range list, missing trigger conditions or no usable skew mode.
 * Some of those defaults are stored back into the members, so publishing changes this object and
 * later steps read the result. applyTriggerConditions is a separate step that fits the
 * TriggerCondition values to a trigger type.
 */
#include "bridge/ThunkAnalogInputInfo.h"

#include <algorithm>

#include "InfoPublishing.h"
#include "bridge/EngineValues.h"
#include "bridge/PropertyUserCodes.h"
#include "bridge/ThunkValidChannelIDList.h"
#include "kit/EngineException.h"

namespace daqkitthunk {
namespace {

std::vector<std::int16_t> shorts(const std::vector<std::uint32_t>& ids) {
    return {ids.begin(), ids.end()};
}

}  // namespace

ThunkAnalogInputInfo::ThunkAnalogInputInfo()
    : inputTypes{daqkit::Enumeration(2, "Differential"), daqkit::Enumeration(1, "SingleEnded")} {}

ThunkAnalogInputInfo::~ThunkAnalogInputInfo() = default;

ThunkAnalogInputInfo& ThunkAnalogInputInfo::operator=(ThunkAnalogInputInfo&&) noexcept = default;

// Input type 1 is single-ended and 2 differential, matching the enumeration set up in the
// constructor. The type is checked first, so a refused call adds nothing.
void ThunkAnalogInputInfo::addChannelId(int inputType, int channelId) {
    if (inputType != 1 && inputType != 2)
        throw daqkit::EngineException(daqkit::engineerror::badInputType);
    (inputType == 1 ? singleEndedIds : differentialIds)
        .push_back(static_cast<std::uint32_t>(channelId));
}

daqkit::IValidChannelIDList* ThunkAnalogInputInfo::getValidChannelIds(int inputType) {
    if (inputType != 1 && inputType != 2)
        throw daqkit::EngineException(daqkit::engineerror::badInputType);
    return new ThunkValidChannelIDList(inputType == 1 ? singleEndedIds : differentialIds);
}

int ThunkAnalogInputInfo::getInputTypes(std::list<daqkit::Enumeration>& types) {
    types = inputTypes;
    return defaultInputType;
}

void ThunkAnalogInputInfo::setInputTypes(const std::list<daqkit::Enumeration>& types,
                                         int defaultType) {
    inputTypes = types;
    defaultInputType = defaultType;
}

// The two lists run in parallel: entry i of gains belongs to entry i of inputRanges. Adding to one
// alone would misalign the published gains and ranges.
void ThunkAnalogInputInfo::addInputRange(double gain, const daqkit::Range& range) {
    gains.push_back(gain);
    inputRanges.push_back(range);
}

// Takes ownership of prop. If it is refused, the exception leaves propInfos unchanged.
void ThunkAnalogInputInfo::addPropInfo(daqkit::IPropInfo* prop) {
    propInfos.push_back(publish::takeDescription(prop));
}

void ThunkAnalogInputInfo::addClockSource(const char* sourceName, int value) {
    clockSources.push_back(publish::named(sourceName, value));
}

void ThunkAnalogInputInfo::addDigitalTriggerCondition(const char* conditionName, int value) {
    digitalConditions.push_back(publish::named(conditionName, value));
}

void ThunkAnalogInputInfo::addAnalogTriggerCondition(const char* conditionName, int value) {
    analogConditions.push_back(publish::named(conditionName, value));
}

void ThunkAnalogInputInfo::applyToEngine(IPropContainer* hardwareInfo, IPropContainer* device,
                                         IPropContainer* channels) {
    publish::dataType(hardwareInfo, nativeDataType, bits);
    if (const auto prop = engine::property(device, u"InputType")) {
        // The values are added without clearing the enumeration, so any that the property already
        // has stay. They go in before the default is set, which is expected to be one of them.
        for (const auto& type : inputTypes)
            prop->AddMappedEnumValue(type.getValue(), engine::name(type.getName()));
        engine::setValueAndDefault(prop, engine::longValue(defaultInputType));
        prop->put_User(usercode::inputType);
    }
    publishChannels(hardwareInfo, channels);
    publishCoupling(hardwareInfo, channels);
    publish::sampleType(hardwareInfo, sampleType);
    publishRanges(hardwareInfo, channels);
    publishRatesAndSkew(hardwareInfo, device);
    if (const auto prop = engine::property(device, u"SamplesPerTrigger")) {
        // Only the lower bound is replaced; the engine's upper bound is read first and handed back
        // unchanged.
        CComVariant low, high;
        prop->GetRange(&low, &high);
        engine::setRange(prop, CComVariant(static_cast<double>(minSamplesPerTrigger)), high);
    }
    publish::clockSource(device, internalClock, externalClock, clockSources);
    publishTriggers(device);
    publish::setUser(channels, u"InputRange", usercode::inputRange);
    publish::descriptions(device, propInfos);
}

void ThunkAnalogInputInfo::publishChannels(IPropContainer* hardwareInfo, IPropContainer* channels) {
    // The larger list counts, not the sum: 16 single-ended and 8 differential ids publish 16
    // channels.
    const auto total = std::max(singleEndedIds.size(), differentialIds.size());
    engine::put(hardwareInfo, u"totalchannels",
                engine::longValue(static_cast<std::int32_t>(total)));
    if (!singleEndedIds.empty())
        engine::put(hardwareInfo, u"singleendedids", engine::shortRow(shorts(singleEndedIds)));
    if (!differentialIds.empty())
        engine::put(hardwareInfo, u"differentialids", engine::shortRow(shorts(differentialIds)));
    // HwChannel gets one range for both input types, from the lowest to the highest id in either
    // list. Duplicates do no harm, since only the extremes are used.
    std::vector<std::uint32_t> all = singleEndedIds;
    all.insert(all.end(), differentialIds.begin(), differentialIds.end());
    publish::hwChannel(channels, all);
}

void ThunkAnalogInputInfo::publishCoupling(IPropContainer* hardwareInfo, IPropContainer* channels) {
    publish::couplingText(hardwareInfo, coupling);
    // The Coupling channel property is created only when both AC and DC are available, since
    // otherwise there is nothing to choose.
    if (coupling != 3 || !channels) return;
    CComPtr<IProp> prop;
    channels->CreateProperty(CComBSTR(u"Coupling"), nullptr, IID_IProp,
                             reinterpret_cast<void**>(&prop));
    if (!prop) return;
    prop->AddMappedEnumValue(2, engine::name("AC"));
    prop->AddMappedEnumValue(1, engine::name("DC"));
    prop->put_User(usercode::coupling);
    engine::setValueAndDefault(prop, engine::longValue(getDefaultCoupling()));
}

void ThunkAnalogInputInfo::publishRanges(IPropContainer* hardwareInfo, IPropContainer* channels) {
    // The fallback is stored in the members through addInputRange, so gains and ranges stay paired
    // and a second publishing does not add it again. It also meets the need of channelRange below
    // for a non-empty list.
    if (inputRanges.empty()) addInputRange(1.0, daqkit::Range(-10, 10));
    engine::put(hardwareInfo, u"gains", engine::doubles(gains));
    publish::rangeMatrix(hardwareInfo, u"inputranges", inputRanges);
    publish::channelRange(channels, u"InputRange", defaultInputRange, inputRanges);
}

void ThunkAnalogInputInfo::publishRatesAndSkew(IPropContainer* hardwareInfo,
                                               IPropContainer* device) {
    // The clamped default rate is kept for the equisample skew further down.
    const double rate = publish::sampleRate(hardwareInfo, device, minSampleRate, maxSampleRate);
    if (const auto prop = engine::property(device, u"ChannelSkewMode")) {
        prop->ClearEnumValues();
        bool offered = false;
        // Simultaneous sampling (type 2) has no skew between channels, so no mode is offered and
        // the "None" branch below applies.
        if (sampleType != 2) {
            const std::pair<bool, NamedValue> modes[] = {{minimumSkew, {"Minimum", 0}},
                                                         {equisampleSkew, {"Equisample", 1}},
                                                         {manualSkew, {"Manual", 2}}};
            for (const auto& [supported, mode] : modes) {
                if (!supported) continue;
                prop->AddMappedEnumValue(mode.value, engine::name(mode.name));
                offered = true;
            }
        }
        if (!offered) {
            prop->AddMappedEnumValue(3, engine::name("None"));
            // Stored in the member because the ChannelSkew block below reads it to choose a skew
            // of zero. The mode must therefore be settled before the skew.
            defaultSkewMode = 3;
        }
        engine::setValueAndDefault(prop, engine::longValue(defaultSkewMode));
        prop->put_User(usercode::channelSkewMode);
    }
    if (const auto prop = engine::property(device, u"ChannelSkew")) {
        // The skew is in seconds, by default the shortest interval between samples: a maximum rate
        // of 100000 gives 0.00001. Equisample (1) uses the default rate instead, so 1000 gives
        // 0.001, and "None" (3) gives 0.
        double skew = 1 / maxSampleRate;
        if (defaultSkewMode == 1) skew = 1 / rate;
        if (defaultSkewMode == 3) skew = 0;
        engine::setValueAndDefault(prop, CComVariant(skew));
        prop->put_User(usercode::channelSkew);
    }
}

void ThunkAnalogInputInfo::publishTriggers(IPropContainer* device) {
    if (const auto prop = engine::property(device, u"TriggerType")) {
        if (digitalTrigger) {
            prop->AddMappedEnumValue(3, engine::name("HwDigital"));
            // Defaults are filled in only for a trigger that is supported and had no conditions
            // added; one added condition is enough to suppress the whole default set.
            if (digitalConditions.empty()) digitalConditions = publish::defaultDigitalConditions();
        }
        if (analogTrigger) {
            prop->AddMappedEnumValue(4, engine::name("HwAnalogChannel"));
            if (analogConditions.empty()) analogConditions = publish::defaultAnalogConditions();
        }
        prop->put_User(usercode::triggerType);
    }
    publish::setUser(device, u"TriggerDelay", usercode::triggerDelay);
}

void ThunkAnalogInputInfo::applyTriggerConditions(IPropContainer* device, int triggerType) {
    if (triggerType != 3 && triggerType != 4) return;
    // Works on a copy, so the defaults chosen below are not stored. They are needed here too,
    // because publishTriggers fills the members only when the trigger is supported and TriggerType
    // exists.
    std::vector<NamedValue> conditions = triggerType == 3 ? digitalConditions : analogConditions;
    if (conditions.empty())
        conditions = triggerType == 3 ? publish::defaultDigitalConditions()
                                      : publish::defaultAnalogConditions();
    // The first condition becomes value and default, so with the default sets a digital trigger
    // starts at "NegativeEdge" and an analog one at "Rising".
    publish::replaceValues(engine::property(device, u"TriggerCondition"), conditions);
}

}  // namespace daqkitthunk
