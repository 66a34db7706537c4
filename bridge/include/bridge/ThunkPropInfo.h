// The description of one adaptor-specific engine property, made by ThunkPropFactory and owned by
// the capability information it is added to; createEngineProperty makes the engine property it
// describes. Filled and used on the engine's thread.
#pragma once

#include <string>
#include <vector>

#include "engine/EngineInterfaces.h"
#include "kit/IPropInfo.h"
#include "kit/PropertyValue.h"

namespace daqkitthunk {

class ThunkPropInfo : public daqkit::IPropInfo {
  public:
    // Longest property name and enumeration value name the description takes.
    static constexpr std::size_t maxNameLength = 51;
    static constexpr std::size_t maxEnumNameLength = 99;

    struct EnumEntry {
        std::string name;
        int value;
    };

    // A name that is null or longer than maxNameLength is refused with an AdaptorException.
    ThunkPropInfo(const char* propertyName, int propertyId, const daqkit::PropertyValue& initial);

    int getId() override { return id; }
    int getType() override { return type; }
    bool getAttributeFlag() override { return attributeFlag; }
    int getReadOnlyMode() override { return readOnlyMode; }
    bool getExtraFlag() override { return extraFlag; }
    const daqkit::PropertyValue& getDefaultValue() override { return defaultValue; }

    const std::string& getName() const { return name; }
    const std::vector<EnumEntry>& getEnumValues() const { return enumeration; }
    const daqkit::PropertyValue& getMin() const { return min; }
    const daqkit::PropertyValue& getMax() const { return max; }

    void setRange(const daqkit::PropertyValue& low, const daqkit::PropertyValue& high);
    // A name that is null or longer than maxEnumNameLength is refused with an AdaptorException.
    void addEnumValue(const char* valueName, int value);
    void setAttributeFlag(bool flag) { attributeFlag = flag; }
    void setReadOnlyMode(int mode) { readOnlyMode = mode; }
    void setExtraFlag(bool flag) { extraFlag = flag; }

    // Creates the described property on container (the device object's properties).
    // EngineException 13 for a type other than double, logical, long or enumerated.
    void createEngineProperty(IPropContainer* container) const;

  private:
    std::string name;
    int type;
    int id;
    bool attributeFlag = false;
    int readOnlyMode = 1;
    bool extraFlag = false;
    daqkit::PropertyValue defaultValue;
    daqkit::PropertyValue min;
    daqkit::PropertyValue max;
    std::vector<EnumEntry> enumeration;
};

}  // namespace daqkitthunk
