/*
 * Implements the kit's hardware, device, subsystem and property interfaces in memory, so that code
 * describing a device can run against them and its results can be read back from public members. A
 * hardware info makes device infos, a device info makes subsystem infos, and a property factory
 * makes the descriptions that go into a subsystem info through addPropInfo. The inline setters
 * store what they are given without checking it. INI settings come from an IniSections held by
 * reference in the hardware and device infos, so it must outlive both. Objects are passed as raw
 * pointers but end up in unique_ptr members, so ownership changes hands at the add calls.
 */
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/IAnalogInputInfo.h"
#include "kit/IAnalogOutputInfo.h"
#include "kit/IDeviceInfo.h"
#include "kit/IDigitalIOInfo.h"
#include "kit/IHardwareInfo.h"
#include "kit/IPropFactory.h"
#include "kit/IPropInfo.h"
#include "kit/ISubsystemInfo.h"
#include "kit/IValidChannelIDList.h"

namespace nidaqmxtest {

// The adaptor INI file as sections of key/value texts; section names are compared as given.
using IniSections = std::map<std::string, std::map<std::string, std::string>>;

// What the device info deletes its subsystem infos through.
class FakeSubsystem {
  public:
    // Must stay virtual: the device info holds its subsystem infos as FakeSubsystem pointers, and
    // deleting a derived object through this base would otherwise be undefined behaviour.
    virtual ~FakeSubsystem() = default;
};

// A plain subsystem info of one type (analog output and digital I/O here).
class FakeSubsystemInfo : public daqkit::ISubsystemInfo, public FakeSubsystem {
  public:
    explicit FakeSubsystemInfo(int subsystemType) : type(subsystemType) {}
    int getSubsystemType() override { return type; }
    void setNativeDataType(int typeCode) override { nativeDataType = typeCode; }
    int getNativeDataType() override { return nativeDataType; }

    // Set by the constructor, unlike in the three recording classes below, whose getSubsystemType
    // returns a fixed 1, 2 or 3.
    int type;
    int nativeDataType = 0;
};

// Records what a description fill sets; the recorded members are public for the checks.
class FakeAnalogInputInfo : public daqkit::IAnalogInputInfo, public FakeSubsystem {
  public:
    int getSubsystemType() override { return 1; }
    void setNativeDataType(int typeCode) override { nativeDataType = typeCode; }
    int getNativeDataType() override { return nativeDataType; }
    void addChannelId(int inputType, int channelId) override;
    daqkit::IValidChannelIDList* getValidChannelIds(int inputType) override;
    void setBits(int value) override { bits = value; }
    int getBits() override { return bits; }
    int getInputTypes(std::list<daqkit::Enumeration>& types) override;
    void setInputTypes(const std::list<daqkit::Enumeration>& types, int defaultType) override;
    void setCoupling(int value) override { coupling = value; }
    int getCoupling() override { return coupling; }
    void setSampleType(int value) override { sampleType = value; }
    int getSampleType() override { return sampleType; }
    void addInputRange(double gain, const daqkit::Range& range) override;
    void setDefaultInputRange(const daqkit::Range& range) override { defaultRange = range; }
    daqkit::Range getDefaultInputRange() override { return defaultRange; }
    // Assignment replaces whatever the caller's vector held, so earlier contents are not kept.
    void getGains(std::vector<double>& out) override { out = gains; }
    void getInputRanges(std::list<daqkit::Range>& out) override;
    void setMaxSampleRate(double rate) override { maxRate = rate; }
    double getMaxSampleRate() override { return maxRate; }
    void setMinSampleRate(double rate) override { minRate = rate; }
    double getMinSampleRate() override { return minRate; }
    // Has no matching getter here, so a check reads minSamplesPerTrigger directly.
    void setMinSamplesPerTrigger(int samples) override { minSamplesPerTrigger = samples; }
    // Takes ownership: the raw pointer becomes a unique_ptr and is deleted with this info. The
    // caller must not delete it, and adding the same pointer twice would delete it twice.
    void addPropInfo(daqkit::IPropInfo* prop) override { props.emplace_back(prop); }
    void setInternalClockSupported(bool value) override { internalClock = value; }
    bool isInternalClockSupported() override { return internalClock; }
    void setExternalClockSupported(bool value) override { externalClock = value; }
    bool isExternalClockSupported() override { return externalClock; }
    void addClockSource(const char* name, int value) override;
    void setDigitalTriggerSupported(bool value) override { digitalTrigger = value; }
    bool isDigitalTriggerSupported() override { return digitalTrigger; }
    void addDigitalTriggerCondition(const char* name, int value) override;
    void setAnalogTriggerSupported(bool value) override { analogTrigger = value; }
    bool isAnalogTriggerSupported() override { return analogTrigger; }
    void addAnalogTriggerCondition(const char* name, int value) override;
    void setEquisampleSkewSupported(bool value) override { equisampleSkew = value; }
    bool isEquisampleSkewSupported() override { return equisampleSkew; }
    void setMinimumSkewSupported(bool value) override { minimumSkew = value; }
    bool isMinimumSkewSupported() override { return minimumSkew; }
    void setManualSkewSupported(bool value) override { manualSkew = value; }
    bool isManualSkewSupported() override { return manualSkew; }
    void setDefaultSkewMode(int mode) override { defaultSkewMode = mode; }
    int getDefaultSkewMode() override { return defaultSkewMode; }

