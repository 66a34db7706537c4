#pragma once

namespace daqkit {

class IPropInfo;

// Makes the descriptions of adaptor-specific engine properties. One object for the whole process,
// never deleted through this interface (hence the protected destructor); used on the engine's
// thread.
class IPropFactory {
  public:
    // Range [smallest positive normal double, largest double].
    virtual IPropInfo* createDoubleProperty(const char* name, int id, double defaultValue) = 0;
    virtual IPropInfo* createDoubleProperty(const char* name, int id, double min, double max,
                                            double defaultValue) = 0;
    virtual IPropInfo* createBoolProperty(const char* name, int id, bool defaultValue) = 0;
    // Range of the full 32-bit signed integer.
    virtual IPropInfo* createIntProperty(const char* name, int id, int defaultValue) = 0;
    virtual IPropInfo* createIntProperty(const char* name, int id, int min, int max,
                                         int defaultValue) = 0;
    // The first value is also the default.
    virtual IPropInfo* createEnumProperty(const char* name, int id, const char* firstName,
                                          int firstValue) = 0;
    // EngineException 11 unless prop is enumerated.
    virtual void addEnumValue(IPropInfo* prop, const char* name, int value) = 0;
    virtual void setAttributeFlag(IPropInfo* prop, bool flag) = 0;
    // 1 never read-only (default), 2 read-only while running, 3 always read-only.
    virtual void setReadOnlyMode(IPropInfo* prop, int mode) = 0;
    virtual void setExtraFlag(IPropInfo* prop, bool flag) = 0;

  protected:
    ~IPropFactory() = default;
};

}  // namespace daqkit
