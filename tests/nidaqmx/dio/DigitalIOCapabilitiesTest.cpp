// The digital capability fill: ports from the device's INI keys, the two properties, and the
// port lists it refuses.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "daqmxsim/Simulator.h"
#include "kit/AdaptorException.h"
#include "kit/IPropInfo.h"
#include "nidaqmx/DigitalIOCapabilities.h"
#include "nidaqmx/mxSystem.h"

namespace nidaqmxadaptor {
namespace {

// A device info whose INI section holds integer lists only.
class ListSection : public daqkit::IDeviceInfo {
  public:
    ListSection(std::string deviceId, std::map<std::string, std::vector<int>> keys)
        : id(std::move(deviceId)), lists(std::move(keys)) {}
    const char* getId() override { return id.c_str(); }
    void setName(const char*) override {}
    // The name is fixed whatever the device id, so the refusal messages can be searched for it.
    // Dev3 and Dev9 carry it too, and only the id tells the devices apart.
    const char* getName() override { return "PCIe-6351"; }
    void setIniSection(const char*) override {}
    const char* getIniSection() override { return "PCIe-6351"; }
    bool isRecognized() override { return true; }
    void setRecognized(bool) override {}
    bool hasIniSection() override { return true; }
    bool getIniBool(const char*, bool defaultValue) override { return defaultValue; }
    int getIniInt(const char*, int defaultValue) override { return defaultValue; }
    // An absent key leaves the caller's vector untouched, while a key with an empty list empties
    // it.
    void getIniIntList(const char* key, std::vector<int>& values) override {
        if (const auto found = lists.find(key); found != lists.end()) {
            values = found->second;
        }
    }
    double getIniDouble(const char*, double defaultValue) override { return defaultValue; }
    void getIniDoubleList(const char*, std::vector<double>&) override {}
    std::string getIniString(const char*, const std::string& defaultValue) override {
        return defaultValue;
    }
    daqkit::ISubsystemInfo* createSubsystemInfo(int) override { return nullptr; }
    void addSubsystemInfo(daqkit::ISubsystemInfo*) override {}
    bool hasNumericId() override { return false; }

  private:
    std::string id;
    std::map<std::string, std::vector<int>> lists;
};

// One logical property as the fill described it. The name, id and default are fixed at
// construction; the attribute flag and read-only mode are changed later through FlagFactory.
struct Flag : daqkit::IPropInfo {
    Flag(std::string propName, int propId, bool defaultValue)
        : name(std::move(propName)), id(propId) {
        value.type = daqkit::PropertyValue::typeLogical;
        value.value.boolValue = defaultValue;
    }
    int getId() override { return id; }
    int getType() override { return value.type; }
    bool getAttributeFlag() override { return attribute; }
    int getReadOnlyMode() override { return readOnlyMode; }
    bool getExtraFlag() override { return false; }
    const daqkit::PropertyValue& getDefaultValue() override { return value; }

    std::string name;
    int id;
    daqkit::PropertyValue value;
    // This flag and the mode below start at values other than the expected true and 3, so a fill
    // that doesn't set them is noticed.
    bool attribute = false;
    int readOnlyMode = 1;
};

// Makes logical descriptions only: the digital fill needs no other kind.
class FlagFactory : public daqkit::IPropFactory {
  public:
    daqkit::IPropInfo* createDoubleProperty(const char*, int, double) override { return none(); }
    daqkit::IPropInfo* createDoubleProperty(const char*, int, double, double, double) override {
        return none();
    }
    daqkit::IPropInfo* createBoolProperty(const char* name, int id, bool defaultValue) override {
        // The caller owns the new Flag; PortRecorder::addPropInfo puts it into a unique_ptr.
        return new Flag(name, id, defaultValue);
    }
    daqkit::IPropInfo* createIntProperty(const char*, int, int) override { return none(); }
    daqkit::IPropInfo* createIntProperty(const char*, int, int, int, int) override {
        return none();
    }
    daqkit::IPropInfo* createEnumProperty(const char*, int, const char*, int) override {
        return none();
    }
    void addEnumValue(daqkit::IPropInfo*, const char*, int) override { none(); }
    void setAttributeFlag(daqkit::IPropInfo* prop, bool flag) override {
        // The cast holds because the factory hands out nothing but Flag objects.
        static_cast<Flag*>(prop)->attribute = flag;
    }
    void setReadOnlyMode(daqkit::IPropInfo* prop, int mode) override {
        static_cast<Flag*>(prop)->readOnlyMode = mode;
    }
    void setExtraFlag(daqkit::IPropInfo*, bool) override { none(); }

