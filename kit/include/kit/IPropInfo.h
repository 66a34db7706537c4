#pragma once

#include "kit/PropertyValue.h"

namespace daqkit {

// The description of an adaptor-specific engine property, made by IPropFactory and owned by the
// capability information it is added to. Filled and read on the engine's thread.
class IPropInfo {
  public:
    virtual ~IPropInfo() = default;
    virtual int getId() = 0;
    // PropertyValue::typeDouble, typeLogical, typeLong or typeEnumerated.
    virtual int getType() = 0;
    virtual bool getAttributeFlag() = 0;
    virtual int getReadOnlyMode() = 0;
    virtual bool getExtraFlag() = 0;
    virtual const PropertyValue& getDefaultValue() = 0;
};

}  // namespace daqkit
