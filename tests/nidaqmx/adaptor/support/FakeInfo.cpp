/*
 * Stands in for the toolkit's info objects and property factory, recording what an adaptor reports
 * so that tests can read it back. Device fakes answer INI queries from a map of sections, chosen
 * by the name last set. Named values are kept as "name=value" strings, and properties are plain
 * objects whose fields the factory's setters change. Objects pass through the toolkit's interfaces
 * and are cast back to their fake types here, so these functions must be given only objects made
 * by these fakes.
 */
#include "FakeInfo.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace nidaqmxtest {

namespace {

// For example, named("PFI2", 3) gives "PFI2=3", the form the tests compare.
std::string named(const char* name, int value) {
    return std::string(name) + "=" + std::to_string(value);
}

class FakeIdList : public daqkit::IValidChannelIDList {
  public:
    // The ids are copied, so channels added to the info later do not show up in a list already
    // handed out.
    explicit FakeIdList(const std::vector<int>& source) : ids(source.begin(), source.end()) {}
    std::vector<std::uint32_t>& getIds() override { return ids; }
    bool contains(int id) override {
        return std::find(ids.begin(), ids.end(), static_cast<std::uint32_t>(id)) != ids.end();
    }
    // The list must not be empty for the minimum and maximum, since there is then no element to
    // read; callers check isEmpty first.
    std::uint32_t getMinId() override { return *std::min_element(ids.begin(), ids.end()); }
    std::uint32_t getMaxId() override { return *std::max_element(ids.begin(), ids.end()); }
    int size() override { return static_cast<int>(ids.size()); }
    bool isEmpty() override { return ids.empty(); }

  private:
    std::vector<std::uint32_t> ids;
};

// One double carries every kind of default: a 32-bit integer fits in it exactly, and a bool
// arrives as 0 or 1. Any type other than double and logical, enumerations included, is stored as a
// long.
daqkit::PropertyValue propertyValue(int type, double number) {
    daqkit::PropertyValue value;
    value.type = type;
    if (type == daqkit::PropertyValue::typeDouble) {
        value.value.doubleValue = number;
    } else if (type == daqkit::PropertyValue::typeLogical) {
        value.value.boolValue = number != 0.0;
    } else {
        value.value.longValue = static_cast<std::int32_t>(number);
    }
    return value;
}

// Reads comma-separated numbers. Missing or empty text leaves the caller's values as its defaults;
// any other text replaces them all. Each item is parsed as a double and then converted, so "1,2.5"
// gives 1 and 2 in a list of int.
template <typename T>
void readList(const std::string* text, std::vector<T>& values) {
    if (text == nullptr || text->empty()) {
        return;
    }
    values.clear();
    std::istringstream in(*text);
    for (std::string item; std::getline(in, item, ',');) {
        values.push_back(static_cast<T>(std::strtod(item.c_str(), nullptr)));
    }
}

}  // namespace

daqkit::IValidChannelIDList* FakeAnalogOutputInfo::getValidChannelIds() {
    return new FakeIdList(channelIds);
}

void FakeAnalogOutputInfo::getOutputRanges(std::list<daqkit::Range>& out) {
    out.assign(ranges.begin(), ranges.end());
}

void FakeAnalogOutputInfo::addDigitalTriggerCondition(const char* name, int value) {
    digitalConditions.push_back(named(name, value));
}

// Input type 1 means single-ended; any other value counts as differential, and getValidChannelIds
// splits them the same way.
void FakeAnalogInputInfo::addChannelId(int inputType, int channelId) {
    (inputType == 1 ? singleEndedIds : differentialIds).push_back(channelId);
}

daqkit::IValidChannelIDList* FakeAnalogInputInfo::getValidChannelIds(int inputType) {
    return new FakeIdList(inputType == 1 ? singleEndedIds : differentialIds);
}

// Only the default type is answered; the list passed in is left as it came.
int FakeAnalogInputInfo::getInputTypes(std::list<daqkit::Enumeration>&) {
    return defaultInputType;
}

