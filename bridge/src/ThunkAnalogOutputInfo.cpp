/*
 * Gathers what an adaptor declares about analog output, such as channel IDs, property descriptions
 * and digital trigger conditions, and publishes it to the engine. The add calls shown here only
 * append to lists; applyToEngine then writes those lists to the hardware info, device and channel
 * containers in one pass. applyTriggerConditions works on its own, because the conditions on offer
 * depend on the trigger type.
 */
#include "bridge/ThunkAnalogOutputInfo.h"

#include "InfoPublishing.h"
#include "bridge/EngineValues.h"
#include "bridge/PropertyUserCodes.h"
#include "bridge/ThunkValidChannelIDList.h"

namespace daqkitthunk {

ThunkAnalogOutputInfo::ThunkAnalogOutputInfo() = default;

ThunkAnalogOutputInfo::~ThunkAnalogOutputInfo() = default;

ThunkAnalogOutputInfo& ThunkAnalogOutputInfo::operator=(ThunkAnalogOutputInfo&&) noexcept = default;

void ThunkAnalogOutputInfo::addChannelId(int channelId) {
    channelIds.push_back(static_cast<std::uint32_t>(channelId));
}

// Builds a new list from the IDs held at the time of the call. No pointer to it is kept here.
daqkit::IValidChannelIDList* ThunkAnalogOutputInfo::getValidChannelIds() {
    return new ThunkValidChannelIDList(channelIds);
}

void ThunkAnalogOutputInfo::addPropInfo(daqkit::IPropInfo* prop) {
    propInfos.push_back(publish::takeDescription(prop));
}

void ThunkAnalogOutputInfo::addDigitalTriggerCondition(const char* conditionName, int value) {
    digitalConditions.push_back(publish::named(conditionName, value));
}

void ThunkAnalogOutputInfo::applyToEngine(IPropContainer* hardwareInfo, IPropContainer* device,
                                          IPropContainer* channels) {
    publish::dataType(hardwareInfo, nativeDataType, bits);
    engine::put(hardwareInfo, u"totalchannels",
                engine::longValue(static_cast<std::int32_t>(channelIds.size())));
    if (!channelIds.empty())
        engine::put(hardwareInfo, u"channelids",
                    engine::shortRow({channelIds.begin(), channelIds.end()}));
    publish::hwChannel(channels, channelIds);
    publish::couplingText(hardwareInfo, coupling);
    publish::sampleType(hardwareInfo, sampleType);
    // An adaptor that declares no range gets -10 to 10. This must come before the range calls
    // below, since front() needs at least one element.
    if (outputRanges.empty()) addOutputRange(daqkit::Range(-10, 10));
    publish::rangeMatrix(hardwareInfo, u"outputranges", outputRanges);
    publish::channelRange(channels, u"OutputRange", outputRanges.front(), outputRanges);
    const double rate = publish::sampleRate(hardwareInfo, device, minSampleRate, maxSampleRate);
    if (const auto prop = engine::property(device, u"SampleRate")) {
        CComPtr<IPropInitializer> initializer;
        // The result code is not needed: if the interface is not supported, initializer stays null
        // and the initial value is skipped.
        prop->QueryInterface(IID_IPropInitializer, reinterpret_cast<void**>(&initializer));
        CComVariant initial(rate);
        if (initializer) initializer->SetInitialValue(&initial);
    }
    publish::clockSource(device, internalClock, externalClock, {});
    if (const auto prop = engine::property(device, u"TriggerType")) {
        if (digitalTrigger) {
            // The value 3 must match the one applyTriggerConditions tests for.
            prop->AddMappedEnumValue(3, engine::name("HwDigital"));
            if (digitalConditions.empty()) digitalConditions = publish::defaultDigitalConditions();
        }
        prop->put_User(usercode::triggerType);
    }
    publish::setUser(channels, u"OutputRange", usercode::outputRange);
    publish::setUser(channels, u"DefaultChannelValue", usercode::defaultChannelValue);
    publish::descriptions(device, propInfos);
}

void ThunkAnalogOutputInfo::applyTriggerConditions(IPropContainer* device, int triggerType) {
    if (triggerType != 3) return;
    // The defaults also stand in here when the list is empty, but unlike in applyToEngine they are
    // not stored.
    publish::replaceValues(
        engine::property(device, u"TriggerCondition"),
        digitalConditions.empty() ? publish::defaultDigitalConditions() : digitalConditions);
}

}  // namespace daqkitthunk
