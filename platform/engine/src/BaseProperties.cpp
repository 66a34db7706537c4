#include "engine/BaseProperties.h"

#include <limits>

#include "engine/VariantTools.h"

namespace daqengine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr double kMaxLong = std::numeric_limits<LONG>::max();

enum class Access { Settable, ReadOnlyRunning, ReadOnly };

struct Definition {
    const char16_t* name;
    PropType type;
    CComVariant initial;
    Access access = Access::ReadOnlyRunning;
    std::optional<std::pair<double, double>> range = std::nullopt;
    std::vector<EnumEntry> values = {};
};

CComPtr<Property> add(PropContainer& container, const Definition& d) {
    auto property = container.addProperty(d.name, d.type, CComVariant());
    if (!d.values.empty()) property->setEnumValues(d.values);
    property->store(d.initial);
    CComVariant initial = property->value();
    property->put_DefaultValue(&initial);
    if (d.range) property->setRange(d.range->first, d.range->second);
    property->setFlags(d.access == Access::ReadOnly, d.access != Access::Settable);
    return property;
}

void addRangeChannelProperty(PropContainer& templates, const char16_t* name) {
    add(templates, {name, PropType::DoubleArray, doublesVariant({-10, 10})});
}

void addClockedProperties(PropContainer& device) {
    add(device, {u"SampleRate", PropType::Double, CComVariant(1000.0), Access::ReadOnlyRunning,
                 std::pair(std::numeric_limits<double>::min(), kMaxDouble)});
    add(device, {u"ClockSource",
                 PropType::Enum,
                 longVariant(0),
                 Access::ReadOnlyRunning,
                 std::nullopt,
                 {{0, u"Internal"}, {2, u"None"}, {3, u"External"}}});
    add(device, {u"BufferingConfig", PropType::DoubleArray, doublesVariant({1024, 30}),
                 Access::ReadOnlyRunning, std::pair(1.0, kMaxLong)});
    add(device, {u"Running",
                 PropType::Enum,
                 longVariant(0),
                 Access::ReadOnly,
                 std::nullopt,
                 {{0, u"Off"}, {1, u"On"}}});
    add(device, {u"SamplesAvailable", PropType::Double, CComVariant(0.0), Access::ReadOnly});
    add(device, {u"TriggersExecuted", PropType::Double, CComVariant(0.0), Access::ReadOnly});
    add(device,
        {u"Timeout", PropType::Double, CComVariant(1.0), Access::Settable, std::pair(0.0, kInf)});
}

void addChildBasics(PropContainer& templates, const ChildNames& names) {
    add(templates, {names.hardwareId.c_str(), PropType::Long, longVariant(0),
                    Access::ReadOnlyRunning, std::pair(0.0, kMaxLong)});
    add(templates, {names.name.c_str(), PropType::String, textVariant(u""), Access::Settable});
    add(templates, {u"Index", PropType::Long, longVariant(0), Access::ReadOnly});
}

// What analog input and output channels share; range names the channel's own range.
void addAnalogChannel(PropContainer& templates, const char16_t* range) {
    addChildBasics(templates, childNames(ObjectKind::AnalogInput));
    addRangeChannelProperty(templates, range);
    addRangeChannelProperty(templates, u"UnitsRange");
    add(templates, {u"Units", PropType::String, textVariant(u"Volts"), Access::Settable});
}

