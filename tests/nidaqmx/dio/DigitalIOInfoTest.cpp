// The adaptor's digital I/O: the capability fill (ports from the device's INI keys, the two
// properties, the port lists it refuses) and the subsystem it creates.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FakeInfo.h"
#include "TestDigitalEngine.h"
#include "daqmxsim/Simulator.h"
#include "kit/AdaptorException.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "nidaqmx/NidaqmxDigitalIO.h"
#include "nidaqmx/mxSystem.h"

namespace nidaqmxtest {
namespace {

using nidaqmxadaptor::getAdaptor;
using nidaqmxadaptor::getSystem;
using Port = FakeDigitalIOInfo::Port;

// The built-in simulated system (Dev1 a PCIe-6351, Dev3 a simulated USB-6008), each device
// described by the section that the test writes.
class DigitalIOInfoTest : public ::testing::Test {
  protected:
    DigitalIOInfoTest() { DAQmxSimLoadDefaultSystem(); }

    // Replaces the whole section, so keys from an earlier case don't linger. The section's name
    // must match the device name that fill() sets.
    void describe(std::map<std::string, std::string> keys) { ini["PCIe-6351"] = std::move(keys); }

    void fill(const char* deviceId = "Dev1") {
        FakeDeviceInfo device(deviceId, ini);
        // Set before the fill, so that the device's name is the one describe() writes its section
        // under. Dev3 gets the same name: deviceId chooses the driver's device, not the section.
        device.setName("PCIe-6351");
        getAdaptor()->fillDigitalIOInfo(device, info, factory);
    }

    // The message of the refused fill; "" when the fill went through.
    std::string refusal() {
        try {
            fill();
        } catch (const daqkit::AdaptorException& e) {
            // The lists must be checked before any port is added. Several refusals can share one
            // info because none of them leaves a port behind.
            EXPECT_TRUE(info.ports.empty()) << "ports added before the refusal";
            return e.getMessage();
        }
        return "";
    }