    // Starts at 0, while the analog output and digital infos start at 8 and 6, so a fill that
    // leaves the type alone reads back differently for each subsystem.
    int nativeDataType = 0;
    std::vector<int> singleEndedIds, differentialIds;
    int bits = 0;
    // "name=value" texts, in the order given.
    std::vector<std::string> inputTypes, clockSources, digitalConditions, analogConditions;
    int defaultInputType = 0;
    int coupling = 0, sampleType = 0;
    std::vector<daqkit::Range> ranges;
    std::vector<double> gains;
    // Reported by getDefaultInputRange until a fill sets another one; adding ranges to the list is
    // a separate call with its own gain.
    daqkit::Range defaultRange{-10.0, 10.0};
    double maxRate = 0.0, minRate = 0.0;
    int minSamplesPerTrigger = 0;
    // The unique_ptrs make the info movable at most, not copyable, which keeps one owner for each
    // description.
    std::vector<std::unique_ptr<daqkit::IPropInfo>> props;
    // The support flags here start false, so a true value shows that the setter was called. A
    // false value does not tell an explicit false from a call that never came.
    bool internalClock = false, externalClock = false;
    bool digitalTrigger = false, analogTrigger = false;
    bool equisampleSkew = false, minimumSkew = false, manualSkew = false;
    // Starts at -1 rather than 0, so a mode of 0 set by a fill can be told apart from a mode that
    // was never set.
    int defaultSkewMode = -1;
};

// Records what an analog output fill sets, starting from the kit's initial values.
class FakeAnalogOutputInfo : public daqkit::IAnalogOutputInfo, public FakeSubsystem {
  public:
    int getSubsystemType() override { return 2; }
    void setNativeDataType(int typeCode) override { nativeDataType = typeCode; }
    int getNativeDataType() override { return nativeDataType; }
    void addChannelId(int channelId) override { channelIds.push_back(channelId); }
    daqkit::IValidChannelIDList* getValidChannelIds() override;
    void setBits(int value) override { bits = value; }
    int getBits() override { return bits; }
    void setCoupling(int value) override { coupling = value; }
    int getCoupling() override { return coupling; }
    void setSampleType(int value) override { sampleType = value; }
    int getSampleType() override { return sampleType; }
    void addOutputRange(const daqkit::Range& range) override { ranges.push_back(range); }
    void getOutputRanges(std::list<daqkit::Range>& out) override;
    void setMaxSampleRate(double rate) override { maxRate = rate; }
    double getMaxSampleRate() override { return maxRate; }
    void setMinSampleRate(double rate) override { minRate = rate; }
    double getMinSampleRate() override { return minRate; }
    // Same ownership rule as for analog input: the description now belongs to this info and must
    // come from new, since unique_ptr frees it with delete.
    void addPropInfo(daqkit::IPropInfo* prop) override { props.emplace_back(prop); }
    void setInternalClockSupported(bool value) override { internalClock = value; }
    bool isInternalClockSupported() override { return internalClock; }
    void setExternalClockSupported(bool value) override { externalClock = value; }
    bool isExternalClockSupported() override { return externalClock; }
    void setDigitalTriggerSupported(bool value) override { digitalTrigger = value; }
    bool isDigitalTriggerSupported() override { return digitalTrigger; }
    void addDigitalTriggerCondition(const char* name, int value) override;

