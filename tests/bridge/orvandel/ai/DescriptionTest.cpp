// What an analog input object of each simulated device shows: its hardware description, the
// engine properties the capability rules decide and the channels' ranges and coupling.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include "AinFixture.h"

namespace aintest {
namespace {

using daqengine::AnalogInput;
using daqengine::Value;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Not;

// Gives the channel ids 0 to count - 1 as doubles, so upTo(4) is 0, 1, 2, 3 and upTo(0) is empty.
std::vector<double> upTo(int count) {
    std::vector<double> ids;
    for (int i = 0; i < count; ++i) ids.push_back(i);
    return ids;
}

// Rows of [min max], widest first.
Value ranges(const std::vector<std::pair<double, double>>& rows) {
    // The values are laid out column by column: first every minimum, then every maximum. For {-10,
    // 10}, {-5, 5} the vector is -10, -5, 10, 5, and the row count of 2 makes it a 2 by 2 matrix.
    std::vector<double> column(rows.size() * 2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        column[i] = rows[i].first;
        column[i + rows.size()] = rows[i].second;
    }
    return Value(column, rows.size());
}

// What one simulated device is expected to show. The three lists of names are compared whole and
// in order, while the description is checked entry by entry.
struct DeviceCase {
    const char* id;
    // Only the entries named here are compared, so a row may leave out what it does not want to
    // pin down.
    std::vector<std::pair<std::string, Value>> description;
    // The last entry must be the default input type, because the test compares the property's
    // initial value with back().
    std::vector<std::string> inputTypes;
    std::vector<std::string> skewModes;
    std::vector<std::string> clockSources;
    bool analogTrigger;
    // True when both external sample clock properties exist on the object, false when neither
    // does.
    bool sampleClockTerminals;
};

// Within a row, gains and input ranges belong together: a gain is the widest maximum divided by
// that range's maximum. On Dev1 10 / 0.1 gives 100, on Dev3 20 / 2.5 gives 8. Change both lists
// together and keep their order.
const DeviceCase devices[] = {
    {"Dev1",
     {{"devicename", Value("PCIe-6351")},
      {"bits", Value(16)},
      {"sampletype", Value(0)},
      {"coupling", Value("DC")},
      {"totalchannels", Value(16)},
      {"singleendedids", Value(upTo(16))},
      {"differentialids", Value(upTo(8))},
      {"gains", Value({1, 2, 5, 10, 20, 50, 100})},
      {"inputranges",
       ranges({{-10, 10}, {-5, 5}, {-2, 2}, {-1, 1}, {-0.5, 0.5}, {-0.2, 0.2}, {-0.1, 0.1}})},
      {"minsamplerate", Value(0.6)},
      {"maxsamplerate", Value(1.25e6)}},
     {"NonReferencedSingleEnded", "SingleEnded", "Differential"},
     {"Minimum", "Equisample", "Manual"},
     {"Internal", "ExternalScanCtrl", "ExternalSampleCtrl", "ExternalSampleAndScanCtrl"},
     true,
     true},
    {"Dev2",
     {{"devicename", Value("PCI-6221")},
      {"bits", Value(16)},
      {"sampletype", Value(0)},
      {"gains", Value({1, 2, 10, 50})},
      {"inputranges", ranges({{-10, 10}, {-5, 5}, {-1, 1}, {-0.2, 0.2}})},
      {"maxsamplerate", Value(250000)}},
     {"NonReferencedSingleEnded", "SingleEnded", "Differential"},
     {"Minimum", "Equisample", "Manual"},
     {"Internal", "ExternalScanCtrl", "ExternalSampleCtrl", "ExternalSampleAndScanCtrl"},
     false,
     true},
    {"Dev3",
     {{"devicename", Value("USB-6008")},
      {"bits", Value(12)},
      {"totalchannels", Value(8)},
      {"singleendedids", Value(upTo(8))},
      {"differentialids", Value(upTo(4))},
      {"gains", Value({1, 2, 4, 5, 8, 10, 16, 20})},
      {"inputranges",
       ranges(
           {{-20, 20}, {-10, 10}, {-5, 5}, {-4, 4}, {-2.5, 2.5}, {-2, 2}, {-1.25, 1.25}, {-1, 1}})},
      {"maxsamplerate", Value(10000)}},
     {"SingleEnded", "Differential"},
     {"None"},
     {"Internal", "ExternalScanCtrl"},
     false,
     false},
    {"Dev4",
     {{"devicename", Value("PXI-4472")},
      {"bits", Value(24)},
      {"sampletype", Value(1)},
      {"coupling", Value("AC,DC")},
      {"singleendedids", Value(upTo(8))},
      {"differentialids", Value(upTo(8))},
      {"gains", Value({1})},
      {"inputranges", ranges({{-10, 10}})}},
     {"PseudoDifferential"},
     {"None"},
     {"Internal", "ExternalScanCtrl"},
     true,
     false},
};

// Runs the same checks once per row of devices, so a new device needs only a new row.
class DescriptionTest : public AinTest, public ::testing::WithParamInterface<DeviceCase> {};

// Opens the device without adding channels, so everything compared here is known from opening
// alone.
TEST_P(DescriptionTest, ShowsWhatTheCapabilityRulesFound) {
    const DeviceCase& expected = GetParam();
    AnalogInput ai("nidaqmx", expected.id);
    EXPECT_EQ(ai.hardwareInfo("adaptorname"), Value("nidaqmx"));
    EXPECT_EQ(ai.hardwareInfo("id"), Value(expected.id));
    EXPECT_EQ(ai.hardwareInfo("nativedatatype"), Value(5));  // VT_R8
    EXPECT_EQ(ai.hardwareInfo("vendordriverdescription"),
              Value("National Instruments NIDAQmx driver"));
    // The entry's name is streamed into the failure, since the line alone would not tell which one
    // differed.
    for (const auto& [name, value] : expected.description)
        EXPECT_EQ(ai.hardwareInfo(name), value) << name;
    EXPECT_EQ(ai.propertyInfo("InputType").values, expected.inputTypes);
    EXPECT_EQ(ai.get("InputType"), Value(expected.inputTypes.back()));
    EXPECT_EQ(ai.propertyInfo("ChannelSkewMode").values, expected.skewModes);
    EXPECT_EQ(ai.propertyInfo("ClockSource").values, expected.clockSources);
    // Trigger types are not compared as a whole list: HwDigital must be there, and HwAnalogChannel
    // depends on the device. Other types may appear without failing the test.
    const auto triggers = ai.propertyInfo("TriggerType").values;
    EXPECT_THAT(triggers, Contains("HwDigital"));
    // Counting instead of searching also catches a value that was added twice.
    EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "HwAnalogChannel"),
              expected.analogTrigger ? 1 : 0);
    const auto names = ai.propertyNames();
    // A device without sample clock terminals must lack these properties altogether, and one that
    // has them must list each exactly once.
    for (const char* terminal : {"ExternalSampleClockSource", "ExternalSampleClockDriveLine"})
        EXPECT_EQ(std::count(names.begin(), names.end(), terminal),
                  expected.sampleClockTerminals ? 1 : 0)
            << terminal;
}

