/*
 * Defines the built-in properties of analog input, analog output and digital objects, with their
 * types, defaults, limits, enum names and write access. addBaseProperties picks the set for a kind
 * and fills two tables: one for the device itself and one for the templates from which its
 * channels or lines take their values. Checks beyond a plain range are returned to the caller as
 * rules filed under property names. The names of the id and label properties of children, and
 * their type codes, also depend on the kind and are chosen here.
 */
#include "engine/BaseProperties.h"

#include <limits>

#include "engine/VariantTools.h"

namespace daqengine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr double kMaxLong = std::numeric_limits<LONG>::max();

// Table::add turns these into two flags, read-only and read-only while running: Settable sets
// neither, ReadOnlyRunning the second, ReadOnly both.
enum class Access { Settable, ReadOnlyRunning, ReadOnly };

// One property to be added. Fields left out mean: not writable while running, no range, no enum
// names, no rule.
struct Definition {
    const char16_t* name;
    PropType type;
    CComVariant initial;
    Access access = Access::ReadOnlyRunning;
    std::optional<std::pair<double, double>> range = std::nullopt;
    std::vector<EnumEntry> values = {};
    std::optional<PropertyRules::Rule> rule = std::nullopt;
};

using Rule = PropertyRules::Rule;

// A container filled from definitions, and the rules of the values its definitions carry.
struct Table {
    PropContainer& container;
    PropertyRules& rules;

    void add(const Definition& d);
};

void Table::add(const Definition& d) {
    // Created empty and given its enum names first, so that they are in place when the initial
    // value is stored.
    auto property = container.addProperty(d.name, d.type, CComVariant());
    if (!d.values.empty()) property->setEnumValues(d.values);
    property->store(d.initial);
    // The default is read back from the property, so it has the form the property holds rather
    // than the one in the definition.
    CComVariant initial = property->value();
    property->put_DefaultValue(&initial);
    if (d.range) property->setRange(d.range->first, d.range->second);
    property->setFlags(d.access == Access::ReadOnly, d.access != Access::Settable);
    if (d.rule) rules.add(d.name, *d.rule);
}

// The value is a pair, -10 and 10 at first, so it carries a rule for pairs instead of a numeric
// range.
void addRangeChannelProperty(Table& templates, const char16_t* name) {
    templates.add({name,
                   PropType::DoubleArray,
                   doublesVariant({-10, 10}),
                   Access::ReadOnlyRunning,
                   std::nullopt,
                   {},
                   Rule::RangePair});
}

void addClockedProperties(Table& device) {
    // The lower bound is the smallest positive normal double, so 0 and negative rates fall
    // outside.
    device.add({u"SampleRate", PropType::Double, CComVariant(1000.0), Access::ReadOnlyRunning,
                std::pair(std::numeric_limits<double>::min(), kMaxDouble)});
    // The numbers are not consecutive: 2 follows 0, so a value must not be taken as a position in
    // this list.
    device.add({u"ClockSource",
                PropType::Enum,
                longVariant(0),
                Access::ReadOnlyRunning,
                std::nullopt,
                {{0, u"Internal"}, {2, u"None"}, {3, u"External"}}});
    device.add({u"BufferingConfig",
                PropType::DoubleArray,
                doublesVariant({1024, 30}),
                Access::ReadOnlyRunning,
                std::pair(1.0, kMaxLong),
                {},
                Rule::BufferingConfig});
    device.add({u"Running",
                PropType::Enum,
                longVariant(0),
                Access::ReadOnly,
                std::nullopt,
                {{0, u"Off"}, {1, u"On"}}});
    device.add({u"SamplesAvailable", PropType::Double, CComVariant(0.0), Access::ReadOnly});
    device.add({u"TriggersExecuted", PropType::Double, CComVariant(0.0), Access::ReadOnly});
    // Settable while running, unlike the rate and the clock; AnalogInput::getData reads it afresh
    // on each call. The range extends to infinity.
    device.add(
        {u"Timeout", PropType::Double, CComVariant(1.0), Access::Settable, std::pair(0.0, kInf)});
}

// The id and label properties go by the kind's own names, which Child also uses to mirror their
// values into its record.
void addChildBasics(Table& templates, const ChildNames& names) {
    templates.add({names.hardwareId.c_str(), PropType::Long, longVariant(0),
                   Access::ReadOnlyRunning, std::pair(0.0, kMaxLong)});
    templates.add({names.name.c_str(), PropType::String, textVariant(u""), Access::Settable});
    // Child::value answers Index from the child's record, so this 0 is not what a child reports.
    templates.add({u"Index", PropType::Long, longVariant(0), Access::ReadOnly});
}