    // The nonzero starting values matter to checks: reading 8 here does not prove that a fill set
    // it, only that nothing set anything else.
    int nativeDataType = 8;
    std::vector<int> channelIds;
    int bits = 12;
    int coupling = 1, sampleType = 2;
    std::vector<daqkit::Range> ranges;
    // A fill that sets only the maximum, say to 1000.0, leaves getMinSampleRate at 0.6, because
    // the two rates are stored independently and not compared.
    double maxRate = 500.0, minRate = 0.6;
    std::vector<std::unique_ptr<daqkit::IPropInfo>> props;
    // The internal clock starts as supported, the opposite of the analog input info, so a fill has
    // to call the setter with false to turn it off.
    bool internalClock = true, externalClock = false, digitalTrigger = false;
    // "name=value" texts, in the order given.
    std::vector<std::string> digitalConditions;
};

// Records the ports and property descriptions a digital I/O fill adds.
class FakeDigitalIOInfo : public daqkit::IDigitalIOInfo, public FakeSubsystem {
  public:
    struct Port {
        int lines;
        int directionCaps;
        // Compares lines and directionCaps, which also lets whole port vectors be compared with
        // ==. Ports {8, 1} and {8, 3} differ although their line counts match.
        bool operator==(const Port&) const = default;
    };

    int getSubsystemType() override { return 3; }
    void setNativeDataType(int typeCode) override { nativeDataType = typeCode; }
    int getNativeDataType() override { return nativeDataType; }
    // Ports are appended in call order and never merged: adding 8 lines with caps 1 twice gives
    // two equal entries, so a port's index is its position among the calls.
    void addPort(int lineCount, int directionCaps) override {
        ports.push_back({lineCount, directionCaps});
    }
    void addPropInfo(daqkit::IPropInfo* prop) override { props.emplace_back(prop); }

    int nativeDataType = 6;
    std::vector<Port> ports;
    std::vector<std::unique_ptr<daqkit::IPropInfo>> props;
};

// A device info over an IniSections; owns its subsystem infos.
class FakeDeviceInfo final : public daqkit::IDeviceInfo {
  public:
    // Only the id is copied. The sections are kept by reference, so passing a temporary map would
    // leave the reference dangling once the full expression ends.
    FakeDeviceInfo(std::string deviceId, const IniSections& sections)
        : id(std::move(deviceId)), ini(sections) {}
    // The pointer refers to the string inside this object, so it must not be used after the device
    // info is gone or the id has been changed.
    const char* getId() override { return id.c_str(); }
    void setName(const char* value) override;
    const char* getName() override { return name.c_str(); }
    // Only selects the section by name; a name that is absent from the sections is accepted, and
    // hasIniSection then returns false. A null pointer is not allowed, as std::string cannot be
    // assigned from one.
    void setIniSection(const char* section) override { iniSection = section; }
    const char* getIniSection() override { return iniSection.c_str(); }
    bool isRecognized() override { return recognized; }
    void setRecognized(bool value) override { recognized = value; }
    // Looks the section up at the time of the call, so the answer follows later setIniSection
    // calls. Until one is made it searches for "unknown". This check adds nothing to keysRead.
    bool hasIniSection() override { return ini.count(iniSection) != 0; }
    bool getIniBool(const char* key, bool defaultValue) override;
    int getIniInt(const char* key, int defaultValue) override;
    void getIniIntList(const char* key, std::vector<int>& values) override;
    double getIniDouble(const char* key, double defaultValue) override;
    void getIniDoubleList(const char* key, std::vector<double>& values) override;
    std::string getIniString(const char* key, const std::string& defaultValue) override;
    daqkit::ISubsystemInfo* createSubsystemInfo(int subsystemType) override;
    void addSubsystemInfo(daqkit::ISubsystemInfo* info) override;
    bool hasNumericId() override { return false; }

    std::string id;
    const IniSections& ini;
    std::string name = "unknown", iniSection = "unknown";
    bool recognized = true;
    // Plain pointers that delete nothing. They are usable only while the owning entries in created
    // exist, so not beyond the life of this device info.
    std::vector<daqkit::ISubsystemInfo*> subsystems;
    // Every key asked for, in order.
    std::vector<std::string> keysRead;