// The device id becomes the last part of the test name, so ids must be unique and use only
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Devices, DescriptionTest, ::testing::ValuesIn(devices),
                         [](const auto& device) { return std::string(device.param.id); });

using ChannelDescriptionTest = AinTest;

TEST_F(ChannelDescriptionTest, NewChannelsTakeTheDefaultRangeWithinTheWidest) {
    // Each case holds the device, the range a new channel starts with and the widest limits the
    // property allows.
    const std::tuple<const char*, Value, std::pair<double, double>> cases[] = {
        {"Dev1", Value({-10, 10}), {-10, 10}},
        {"Dev2", Value({-10, 10}), {-10, 10}},
        // The USB-600x family starts at 10 V whatever its widest range.
        {"Dev3", Value({-10, 10}), {-20, 20}},
        {"Dev4", Value({-10, 10}), {-10, 10}},
    };
    for (const auto& [id, range, widest] : cases) {
        SCOPED_TRACE(id);
        AnalogInput ai("nidaqmx", id);
        // The range is a property of a channel, so one has to exist before child 0 can be read.
        ai.addChannels({0});
        EXPECT_EQ(ai.getChild(0, "InputRange"), range);
        // The limits come from the hardware's widest range and not from the current one: Dev3
        // starts at 10 V but allows 20 V.
        EXPECT_EQ(ai.childPropertyInfo("InputRange").range, widest);
    }
}

// Dev4 describes its coupling as "AC,DC", which gives each channel a Coupling property that starts
// at AC. Dev1 describes only "DC".
TEST_F(ChannelDescriptionTest, OnlyADeviceWithBothCouplingsLetsChannelsChoose) {
    AnalogInput both("nidaqmx", "Dev4");
    both.addChannels({0, 1});
    EXPECT_EQ(both.getChild(0, "Coupling"), Value("AC"));
    EXPECT_THAT(both.childPropertyInfo("Coupling").values, ElementsAre("AC", "DC"));
    // Channel 1 is changed to the value that is not the default, so the read that follows cannot
    // pass by accident.
    both.setChild(1, "Coupling", "DC");
    EXPECT_EQ(both.getChild(1, "Coupling"), Value("DC"));

    // With a single coupling the property is absent, not present with one value.
    AnalogInput dcOnly("nidaqmx", "Dev1");
    EXPECT_THAT(dcOnly.childPropertyNames(), Not(Contains("Coupling")));
}

// Checks defaults and two different rules: HasCachedTask can never be set by the user, while
// TransferMode is locked only during a run.
TEST_F(ChannelDescriptionTest, AdaptorPropertiesComeWithTheirReadOnlyRules) {
    AnalogInput ai("nidaqmx", "Dev3");
    EXPECT_EQ(ai.get("IsSimulated"), Value(1));
    EXPECT_TRUE(ai.propertyInfo("HasCachedTask").readOnly);
    EXPECT_TRUE(ai.propertyInfo("TransferMode").readOnlyRunning);
    EXPECT_THAT(ai.propertyInfo("TransferMode").values,
                ElementsAre("DualDMA", "SingleDMA", "Interrupts"));
    EXPECT_EQ(ai.get("HwDigitalTriggerSource"), Value("PFI0"));
    EXPECT_EQ(ai.get("ExternalScanClockSource"), Value("PFI7"));
}

}  // namespace
}  // namespace aintest
