// The adaptor's factory of property descriptions (ThunkPropInfo). One stateless object for the
// whole process (getPropFactory); used on the engine's thread.
#pragma once

#include "kit/IPropFactory.h"

namespace daqkitthunk {

class ThunkPropFactory : public daqkit::IPropFactory {
  public:
    daqkit::IPropInfo* createDoubleProperty(const char* name, int id, double defaultValue) override;
    daqkit::IPropInfo* createDoubleProperty(const char* name, int id, double min, double max,
                                            double defaultValue) override;
    daqkit::IPropInfo* createBoolProperty(const char* name, int id, bool defaultValue) override;
    daqkit::IPropInfo* createIntProperty(const char* name, int id, int defaultValue) override;
    daqkit::IPropInfo* createIntProperty(const char* name, int id, int min, int max,
                                         int defaultValue) override;
    daqkit::IPropInfo* createEnumProperty(const char* name, int id, const char* firstName,
                                          int firstValue) override;
    // EngineException 11 unless prop is an enumerated description.
    void addEnumValue(daqkit::IPropInfo* prop, const char* name, int value) override;
    void setAttributeFlag(daqkit::IPropInfo* prop, bool flag) override;
    void setReadOnlyMode(daqkit::IPropInfo* prop, int mode) override;
    void setExtraFlag(daqkit::IPropInfo* prop, bool flag) override;
};

// The process-wide factory; EngineException 1001 when it cannot be made.
ThunkPropFactory& getPropFactory();

}  // namespace daqkitthunk
