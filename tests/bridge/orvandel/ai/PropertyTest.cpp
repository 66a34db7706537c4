// Property sets through the engine's user API and through the device object itself: the rate
// the hardware gives, the skew and trigger-delay rules, the input type, GETSAMPLE, and values of
// the wrong kind, which are refused with the old value kept.
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include "AinFixture.h"
#include "NIDAQmx.h"
#include "com/ComVariant.h"
#include "com/SafeArray.h"
#include "daqmxsim/Simulator.h"
#include "engine/AcqObject.h"

namespace aintest {
namespace {

using daqengine::AnalogInput;
using daqengine::EngineEvent;
using daqengine::EventKind;
using daqengine::Value;
using ::testing::HasSubstr;

// The refusals below share this one code, so a test has to check the translated message to know
// which rule refused the value.
constexpr HRESULT bridgeError = static_cast<HRESULT>(0x80040B37u);

// Keeps only the message texts of the warning events, in the order in which eventsOf gives them.
std::vector<std::string> warnings(const AnalogInput& ai) {
    std::vector<std::string> texts;
    for (const EngineEvent& event : eventsOf(ai, EventKind::Warning))
        texts.push_back(event.message);
    return texts;
}

// Builds the form in which the engine passes a vector: a one-dimensional array of doubles counted
// from 0. The variant owns the array and frees it.
CComVariant doubles(const std::vector<double>& values) {
    CComVariant array;
    array.parray = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(values.size()));
    // The type is what makes the variant treat parray as an array to be freed. Without it the
    // variant would still count as empty.
    array.vt = VT_ARRAY | VT_R8;
    void* data = nullptr;
    SafeArrayAccessData(array.parray, &data);
    std::copy(values.begin(), values.end(), static_cast<double*>(data));
    // Access locks the array, and a locked array cannot be destroyed, so it has to be unlocked
    // before the variant is handed on.
    SafeArrayUnaccessData(array.parray);
    return array;
}

using SampleRateTest = AinTest;

// The hardware cannot hit 3000.7 exactly, so the property must show the rate really used. It may
// differ by 0.1 percent, about 3 samples per second, and so small a change gives no warning.
TEST_F(SampleRateTest, TheObjectKeepsTheRateTheHardwareGives) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0, 1});
    ai.set("SampleRate", 3000.7);
    const double rate = ai.get("SampleRate").number();
    EXPECT_NE(rate, 3000.7);
    EXPECT_NEAR(rate, 3000.7, 3000.7 * 0.001);
    EXPECT_TRUE(warnings(ai).empty());
}

TEST_F(SampleRateTest, ChannelsTheRateCannotServeBringItDownWithAWarning) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0});
    ai.set("SampleRate", 1.25e6);
    // Added in one call, yet handled one by one, hence three warnings, each starting from the rate
    // that the one before it left.
    ai.addChannels({1, 2, 3});
    const double rate = ai.get("SampleRate").number();
    // Each added channel renegotiates the rate.
    EXPECT_EQ(rate, 250000);
    EXPECT_EQ(warnings(ai),
              (std::vector<std::string>{
                  "This hardware could not support the requested value of 1250000.00 for "
                  "SampleRate. SampleRate has been set to 500000.00.",
                  "This hardware could not support the requested value of 500000.00 for "
                  "SampleRate. SampleRate has been set to 333333.33.",
                  "This hardware could not support the requested value of 333333.33 for "
                  "SampleRate. SampleRate has been set to 250000.00."}));
    // The description keeps the device's own maximum, while the upper limit of the SampleRate
    // property follows the channels now present.
    EXPECT_EQ(ai.hardwareInfo("maxsamplerate"), Value(1.25e6));
    EXPECT_EQ(ai.propertyInfo("SampleRate").range->second, rate);
}

using SkewTest = AinTest;

