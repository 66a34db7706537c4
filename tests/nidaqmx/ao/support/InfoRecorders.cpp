/*
 * Serves INI lookups from a map of texts and turns property requests into plain records that a
 * test can read back. The INI getters fetch their text through value() and fall back to the
 * caller's default when the key is missing or its text is empty. The typed create calls end in
 * make(), which allocates a PropDescription, and the setters cast the interface pointer back to
 * that type. addPropInfo then takes ownership of the description, and property() finds it again by
 * name.
 */
#include "InfoRecorders.h"

#include <sstream>
#include <stdexcept>

namespace nidaqmxtest {

namespace {

// Splits the text at commas and parses each piece on its own. Leading spaces are skipped, so "8,
// 4,32" gives 8, 4 and 32; a piece without a number gives 0, so "8,,4" gives 8, 0 and 4.
template <class T>
void readList(const std::string* text, std::vector<T>& values) {
    // A missing or empty text leaves the caller's values as they were, so defaults put there
    // beforehand survive.
    if (text == nullptr || text->empty()) {
        return;
    }
    // Cleared only now that there is a text, so the list replaces the defaults instead of being
    // appended to them.
    values.clear();
    std::istringstream items(*text);
    std::string item;
    while (std::getline(items, item, ',')) {
        // A new stream for each piece keeps a failed parse from blocking the pieces after it.
        std::istringstream number(item);
        T value{};
        number >> value;
        values.push_back(value);
    }
}

}  // namespace

// Returns a pointer into the map, or nullptr for an absent key. It tells an absent key from an
// empty text, though the getters treat both alike.
const std::string* TestDeviceInfo::value(const char* key) const {
    const auto found = ini.find(key);
    return found == ini.end() ? nullptr : &found->second;
}

bool TestDeviceInfo::getIniBool(const char* key, bool defaultValue) {
    const std::string* text = value(key);
    if (text == nullptr || text->empty()) {
        return defaultValue;
    }
    // Only the start of the text counts, and case matters: "0" and "false" are false, while "1",
    // "true" and "yes" are true.
    return !(text->rfind("false", 0) == 0 || text->front() == '0');
}

int TestDeviceInfo::getIniInt(const char* key, int defaultValue) {
    const std::string* text = value(key);
    // Base 0 lets the prefix choose the base: "12" is 12, "0x1F" is 31 and "010" is 8. Text that
    // doesn't start with a number makes stoi throw.
    return text == nullptr || text->empty() ? defaultValue : std::stoi(*text, nullptr, 0);
}

void TestDeviceInfo::getIniIntList(const char* key, std::vector<int>& values) {
    readList(value(key), values);
}

double TestDeviceInfo::getIniDouble(const char* key, double defaultValue) {
    const std::string* text = value(key);
    return text == nullptr || text->empty() ? defaultValue : std::stod(*text);
}

void TestDeviceInfo::getIniDoubleList(const char* key, std::vector<double>& values) {
    readList(value(key), values);
}

std::string TestDeviceInfo::getIniString(const char* key, const std::string& defaultValue) {
    const std::string* text = value(key);
    return text == nullptr || text->empty() ? defaultValue : *text;
}

// Writes the type both to the description and to its default value, so getType() and the tag
// inside the default agree. The caller owns the returned object until it is handed to an info.
PropDescription* RecordingPropFactory::make(const char* name, int id, int type) {
    auto* prop = new PropDescription();
    prop->name = name;
    prop->id = id;
    prop->type = type;
    prop->defaultValue.type = type;
    return prop;
}

daqkit::IPropInfo* RecordingPropFactory::createDoubleProperty(const char* name, int id,
                                                              double value) {
    // The lower bound is the smallest positive normal double, not a negative number; the upper one
    // is the largest finite double.
    return createDoubleProperty(name, id, 2.2250738585072014e-308, 1.7976931348623157e308, value);
}

daqkit::IPropInfo* RecordingPropFactory::createDoubleProperty(const char* name, int id,
                                                              double min, double max,
                                                              double value) {
    PropDescription* prop = make(name, id, daqkit::PropertyValue::typeDouble);
    prop->defaultValue.value.doubleValue = value;
    prop->range = {min, max};
    return prop;
}

daqkit::IPropInfo* RecordingPropFactory::createBoolProperty(const char* name, int id,
                                                            bool value) {
    PropDescription* prop = make(name, id, daqkit::PropertyValue::typeLogical);
    prop->defaultValue.value.boolValue = value;
    return prop;
}

daqkit::IPropInfo* RecordingPropFactory::createIntProperty(const char* name, int id, int value) {
    // The minimum is written as a subtraction because the literal 2147483648 doesn't fit an int.
    return createIntProperty(name, id, -2147483647 - 1, 2147483647, value);
}

daqkit::IPropInfo* RecordingPropFactory::createIntProperty(const char* name, int id, int min,
                                                           int max, int value) {
    PropDescription* prop = make(name, id, daqkit::PropertyValue::typeLong);
    prop->defaultValue.value.longValue = value;
    // The range is stored as doubles, which hold 32-bit integers exactly.
    prop->range = {min, max};
    return prop;
}

daqkit::IPropInfo* RecordingPropFactory::createEnumProperty(const char* name, int id,
                                                            const char* firstName,
                                                            int firstValue) {
    PropDescription* prop = make(name, id, daqkit::PropertyValue::typeEnumerated);
    prop->defaultValue.value.longValue = firstValue;
    // The first value is both the default and the first entry of the list; addEnumValue appends
    // the others behind it.
    prop->enumValues.emplace_back(firstName, firstValue);
    return prop;
}

void RecordingPropFactory::addEnumValue(daqkit::IPropInfo* prop, const char* name, int value) {
    // The cast is unchecked, so the property must have been made by this factory. The same holds
    // for the two setters below.
    static_cast<PropDescription*>(prop)->enumValues.emplace_back(name, value);
}

void RecordingPropFactory::setAttributeFlag(daqkit::IPropInfo* prop, bool flag) {
    static_cast<PropDescription*>(prop)->attribute = flag;
}

void RecordingPropFactory::setReadOnlyMode(daqkit::IPropInfo* prop, int mode) {
    static_cast<PropDescription*>(prop)->readOnlyMode = mode;
}

void RecordingAOInfo::addPropInfo(daqkit::IPropInfo* prop) {
    // The info owns the description from here on, so the same pointer must not be added twice.
    properties.emplace_back(prop);
}

// Searches in the order of adding and returns the first match. An unknown name throws, so a test
// that asks for a property the fill didn't add stops there with the name in the message.
const PropDescription& RecordingAOInfo::property(const std::string& name) const {
    for (const auto& prop : properties) {
        const auto& described = static_cast<const PropDescription&>(*prop);
        if (described.name == name) {
            return described;
        }
    }
    throw std::out_of_range("no property " + name);
}

}  // namespace nidaqmxtest
