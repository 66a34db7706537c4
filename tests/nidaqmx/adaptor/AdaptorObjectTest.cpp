/*
 * Tests the adaptor object as the engine uses it: one object per process that creates analog input
 * and output subsystems for a device info. A created subsystem must work on the device record held
 * by the shared system, found by the info's id, and on the engine passed in. An id the system does
 * not know must end in an AdaptorException. A table-driven test also covers the prefix rule for
 * the USB-600 family.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FakeInfo.h"
#include "TestEngine.h"
#include "TestOutputEngine.h"
#include "kit/AdaptorException.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "nidaqmx/NidaqmxAnalogInput.h"
#include "nidaqmx/NidaqmxAnalogOutput.h"
#include "nidaqmx/mxSystem.h"

namespace nidaqmxtest {
namespace {

using nidaqmxadaptor::getAdaptor;

struct FamilyCase {
    const char* productType;
    bool usb600;
};

class USB600FamilyTest : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(USB600FamilyTest, OnlyTheExactPrefixCounts) {
    EXPECT_EQ(nidaqmxadaptor::isUSB600Family(GetParam().productType), GetParam().usb600);
}

// The prefix is the seven characters "USB-600", matched with case: "USB-600" alone counts,
// "USB-60" is too short, and "USB-6211" differs at the sixth character.
INSTANTIATE_TEST_SUITE_P(ProductTypes, USB600FamilyTest,
                         ::testing::Values(FamilyCase{"USB-6008", true},
                                           FamilyCase{"USB-6009", true},
                                           FamilyCase{"USB-600", true},
                                           FamilyCase{"usb-6008", false},
                                           FamilyCase{"USB-6211", false},
                                           FamilyCase{"USB-60", false}, FamilyCase{"", false}));

class AdaptorObjectTest : public ::testing::Test {
  protected:
    IniSections ini;
    FakeDeviceInfo dev1{"Dev1", ini};
    daqtest::TestEngine engine;
};

TEST_F(AdaptorObjectTest, TheAdaptorIsOneObjectForTheProcess) {
    EXPECT_EQ(getAdaptor(), getAdaptor());
    // Initialize and shutdown come once per engine adaptor object and change nothing.
    getAdaptor()->initialize();
    getAdaptor()->shutdown();
    getAdaptor()->initialize();
    EXPECT_EQ(getAdaptor(), getAdaptor());
}

TEST_F(AdaptorObjectTest, AnalogInputWorksOnTheDeviceRecordOfTheInfo) {
    std::unique_ptr<daqkit::IAnalogInput> ai(
        getAdaptor()->createAnalogInput(&engine, &dev1, nullptr));
    // The factory returns the interface, so the cast is needed to reach getDevice and getEngine.
    // It gives null for another type, and the ASSERT stops the test before that is dereferenced.
    auto* subsystem = dynamic_cast<nidaqmxadaptor::NidaqmxAnalogInput*>(ai.get());
    ASSERT_NE(subsystem, nullptr);
    // Compares pointers: an equal copy of the record would not do, because settings stored in the
    // shared record must reach the subsystem.
    EXPECT_EQ(subsystem->getDevice(), nidaqmxadaptor::getSystem()->getDevice("Dev1"));
    EXPECT_EQ(subsystem->getEngine(), &engine);
}

TEST_F(AdaptorObjectTest, AnalogInputOfAnUnknownDeviceIsNotLocated) {
    FakeDeviceInfo missing{"Dev9", ini};
    try {
        // If creation throws, delete is not reached; if it wrongly succeeds, the object is freed
        // before FAIL reports it.
        delete getAdaptor()->createAnalogInput(&engine, &missing, nullptr);
        FAIL() << "no failure";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_NE(e.getMessage().find("Could not locate device"), std::string::npos);
    }
}

TEST_F(AdaptorObjectTest, AnalogOutputWorksOnTheDeviceRecordOfTheInfo) {
    daqtest::TestOutputEngine outputEngine;
    std::unique_ptr<daqkit::IAnalogOutput> ao(
        getAdaptor()->createAnalogOutput(&outputEngine, &dev1, nullptr));
    auto* subsystem = dynamic_cast<nidaqmxadaptor::NidaqmxAnalogOutput*>(ao.get());
    ASSERT_NE(subsystem, nullptr);
    EXPECT_EQ(subsystem->getDevice(), nidaqmxadaptor::getSystem()->getDevice("Dev1"));
    EXPECT_EQ(subsystem->getEngine(), &outputEngine);
    FakeDeviceInfo missing{"Dev9", ini};
    // The same device and engine types that worked above now fail on the id alone.
    EXPECT_THROW(delete getAdaptor()->createAnalogOutput(&outputEngine, &missing, nullptr),
                 daqkit::AdaptorException);
}

}  // namespace
}  // namespace nidaqmxtest
