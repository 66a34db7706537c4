/*
 * Runs the adaptor's fillAnalogInputInfo on simulated devices and checks what it reports. A test
 * may first change the INI sections, then calls fill, which builds a fake device and lets the
 * adaptor write into the fixture's recording info. The results are read from that info, from the
 * property fakes it collected and from the system's own device record, where the quirks end up.
 * The last tests make the driver fail or ask for a device that does not exist, and check which
 * failures end the fill.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeInfo.h"
#include "kit/AdaptorException.h"
#include "nidaqmx/MxAdaptorException.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "nidaqmx/mxSystem.h"
#include "support/FaultInjection.h"

namespace nidaqmxtest {
namespace {

using nidaqmxadaptor::getAdaptor;
using nidaqmxadaptor::getSystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The channel ids from 0 up to count - 1: upTo(4) gives 0, 1, 2, 3, and upTo(0) gives an empty
// list.
std::vector<int> upTo(int count) {
    std::vector<int> ids(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) ids[static_cast<std::size_t>(i)] = i;
    return ids;
}

// The default simulated system, each device described by the INI sections of the test.
class AnalogInputInfoTest : public ::testing::Test {
  protected:
    // The product type becomes both the device's name and the INI section it reads, so changes to
    // ini must come before this call. The same info is filled every time and is not cleared first,
    // so a test calls this once.
    FakeAnalogInputInfo& fill(const char* id, const char* productType) {
        device = std::make_unique<FakeDeviceInfo>(id, ini);
        device->setName(productType);
        getAdaptor()->fillAnalogInputInfo(*device, info, factory);
        return info;
    }
    // The record belongs to the system and not to the fixture, so what a fill writes there is not
    // reset with the fixture.
    nidaqmxadaptor::mxDevice& record(const char* id) { return *getSystem()->getDevice(id); }
    std::vector<std::string> propertyNames() {
        std::vector<std::string> names;
        for (const auto& prop : info.props) names.push_back(fake(prop.get()).name);
        return names;
    }
    FakePropInfo& property(const std::string& name) {
        for (const auto& prop : info.props) {
            if (fake(prop.get()).name == name) return fake(prop.get());
        }
        // Throwing ends the test with the missing name in the message, where returning a reference
        // would need some property to refer to.
        throw std::runtime_error("no property " + name);
    }

    IniSections ini{{"PCIe-6351", {{"numAIChannels", "16"}}},
                    {"PCI-6221", {{"numAIChannels", "16"}}},
                    {"USB-6008", {{"numAIChannels", "8"}}},
                    {"PXI-4472", {{"numAIChannels", "8"}}}};
    std::unique_ptr<FakeDeviceInfo> device;
    FakeAnalogInputInfo info;
    FakePropFactory factory;
};

TEST_F(AnalogInputInfoTest, XSeriesScansWithConvertClockTriggersAndSkew) {
    fill("Dev1", "PCIe-6351");
    EXPECT_EQ(info.sampleType, 1);
    EXPECT_EQ(info.bits, 16);
    EXPECT_EQ(info.nativeDataType, 8);
    EXPECT_EQ(info.maxRate, 1.25e6);
    EXPECT_EQ(info.minRate, 0.6);
    EXPECT_EQ(info.minSamplesPerTrigger, 2);
    EXPECT_EQ(info.coupling, 1);
    EXPECT_THAT(info.inputTypes, ElementsAre("NonReferencedSingleEnded=10078", "SingleEnded=10083",
                                             "Differential=10106"));
    EXPECT_EQ(info.defaultInputType, 10106);
    EXPECT_THAT(info.singleEndedIds, ElementsAreArray(upTo(16)));
    // A differential channel takes two inputs, so 16 single-ended ids leave 8 differential ones.
    EXPECT_THAT(info.differentialIds, ElementsAreArray(upTo(8)));
    EXPECT_TRUE(info.analogTrigger);
    EXPECT_THAT(info.analogConditions,
                ElementsAre("AboveHighLevel=10", "BelowLowLevel=11", "InsideRegion=12",
                            "LowHysteresis=13", "HighHysteresis=14"));
    EXPECT_TRUE(info.digitalTrigger);
    EXPECT_TRUE(info.internalClock);
    EXPECT_THAT(info.clockSources, ElementsAre("ExternalScanCtrl=10", "ExternalSampleCtrl=11",
                                               "ExternalSampleAndScanCtrl=12"));
    EXPECT_TRUE(info.equisampleSkew);
    EXPECT_TRUE(info.manualSkew);
    EXPECT_TRUE(info.minimumSkew);
    EXPECT_EQ(info.defaultSkewMode, 0);
    EXPECT_TRUE(record("Dev1").convRateSettable);
    EXPECT_TRUE(record("Dev1").onDemandTimingSupported);
    EXPECT_EQ(record("Dev1").productCategory, 15858);
}

TEST_F(AnalogInputInfoTest, RangesGoWidestFirstWithGainsFromTheWidest) {
    fill("Dev1", "PCIe-6351");
    // bounds flattens each range into its minimum and maximum, so every two numbers here are one
    // range.
    EXPECT_THAT(bounds(info.ranges),
                ElementsAre(-10, 10, -5, 5, -2, 2, -1, 1, -0.5, 0.5, -0.2, 0.2, -0.1, 0.1));
    // Each gain is the widest range's limit divided by the range's own: 10 / 10 = 1, 10 / 5 = 2
    // and so on to 10 / 0.1 = 100.
    EXPECT_THAT(info.gains, ElementsAre(1, 2, 5, 10, 20, 50, 100));
    // The last range probed is the widest.
    EXPECT_THAT(bounds({info.defaultRange}), ElementsAre(-10, 10));
}

TEST_F(AnalogInputInfoTest, MSeriesHasNoAnalogTrigger) {
    fill("Dev2", "PCI-6221");
    EXPECT_EQ(info.sampleType, 1);
    EXPECT_FALSE(info.analogTrigger);
    EXPECT_TRUE(info.analogConditions.empty());
    EXPECT_THAT(bounds(info.ranges), ElementsAre(-10, 10, -5, 5, -1, 1, -0.2, 0.2));
    // Four ranges give four gains: 10 / 10, 10 / 5, 10 / 1 and 10 / 0.2.
    EXPECT_THAT(info.gains, ElementsAre(1, 2, 10, 50));
}

TEST_F(AnalogInputInfoTest, UsbFamilyDefaultsToTenVoltsWhateverTheRanges) {
    fill("Dev3", "USB-6008");
    // Only the default range is checked here, since it does not depend on the ranges the device
    // lists.
    EXPECT_THAT(bounds({info.defaultRange}), ElementsAre(-10, 10));
    EXPECT_THAT(info.inputTypes, ElementsAre("SingleEnded=10083", "Differential=10106"));
    EXPECT_THAT(info.singleEndedIds, ElementsAreArray(upTo(8)));
    EXPECT_THAT(info.differentialIds, ElementsAreArray(upTo(4)));
    EXPECT_TRUE(record("Dev3").isSimulated);
}

TEST_F(AnalogInputInfoTest, SimultaneousDeviceHasNoSkewAndNoSampleClockTerminals) {
    fill("Dev4", "PXI-4472");
    EXPECT_EQ(info.sampleType, 2);
    EXPECT_EQ(info.bits, 24);
    EXPECT_EQ(info.coupling, 3);
    EXPECT_THAT(info.inputTypes, ElementsAre("PseudoDifferential=12529"));
    EXPECT_EQ(info.defaultInputType, 12529);
    // Pseudo-differential channels serve both input types.
    EXPECT_THAT(info.singleEndedIds, ElementsAreArray(upTo(8)));
    EXPECT_THAT(info.differentialIds, ElementsAreArray(upTo(8)));
    EXPECT_THAT(info.clockSources, ElementsAre("ExternalScanCtrl=10"));
    // The OR is false only if all three skew modes are off; the default mode is then -1.
    EXPECT_FALSE(info.equisampleSkew || info.manualSkew || info.minimumSkew);
    EXPECT_EQ(info.defaultSkewMode, -1);
    EXPECT_FALSE(record("Dev4").onDemandTimingSupported);
    const std::vector<std::string> names = propertyNames();
    // Counting by name shows that the sample clock properties are left out altogether, not merely
    // left without values.
    EXPECT_EQ(std::count(names.begin(), names.end(), "ExternalSampleClockSource"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "ExternalSampleClockDriveLine"), 0);
}

TEST_F(AnalogInputInfoTest, PropertiesComeInTableOrderWithTheirModes) {
    fill("Dev1", "PCIe-6351");
    EXPECT_THAT(
        propertyNames(),
        ElementsAre("DriveAISenseToGround", "NumMuxBoards", "HasCachedTask", "IsSimulated",
                    "HwDigitalTriggerSource", "ExternalTriggerDriveLine", "ExternalScanClockSource",
                    "ExternalScanClockDriveLine", "ExternalSampleClockSource",
                    "ExternalSampleClockDriveLine", "TransferMode"));
    // One row per property, with the values the adaptor passed to the factory and its setters.
    struct Expected {
        const char* name;
        int id;
        int type;
        bool attributeFlag;
        int readOnlyMode;
    };
    const Expected table[] = {{"DriveAISenseToGround", 1, 4, true, 2},
                              {"NumMuxBoards", 5, 5, true, 2},
                              {"HasCachedTask", 18, 4, true, 3},
                              {"IsSimulated", 19, 4, true, 3},
                              {"HwDigitalTriggerSource", 2, 9, false, 2},
                              {"ExternalTriggerDriveLine", 20, 9, false, 2},
                              {"ExternalScanClockSource", 3, 9, false, 2},
                              {"ExternalScanClockDriveLine", 22, 9, false, 2},
                              {"ExternalSampleClockSource", 4, 9, false, 2},
                              {"ExternalSampleClockDriveLine", 21, 9, false, 2},
                              {"TransferMode", 6, 9, true, 2}};
    for (const Expected& expected : table) {
        // Adds the property's name to a failure message, since all rows share the same checks.
        SCOPED_TRACE(expected.name);
        FakePropInfo& prop = property(expected.name);
        EXPECT_EQ(prop.id, expected.id);
        EXPECT_EQ(prop.type, expected.type);
        EXPECT_EQ(prop.attributeFlag, expected.attributeFlag);
        EXPECT_EQ(prop.readOnlyMode, expected.readOnlyMode);
    }
    // Minimum and maximum are both 0, so 0 is the only value in range.
    EXPECT_EQ(property("NumMuxBoards").min, 0);
    EXPECT_EQ(property("NumMuxBoards").max, 0);
    EXPECT_THAT(property("TransferMode").values,
                ElementsAre("DualDMA=1", "SingleDMA=2", "Interrupts=3"));
}

TEST_F(AnalogInputInfoTest, TerminalPropertiesOfferEveryTerminalAfterTheirDefault) {
    fill("Dev1", "PCIe-6351");
    std::vector<std::string> terminals;
    // The terminal values do not follow the list order. PFI0 to PFI9 take 1 to 10, RTSI0 to RTSI15
    // take 11 to 26, and PFI10 to PFI15 take 27 to 32, yet all PFI lines are listed before the
    // RTSI lines.
    for (int i = 0; i <= 9; ++i)
        terminals.push_back("PFI" + std::to_string(i) + "=" + std::to_string(i + 1));
    for (int i = 10; i <= 15; ++i)
        terminals.push_back("PFI" + std::to_string(i) + "=" + std::to_string(i + 17));
    for (int i = 0; i <= 15; ++i)
        terminals.push_back("RTSI" + std::to_string(i) + "=" + std::to_string(i + 11));

    EXPECT_THAT(property("HwDigitalTriggerSource").values, ElementsAreArray(terminals));
    // A drive line can be switched off, so None comes first as its default and the terminals
    // follow in unchanged order.
    std::vector<std::string> withNone{"None=0"};
    withNone.insert(withNone.end(), terminals.begin(), terminals.end());
    EXPECT_THAT(property("ExternalTriggerDriveLine").values, ElementsAreArray(withNone));
    std::vector<std::string> scanClock = terminals;
    // The default terminal moves to the front and is not listed twice: PFI7 leaves its usual place
    // and the rest keep their order.
    scanClock.erase(std::find(scanClock.begin(), scanClock.end(), "PFI7=8"));
    scanClock.insert(scanClock.begin(), "PFI7=8");
    EXPECT_THAT(property("ExternalScanClockSource").values, ElementsAreArray(scanClock));
    EXPECT_EQ(property("ExternalSampleClockSource").values.front(), "PFI2=3");
    // All 16 PFI and 16 RTSI terminals are still there, so moving the default neither adds nor
    // loses one.
    EXPECT_EQ(property("ExternalSampleClockSource").values.size(), 32u);
}

TEST_F(AnalogInputInfoTest, QuirksGoToTheDeviceRecord) {
    // This replaces the whole section, including numAIChannels. The values cover several
    // spellings: "true" and "1" both read as true, and "0x2" is read as hexadecimal 2.
    ini["PCI-6221"] = {{"noCommitOnAIStart", "true"},     {"timeoutForNIDAQmxOps", "0.5"},
                       {"inputRangeTestVoltage", "0.2"},  {"minAISampleRate", "2.5"},
                       {"requiresRateSetBeforeOps", "1"}, {"AIAutoZeroMode", "0x2"}};
    fill("Dev2", "PCI-6221");
    const nidaqmxadaptor::mxDevice& dev = record("Dev2");
    EXPECT_TRUE(dev.noCommitOnAIStart);
    EXPECT_EQ(dev.timeoutForNIDAQmxOps, 0.5);
    EXPECT_EQ(dev.inputRangeTestVoltage, 0.2);
    EXPECT_EQ(dev.minAISampleRate, 2.5);
    // The INI's minimum rate also replaces the one reported to the toolkit.
    EXPECT_EQ(info.minRate, 2.5);
    EXPECT_TRUE(dev.requiresRateSetBeforeOps);
    // The section has no key for this one, so the record holds -1.
    EXPECT_EQ(dev.ADCTimingMode, -1);
    EXPECT_EQ(dev.AIAutoZeroMode, 2);
}

TEST_F(AnalogInputInfoTest, WithoutChannelCountOnlyChannelZeroIsProbed) {
    // With its section gone, every INI lookup for the device falls back to the caller's default.
    ini.erase("PCI-6221");
    fill("Dev2", "PCI-6221");
    EXPECT_THAT(info.singleEndedIds, ElementsAre(0));
    EXPECT_THAT(info.differentialIds, ElementsAre(0));
}

TEST_F(AnalogInputInfoTest, ZeroChannelsGiveNoIds) {
    ini["PCI-6221"] = {{"numAIChannels", "0"}};
    fill("Dev2", "PCI-6221");
    EXPECT_TRUE(info.singleEndedIds.empty());
    EXPECT_TRUE(info.differentialIds.empty());
    // Without channel ids the rest of the description is still filled in.
    EXPECT_EQ(info.bits, 16);
}

TEST_F(AnalogInputInfoTest, MoreChannelsThanTheDeviceHasFailTheFill) {
    // The device has 16 inputs, ai0 to ai15, so the seventeenth, ai16, is refused by the driver.
    ini["PCI-6221"] = {{"numAIChannels", "17"}};
    try {
        fill("Dev2", "PCI-6221");
        FAIL() << "no failure";
    } catch (const nidaqmxadaptor::MxAdaptorException& e) {
        EXPECT_EQ(e.getStatus(), -200170);
    }
    // Channels are probed before the properties are added, so a failure there leaves none behind.
    EXPECT_TRUE(info.props.empty());
}

TEST_F(AnalogInputInfoTest, AFailingAnalogTriggerQueryMeansNotSupported) {
    // This query's failure is taken as "no analog trigger" and the fill goes on, unlike the
    // resolution query in the next test.
    InjectedFault fault("DAQmxGetDevAnlgTrigSupported", -200220);
    fill("Dev1", "PCIe-6351");
    EXPECT_FALSE(info.analogTrigger);
    EXPECT_TRUE(info.analogConditions.empty());
}

TEST_F(AnalogInputInfoTest, ADriverFailureEndsTheFillWithTheDriverStatus) {
    InjectedFault fault("DAQmxGetAIResolution", -201003);
    try {
        fill("Dev1", "PCIe-6351");
        FAIL() << "no failure";
    } catch (const nidaqmxadaptor::MxAdaptorException& e) {
        // The exception carries the injected status unchanged.
        EXPECT_EQ(e.getStatus(), -201003);
    }
    EXPECT_TRUE(info.props.empty());
}

TEST_F(AnalogInputInfoTest, AnUnknownDeviceIsNotLocated) {
    // The simulated system has no Dev9, so the fill fails at the lookup of the device, and no
    // product type needs to be set.
    device = std::make_unique<FakeDeviceInfo>("Dev9", ini);
    EXPECT_THROW(getAdaptor()->fillAnalogInputInfo(*device, info, factory),
                 daqkit::AdaptorException);
}

}  // namespace
}  // namespace nidaqmxtest