  private:
    const std::string* value(const char* key);
    // Maps the interface pointer that callers see to the owner of the same object. The two are
    // unrelated base classes, so their addresses can differ and one pointer cannot simply be used
    // as the other.
    std::map<daqkit::ISubsystemInfo*, std::unique_ptr<FakeSubsystem>> created;
};

// Owns its device infos under their concrete type, so checks can read a device's subsystems and
// keysRead without casting from the kit interface.
class FakeHardwareInfo : public daqkit::IHardwareInfo {
  public:
    explicit FakeHardwareInfo(const IniSections& sections) : ini(sections) {}
    const std::string& getAdaptorName() override { return adaptorName; }
    daqkit::IDeviceInfo* createDeviceInfo(const char* deviceId) override;
    // The parameter is the general interface, but the list stores FakeDeviceInfo, so only a device
    // of that class can be kept here.
    void addDeviceInfo(daqkit::IDeviceInfo* device) override;

    std::string adaptorName = "nidaqmx";
    const IniSections& ini;
    std::vector<std::unique_ptr<FakeDeviceInfo>> devices;
};

// A property description as the factory made it.
class FakePropInfo : public daqkit::IPropInfo {
  public:
    FakePropInfo(std::string propName, int propId, int propType, daqkit::PropertyValue value);
    int getId() override { return id; }
    int getType() override { return type; }
    bool getAttributeFlag() override { return attributeFlag; }
    int getReadOnlyMode() override { return readOnlyMode; }
    bool getExtraFlag() override { return extraFlag; }
    const daqkit::PropertyValue& getDefaultValue() override { return defaultValue; }

    std::string name;
    int id, type;
    daqkit::PropertyValue defaultValue;
    // The constructor takes no limits and the class overrides no getter for them, so they are set
    // and read as members. Both being 0.0 is also the state of a description that was given no
    // range.
    double min = 0.0, max = 0.0;
    // "name=value" texts, in the order added.
    std::vector<std::string> values;
    bool attributeFlag = false, extraFlag = false;
    // Starts at 1, not 0, so a description whose mode was never set still reports 1.
    int readOnlyMode = 1;
};

// Keeps no state of its own: each setting goes to the description passed in, not to the one made
// last. A created description is a raw pointer that somebody must take over, normally a subsystem
// info through addPropInfo.
class FakePropFactory : public daqkit::IPropFactory {
  public:
    daqkit::IPropInfo* createDoubleProperty(const char* name, int id, double defaultValue) override;
    // The limits come before the default, and all three are doubles, so a wrong order still
    // compiles. For a range of 0 to 5 with default 2, pass 0.0, 5.0, 2.0.
    daqkit::IPropInfo* createDoubleProperty(const char* name, int id, double min, double max,
                                            double defaultValue) override;
    daqkit::IPropInfo* createBoolProperty(const char* name, int id, bool defaultValue) override;
    daqkit::IPropInfo* createIntProperty(const char* name, int id, int defaultValue) override;
    daqkit::IPropInfo* createIntProperty(const char* name, int id, int min, int max,
                                         int defaultValue) override;
    // An enumeration starts with one named value; further ones are added one at a time with
    // addEnumValue on the returned pointer.
    daqkit::IPropInfo* createEnumProperty(const char* name, int id, const char* firstName,
                                          int firstValue) override;
    void addEnumValue(daqkit::IPropInfo* prop, const char* name, int value) override;
    void setAttributeFlag(daqkit::IPropInfo* prop, bool flag) override;
    void setReadOnlyMode(daqkit::IPropInfo* prop, int mode) override;
    void setExtraFlag(daqkit::IPropInfo* prop, bool flag) override;
};

// Gives checks access to what the kit interface does not offer, such as the name, limits and
// enumeration texts. The pointer must refer to a FakePropInfo, and the reference owns nothing, so
// it lasts only as long as the description.
FakePropInfo& fake(daqkit::IPropInfo* prop);

// min, max of each range in turn, for comparing range lists.
std::vector<double> bounds(const std::vector<daqkit::Range>& ranges);

}  // namespace nidaqmxtest