// The channels' skews must fit into one scan period. Two channels at 1 ms need 2 ms, so 600 Hz
// (1.67 ms) is refused and 400 Hz (2.5 ms) fits. A third channel needs 3 ms, which 400 Hz cannot
// give but 300 Hz (3.33 ms) can.
TEST_F(SkewTest, ManualSkewLimitsTheRateAndTheChannelCount) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0, 1});
    // Set before the skew: at 100 Hz a scan lasts 10 ms, which leaves ample room for the 2 ms that
    // the skew will need.
    ai.set("SampleRate", 100);
    ai.set("ChannelSkew", 0.001);
    // Setting a skew switches the mode to Manual without a separate set.
    EXPECT_EQ(ai.get("ChannelSkewMode"), Value("Manual"));
    EXPECT_THAT(engineError([&] { ai.set("SampleRate", 600); }),
                HasSubstr("The sample rate requested cannot be achieved with the current skew "
                          "settings."));
    EXPECT_EQ(ai.get("SampleRate"), Value(100));
    ai.set("SampleRate", 400);
    EXPECT_EQ(ai.get("SampleRate"), Value(400));
    EXPECT_THAT(engineError([&] { ai.addChannels({2}); }),
                HasSubstr("A channel cannot be added with the current skew settings."));
    // The refused channel must not stay behind in the engine's list.
    EXPECT_EQ(ai.childCount(), 2u);
    ai.set("SampleRate", 300);
    ai.addChannels({2});
    EXPECT_EQ(ai.childCount(), 3u);
}

TEST_F(SkewTest, SimultaneousDevicesHaveNoSkewToSet) {
    AnalogInput ai("nidaqmx", "Dev4");
    // Even a skew of 0 is refused, so the rule depends on the device and not on the value.
    EXPECT_THAT(engineError([&] { ai.set("ChannelSkew", 0); }),
                HasSubstr("Simultaneous acquisition devices do not support skew configuration."));
}

// The delay is checked against the trigger type in force at that moment, so the order of the sets
// matters: 0.5 is refused under HwDigital and accepted once the type is Immediate again.
TEST_F(SkewTest, HardwareTriggersTakeNoDelay) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.set("TriggerType", "HwDigital");
    EXPECT_THAT(engineError([&] { ai.set("TriggerDelay", 0.5); }),
                HasSubstr("TriggerDelay on hardware triggered acquisitions is currently "
                          "unsupported."));
    EXPECT_EQ(ai.get("TriggerDelay"), Value(0));
    // A delay of 0 is allowed with a hardware trigger, since it asks for no delay at all.
    ai.set("TriggerDelay", 0);
    ai.set("TriggerType", "Immediate");
    ai.set("TriggerDelay", 0.5);
    EXPECT_EQ(ai.get("TriggerDelay"), Value(0.5));
}

using InputTypeTest = AinTest;

TEST_F(InputTypeTest, GoingDifferentialDeletesTheChannelsWithAWarning) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.set("InputType", "SingleEnded");
    // Channels 9 and 12 exist only with single-ended wiring: Dev1 has 16 such inputs but only the
    // differential ids 0 to 7.
    ai.addChannels({0, 9, 12});
    // Both single-ended types keep the channels, so this change deletes nothing and warns of
    // nothing.
    ai.set("InputType", "NonReferencedSingleEnded");
    EXPECT_EQ(ai.childCount(), 3u);
    EXPECT_TRUE(warnings(ai).empty());
    ai.set("InputType", "Differential");
    // Channel 0 goes too, although its id is also valid as a differential input.
    EXPECT_EQ(ai.childCount(), 0u);
    EXPECT_EQ(warnings(ai),
              std::vector<std::string>{"Deleting existing channels because of input type change."});
    EXPECT_THAT(engineError([&] { ai.addChannels({12}); }),
                HasSubstr("The channel(s) being added are invalid for the current input type."));
    EXPECT_EQ(ai.childCount(), 0u);
    // The highest differential id still works, which shows that the object is usable after the
    // deletion and the refused channel.
    ai.addChannels({7});
    EXPECT_EQ(ai.getSample().size(), 1u);
}

using GetSampleTest = AinTest;

TEST_F(GetSampleTest, DevicesWithOnDemandReadsGiveOneValuePerChannel) {
    for (const char* id : {"Dev1", "Dev2", "Dev3"}) {
        SCOPED_TRACE(id);
        AnalogInput ai("nidaqmx", id);
        ai.addChannels({0, 1, 2});
        const auto values = ai.getSample();
        ASSERT_EQ(values.size(), 3u);
        // Written as a comparison that must be true, so that a NaN fails as well. The limit is the
        // default range of 10 V.
        for (double value : values) EXPECT_TRUE(std::abs(value) <= 10) << value;
        // The first read leaves its task cached, and the second read must work with that task in
        // place.
        EXPECT_EQ(ai.get("HasCachedTask"), Value(1));
        EXPECT_EQ(ai.getSample().size(), 3u);
    }
}

