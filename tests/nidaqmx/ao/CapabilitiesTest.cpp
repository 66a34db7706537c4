/*
 * Checks what fillAnalogOutputInfo reports about a device's analog output: channels, rates,
 * ranges, clocks, triggers and properties. One simulated system with three devices is loaded
 * before the first test. Each fixture test then calls fill with the INI keys it wants and inspects
 * two results: the info object, which is new for each test, and the device record inside the
 * system object, which lasts for the whole process. Other tests inject a driver failure or name a
 * missing device to see how the fill ends.
 */
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeInfo.h"
#include "daqmxsim/Simulator.h"
#include "kit/AdaptorException.h"
#include "nidaqmx/AnalogOutputCapabilities.h"
#include "nidaqmx/mxSystem.h"
#include "support/FaultInjection.h"
#include "support/SimulatedSystem.h"

namespace nidaqmxtest {
namespace {

using nidaqmxadaptor::fillAnalogOutputInfo;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The system object enumerates once per process: the devices are there before the first fill.
class CapabilitySystem : public ::testing::Environment {
  public:
    // The adjacent literals join into one JSON text. Only Dev1 is marked as simulated, which the
    // tests of isSimulated and the IsSimulated property depend on.
    void SetUp() override {
        loadSystem(R"({"devices":[{"name":"Dev1","productType":"PCIe-6351","simulated":true},)"
                   R"({"name":"Dev3","productType":"USB-6008"},)"
                   R"({"name":"Dev6","productType":"PCI-6733"}]})");
    }
};

// The variable exists so that the registration runs during static initialisation, before the tests
// start. googletest takes ownership of the environment and deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new CapabilitySystem);

using Ini = std::map<std::string, std::string>;

class CapabilitiesTest : public ::testing::Test {
  protected:
    // Fills for a device whose INI section holds `keys`.
    void fill(const char* id, Ini keys = {}) {
        // The section is replaced as a whole, so keys of an earlier fill do not linger. It is
        // written before the device gets the sections. Without keys the section exists but is
        // empty.
        sections["section"] = std::move(keys);
        FakeDeviceInfo device(id, sections);
        device.setIniSection("section");
        fillAnalogOutputInfo(device, info, factory);
    }
    // Throws on a missing name, so that the test fails with that name instead of going through a
    // null pointer.
    const FakePropInfo& property(const std::string& name) const {
        for (const auto& prop : info.props) {
            if (fake(prop.get()).name == name) {
                return fake(prop.get());
            }
        }
        throw std::out_of_range("no property " + name);
    }
    // This is the system's own record, not a copy, so a test sees the values that the fill stored
    // in it.
    nidaqmxadaptor::mxDevice& record(const char* id) {
        return *nidaqmxadaptor::getSystem()->getDevice(id);
    }
    // Pairs can be compared and printed by the matchers without any help from Range.
    std::vector<std::pair<double, double>> ranges() const {
        std::vector<std::pair<double, double>> result;
        for (const daqkit::Range& range : info.ranges) {
            result.emplace_back(range.getMin(), range.getMax());
        }
        return result;
    }
    std::vector<std::string> propertyNames() const {
        std::vector<std::string> names;
        for (const auto& prop : info.props) {
            names.push_back(fake(prop.get()).name);
        }
        return names;
    }