// What analog input and output channels share; range names the channel's own range.
void addAnalogChannel(Table& templates, const char16_t* range) {
    // Output channels use the same pair of names, so asking for the input kind serves both.
    addChildBasics(templates, childNames(ObjectKind::AnalogInput));
    addRangeChannelProperty(templates, range);
    addRangeChannelProperty(templates, u"UnitsRange");
    templates.add({u"Units", PropType::String, textVariant(u"Volts"), Access::Settable});
}

void addAnalogInput(Table& device, Table& channels) {
    addClockedProperties(device);
    // The range extends to infinity here, whereas RepeatOutput on the output side stops at the
    // largest finite double.
    device.add({u"SamplesPerTrigger",
                PropType::Double,
                CComVariant(1024.0),
                Access::ReadOnlyRunning,
                std::pair(1.0, kInf),
                {},
                Rule::WholeCount});
    device.add({u"TriggerRepeat",
                PropType::Double,
                CComVariant(0.0),
                Access::ReadOnlyRunning,
                std::pair(0.0, kInf),
                {},
                Rule::WholeCount});
    device.add({u"TriggerType",
                PropType::Enum,
                longVariant(0),
                Access::ReadOnlyRunning,
                std::nullopt,
                {{0, u"Immediate"}, {1, u"Manual"}, {2, u"Software"}},
                Rule::TriggerType});
    device.add({u"TriggerCondition", PropType::Enum, longVariant(0), Access::ReadOnlyRunning,
                std::nullopt, engineTriggerConditions()});
    device.add({u"TriggerConditionValue",
                PropType::DoubleArray,
                doublesVariant({0}),
                Access::ReadOnlyRunning,
                std::nullopt,
                {},
                Rule::TriggerLevels});
    device.add({u"TriggerChannel", PropType::Object, CComVariant()});
    // Negative delays are within the range, but infinite ones are not.
    device.add({u"TriggerDelay", PropType::Double, CComVariant(0.0), Access::ReadOnlyRunning,
                std::pair(-kMaxDouble, kMaxDouble)});
    device.add({u"InputType", PropType::Enum, longVariant(0)});
    device.add({u"ChannelSkewMode",
                PropType::Enum,
                longVariant(0),
                Access::ReadOnlyRunning,
                std::nullopt,
                {{0, u"Minimum"}, {1, u"Equisample"}, {2, u"Manual"}, {3, u"None"}}});
    // Seconds between the channels of a scan: any finite time, fractions of course included.
    device.add({u"ChannelSkew", PropType::Double, CComVariant(0.0), Access::ReadOnlyRunning,
                std::pair(0.0, kMaxDouble)});
    device.add({u"SamplesAcquired", PropType::Double, CComVariant(0.0), Access::ReadOnly});

    addAnalogChannel(channels, u"InputRange");
    addRangeChannelProperty(channels, u"SensorRange");
}

void addAnalogOutput(Table& device, Table& channels) {
    addClockedProperties(device);
    // Unlike on input, there is no Software choice, and no trigger condition properties are added.
    device.add({u"TriggerType",
                PropType::Enum,
                longVariant(0),
                Access::ReadOnlyRunning,
                std::nullopt,
                {{0, u"Immediate"}, {1, u"Manual"}},
                Rule::TriggerType});
    device.add({u"RepeatOutput",
                PropType::Double,
                CComVariant(0.0),
                Access::ReadOnlyRunning,
                std::pair(0.0, kMaxDouble),
                {},
                Rule::WholeCount});
    device.add({u"SamplesOutput", PropType::Double, CComVariant(0.0), Access::ReadOnly});

    addAnalogChannel(channels, u"OutputRange");
    channels.add({u"DefaultChannelValue", PropType::Double, CComVariant(0.0)});
}

// Digital objects get line templates only: no clock, buffer or trigger properties on the device.
void addDigitalIO(Table& lines) {
    addChildBasics(lines, childNames(ObjectKind::DigitalIO));
    lines.add({u"Port", PropType::Long, longVariant(0), Access::ReadOnlyRunning,
               std::pair(0.0, kMaxLong)});
    lines.add({u"Direction",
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

// Child::create copies the template defaults as they stand, so the templates should be filled here
// before children are made.
BaseRules addBaseProperties(ObjectKind kind, PropContainer& device, ChildContainer& children) {
    // Both tables refer into this object, so whatever rules the chosen function adds are in the
    // returned value.
    BaseRules rules;
    Table properties{device, rules.properties};
    Table templates{children.templates(), rules.children};
    device.addContainer(u"daqhwinfo");
    switch (kind) {
        case ObjectKind::AnalogInput:
            addAnalogInput(properties, templates);
            break;
        case ObjectKind::AnalogOutput:
            addAnalogOutput(properties, templates);
            break;
        case ObjectKind::DigitalIO:
            addDigitalIO(templates);
            break;
    }
    return rules;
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
    // Reached only by a value outside the enumeration.
    return NPAICHANNEL;
}

}  // namespace daqengine