    IniSections ini;
    FakeDigitalIOInfo info;
    FakePropFactory factory;
};

TEST_F(DigitalIOInfoTest, PortsComeFromTheSizeAndCapabilityLists) {
    // The spaces around the numbers are deliberate: "8, 4,32" must read as 8, 4 and 32, paired by
    // position with 3, 2 and 1.
    describe({{"digitalPortSize", "8, 4,32"}, {"digitalPortCap", "3,2, 1"}});
    fill();
    EXPECT_EQ(info.ports, (std::vector<Port>{{8, 3}, {4, 2}, {32, 1}}));
    EXPECT_EQ(info.nativeDataType, 6);
}

TEST_F(DigitalIOInfoTest, ASectionWithoutDigitalKeysHasNoPortsButBothProperties) {
    // The key that announces digital I/O makes no ports by itself; without the size list there are
    // none.
    describe({{"hasDigitalIO", "1"}});
    fill();
    EXPECT_TRUE(info.ports.empty());
    EXPECT_EQ(info.props.size(), 2u);
}

// One size with two capabilities gives a single port, as the number of sizes sets the number of
// ports.
TEST_F(DigitalIOInfoTest, CapabilitiesBeyondTheSizesAreNoPorts) {
    describe({{"digitalPortSize", "8"}, {"digitalPortCap", "3,3"}});
    fill();
    EXPECT_EQ(info.ports, (std::vector<Port>{{8, 3}}));
}

TEST_F(DigitalIOInfoTest, TheCachedTaskAndSimulatedFlagsAreReadOnlyAttributes) {
    for (const auto& [deviceId, simulated] : {std::pair{"Dev1", false}, std::pair{"Dev3", true}}) {
        // A fill appends its properties, so those of the previous device have to go before they
        // are counted and indexed.
        info.props.clear();
        fill(deviceId);
        ASSERT_EQ(info.props.size(), 2u);
        // fake() reaches the recorded fields behind the kit's interface pointer; the reference is
        // valid until the next clear().
        const FakePropInfo& cached = fake(info.props[0].get());
        const FakePropInfo& isSimulated = fake(info.props[1].get());
        EXPECT_EQ(cached.name, "HasCachedTask");
        EXPECT_EQ(cached.id, 18);
        EXPECT_FALSE(cached.defaultValue.value.boolValue);
        EXPECT_EQ(isSimulated.name, "IsSimulated");
        EXPECT_EQ(isSimulated.id, 19);
        EXPECT_EQ(isSimulated.defaultValue.value.boolValue, simulated) << deviceId;
        for (const FakePropInfo* flag : {&cached, &isSimulated}) {
            EXPECT_EQ(flag->type, daqkit::PropertyValue::typeLogical) << flag->name;
            EXPECT_TRUE(flag->attributeFlag) << flag->name;
            EXPECT_EQ(flag->readOnlyMode, 3) << flag->name;
        }
        const nidaqmxadaptor::mxDevice* record = getSystem()->getDevice(deviceId);
        EXPECT_EQ(record->isSimulated, simulated) << deviceId;
        // Both infos are named PCIe-6351, yet Dev3's record has the USB category: the record is
        // found by the device id and not by the name.
        EXPECT_EQ(record->productCategory, simulated ? DAQmx_Val_USBDAQ : DAQmx_Val_XSeriesDAQ)
            << deviceId;
    }
}

TEST_F(DigitalIOInfoTest, PortListsThatCannotBeMeantAreRefusedNamingDeviceAndKeys) {
    struct Case {
        const char* name;
        const char* sizes;
        const char* caps;
        const char* says;
    };
    // An empty text counts as a list of no entries, hence "only 0" in the second case. In "8,0"
    // the valid port 0 must not be added either.
    const Case cases[] = {
        {"fewer capabilities", "8,8,8", "3,3",
         "\"digitalPortSize\" lists 3 ports but \"digitalPortCap\" only 2"},
        {"no capabilities", "8", "",
         "\"digitalPortSize\" lists 1 ports but \"digitalPortCap\" only 0"},
        {"a port of no lines", "8,0", "3,3", "port 1 0 lines"},
        {"a port of 33 lines", "33", "3", "port 0 33 lines"},
        {"a negative size", "-8", "3", "port 0 -8 lines"},
    };
    for (const auto& c : cases) {
        describe({{"digitalPortSize", c.sizes}, {"digitalPortCap", c.caps}});
        // An accepted list gives "", so the searches below fail for it.
        const std::string message = refusal();
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find("section \"PCIe-6351\""), std::string::npos) << c.name;
        EXPECT_NE(message.find("device Dev1"), std::string::npos) << c.name;
    }
}

TEST_F(DigitalIOInfoTest, AnUnknownDeviceIsNeitherFilledNorCreated) {
    FakeDeviceInfo missing("Dev9", ini);
    daqtest::TestDigitalEngine engine;
    // Wrapping both calls puts them through the same check. The delete would free a subsystem that
    // was created against expectation; when the call throws, it is not reached.
    const std::function<void()> attempts[] = {
        [&] { getAdaptor()->fillDigitalIOInfo(missing, info, factory); },
        [&] { delete getAdaptor()->createDigitalIO(&engine, &missing, &info); },
    };
    for (const auto& attempt : attempts) {
        try {
            attempt();
            // ADD_FAILURE doesn't return from the test, so the second attempt still runs when the
            // first one is accepted.
            ADD_FAILURE() << "Dev9 was accepted";
        } catch (const daqkit::AdaptorException& e) {
            EXPECT_EQ(e.getId(), "daq:nidaqmx:invaliddevice");
        }
    }
}

TEST_F(DigitalIOInfoTest, TheSubsystemWorksOnTheDeviceRecordOfTheInfo) {
    FakeDeviceInfo dev1("Dev1", ini);
    // Declared before the subsystem and therefore destroyed after it, since the subsystem keeps a
    // pointer to the engine.
    daqtest::TestDigitalEngine engine;
    std::unique_ptr<daqkit::IDigitalIO> dio(getAdaptor()->createDigitalIO(&engine, &dev1, &info));
    // The kit's interface is cast down to reach getDevice() and getEngine(). A failed cast gives
    // null, and the ASSERT stops the test before it is used.
    auto* subsystem = dynamic_cast<nidaqmxadaptor::NidaqmxDigitalIO*>(dio.get());
    ASSERT_NE(subsystem, nullptr);
    // Compares addresses: the subsystem must use the system's own record of Dev1, not a copy.
    EXPECT_EQ(subsystem->getDevice(), getSystem()->getDevice("Dev1"));
    EXPECT_EQ(subsystem->getEngine(), &engine);
}

}  // namespace
}  // namespace nidaqmxtest