    IniSections sections;
    FakePropFactory factory;
    FakeAnalogOutputInfo info;
};

TEST_F(CapabilitiesTest, AnXSeriesDeviceOffersItsRangesClocksAndTriggerWithTheINIQuirks) {
    fill("Dev1", {{"maxAOSampleRate", "2000000,1000000"},
                  {"minAOSampleRate", "2.5"},
                  {"numAOChannels", "2"},
                  {"minAONumSamples", "4"},
                  {"minAOAdaptorBufferSize", "20000"},
                  {"outputRangeTestVoltage", "2.0"}});

    EXPECT_THAT(info.channelIds, ElementsAre(0, 1));
    EXPECT_EQ(info.bits, 16);
    EXPECT_EQ(info.nativeDataType, 8);
    // The key holds a list, 2000000 and 1000000, and the maximum rate is the first of them.
    EXPECT_EQ(info.maxRate, 2e6);
    EXPECT_EQ(info.minRate, 2.5);
    // The widest range first.
    EXPECT_THAT(ranges(), ElementsAre(std::pair{-10.0, 10.0}, std::pair{-5.0, 5.0}));
    EXPECT_TRUE(info.digitalTrigger);
    EXPECT_TRUE(info.internalClock);
    EXPECT_TRUE(info.externalClock);

    // The INI values that have no place in info are kept in the device record, where later output
    // code can read them.
    const nidaqmxadaptor::mxDevice& dev1 = record("Dev1");
    EXPECT_EQ(dev1.productCategory, DAQmx_Val_XSeriesDAQ);
    EXPECT_TRUE(dev1.isSimulated);
    EXPECT_EQ(dev1.minAONumSamples, 4);
    EXPECT_EQ(dev1.minAOAdaptorBufferSize, 20000);
    EXPECT_EQ(dev1.outputRangeTestVoltage, 2.0);
    EXPECT_TRUE(dev1.onDemandTimingSupported);
}

TEST_F(CapabilitiesTest, TheTenPropertiesAreDescribedInOrderWithTheirRules) {
    fill("Dev1", {{"minAONumSamples", "4"}});

    EXPECT_THAT(propertyNames(), ElementsAre("HwDigitalTriggerSource", "ExternalTriggerDriveLine",
                                             "ExternalClockSource", "ExternalClockDriveLine",
                                             "TriggerCondition", "TransferMode", "OutOfDataMode",
                                             "HasCachedTask", "IsSimulated", "MinAONumSamples"));
    // One row per property, so that a mismatch is reported with the property's name. Logical
    // defaults are written as 0 or 1.
    struct Rule {
        const char* name;
        int id;
        int type;
        bool attribute;
        int readOnlyMode;
        int defaultValue;
    };
    for (const Rule& rule :
         {Rule{"HwDigitalTriggerSource", 2, 9, false, 2, 7},
          Rule{"ExternalTriggerDriveLine", 20, 9, false, 2, 0},
          Rule{"ExternalClockSource", 8, 9, false, 2, 6},
          Rule{"ExternalClockDriveLine", 23, 9, false, 2, 0},
          Rule{"TriggerCondition", 24, 9, false, 2, 5}, Rule{"TransferMode", 6, 9, true, 2, 1},
          Rule{"OutOfDataMode", 7, 9, false, 2, 0}, Rule{"HasCachedTask", 18, 4, true, 3, 0},
          Rule{"IsSimulated", 19, 4, true, 3, 1}, Rule{"MinAONumSamples", 25, 5, true, 3, 4}}) {
        const FakePropInfo& prop = property(rule.name);
        EXPECT_EQ(prop.id, rule.id) << rule.name;
        EXPECT_EQ(prop.type, rule.type) << rule.name;
        EXPECT_EQ(prop.attributeFlag, rule.attribute) << rule.name;
        EXPECT_EQ(prop.readOnlyMode, rule.readOnlyMode) << rule.name;
        // Properties of type 4 keep their default in boolValue and the others in longValue; both
        // become an int to fit the single column.
        const int value =
            prop.type == 4 ? prop.defaultValue.value.boolValue : prop.defaultValue.value.longValue;
        EXPECT_EQ(value, rule.defaultValue) << rule.name;
    }
    // Minimum and maximum are both the device's own value, 4 from the INI key, so the property
    // admits no other.
    EXPECT_EQ(property("MinAONumSamples").min, 4.0);
    EXPECT_EQ(property("MinAONumSamples").max, 4.0);
    EXPECT_THAT(property("OutOfDataMode").values, ElementsAre("Hold=0", "DefaultValue=1"));
    // The default, 5, is listed before 4: the order follows the default, not the number.
    EXPECT_THAT(property("TriggerCondition").values,
                ElementsAre("NegativeEdge=5", "PositiveEdge=4"));
    EXPECT_THAT(property("TransferMode").values,
                ElementsAre("DualDMA=1", "SingleDMA=2", "Interrupts=3"));
}

// The 32 terminals in the order users see them, the default first and not repeated.
TEST_F(CapabilitiesTest, TerminalPropertiesListEveryTerminalOnceAfterTheirDefault) {
    fill("Dev1");
    std::vector<std::string> expected{"PFI6=7"};
    for (int pfi = 0; pfi <= 15; ++pfi) {
        // The codes are not contiguous: PFI0 to PFI9 are 1 to 10, RTSI0 to RTSI15 are 11 to 26,
        // and PFI10 to PFI15 go on at 27 to 32. PFI10 is therefore 10 + 17 = 27.
        const int code = pfi <= 9 ? pfi + 1 : pfi + 17;
        // Code 7 is PFI6, which already heads the list as the default.
        if (code != 7) {
            expected.push_back("PFI" + std::to_string(pfi) + "=" + std::to_string(code));
        }
    }
    for (int rtsi = 0; rtsi <= 15; ++rtsi) {
        expected.push_back("RTSI" + std::to_string(rtsi) + "=" + std::to_string(rtsi + 11));
    }
    EXPECT_THAT(property("HwDigitalTriggerSource").values, ElementsAreArray(expected));
    const auto& driveLines = property("ExternalTriggerDriveLine").values;
    // The default here is None, which is not a terminal, so all 32 terminals follow it. PFI6 keeps
    // its natural place: None at index 0, PFI0 to PFI5 at 1 to 6, PFI6 at 7.
    ASSERT_EQ(driveLines.size(), 33u);
    EXPECT_EQ(driveLines.front(), "None=0");
    EXPECT_EQ(driveLines[7], "PFI6=7");
}

TEST_F(CapabilitiesTest, WithoutINIKeysTheDefaultsHold) {
    fill("Dev6");
    EXPECT_THAT(info.channelIds, ElementsAre(0));
    EXPECT_EQ(info.maxRate, 500.0);
    EXPECT_EQ(info.minRate, 0.6);
    EXPECT_EQ(record("Dev6").minAONumSamples, 1);
    EXPECT_EQ(record("Dev6").minAOAdaptorBufferSize, 0);
    // The upper limit of the property follows the device's minimum, which is 1 without the key.
    EXPECT_EQ(property("MinAONumSamples").max, 1.0);
    EXPECT_THAT(ranges(), ElementsAre(std::pair{-10.0, 10.0}));
}

TEST_F(CapabilitiesTest, TheUSBFamilyOffersItsUnipolarRangeAndNoClock) {
    fill("Dev3", {{"numAOChannels", "2"}});
    EXPECT_THAT(ranges(), ElementsAre(std::pair{0.0, 5.0}));
    EXPECT_EQ(info.bits, 12);
    EXPECT_FALSE(info.internalClock);
    EXPECT_FALSE(info.externalClock);
    EXPECT_FALSE(info.digitalTrigger);
    // On-demand timing is still supported although the device offers neither clock.
    EXPECT_TRUE(record("Dev3").onDemandTimingSupported);
}

// An explicit 0 differs from a missing key, which gives one channel in the test of the defaults.
TEST_F(CapabilitiesTest, NoChannelsAreOfferedWhenTheSectionSaysNone) {
    fill("Dev6", {{"numAOChannels", "0"}});
    EXPECT_THAT(info.channelIds, IsEmpty());
}

// Dev1 reports 16 bits when the query works, so 12 can only be the default. The ten properties
// show that the fill went on to its end.
TEST_F(CapabilitiesTest, AFailingResolutionQueryKeepsTheDefaultBits) {
    InjectedFault fault("DAQmxGetAOResolution", DAQmxErrorInvalidAttributeValue);
    fill("Dev1");
    EXPECT_EQ(info.bits, 12);
    EXPECT_EQ(info.props.size(), 10u);
}

// In contrast to the resolution query, this failure is passed on as an exception, and it comes
// before any property has been added.
TEST_F(CapabilitiesTest, OtherDriverFailuresEndTheFill) {
    InjectedFault fault("DAQmxGetDevIsSimulated", DAQmxErrorInvalidAttributeValue);
    EXPECT_THROW(fill("Dev1"), daqkit::AdaptorException);
    EXPECT_THAT(info.props, IsEmpty());
}

TEST_F(CapabilitiesTest, AnUnknownDeviceIsNotFound) {
    EXPECT_THROW(fill("Dev9"), daqkit::AdaptorException);
}

// The listed rates keep their order. The second device is given the same sections but no section
// name, so it finds no list and falls back to 500, the rate Dev6 gets without keys.
TEST(MaxAOSampleRates, AreTheINIListOrTheSingleDefault) {
    const IniSections sections{{"listed", {{"maxAOSampleRate", "1000,500,250"}}}};
    FakeDeviceInfo listed("Dev1", sections);
    listed.setIniSection("listed");
    EXPECT_THAT(nidaqmxadaptor::maxAOSampleRates(listed), ElementsAre(1000.0, 500.0, 250.0));
    FakeDeviceInfo unlisted("Dev1", sections);
    EXPECT_THAT(nidaqmxadaptor::maxAOSampleRates(unlisted), ElementsAre(500.0));
}

}  // namespace
}  // namespace nidaqmxtest
