/*
 * Checks how the adaptor enumerates the devices of a simulated installation. Each test describes
 * an installation in JSON and loads it before it creates the mxSystem, because creation is when
 * the driver is queried and the device records are filled. The records, the debug log and the
 * exceptions then show what was kept, skipped or refused. Injected faults make single driver
 * functions fail for as long as the fault object lives.
 */
#include "nidaqmx/mxSystem.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "nidaqmx/MxAdaptorException.h"
#include "support/ChannelCreation.h"
#include "support/DebugLogReader.h"
#include "support/FaultInjection.h"
#include "support/SimulatedSystem.h"

namespace nidaqmxadaptor {
namespace {

using nidaqmxtest::DebugLogReader;
using nidaqmxtest::InjectedFault;
using nidaqmxtest::linesStartingWith;
using nidaqmxtest::loadSystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> namesOf(const mxSystem& system) {
    std::vector<std::string> names;
    for (const mxDevice* device : system.getDevices()) {
        names.push_back(device->name);
    }
    return names;
}

// A failed lookup throws and never returns null here, so callers need no null check. The error is
// the adaptor's own, with a fixed id and message, and is therefore caught as the base class.
void expectNoDevice(const mxSystem& system, const char* name) {
    try {
        system.getDevice(name);
        ADD_FAILURE() << "found a device named " << name;
    } catch (const daqkit::AdaptorException& error) {
        EXPECT_EQ(error.getId(), "daq:nidaqmx:invaliddevice");
        EXPECT_EQ(error.getMessage(), "Could not locate device");
    }
}

TEST(DeviceEnumeration, KeepsOneRecordPerDeviceInTheDriversOrder) {
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCI-6221"},
                               {"name": "Dev2", "productType": "USB-6008"}]})");
    const auto system = mxSystem::create();

    EXPECT_THAT(namesOf(*system), ElementsAre("Dev1", "Dev2"));
    const mxDevice* dev2 = system->getDevice("Dev2");
    EXPECT_STREQ(dev2->productType, "USB-6008");
    // The category comes from the driver for this product type; the fields below are what the
    // record holds right after enumeration, before a task or channel has used the device.
    EXPECT_EQ(dev2->productCategory, 12588);
    EXPECT_EQ(dev2->minAONumSamples, 1);
    EXPECT_TRUE(dev2->onDemandTimingSupported);
    EXPECT_DOUBLE_EQ(dev2->timeoutForNIDAQmxOps, 0.1);
    EXPECT_EQ(dev2->ADCTimingMode, -1);
}

TEST(DeviceEnumeration, SkipsCompactDAQChassisAndModulesAndSaysSo) {
    loadSystem(R"({"devices": [{"name": "cDAQ1", "productType": "cDAQ-9178"},
                               {"name": "cDAQ1Mod1", "productType": "NI 9215"},
                               {"name": "Dev1", "productType": "PCI-6221"}]})");
    // The reader must exist before create(), so that the lines logged during enumeration count as
    // new.
    DebugLogReader log;
    const auto system = mxSystem::create();

    EXPECT_THAT(namesOf(*system), ElementsAre("Dev1"));
    EXPECT_THAT(linesStartingWith(log.newLines(), "mxSystem::updateDeviceInfo"),
                ElementsAre("mxSystem::updateDeviceInfo - skipping: cDAQ1 - cDAQ-9178",
                            "mxSystem::updateDeviceInfo - skipping: cDAQ1Mod1 - NI 9215",
                            "mxSystem::updateDeviceInfo - adding: Dev1 - PCI-6221"));
    // A skipped module leaves no record behind, so looking it up fails just like an unknown name.
    expectNoDevice(*system, "cDAQ1Mod1");
}

