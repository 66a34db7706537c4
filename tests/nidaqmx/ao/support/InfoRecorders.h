/*
 * In-memory implementations of the kit's info and factory interfaces, which let a capability fill
 * run on texts written by a test. TestDeviceInfo is the input: it answers the INI lookups.
 * RecordingPropFactory makes the property descriptions that the fill asks for, and RecordingAOInfo
 * collects them along with the ranges, rates and flags. The info owns the descriptions added to
 * it, so they live as long as it does.
 */
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/IAnalogOutputInfo.h"
#include "kit/IDeviceInfo.h"
#include "kit/IPropFactory.h"
#include "kit/IPropInfo.h"
#include "kit/IValidChannelIDList.h"

namespace nidaqmxtest {

// A device info whose INI section is a map of texts; lists are comma-separated as in the file.
class TestDeviceInfo : public daqkit::IDeviceInfo {
  public:
    // The parameters share the members' names: inside the parentheses, id and ini are the
    // parameters, which are moved into the members.
    TestDeviceInfo(std::string id, std::map<std::string, std::string> ini)
        : id(std::move(id)), ini(std::move(ini)) {}

    // The pointer stays valid only while this object lives and its string is unchanged; the same
    // goes for getName().
    const char* getId() override { return id.c_str(); }
    void setName(const char* name) override { deviceName = name; }
    const char* getName() override { return deviceName.c_str(); }
    void setIniSection(const char*) override {}
    // The section name is the device name, so it follows setName(); a name given to
    // setIniSection() is ignored.
    const char* getIniSection() override { return deviceName.c_str(); }
    bool isRecognized() override { return true; }
    void setRecognized(bool) override {}
    bool hasIniSection() override { return true; }
    bool getIniBool(const char* key, bool defaultValue) override;
    int getIniInt(const char* key, int defaultValue) override;
    void getIniIntList(const char* key, std::vector<int>& values) override;
    double getIniDouble(const char* key, double defaultValue) override;
    void getIniDoubleList(const char* key, std::vector<double>& values) override;
    std::string getIniString(const char* key, const std::string& defaultValue) override;
    // No subsystem infos are made here, so a caller must not dereference the result.
    daqkit::ISubsystemInfo* createSubsystemInfo(int) override { return nullptr; }
    void addSubsystemInfo(daqkit::ISubsystemInfo*) override {}
    bool hasNumericId() override { return false; }

  private:
    // Returns nullptr when the key is absent; the pointer refers to the text held in ini.
    const std::string* value(const char* key) const;

    std::string id;
    // Reported as both the name and the INI section until setName() is called.
    std::string deviceName = "unknown";
    std::map<std::string, std::string> ini;
};

// A property description as the factory was asked to make it.
struct PropDescription : public daqkit::IPropInfo {
    std::string name;
    int id = 0;
    int type = 0;
    // Its type tag tells which field was filled: doubleValue for doubles, boolValue for logicals,
    // longValue for integers and enumerations.
    daqkit::PropertyValue defaultValue;
    // Name and value pairs in the order they were added, the default first; empty for other kinds
    // of property.
    std::vector<std::pair<std::string, int>> enumValues;
    // Minimum and maximum of a numeric property. It stays {0, 0} for logical and enumerated ones,
    // and nothing checks the default value against it.
    std::pair<double, double> range{0, 0};
    bool attribute = false;
    int readOnlyMode = 1;

    int getId() override { return id; }
    int getType() override { return type; }
    bool getAttributeFlag() override { return attribute; }
    int getReadOnlyMode() override { return readOnlyMode; }
    // Constant, because the factory's setExtraFlag() records nothing.
    bool getExtraFlag() override { return false; }
    const daqkit::PropertyValue& getDefaultValue() override { return defaultValue; }
};

// Keeps no list of what it makes: each create call returns a new PropDescription that belongs to
// the caller. The setters cast without a check, so they accept only properties made here.
class RecordingPropFactory : public daqkit::IPropFactory {
  public:
    daqkit::IPropInfo* createDoubleProperty(const char* name, int id, double value) override;
    daqkit::IPropInfo* createDoubleProperty(const char* name, int id, double min, double max,
                                            double value) override;
    daqkit::IPropInfo* createBoolProperty(const char* name, int id, bool value) override;
    daqkit::IPropInfo* createIntProperty(const char* name, int id, int value) override;
    daqkit::IPropInfo* createIntProperty(const char* name, int id, int min, int max,
                                         int value) override;
    daqkit::IPropInfo* createEnumProperty(const char* name, int id, const char* firstName,
                                          int firstValue) override;
    void addEnumValue(daqkit::IPropInfo* prop, const char* name, int value) override;
    void setAttributeFlag(daqkit::IPropInfo* prop, bool flag) override;
    void setReadOnlyMode(daqkit::IPropInfo* prop, int mode) override;
    void setExtraFlag(daqkit::IPropInfo*, bool) override {}

  private:
    PropDescription* make(const char* name, int id, int type);
};

// What an analog output fill set, starting from the kit's initial values.
class RecordingAOInfo : public daqkit::IAnalogOutputInfo {
  public:
    int getSubsystemType() override { return 2; }
    void setNativeDataType(int code) override { nativeDataType = code; }
    int getNativeDataType() override { return nativeDataType; }
    void addChannelId(int channelId) override { channelIds.push_back(channelId); }
    // The ids are not offered as a kit list; tests read channelIds directly.
    daqkit::IValidChannelIDList* getValidChannelIds() override { return nullptr; }
    void setBits(int value) override { bits = value; }
    int getBits() override { return bits; }
    void setCoupling(int value) override { coupling = value; }
    int getCoupling() override { return coupling; }
    void setSampleType(int value) override { sampleType = value; }
    int getSampleType() override { return sampleType; }
    void addOutputRange(const daqkit::Range& range) override { ranges.push_back(range); }
    void getOutputRanges(std::list<daqkit::Range>& out) override {
        // Replaces whatever the caller's list held, with the ranges in the order they were added.
        out.assign(ranges.begin(), ranges.end());
    }
    void setMaxSampleRate(double rate) override { maxRate = rate; }
    double getMaxSampleRate() override { return maxRate; }
    void setMinSampleRate(double rate) override { minRate = rate; }
    double getMinSampleRate() override { return minRate; }
    void addPropInfo(daqkit::IPropInfo* prop) override;
    void setInternalClockSupported(bool value) override { internalClock = value; }
    bool isInternalClockSupported() override { return internalClock; }
    void setExternalClockSupported(bool value) override { externalClock = value; }
    bool isExternalClockSupported() override { return externalClock; }
    void setDigitalTriggerSupported(bool value) override { digitalTrigger = value; }
    bool isDigitalTriggerSupported() override { return digitalTrigger; }
    // Conditions are dropped; of the trigger settings only the digitalTrigger flag is recorded.
    void addDigitalTriggerCondition(const char*, int) override {}

    const PropDescription& property(const std::string& name) const;

    // A field that still shows its initial value after a fill was either left alone or set to that
    // same value, so a test can't tell the two apart.
    int nativeDataType = 8;
    int bits = 12;
    int coupling = 1;
    int sampleType = 2;
    std::vector<int> channelIds;
    std::vector<daqkit::Range> ranges;
    double maxRate = 500;
    double minRate = 0.6;
    bool internalClock = true;
    bool externalClock = false;
    bool digitalTrigger = false;
    // Owns the descriptions, in the order the fill added them; references returned by property()
    // point into these objects.
    std::vector<std::unique_ptr<daqkit::IPropInfo>> properties;
};

}  // namespace nidaqmxtest
