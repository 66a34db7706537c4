/*
 * Checks how the adaptor turns the driver's device list into device infos and picks an INI section
 * for each. The simulated system is loaded once for the suite, while each test gets a new section
 * table and a fake hardware info that refers to it. A test runs the fill and then reads what the
 * fakes recorded, so a change to the table has to come before the fill.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeInfo.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "support/SimulatedSystem.h"

namespace nidaqmxtest {
namespace {

using ::testing::ElementsAre;

// Keeps the order in which the subsystems were added, so the ElementsAre checks below fix that
// order as well as the set.
std::vector<int> subsystemTypes(FakeDeviceInfo& device) {
    std::vector<int> types;
    for (daqkit::ISubsystemInfo* info : device.subsystems)
        types.push_back(info->getSubsystemType());
    return types;
}

// The process's devices are enumerated once: this program's system is loaded before.
class HardwareInfoTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        loadSystem(R"json({"devices": [
            {"name": "Dev1", "productType": "PCI-6221 (OEM)"},
            {"name": "Dev2", "productType": "PCIe-6351"},
            {"name": "Dev3", "productType": "USB-6008"},
            {"name": "Dev4", "productType": "PCI-6999"},
            {"name": "Dev5", "productType": "PCIe-6363 (OEM)"}]})json");
    }
    void fill() { nidaqmxadaptor::getAdaptor()->fillHardwareInfo(hwInfo); }
    FakeDeviceInfo& device(std::size_t i) { return *hwInfo.devices.at(i); }

    // Dev4's product type has no section here, while PCIe-6363 has both an OEM and a plain one,
    // with different subsystems.
    IniSections ini{
        {"PCI-6221", {{"hasAnalogInput", "1"}, {"hasDigitalIO", "true"}}},
        {"PCIe-6351", {{"hasAnalogInput", "1"}, {"hasAnalogOutput", "yes"}, {"hasDigitalIO", "1"}}},
        {"USB-6008", {{"hasDigitalIO", "1"}, {"hasAnalogInput", "0"}}},
        {"PCIe-6363 (OEM)", {{"hasAnalogOutput", "1"}}},
        {"PCIe-6363", {{"hasAnalogInput", "1"}}}};
    // Refers to ini rather than copying it, so a test can still edit the table after construction.
    FakeHardwareInfo hwInfo{ini};
};

TEST_F(HardwareInfoTest, EveryDeviceIsListedInDriverOrderUnderItsProductType) {
    fill();
    // Stops the test here on a wrong count, before the loop indexes the devices.
    ASSERT_EQ(hwInfo.devices.size(), 5u);
    const char* ids[] = {"Dev1", "Dev2", "Dev3", "Dev4", "Dev5"};
    const char* names[] = {"PCI-6221 (OEM)", "PCIe-6351", "USB-6008", "PCI-6999",
                           "PCIe-6363 (OEM)"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_STREQ(device(i).getId(), ids[i]);
        EXPECT_STREQ(device(i).getName(), names[i]);
    }
}

TEST_F(HardwareInfoTest, SubsystemsAreWhatTheSectionDeclares) {
    fill();
    // The text "yes" counts as true because getIniBool takes just texts starting with "false" or
    // "0" as false.
    EXPECT_THAT(subsystemTypes(device(1)), ElementsAre(1, 2, 3));
    EXPECT_THAT(subsystemTypes(device(2)), ElementsAre(3));
    EXPECT_TRUE(device(1).isRecognized());
    EXPECT_TRUE(device(2).isRecognized());
}

TEST_F(HardwareInfoTest, AnOemDeviceWithoutSectionOfItsOwnUsesThePlainOne) {
    fill();
    EXPECT_TRUE(device(0).isRecognized());
    EXPECT_STREQ(device(0).getName(), "PCI-6221 (OEM)");
    EXPECT_STREQ(device(0).getIniSection(), "PCI-6221");
    EXPECT_THAT(subsystemTypes(device(0)), ElementsAre(1, 3));
}

TEST_F(HardwareInfoTest, AnOemDeviceWithASectionOfItsOwnKeepsIt) {
    fill();
    // The plain section declares analog input alone, so a type list of just 2 also shows that the
    // two sections are not merged.
    EXPECT_STREQ(device(4).getIniSection(), "PCIe-6363 (OEM)");
    EXPECT_THAT(subsystemTypes(device(4)), ElementsAre(2));
}

TEST_F(HardwareInfoTest, ADeviceWithoutSectionIsListedUnrecognisedWithoutSubsystems) {
    fill();
    EXPECT_FALSE(device(3).isRecognized());
    EXPECT_TRUE(device(3).subsystems.empty());
}

TEST_F(HardwareInfoTest, WithoutAnyIniEveryDeviceIsUnrecognised) {
    ini.clear();
    fill();
    ASSERT_EQ(hwInfo.devices.size(), 5u);
    for (const auto& info : hwInfo.devices) {
        EXPECT_FALSE(info->isRecognized()) << info->getId();
        EXPECT_TRUE(info->subsystems.empty()) << info->getId();
    }
}

}  // namespace
}  // namespace nidaqmxtest