TEST(DeviceEnumeration, LooksDevicesUpByTheirExactName) {
    nidaqmxtest::loadSingleDeviceSystem();
    const auto system = mxSystem::create();
    EXPECT_STREQ(system->getDevice("Dev1")->name, "Dev1");
    // The three lookups cover a difference in case, a mere prefix of a real name, and a null name,
    // which must end in the same error and not in a crash.
    expectNoDevice(*system, "dev1");
    expectNoDevice(*system, "Dev");
    expectNoDevice(*system, nullptr);
}

TEST(DeviceEnumeration, AnInstallationWithoutDevicesHasNoRecords) {
    loadSystem(R"({"devices": []})");
    EXPECT_THAT(mxSystem::create()->getDevices(), IsEmpty());
}

TEST(DeviceEnumeration, ThrowsTheDriverErrorOfAFailingQuery) {
    nidaqmxtest::loadSingleDeviceSystem();
    for (const char* function :
         {"DAQmxGetSysDevNames", "DAQmxGetDevProductType", "DAQmxGetDevProductCategory"}) {
        // The fault ends with each pass of the loop, so exactly one of the three queries fails at
        // a time and the status can be traced to it.
        const InjectedFault fault(function, DAQmxErrorDeviceCannotBeAccessed);
        try {
            mxSystem::create();
            ADD_FAILURE() << "no exception when " << function << " fails";
        } catch (const MxAdaptorException& error) {
            EXPECT_EQ(error.getStatus(), DAQmxErrorDeviceCannotBeAccessed) << function;
            EXPECT_EQ(error.getId(), "daq:nidaq:drivererror") << function;
        }
    }
}

TEST(DeviceEnumeration, TextsLongerThanItsBuffersAreDriverErrors) {
    std::string devices;
    // Numbers from 100 to 159 keep each name at 18 characters, so the 60 names come to 1080
    // characters even before the separators between them.
    for (int number = 0; number < 60; ++number) {
        devices += std::string(devices.empty() ? "" : ",") + R"({"name": "SimulatedDevice)" +
                   std::to_string(100 + number) + R"(", "productType": "PCI-6221"})";
    }
    const std::string longType(120, 'X');
    // The first system overflows the buffer for the list of device names, the second the buffer
    // for one product type. Both must end in an exception, not in a shortened text.
    for (const std::string& json :
         {R"({"devices": [)" + devices + "]}",
          R"({"devices": [{"name": "Dev1", "productType": ")" + longType + R"("}]})"}) {
        loadSystem(json);
        try {
            mxSystem::create();
            ADD_FAILURE() << "enumerated " << json;
        } catch (const MxAdaptorException& error) {
            EXPECT_EQ(error.getStatus(), DAQmxErrorBufferTooSmallForString);
        }
    }
}

TEST(DriverIdentity, DescribesTheDriverAndReportsItsVersion) {
    loadSystem(R"({"devices": [], "driverVersion": {"major": 8, "minor": 9}})");
    const auto system = mxSystem::create();
    EXPECT_EQ(system->getDriverDescription(), "National Instruments NIDAQmx driver");
    EXPECT_EQ(system->getDriverVersion(), "8.9");

    // The first call has already succeeded, so the throw also shows that the version is asked from
    // the driver again on each call and not remembered.
    const InjectedFault fault("DAQmxGetSysNIDAQMinorVersion", DAQmxErrorDeviceCannotBeAccessed);
    EXPECT_THROW(system->getDriverVersion(), MxAdaptorException);
}

TEST(CustomChannelPlugin, WithoutThePluginChannelsComeFromTheDriver) {
    nidaqmxtest::loadSingleDeviceSystem();
    // A null entry means that no plugin supplies channels, and channel creation must then take the
    // path through the driver.
    EXPECT_EQ(getSystem()->getCustomChannelEntry(), nullptr);
    nidaqmxtest::expectMadeByTheDriver(nidaqmxtest::createChannelThroughAdaptor("Dev1/ai0"));
}

}  // namespace
}  // namespace nidaqmxadaptor