void FakeAnalogInputInfo::setInputTypes(const std::list<daqkit::Enumeration>& types,
                                        int defaultType) {
    inputTypes.clear();
    for (const daqkit::Enumeration& type : types) {
        inputTypes.push_back(named(type.getName().c_str(), type.getValue()));
    }
    defaultInputType = defaultType;
}

// Gains and ranges are appended together, so the same index in both lists belongs to one range.
void FakeAnalogInputInfo::addInputRange(double gain, const daqkit::Range& range) {
    gains.push_back(gain);
    ranges.push_back(range);
}

void FakeAnalogInputInfo::getInputRanges(std::list<daqkit::Range>& out) {
    out.assign(ranges.begin(), ranges.end());
}

void FakeAnalogInputInfo::addClockSource(const char* name, int value) {
    clockSources.push_back(named(name, value));
}

void FakeAnalogInputInfo::addDigitalTriggerCondition(const char* name, int value) {
    digitalConditions.push_back(named(name, value));
}

void FakeAnalogInputInfo::addAnalogTriggerCondition(const char* name, int value) {
    analogConditions.push_back(named(name, value));
}

// The device's name doubles as its INI section, so changing it also changes what every getter
// below reads.
void FakeDeviceInfo::setName(const char* value) {
    name = value;
    iniSection = value;
}

// All INI getters come through here. The key is recorded even when nothing is found, and an empty
// entry counts as missing. The pointer leads into the map, so it is good only until that entry
// changes.
const std::string* FakeDeviceInfo::value(const char* key) {
    keysRead.emplace_back(key);
    const auto section = ini.find(iniSection);
    if (section == ini.end()) {
        return nullptr;
    }
    const auto found = section->second.find(key);
    return found == section->second.end() || found->second.empty() ? nullptr : &found->second;
}

bool FakeDeviceInfo::getIniBool(const char* key, bool defaultValue) {
    const std::string* text = value(key);
    if (text == nullptr) {
        return defaultValue;
    }
    // Only the start of the text is tested, and case matters: "false" and "0" are false, "true"
    // and "1" are true, and so is "False".
    return !(text->rfind("false", 0) == 0 || text->rfind("0", 0) == 0);
}

// Base 0 lets the text choose its notation: "16" gives 16, "0x10" also gives 16, and "010" is
// octal 8.
int FakeDeviceInfo::getIniInt(const char* key, int defaultValue) {
    const std::string* text = value(key);
    return text == nullptr ? defaultValue
                           : static_cast<int>(std::strtol(text->c_str(), nullptr, 0));
}

void FakeDeviceInfo::getIniIntList(const char* key, std::vector<int>& values) {
    readList(value(key), values);
}

double FakeDeviceInfo::getIniDouble(const char* key, double defaultValue) {
    const std::string* text = value(key);
    return text == nullptr ? defaultValue : std::strtod(text->c_str(), nullptr);
}

void FakeDeviceInfo::getIniDoubleList(const char* key, std::vector<double>& values) {
    readList(value(key), values);
}

std::string FakeDeviceInfo::getIniString(const char* key, const std::string& defaultValue) {
    const std::string* text = value(key);
    return text == nullptr ? defaultValue : *text;
}

// The new object stays owned by the created map, under the interface pointer that is returned, so
// the caller must not delete it.
daqkit::ISubsystemInfo* FakeDeviceInfo::createSubsystemInfo(int subsystemType) {
    std::unique_ptr<FakeSubsystem> made;
    daqkit::ISubsystemInfo* info = nullptr;
    if (subsystemType == 1) {
        auto ai = std::make_unique<FakeAnalogInputInfo>();
        // The pointer is taken before the move, because ai is empty afterwards.
        info = ai.get();
        made = std::move(ai);
    } else {
        auto other = std::make_unique<FakeSubsystemInfo>(subsystemType);
        info = other.get();
        made = std::move(other);
    }
    created[info] = std::move(made);
    return info;
}

// This only notes the order in which subsystems were added; ownership stays with the created map.
void FakeDeviceInfo::addSubsystemInfo(daqkit::ISubsystemInfo* info) {
    subsystems.push_back(info);
}