TEST_F(GetSampleTest, ReadsTheRampsOfTheChannelsInTheirOrder) {
    useRamps("manual");
    AnalogInput ai("nidaqmx", "Dev1");
    // Added out of numeric order on purpose: values follow the order in which channels were added,
    // not their ids.
    ai.addChannels({4, 1});
    const auto values = ai.getSample();
    ASSERT_EQ(values.size(), 2u);
    // Channel 4 is three channels above channel 1, and its ramp is 3000 steps ahead. Values in the
    // wrong order would give -3000.
    EXPECT_EQ(rampIndex(values[0]) - rampIndex(values[1]), 3000);
}

TEST_F(GetSampleTest, ADeviceWithoutOnDemandReadsSendsTheUserToGetData) {
    AnalogInput ai("nidaqmx", "Dev4");
    // Adding a channel works on this device; only the read on demand is refused.
    ai.addChannels({0});
    EXPECT_THAT(engineError([&] { ai.getSample(); }),
                HasSubstr("This hardware does not support GETSAMPLE. Use GETDATA instead."));
}

TEST_F(GetSampleTest, ARangeChangeTakesEffectOnTheNextRead) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0});
    // This read creates and caches a task, so the count taken next already includes it.
    ai.getSample();
    const auto creates = driverCalls("DAQmxCreateTask");
    ai.setChild(0, "InputRange", Value({-1, 1}));
    EXPECT_EQ(ai.getChild(0, "InputRange"), Value({-1, 1}));
    // The cached task was made for the old range, so the change drops it. Otherwise the next read
    // would still use the 10 V range.
    EXPECT_EQ(ai.get("HasCachedTask"), Value(0));
    ai.getSample();
    // Asks only for more tasks than before, so the test does not depend on how many one read
    // creates.
    EXPECT_GT(driverCalls("DAQmxCreateTask"), creates);
}

TEST_F(GetSampleTest, ARangeBetweenTheHardwaresBecomesTheOneAbove) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0});
    // The range of 2 V cannot hold 3 V, so the next wider one that Dev1 has, 5 V, is taken.
    ai.setChild(0, "InputRange", Value({-3, 3}));
    EXPECT_EQ(ai.getChild(0, "InputRange"), Value({-5, 5}));
}

// Values of the wrong kind, given to the device object as the engine would pass them: each is
// refused with a message, and the engine's value stays.
class BadValueTest : public AinTest {
  protected:
    // Takes the value as a copy, because SetProperty gets a pointer through which it could change
    // it. The table of cases stays as written.
    HRESULT setProperty(AnalogInput& ai, long user, CComVariant value) {
        return device(ai).SetProperty(user, &value);
    }
};

TEST_F(BadValueTest, PropertyValuesOfTheWrongKindAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each case gives the property code, the name under which the engine keeps the property, the
    // value and the expected message. Choices such as TriggerType reach the device as numbers, so
    // even the valid name "HwDigital" is refused here, as is 3.5, which is no whole number.
    const std::tuple<long, const char*, CComVariant, const char*> cases[] = {
        {101, "SampleRate", CComVariant("fast"), "Invalid SampleRate"},
        {101, "SampleRate", CComVariant(nan), "Invalid SampleRate"},
        {101, "SampleRate", CComVariant(inf), "Invalid SampleRate"},
        {101, "SampleRate", CComVariant(-5.0), "Invalid SampleRate"},
        {101, "SampleRate", CComVariant(0.0), "Invalid SampleRate"},
        {101, "SampleRate", doubles({1000, 2000}), "Invalid SampleRate"},
        {101, "SampleRate", CComVariant(), "Invalid SampleRate"},
        {102, "TriggerType", CComVariant("HwDigital"), "Invalid TriggerType"},
        {102, "TriggerType", CComVariant(3.5), "Invalid TriggerType"},
        {103, "ChannelSkewMode", CComVariant(nan), "Invalid ChannelSkewMode"},
        {104, "ChannelSkew", CComVariant("short"), "Invalid ChannelSkew"},
        {104, "ChannelSkew", CComVariant(-0.001), "Invalid ChannelSkew"},
        {104, "ChannelSkew", CComVariant(inf), "Invalid ChannelSkew"},
        {105, "TriggerDelay", CComVariant(nan), "Invalid TriggerDelay"},
        {105, "TriggerDelay", doubles({1, 2, 3}), "Invalid TriggerDelay"},
        {106, "InputType", CComVariant("Differential"), "Invalid InputType"},
        {106, "InputType", CComVariant(1e12), "Invalid InputType"},
    };
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0, 1});
    for (const auto& [user, name, value, message] : cases) {
        SCOPED_TRACE(std::string(name) + " = " + Value::fromVariant(value).toString());
        // Read again for every case, so that each refusal is compared with the value just before
        // it.
        const Value before = ai.get(name);
        EXPECT_EQ(setProperty(ai, user, value), bridgeError);
        EXPECT_THAT(translated(bridgeError), HasSubstr(message));
        EXPECT_EQ(ai.get(name), before);
    }
    // A refused InputType must not have deleted the channels on its way, as an accepted change to
    // Differential would.
    EXPECT_EQ(ai.childCount(), 2u);
}