  private:
    // Throws instead of returning null, so a request for another kind of property stops the test
    // at that call and not at some later dereference.
    static daqkit::IPropInfo* none() { throw std::logic_error("not a logical property"); }
};

// Collects what the fill reports, in call order. Ports and properties are appended, so a second
// fill adds to the results of the first unless the test clears them.
class PortRecorder : public daqkit::IDigitalIOInfo {
  public:
    int getSubsystemType() override { return 3; }
    void setNativeDataType(int typeCode) override { nativeType = typeCode; }
    int getNativeDataType() override { return nativeType; }
    // The position in the vector is the port number, and the pair holds the line count and then
    // the direction capabilities.
    void addPort(int lineCount, int directionCaps) override {
        ports.emplace_back(lineCount, directionCaps);
    }
    void addPropInfo(daqkit::IPropInfo* prop) override {
        props.emplace_back(static_cast<Flag*>(prop));
    }

    int nativeType = 6;
    std::vector<std::pair<int, int>> ports;
    // Held as Flag, so they are deleted as their concrete type and tests can read the fields
    // without a cast.
    std::vector<std::unique_ptr<Flag>> props;
};

// Every test gets its own recorder and factory, and the simulated system is loaded anew before it
// runs.
class DigitalCapabilitiesTest : public ::testing::Test {
  protected:
    DigitalCapabilitiesTest() { DAQmxSimLoadDefaultSystem(); }

    // The device info lives only for this call, so nothing may keep a pointer into it; the
    // recorder and factory stay for the test to inspect.
    void fill(std::map<std::string, std::vector<int>> keys, const char* deviceId = "Dev1") {
        ListSection device(deviceId, std::move(keys));
        fillDigitalIOInfo(device, info, factory);
    }

    // Returns the message of the refused fill, or "" when it went through. Expecting no ports
    // makes the order part of the contract: the lists must be checked completely before the first
    // addPort(). It needs a recorder without ports at the start, which holds across several
    // refusals because none of them adds a port.
    std::string refusal(std::map<std::string, std::vector<int>> keys) {
        try {
            fill(std::move(keys));
        } catch (const daqkit::AdaptorException& e) {
            EXPECT_TRUE(info.ports.empty()) << "ports added before the refusal";
            return e.getMessage();
        }
        return "";
    }