daqkit::IDeviceInfo* FakeHardwareInfo::createDeviceInfo(const char* deviceId) {
    return new FakeDeviceInfo(deviceId, ini);
}

void FakeHardwareInfo::addDeviceInfo(daqkit::IDeviceInfo* device) {
    // The cast is unchecked and relies on the device having come from createDeviceInfo.
    devices.emplace_back(static_cast<FakeDeviceInfo*>(device));
}

FakePropInfo::FakePropInfo(std::string propName, int propId, int propType,
                           daqkit::PropertyValue value)
    : name(std::move(propName)), id(propId), type(propType), defaultValue(value) {}

// An unchecked cast back to the fake type, valid only for properties made by FakePropFactory.
FakePropInfo& fake(daqkit::IPropInfo* prop) {
    return static_cast<FakePropInfo&>(*prop);
}

daqkit::IPropInfo* FakePropFactory::createDoubleProperty(const char* name, int id,
                                                         double defaultValue) {
    return createDoubleProperty(name, id, 2.2250738585072014e-308, 1.7976931348623157e308,
                                defaultValue);
}

daqkit::IPropInfo* FakePropFactory::createDoubleProperty(const char* name, int id, double min,
                                                         double max, double defaultValue) {
    auto* prop = new FakePropInfo(name, id, daqkit::PropertyValue::typeDouble,
                                  propertyValue(daqkit::PropertyValue::typeDouble, defaultValue));
    prop->min = min;
    prop->max = max;
    return prop;
}

daqkit::IPropInfo* FakePropFactory::createBoolProperty(const char* name, int id,
                                                       bool defaultValue) {
    return new FakePropInfo(name, id, daqkit::PropertyValue::typeLogical,
                            propertyValue(daqkit::PropertyValue::typeLogical, defaultValue));
}

daqkit::IPropInfo* FakePropFactory::createIntProperty(const char* name, int id, int defaultValue) {
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int, so
    // negating it would not give an int constant.
    return createIntProperty(name, id, -2147483647 - 1, 2147483647, defaultValue);
}

daqkit::IPropInfo* FakePropFactory::createIntProperty(const char* name, int id, int min, int max,
                                                      int defaultValue) {
    auto* prop = new FakePropInfo(name, id, daqkit::PropertyValue::typeLong,
                                  propertyValue(daqkit::PropertyValue::typeLong, defaultValue));
    prop->min = min;
    prop->max = max;
    return prop;
}

// The first name and value serve twice, as the default and as the first entry of values. Later
// ones are appended by addEnumValue, so the default stays in front.
daqkit::IPropInfo* FakePropFactory::createEnumProperty(const char* name, int id,
                                                       const char* firstName, int firstValue) {
    auto* prop = new FakePropInfo(name, id, daqkit::PropertyValue::typeEnumerated,
                                  propertyValue(daqkit::PropertyValue::typeEnumerated, firstValue));
    addEnumValue(prop, firstName, firstValue);
    return prop;
}

void FakePropFactory::addEnumValue(daqkit::IPropInfo* prop, const char* name, int value) {
    fake(prop).values.push_back(named(name, value));
}

void FakePropFactory::setAttributeFlag(daqkit::IPropInfo* prop, bool flag) {
    fake(prop).attributeFlag = flag;
}

void FakePropFactory::setReadOnlyMode(daqkit::IPropInfo* prop, int mode) {
    fake(prop).readOnlyMode = mode;
}

void FakePropFactory::setExtraFlag(daqkit::IPropInfo* prop, bool flag) {
    fake(prop).extraFlag = flag;
}

// Lays the ranges end to end for comparison with a flat list: -10 to 10 and -5 to 5 become -10,
// 10, -5, 5. The order of the ranges is kept, so a test can check that too.
std::vector<double> bounds(const std::vector<daqkit::Range>& ranges) {
    std::vector<double> out;
    for (const daqkit::Range& range : ranges) {
        out.push_back(range.getMin());
        out.push_back(range.getMax());
    }
    return out;
}

}  // namespace nidaqmxtest
