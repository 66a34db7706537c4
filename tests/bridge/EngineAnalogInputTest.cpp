// The analog input wrapper and its channels over a real engine analog input object: property
// getters and setters, the sample rate range, the acquisition tables, valid channel IDs, named
// property values, the channel wrappers and the trigger channel. What it shares with the analog
// output wrapper is in EngineAnalogCommonTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "EngineObjectFixture.h"
#include "kit/IValidChannelIDList.h"

namespace {

using bridgetest::engineCode;
using bridgetest::number;
using bridgetest::shortRow;
using daqengine::AcqObject;
using daqengine::ObjectKind;
using daqengine::PropType;
using daqkit::Range;
using daqkitthunk::ThunkEngineAIChannel;
using daqkitthunk::ThunkEngineAnalogInput;

// Stored in SamplesPerTrigger or TriggerRepeat to stand for an acquisition without an end.
constexpr double inf = std::numeric_limits<double>::infinity();
// The ceiling that a sample count too large for 64 bits must settle at, as in the 1e300 row below.
constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();

// A fresh engine object, wrapper and device for each test, so a property stored in one test can't
// reach another. Rows of one table do share them, and there a value set by one row is still in
// place when the next begins.
class AnalogInputThunk
    : public bridgetest::EngineObjectFixture<ThunkEngineAnalogInput, ObjectKind::AnalogInput> {};

// ---- properties ------------------------------------------------------------------------------

TEST_F(AnalogInputThunk, AttachesEveryLinkAsItsPropertysUserValue) {
    // The wrapper marks a property it has linked by a nonzero user value, and the values must
    // differ so that one link can't be taken for another.
    std::vector<long> users;
    for (const char16_t* name :
         {u"SampleRate", u"SamplesPerTrigger", u"TriggerRepeat", u"TriggerType", u"InputType",
          u"ChannelSkewMode", u"ChannelSkew", u"ClockSource", u"TriggerCondition",
          u"TriggerConditionValue", u"TriggerDelay"})
        users.push_back(object->properties().property(name)->user());
    EXPECT_EQ(std::count(users.begin(), users.end(), 0), 0);
    // std::unique drops only neighbouring duplicates, so the sort has to come first. It returns
    // end() just when no two values were equal.
    std::sort(users.begin(), users.end());
    EXPECT_EQ(std::unique(users.begin(), users.end()), users.end());
}

TEST_F(AnalogInputThunk, GettersReadTheEnginesCurrentValues) {
    // Stored values are a mix of longs and doubles and the getters return different types, so read
    // widens the result to double and number() does the same for the variant.
    struct Case {
        const char16_t* property;
        CComVariant stored;
        std::function<double()> read;
    };
    const std::vector<Case> cases = {
        {u"SampleRate", CComVariant(2500.0), [&] { return thunk.getSampleRate(); }},
        {u"TriggerType", CComVariant(2), [&] { return thunk.getTriggerType(); }},
        {u"InputType", CComVariant(2), [&] { return thunk.getInputType(); }},
        {u"ChannelSkewMode", CComVariant(1), [&] { return thunk.getChannelSkewMode(); }},
        {u"ChannelSkew", CComVariant(0.004), [&] { return thunk.getChannelSkew(); }},
        {u"ClockSource", CComVariant(3), [&] { return thunk.getClockSource(); }},
        {u"TriggerDelay", CComVariant(-0.25), [&] { return thunk.getTriggerDelay(); }},
        {u"TriggerCondition", CComVariant(1), [&] { return thunk.getTriggerCondition(); }},
    };
    for (const auto& c : cases) {
        // Reading once before the store means that a getter which kept its first answer would fail
        // the second read. The old value goes into the failure message.
        const double before = c.read();
        store(c.property, c.stored);
        EXPECT_EQ(c.read(), number(c.stored)) << "was " << before;
    }
}

TEST_F(AnalogInputThunk, SettersWriteDoublesAndLongs) {
    thunk.setSampleRate(44100);
    thunk.setChannelSkewMode(2);
    thunk.setChannelSkew(0.001);
    // The variant's type is checked as well as its value: the rate has to arrive as a double
    // although the test passes an integer, and the skew mode as a long.
    EXPECT_EQ(value(u"SampleRate").vt, VT_R8);
    EXPECT_EQ(value(u"SampleRate").dblVal, 44100);
    EXPECT_EQ(value(u"ChannelSkewMode").vt, VT_I4);
    EXPECT_EQ(value(u"ChannelSkewMode").lVal, 2);
    EXPECT_EQ(value(u"ChannelSkew").dblVal, 0.001);
}

// The number of triggers is TriggerRepeat plus one, so 1000 samples with a repeat of 2 make 3
// triggers and 3000 samples. Without an end, the total is reported as 0 and isInfiniteAcquisition
// tells that apart from a real zero.
TEST_F(AnalogInputThunk, SampleCountsFollowSamplesPerTriggerAndTriggerRepeat) {
    struct Case {
        double perTrigger, repeat;
        std::int64_t samplesPerTrigger;
        double triggers;
        std::int64_t toAcquire;
        bool infinite;
    };
    // The 2.5 row fixes the order of rounding: one trigger gives 2 samples, but the total is 2.5 x
    // 3 = 7.5 cut to 7, not 2 x 3 = 6. In the 1e300 row both counts stop at the int64 maximum
    // instead of overflowing. An infinite repeat leaves the samples of one trigger at 1000 while
    // the total becomes 0.
    const Case cases[] = {
        {1000, 2, 1000, 3, 3000, false}, {inf, 0, 0, 1, 0, true},  {1000, inf, 1000, inf, 0, true},
        {inf, inf, 0, inf, 0, true},     {2.5, 2, 2, 3, 7, false}, {1e300, 1, most, 2, most, false},
    };
    for (const auto& c : cases) {
        store(u"SamplesPerTrigger", c.perTrigger);
        store(u"TriggerRepeat", c.repeat);
        SCOPED_TRACE(testing::Message() << c.perTrigger << " x " << c.repeat);
        EXPECT_EQ(thunk.getSamplesPerTrigger(), c.samplesPerTrigger);
        EXPECT_EQ(thunk.getTriggersToProcess(), c.triggers);
        EXPECT_EQ(thunk.getSamplesToAcquire(), c.toAcquire);
        EXPECT_EQ(thunk.isInfiniteAcquisition(), c.infinite);
    }
}

// The answer depends on the trigger type first. Types 3 and 4 are not continuous even with
// infinite extents, while 0 and 2 are continuous with finite ones. Type 1 becomes so through an
// infinite sample count, an infinite repeat or a delay of either sign. Type 7 becomes so through
// an infinite sample count, but a delay of 0.5 does not count for it.
TEST_F(AnalogInputThunk, ContinuousAcquisitionFollowsTriggerTypeExtentAndDelay) {
    struct Case {
        int triggerType;
        double perTrigger, repeat, delay;
        bool continuous;
    };
    const Case cases[] = {
        {3, inf, 0, 0, false},   {4, inf, inf, 0.5, false}, {3, 1000, 0, 0, false},
        {0, 1000, 0, 0, true},   {2, 1000, 0, 0, true},     {1, 1000, 0, 0, false},
        {1, 1000, 0, 0.5, true}, {1, 1000, 0, -0.5, true},  {1, inf, 0, 0, true},
        {1, 1000, inf, 0, true}, {7, 1000, 0, 0.5, false},  {7, inf, 0, 0, true},
    };
    for (const auto& c : cases) {
        // All four inputs are stored for each row, because the object keeps what the row before
        // left in it.
        store(u"TriggerType", c.triggerType);
        store(u"SamplesPerTrigger", c.perTrigger);
        store(u"TriggerRepeat", c.repeat);
        store(u"TriggerDelay", c.delay);
        EXPECT_EQ(thunk.isContinuousAcquisition(), c.continuous)
            << "type " << c.triggerType << ", " << c.perTrigger << " x " << c.repeat << ", delay "
            << c.delay;
    }
}

// The engine holds the condition value as an array of one or two levels, while the wrapper returns
// a range. A lone 2.5 therefore fills both ends, and the pair -1, 3 becomes minimum and maximum.
TEST_F(AnalogInputThunk, TriggerConditionValueOfOneLevelIsARangeOfThatLevel) {
    store(u"TriggerConditionValue", daqengine::doublesVariant({2.5}));
    EXPECT_EQ(thunk.getTriggerConditionValue().getMin(), 2.5);
    EXPECT_EQ(thunk.getTriggerConditionValue().getMax(), 2.5);
    store(u"TriggerConditionValue", daqengine::doublesVariant({-1, 3}));
    EXPECT_EQ(thunk.getTriggerConditionValue().getMin(), -1);
    EXPECT_EQ(thunk.getTriggerConditionValue().getMax(), 3);
}

// ---- sample rate range -------------------------------------------------------------------------

TEST_F(AnalogInputThunk, SampleRateRangeSetsSkewRangeAndClampsTheRate) {
    struct Case {
        double rate, min, max;
        int skewMode;
        double expectedRate;
        std::pair<double, double> skew;
    };
    // Skew mode 3 is the exception, with a skew range of 0 to 0. Its first row follows one that
    // set 0.00001 to 0.001 on the same object, so the old range must be replaced and not just left
    // alone.
    const Case cases[] = {
        {5, 10, 20, 0, 10, {0.05, 0.1}},      {50, 10, 20, 1, 20, {0.05, 0.1}},
        {15, 10, 20, 2, 15, {0.05, 0.1}},     {500, 1000, 100000, 0, 1000, {0.00001, 0.001}},
        {500, 1000, 100000, 3, 1000, {0, 0}}, {200000, 1000, 100000, 3, 100000, {0, 0}},
    };
    for (const auto& c : cases) {
        // The rate is stored before the new range is set, and may lie outside the range still in
        // force: the second row stores 50 while 10 to 20 applies, and the store must succeed.
        store(u"SampleRate", c.rate);
        store(u"ChannelSkewMode", c.skewMode);
        thunk.setSampleRateRange(c.min, c.max);
        SCOPED_TRACE(testing::Message() << c.rate << " into [" << c.min << ", " << c.max << "]");
        EXPECT_EQ(range(u"SampleRate"), std::pair(c.min, c.max));
        EXPECT_DOUBLE_EQ(range(u"ChannelSkew").first, c.skew.first);
        EXPECT_DOUBLE_EQ(range(u"ChannelSkew").second, c.skew.second);
        EXPECT_EQ(value(u"SampleRate").dblVal, c.expectedRate);
        EXPECT_EQ(thunk.getMinSampleRate(), c.min);
        EXPECT_EQ(thunk.getMaxSampleRate(), c.max);
    }
}

// Each single-bound setter reads the other bound back from the engine and applies the pair, with
// the same clamping and skew update. Lowering the maximum to 2000 leaves the rate of 1000 alone,
// and raising the minimum to 1500 lifts it to 1500.
TEST_F(AnalogInputThunk, MinAndMaxKeepTheOtherBound) {
    store(u"SampleRate", 1000.0);
    thunk.setSampleRateRange(100, 5000);
    thunk.setMaxSampleRate(2000);
    EXPECT_EQ(range(u"SampleRate"), std::pair(100.0, 2000.0));
    EXPECT_EQ(value(u"SampleRate").dblVal, 1000);
    thunk.setMinSampleRate(1500);
    EXPECT_EQ(range(u"SampleRate"), std::pair(1500.0, 2000.0));
    EXPECT_EQ(value(u"SampleRate").dblVal, 1500);
    EXPECT_DOUBLE_EQ(range(u"ChannelSkew").first, 1 / 2000.0);
    EXPECT_DOUBLE_EQ(range(u"ChannelSkew").second, 1 / 1500.0);
}

TEST_F(AnalogInputThunk, AReversedRangeIsRefusedAndChangesNothing) {
    thunk.setSampleRateRange(10, 20);
    store(u"SampleRate", 15.0);
    EXPECT_THROW(thunk.setSampleRateRange(20, 10), daqkit::AdaptorException);
    // Both the range and the rate are checked, since a refusal that came after the first write
    // would leave one of them changed.
    EXPECT_EQ(range(u"SampleRate"), std::pair(10.0, 20.0));
    EXPECT_EQ(value(u"SampleRate").dblVal, 15);
}

// ---- channel IDs and named properties ----------------------------------------------------------

TEST_F(AnalogInputThunk, ValidChannelIdsComeFromDaqhwinfoByInputType) {
    putInfo(u"singleendedids", shortRow({0, 1, 2}));
    // The caller owns the returned list, so the test holds it in a unique_ptr, and each reset
    // frees the list before it.
    std::unique_ptr<daqkit::IValidChannelIDList> ids(thunk.getValidChannelIds(2));
    EXPECT_TRUE(ids->isEmpty());
    putInfo(u"differentialids", shortRow({0, 8}));
    ids.reset(thunk.getValidChannelIds(1));
    EXPECT_EQ(ids->getIds(), (std::vector<std::uint32_t>{0, 1, 2}));
    ids.reset(thunk.getValidChannelIds(2));
    EXPECT_EQ(ids->getIds(), (std::vector<std::uint32_t>{0, 8}));
    std::string message;
    // The delete frees the list in case the call returns one. engineCode would then give 0 and the
    // check would fail.
    EXPECT_EQ(engineCode([&] { delete thunk.getValidChannelIds(3); }, &message), 14);
    EXPECT_EQ(message, "Bad input type passed to engine");
    EXPECT_EQ(engineCode([&] { delete thunk.getValidChannelIds(0); }), 14);
}

// Reading takes the type from the engine property, and writing converts the given value to that
// type. String properties and unknown names are passed over silently in both directions, while a
// null name throws.
TEST_F(AnalogInputThunk, NamedPropertiesCrossAsPropertyValues) {
    object->properties().addProperty(u"HasCachedTask", PropType::Bool, CComVariant(true));
    object->properties().addProperty(u"Label", PropType::String, CComVariant(u"text"));
    store(u"SampleRate", 250.0);
    store(u"TriggerType", 2);
    daqkit::PropertyValue read;
    thunk.getPropertyValue("SampleRate", read);
    EXPECT_EQ(read.type, daqkit::PropertyValue::typeDouble);
    EXPECT_EQ(read.value.doubleValue, 250);
    thunk.getPropertyValue("TriggerType", read);
    EXPECT_EQ(read.type, daqkit::PropertyValue::typeLong);
    EXPECT_EQ(read.value.longValue, 2);
    thunk.getPropertyValue("HasCachedTask", read);
    EXPECT_EQ(read.type, daqkit::PropertyValue::typeLogical);
    EXPECT_TRUE(read.value.boolValue);
    for (const char* untouched : {"Label", "NoSuchProperty"}) {
        // A new value for each name, so that a type of 0 afterwards shows the call wrote nothing
        // into it. The value used above already carries a type.
        daqkit::PropertyValue kept;
        thunk.getPropertyValue(untouched, kept);
        EXPECT_EQ(kept.type, 0) << untouched;
    }

    daqkit::PropertyValue written;
    written.type = daqkit::PropertyValue::typeLong;
    written.value.longValue = 2000;
    // The types are crossed on purpose: a long goes into the double SampleRate and a double into
    // the long TriggerType, and each property must keep its own type.
    thunk.setPropertyValue("SampleRate", written);
    EXPECT_EQ(value(u"SampleRate").vt, VT_R8);
    EXPECT_EQ(value(u"SampleRate").dblVal, 2000);
    written.type = daqkit::PropertyValue::typeDouble;
    written.value.doubleValue = 1.0;
    thunk.setPropertyValue("TriggerType", written);
    EXPECT_EQ(value(u"TriggerType").lVal, 1);
    written.type = daqkit::PropertyValue::typeLogical;
    written.value.boolValue = false;
    thunk.setPropertyValue("HasCachedTask", written);
    EXPECT_EQ(value(u"HasCachedTask").boolVal, VARIANT_FALSE);
    // The value is still a logical, which the string property must not take on.
    thunk.setPropertyValue("Label", written);
    EXPECT_EQ(value(u"Label").vt, VT_BSTR);

    EXPECT_THROW(thunk.getPropertyValue(nullptr, read), daqkit::AdaptorException);
    EXPECT_THROW(thunk.setPropertyValue(nullptr, written), daqkit::AdaptorException);
}

// A digital I/O object lacks the analog properties, yet building the wrapper over it must succeed.
// The error comes when a property is first needed and names it.
TEST(AnalogInputThunkElsewhere, AnObjectWithoutThePropertiesIsAClearErrorNotACrash) {
    auto object = AcqObject::create(ObjectKind::DigitalIO);
    ThunkEngineAnalogInput thunk(object, &object->children(), object->hardwareInfo());
    try {
        thunk.getSampleRate();
        FAIL() << "read";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_EQ(e.getMessage(), "The engine object has no property SampleRate.");
    }
    EXPECT_THROW(thunk.setSampleRateRange(1, 2), daqkit::AdaptorException);
    EXPECT_THROW(thunk.getTriggerConditionValue(), daqkit::AdaptorException);
    object->close();
}

// ---- channels ---------------------------------------------------------------------------------

TEST_F(AnalogInputThunk, ChannelWrappersReadAndWriteTheirOwnChild) {
    addChannels({3, 5});
    auto* second = thunk.getChannel(1)->getEngineChannel();
    EXPECT_EQ(second->getHwChannel(), 5);
    second->setInputRange(Range(-5, 5));
    second->setUnitsRange(Range(0, 100));
    second->setSensorRange(Range(-1, 1));
    EXPECT_EQ(*daqengine::toDoubles(object->childProperty(1, u"InputRange")),
              (std::vector<double>{-5, 5}));
    EXPECT_EQ(*daqengine::toDoubles(object->childProperty(1, u"UnitsRange")),
              (std::vector<double>{0, 100}));
    EXPECT_EQ(*daqengine::toDoubles(object->childProperty(1, u"SensorRange")),
              (std::vector<double>{-1, 1}));
    EXPECT_EQ(*daqengine::toDoubles(object->childProperty(0, u"InputRange")),
              (std::vector<double>{-10, 10}));
    const auto readBack = [](Range r) { return std::pair(r.getMin(), r.getMax()); };
    EXPECT_EQ(readBack(second->getInputRange()), std::pair(-5.0, 5.0));
    EXPECT_EQ(readBack(second->getUnitsRange()), std::pair(0.0, 100.0));
    EXPECT_EQ(readBack(second->getSensorRange()), std::pair(-1.0, 1.0));
}

// Capabilities 1 and 2 are returned as they are, and capability 3 sends the call to the child's
// Coupling property. The child holds 1, so the answer 2 for capability 2 can't have come from it.
TEST_F(AnalogInputThunk, CouplingIsTheCapabilityUnlessTheDeviceHasBoth) {
    // The template has to gain the property before addChannels, because children receive their
    // properties when they are made. Its default of 2 differs from the 1 stored below, which shows
    // that the child's own value is read.
    object->children().templates().addProperty(u"Coupling", PropType::Long, CComVariant(2));
    addChannels({0});
    object->children().child(0)->store(u"Coupling", CComVariant(1));
    for (const auto& [capability, expected] : {std::pair(1, 1), {2, 2}, {3, 1}}) {
        ThunkEngineAIChannel channel(0, capability, object, &object->children());
        EXPECT_EQ(channel.getCoupling(), expected) << capability;
    }
}

TEST_F(AnalogInputThunk, AChannelTheEngineDoesNotHaveIsAClearError) {
    addChannels({0});
    // Construction doesn't look the child up. The index is resolved on use, so the error appears
    // at the first read or write and gives the index.
    ThunkEngineAIChannel missing(7, 1, object, &object->children());
    try {
        missing.getHwChannel();
        FAIL() << "read";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_EQ(e.getMessage(), "The engine object has no channel at index 7.");
    }
    EXPECT_THROW(missing.setInputRange(Range(0, 1)), daqkit::AdaptorException);
}

// With no channels there is nothing to fall back on and the call throws. Once channels exist but
// none is held in TriggerChannel, the first one answers with its hardware channel, 4. After the
// second child is stored, the answer is 6.
TEST_F(AnalogInputThunk, TriggerChannelIsTheHeldChannelOrChannelZero) {
    EXPECT_THROW(thunk.getTriggerChannel(), daqkit::AdaptorException);
    addChannels({4, 6});
    EXPECT_EQ(thunk.getTriggerChannel(), 4);
    const CComPtr<daqengine::Child> held = object->children().child(1);
    // The engine property holds the channel as an object, not as a number. The cast goes through
    // IAcqChild to name which interface's IUnknown is stored.
    store(u"TriggerChannel", CComVariant(static_cast<IUnknown*>(static_cast<IAcqChild*>(held))));
    EXPECT_EQ(thunk.getTriggerChannel(), 6);
}

}  // namespace