    PortRecorder info;
    FlagFactory factory;
};

// Sizes and capabilities pair up by position: 8 with 3, 4 with 2, 32 with 1. A port of 32 lines is
// accepted; the refusals below start at 33.
TEST_F(DigitalCapabilitiesTest, PortsComeFromTheSizeAndCapabilityLists) {
    fill({{"digitalPortSize", {8, 4, 32}}, {"digitalPortCap", {3, 2, 1}}});
    EXPECT_EQ(info.ports, (std::vector<std::pair<int, int>>{{8, 3}, {4, 2}, {32, 1}}));
    // 6 is also the recorder's initial value, so this says that the fill doesn't leave a different
    // type behind.
    EXPECT_EQ(info.nativeType, 6);
}

TEST_F(DigitalCapabilitiesTest, ASectionWithoutDigitalKeysHasNoPortsButBothProperties) {
    fill({});
    EXPECT_TRUE(info.ports.empty());
    ASSERT_EQ(info.props.size(), 2u);
}

// The size list decides the number of ports: one size with two capabilities makes one port. The
// opposite mismatch, more sizes than capabilities, is refused.
TEST_F(DigitalCapabilitiesTest, ExtraCapabilitiesBeyondTheSizesAreNotPorts) {
    fill({{"digitalPortSize", {8}}, {"digitalPortCap", {3, 3}}});
    EXPECT_EQ(info.ports, (std::vector<std::pair<int, int>>{{8, 3}}));
}

TEST_F(DigitalCapabilitiesTest, TheCachedTaskAndSimulatedFlagsAreReadOnlyAttributes) {
    // The built-in system's USB-6008 is a simulated device, its PCIe-6351 is not.
    for (const auto& [deviceId, simulated] : {std::pair{"Dev1", false}, std::pair{"Dev3", true}}) {
        // Fills append, so without this the second pass would see four properties, with Dev1's in
        // the first two places.
        info.props.clear();
        fill({}, deviceId);
        ASSERT_EQ(info.props.size(), 2u);
        // The order is part of the expectation: the cached-task flag comes first, the simulated
        // flag second. Both references end with the next clear().
        const Flag& cached = *info.props[0];
        const Flag& isSimulated = *info.props[1];
        EXPECT_EQ(cached.name, "HasCachedTask");
        EXPECT_EQ(cached.id, 18);
        EXPECT_FALSE(cached.value.value.boolValue);
        EXPECT_EQ(isSimulated.name, "IsSimulated");
        EXPECT_EQ(isSimulated.id, 19);
        EXPECT_EQ(isSimulated.value.value.boolValue, simulated) << deviceId;
        for (const Flag* flag : {&cached, &isSimulated}) {
            EXPECT_TRUE(flag->attribute) << flag->name;
            EXPECT_EQ(flag->readOnlyMode, 3) << flag->name;
        }
        // Compares with the driver's own record, so the expected flags also hold for the simulated
        // system and not just for the fill.
        EXPECT_EQ(getSystem()->getDevice(deviceId)->isSimulated, simulated) << deviceId;
    }
}

// The cases are too few capabilities and sizes outside the accepted range, taken just past its
// ends with 0 and 33. Each message must name the numbers involved, the section and the device.
TEST_F(DigitalCapabilitiesTest, PortListsThatCannotBeMeantAreRefusedNamingDeviceAndKeys) {
    struct Case {
        const char* name;
        std::vector<int> sizes;
        std::vector<int> caps;
        const char* says;
    };
    // Ports are counted from 0. In {8, 0} port 0 is valid and port 1 is not, and still no port may
    // be added, which refusal() checks.
    const Case cases[] = {
        {"fewer capabilities",
         {8, 8, 8},
         {3, 3},
         "\"digitalPortSize\" lists 3 ports but \"digitalPortCap\" only 2"},
        {"no capabilities",
         {8},
         {},
         "\"digitalPortSize\" lists 1 ports but \"digitalPortCap\" only 0"},
        {"a port of no lines", {8, 0}, {3, 3}, "port 1 0 lines"},
        {"a port of 33 lines", {33}, {3}, "port 0 33 lines"},
        {"a negative size", {-8}, {3}, "port 0 -8 lines"},
    };
    for (const auto& c : cases) {
        // An accepted list would give "", in which none of the texts is found, so the case fails
        // here.
        const std::string message =
            refusal({{"digitalPortSize", c.sizes}, {"digitalPortCap", c.caps}});
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find("PCIe-6351"), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find("Dev1"), std::string::npos) << c.name << ": " << message;
    }
}

// The simulated system has no Dev9, so the lookup by id fails even though the name and section
// look valid.
TEST_F(DigitalCapabilitiesTest, AnUnknownDeviceIsRefused) {
    try {
        fill({}, "Dev9");
        FAIL() << "Dev9 was filled";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_EQ(e.getId(), "daq:nidaqmx:invaliddevice");
    }
}

}  // namespace
}  // namespace nidaqmxadaptor