TEST_F(BadValueTest, TheEngineRefusesWrongKindsBeforeTheDeviceSeesThem) {
    AnalogInput ai("nidaqmx", "Dev1");
    const std::tuple<const char*, Value> cases[] = {
        {"SampleRate", Value("fast")},
        {"SampleRate", Value(-1000)},
        {"SampleRate", Value(std::numeric_limits<double>::infinity())},
        {"ChannelSkew", Value("short")},
        {"InputType", Value("Sideways")},
        {"TriggerType", Value(42)},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(std::string(name) + " = " + value.toString());
        const Value before = ai.get(name);
        // The bindings are captured under new names because C++17 does not let a lambda capture
        // structured bindings directly. Any message counts, since only the refusal matters here.
        EXPECT_NE(engineError([&, &name = name, &value = value] { ai.set(name, value); }), "");
        EXPECT_EQ(ai.get(name), before);
    }
}

TEST_F(BadValueTest, InputRangesMustBeTwoNumbersLowFirst) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0});
    // Differs from the default of 10 V, so a refusal that reset the range instead of keeping it
    // would be noticed.
    ai.setChild(0, "InputRange", Value({-5, 5}));
    tagNESTABLEPROP* record = nullptr;
    // SetChannelProperty finds its channel through the engine's record, so the test passes the
    // real one of child 0.
    ASSERT_EQ(ai.engineObject().children().GetChildRecord(0, &record), S_OK);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In turn: too many numbers, too few, the high limit first, a NaN as the low limit, a single
    // number that is no array, and text.
    const CComVariant cases[] = {doubles({-1, 0, 1}), doubles({1}),     doubles({5, -5}),
                                 doubles({nan, 1}),   CComVariant(5.0), CComVariant("[-1 1]")};
    for (const CComVariant& value : cases) {
        SCOPED_TRACE(Value::fromVariant(value).toString());
        // The call takes a pointer to a variant it may change, so it gets a copy of the constant
        // case.
        CComVariant passed = value;
        EXPECT_EQ(device(ai).SetChannelProperty(701, record, &passed), bridgeError);
        EXPECT_THAT(translated(bridgeError), HasSubstr("Invalid InputRange"));
        EXPECT_EQ(ai.getChild(0, "InputRange"), Value({-5, 5}));
    }
    // The engine makes the same refusal for what it can check itself.
    EXPECT_NE(engineError([&] { ai.setChild(0, "InputRange", Value({-1, 0, 1})); }), "");
    EXPECT_EQ(ai.getChild(0, "InputRange"), Value({-5, 5}));
}

TEST_F(BadValueTest, AChannelTheDeviceDoesNotHaveIsRefused) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0});
    // A record made by hand for channel 7, while the object holds only channel 0. The message has
    // to name the channel that was asked for.
    tagNESTABLEPROP stray{sizeof(tagNESTABLEPROP), 7, NPAICHANNEL, 3, nullptr, nullptr};
    CComVariant range = doubles({-1, 1});
    EXPECT_EQ(device(ai).SetChannelProperty(701, &stray, &range), bridgeError);
    EXPECT_THAT(translated(bridgeError), HasSubstr("channel 7"));
    // A missing record is refused with the same code as an unknown channel.
    EXPECT_EQ(device(ai).SetChannelProperty(701, nullptr, &range), bridgeError);
    translated(bridgeError);
}

}  // namespace
}  // namespace aintest