void addAnalogInput(PropContainer& device, PropContainer& channels) {
    addClockedProperties(device);
    add(device, {u"SamplesPerTrigger", PropType::Double, CComVariant(1024.0),
                 Access::ReadOnlyRunning, std::pair(1.0, kInf)});
    add(device, {u"TriggerRepeat", PropType::Double, CComVariant(0.0), Access::ReadOnlyRunning,
                 std::pair(0.0, kInf)});
    add(device, {u"TriggerType",
                 PropType::Enum,
                 longVariant(0),
                 Access::ReadOnlyRunning,
                 std::nullopt,
                 {{0, u"Immediate"}, {1, u"Manual"}, {2, u"Software"}}});
    add(device, {u"TriggerCondition", PropType::Enum, longVariant(0), Access::ReadOnlyRunning,
                 std::nullopt, engineTriggerConditions()});
    add(device, {u"TriggerConditionValue", PropType::DoubleArray, doublesVariant({0})});
    add(device, {u"TriggerChannel", PropType::Object, CComVariant()});
    add(device, {u"TriggerDelay", PropType::Double, CComVariant(0.0), Access::ReadOnlyRunning,
                 std::pair(-kMaxDouble, kMaxDouble)});
    add(device, {u"InputType", PropType::Enum, longVariant(0)});
    add(device, {u"ChannelSkewMode",
                 PropType::Enum,
                 longVariant(0),
                 Access::ReadOnlyRunning,
                 std::nullopt,
                 {{0, u"Minimum"}, {1, u"Equisample"}, {2, u"Manual"}, {3, u"None"}}});
    add(device, {u"ChannelSkew", PropType::Double, CComVariant(0.0), Access::ReadOnlyRunning,
                 std::pair(0.0, kMaxDouble)});
    add(device, {u"SamplesAcquired", PropType::Double, CComVariant(0.0), Access::ReadOnly});

    addAnalogChannel(channels, u"InputRange");
    addRangeChannelProperty(channels, u"SensorRange");
}

void addAnalogOutput(PropContainer& device, PropContainer& channels) {
    addClockedProperties(device);
    add(device, {u"TriggerType",
                 PropType::Enum,
                 longVariant(0),
                 Access::ReadOnlyRunning,
                 std::nullopt,
                 {{0, u"Immediate"}, {1, u"Manual"}}});
    add(device, {u"RepeatOutput", PropType::Double, CComVariant(0.0), Access::ReadOnlyRunning,
                 std::pair(0.0, kMaxDouble)});
    add(device, {u"SamplesOutput", PropType::Double, CComVariant(0.0), Access::ReadOnly});

    addAnalogChannel(channels, u"OutputRange");
    add(channels, {u"DefaultChannelValue", PropType::Double, CComVariant(0.0)});
}

void addDigitalIO(PropContainer& lines) {
    addChildBasics(lines, childNames(ObjectKind::DigitalIO));
    add(lines, {u"Port", PropType::Long, longVariant(0), Access::ReadOnlyRunning,
                std::pair(0.0, kMaxLong)});
    add(lines, {u"Direction",
                PropType::Enum,
                longVariant(0),
                Access::ReadOnlyRunning,
                std::nullopt,
                {{0, u"In"}, {1, u"Out"}}});
}

}  // namespace

std::vector<EnumEntry> engineTriggerConditions() {
    return {{0, u"Rising"}, {1, u"Falling"}, {2, u"Leaving"}, {3, u"Entering"}};
}

void addBaseProperties(ObjectKind kind, PropContainer& device, ChildContainer& children) {
    device.addContainer(u"daqhwinfo");
    switch (kind) {
        case ObjectKind::AnalogInput:
            addAnalogInput(device, children.templates());
            break;
        case ObjectKind::AnalogOutput:
            addAnalogOutput(device, children.templates());
            break;
        case ObjectKind::DigitalIO:
            addDigitalIO(children.templates());
            break;
    }
}

ChildNames childNames(ObjectKind kind) {
    if (kind == ObjectKind::DigitalIO) return {u"HwLine", u"LineName"};
    return {u"HwChannel", u"ChannelName"};
}

LONG childType(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::AnalogInput:
            return NPAICHANNEL;
        case ObjectKind::AnalogOutput:
            return NPAOCHANNEL;
        case ObjectKind::DigitalIO:
            return NPDIGITALLINE;
    }
    return NPAICHANNEL;
}

}  // namespace daqengine
