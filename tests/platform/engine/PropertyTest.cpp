/*
 * Exercises how property values are checked, converted, stored and handed on to a device. The
 * fixture tests go through an AnalogInput opened on a scripted test device, so a set can be
 * followed from the user's call to the device's recorded calls and back to what get answers. The
 * PropertyInterface tests leave the rig out and speak to the COM interfaces of a bare
 * PropContainer, as a device would. The parameterised suite throws from inside a property's live
 * function and expects an HRESULT. Script fields are assigned before the set that is to meet them.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "TestRig.h"
#include "com/ComBstr.h"
#include "engine/AnalogInput.h"
#include "engine/EngineError.h"

namespace {

using daqengine::AnalogInput;
using daqengine::EngineError;
using daqengine::Value;
using enginetest::TestRig;

class PropertyTest : public ::testing::Test {
  protected:
    // Declared before ai because members are built in order and ai's initialiser takes
    // rig.engineAdaptor. Destruction runs the other way, so ai goes while the rig still exists.
    TestRig rig;
    AnalogInput ai{rig.engineAdaptor, "Dev1"};

    // Turns the outcome of a set into text: the EngineError's message, or "accepted" when nothing
    // was thrown. Any other exception type passes through and fails the test. An accepted call has
    // really changed ai, so later lines of a test see the new value.
    std::string refusal(const std::string& name, const Value& value) {
        try {
            ai.set(name, value);
        } catch (const EngineError& e) {
            return e.what();
        }
        return "accepted";
    }
};

// The message is searched for within the error text, so a case may give the whole sentence or just
// the part that matters.
struct RefusedSet {
    const char* name;
    Value value;
    const char* message;
};

TEST_F(PropertyTest, RefusedSetsReachNeitherDeviceNorValue) {
    // The cases walk through the kinds of refusal: wrong type, outside the range, not whole, too
    // large to count, not an enumerated name or number, read-only, wrong shape and unknown name.
    // 2^53 is the limit up to which a double holds every whole number exactly; Inf is accepted for
    // SamplesPerTrigger as "no limit", while 1e300 is a finite count beyond it.
    const RefusedSet cases[] = {
        {"SampleRate", "fast", "Invalid value for property 'SampleRate': a number is expected."},
        {"SampleRate", 500000,
         "Invalid value for property 'SampleRate': 500000 is outside the range [1, 200000]."},
        {"Gain", 20, "Invalid value for property 'Gain': 20 is outside the range [0.5, 10]."},
        {"TriggerRepeat", -1, "Invalid value for property 'TriggerRepeat': -1 is outside"},
        {"SamplesPerTrigger", 100.5,
         "Invalid value for property 'SamplesPerTrigger': a whole number (or Inf) is expected."},
        {"SamplesPerTrigger", 1e300,
         "Invalid value for property 'SamplesPerTrigger': 1e+300 is more than 2^53 (Inf sets no "
         "limit)."},
        {"TriggerRepeat", 1e19, "1e+19 is more than 2^53"},
        {"TriggerType", "Bogus",
         "Invalid value for property 'TriggerType': 'Bogus' is not one of Immediate, Manual, "
         "Software, HwDigital."},
        {"TriggerType", 7, "Invalid value for property 'TriggerType': 7 is not one of"},
        {"Running", "On", "Property 'Running' is read-only."},
        {"BufferingConfig", Value{512}, "it must be [samples per buffer, number of buffers]"},
        {"BufferingConfig", Value{512, 0}, "0 is outside the range"},
        {"TriggerChannel", 3, "it must be the position of one of the object's channels"},
        {"NoSuchThing", 1, "There is no property named 'NoSuchThing'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The streamed call runs when the expectation fails, to show the actual text. Repeating a
        // refused set changes nothing, so the second call reports the same outcome.
        EXPECT_NE(refusal(c.name, c.value).find(c.message), std::string::npos)
            << refusal(c.name, c.value);
    }
    // A refusal has to come before the device is asked. The reads below then show the defaults
    // still in place.
    EXPECT_TRUE(rig.device().calls("SetProperty").empty());
    EXPECT_EQ(ai.get("SampleRate"), Value(1000.0));
    EXPECT_EQ(ai.get("TriggerType"), Value("Immediate"));
    EXPECT_EQ(ai.get("Gain"), Value(1.0));
}

// The device is told which property is meant by a number, not by its name: the call for SampleRate
// carries 101 and the one for Gain 500. Calls are recorded in the order they were made.
TEST_F(PropertyTest, AcceptedSetCallsTheDeviceWithItsUserValue) {
    ai.set("SampleRate", 5000);
    ai.set("Gain", 2.5);
    const auto calls = rig.device().calls("SetProperty");
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].user, 101);
    EXPECT_EQ(calls[0].value, 5000);
    EXPECT_EQ(calls[1].user, 500);
    EXPECT_EQ(ai.get("SampleRate"), Value(5000.0));
    EXPECT_EQ(ai.get("gain"), Value(2.5)) << "names are case-insensitive";
}

TEST_F(PropertyTest, EngineKeepsWhatTheDeviceLeavesInTheValue) {
    // Makes the device replace the value it is handed. The user asks for 5000, the device leaves
    // 4096, and the engine must store the latter or it would report a rate the device does not
    // use.
    rig.device().script.coerceTo = 4096;
    ai.set("SampleRate", 5000);
    EXPECT_EQ(ai.get("SampleRate"), Value(4096.0));
}

TEST_F(PropertyTest, EnumeratedValuesAreSetByNameOrNumberAndShownByName) {
    // The lower-case name finds the entry "Manual". The device receives the entry's number, 1,
    // while get answers the name in its own spelling.
    ai.set("TriggerType", "manual");
    EXPECT_EQ(ai.get("TriggerType"), Value("Manual"));
    EXPECT_EQ(rig.device().calls("SetProperty").back().value, 1);
    // A number picks an entry just as well, and it still reads back as the name and not as 3.
    ai.set("ClockSource", 3);
    EXPECT_EQ(ai.get("ClockSource"), Value("External"));
    const auto info = ai.propertyInfo("ClockSource");
    EXPECT_EQ(info.values, (std::vector<std::string>{"Internal", "None", "External"}));
    EXPECT_EQ(info.defaultValue, Value("Internal"));
}

TEST_F(PropertyTest, DeviceRefusalKeepsTheOldValueAndReportsTheAdaptorText) {
    // 500 is the number that a set of Gain carries to the device, so the script refuses that
    // property. The value 2 lies within Gain's range, which lets it pass the engine's check and
    // get as far as the device; the message is then the device's own.
    rig.device().script.refuseUser = 500;
    EXPECT_EQ(refusal("Gain", 2), "The test device refuses this value.");
    EXPECT_EQ(ai.get("Gain"), Value(1.0));
}

TEST_F(PropertyTest, ReadOnlyWhileRunningIsRefusedOnlyWhileRunning) {
    ai.addChannels({0});
    // An endless run cannot finish by itself, so the set below is sure to meet a running object.
    ai.set("SamplesPerTrigger", std::numeric_limits<double>::infinity());
    ai.start();
    EXPECT_EQ(refusal("SampleRate", 2000),
              "Property 'SampleRate' cannot be set while the object is running.");
    // Timeout stays settable during a run; the lock belongs to single properties and not to the
    // whole object.
    EXPECT_EQ(refusal("Timeout", 5), "accepted");
    ai.stop();
    // The same value passes once the run is over, so the earlier refusal came from the run and not
    // from the value.
    EXPECT_EQ(refusal("SampleRate", 2000), "accepted");
}

TEST_F(PropertyTest, ChannelSetsPassTheEnginesOwnRecordAndKeepTheDevicesResult) {
    ai.addChannels({3, 5});
    // Position 1 is the second channel added, the one on hardware channel 5. The device sees the
    // -4.5 to 4.5 that was asked for and widens it to -5 to 5, which is what the engine keeps.
    ai.setChild(1, "InputRange", Value{-4.5, 4.5});
    const auto call = rig.device().calls("SetChannelProperty").back();
    EXPECT_EQ(call.user, 701);
    EXPECT_EQ(call.values, (std::vector<double>{-4.5, 4.5}));
    // GetChildRecord gives the address of the engine's record. Comparing addresses, not contents,
    // proves that the device was handed that very record and no copy.
    tagNESTABLEPROP* record = nullptr;
    ai.engineObject().children().GetChildRecord(1, &record);
    EXPECT_EQ(call.record, record);
    EXPECT_EQ(call.hwChan, 5);
    EXPECT_EQ(ai.getChild(1, "InputRange"), (Value{-5, 5})) << "the device's coerced range";
    // The other channel keeps its range, so the set touched one channel alone.
    EXPECT_EQ(ai.getChild(0, "InputRange"), (Value{-10, 10}));
}

TEST_F(PropertyTest, ChannelValuesAreCheckedLikeDeviceValues) {
    ai.addChannels({0});
    // Four refusals before the device's own: 16 is outside HwChannel's range, Index does not take
    // a set, position 1 does not exist while there is one channel, and adding a channel applies
    // the same range as setting HwChannel.
    EXPECT_THROW(ai.setChild(0, "HwChannel", 16), EngineError);
    EXPECT_THROW(ai.setChild(0, "Index", 2), EngineError);
    EXPECT_THROW(ai.setChild(1, "HwChannel", 1), EngineError);
    EXPECT_THROW(ai.addChannels({16}), EngineError) << "the device's HwChannel range";
    // Now the device refuses a value that the engine's checks let through. The number is stored in
    // two places, the property's value and the record's HwChan, and both must stay at 0 or they
    // would disagree.
    rig.device().script.refuseUser = 601;
    EXPECT_THROW(ai.setChild(0, "HwChannel", 2), EngineError);
    EXPECT_EQ(ai.getChild(0, "HwChannel"), Value(0.0));
    tagNESTABLEPROP* record = nullptr;
    ai.engineObject().children().GetChildRecord(0, &record);
    EXPECT_EQ(record->HwChan, 0) << "a refused change leaves the record alone";
    // The refused addChannels must not leave a half-made channel behind.
    EXPECT_EQ(ai.childCount(), 1u);
}

// Devices read channel ranges as [min, max] pairs and trigger levels as one or two values.
TEST_F(PropertyTest, PairsMustHoldTwoNumbers) {
    ai.addChannels({0});
    struct Case {
        const char* name;
        Value value;
    };
    // One, three, no and again one value: anything but two numbers is refused, whichever range
    // property is set.
    const Case channelCases[] = {{"InputRange", Value{5}},
                                 {"InputRange", Value{-1, 0, 1}},
                                 {"SensorRange", Value(std::vector<double>{})},
                                 {"UnitsRange", Value{2}}};
    for (const auto& c : channelCases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ai.setChild(0, c.name, c.value), EngineError);
    }
    // The loop above has already required this same set to throw; here the wording is compared.
    try {
        ai.setChild(0, "InputRange", Value{5});
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(),
                     "Invalid value for property 'InputRange': it must be [min max], two numbers.");
    }
    // The shape is checked before the device is called, so a device may rely on finding two
    // numbers.
    EXPECT_TRUE(rig.device().calls("SetChannelProperty").empty());
    EXPECT_EQ(ai.getChild(0, "InputRange"), (Value{-10, 10}));

    // A trigger level has a looser rule than a range: no values and three values are refused, two
    // values or a plain number pass.
    EXPECT_NE(refusal("TriggerConditionValue", Value(std::vector<double>{})).find("one or two"),
              std::string::npos);
    EXPECT_NE(refusal("TriggerConditionValue", Value{1, 2, 3}).find("one or two"),
              std::string::npos);
    EXPECT_EQ(refusal("TriggerConditionValue", Value{1, 2}), "accepted");
    EXPECT_EQ(refusal("TriggerConditionValue", 0.5), "accepted");
}

TEST_F(PropertyTest, ChannelNameReachesTheRecord) {
    ai.addChannels({2});
    ai.setChild(0, "ChannelName", "Pressure");
    tagNESTABLEPROP* record = nullptr;
    ai.engineObject().children().GetChildRecord(0, &record);
    EXPECT_EQ(CComBSTR(record->Name).narrow(), "Pressure");
    // Starts at -1 so that the 0 below can only have come from FindChild. The search ignores case:
    // "pressure" finds "Pressure".
    LONG found = -1;
    EXPECT_EQ(ai.engineObject().children().FindChild(CComBSTR(u"pressure"), &found), S_OK);
    EXPECT_EQ(found, 0);
}

TEST_F(PropertyTest, EngineConditionsComeBackWhenTheTriggerTypeLeavesHardware) {
    // A device replaces the conditions for its hardware trigger, as adaptors do.
    CComPtr<IProp> condition;
    // From here the test plays the device's part and edits the property through its COM interface.
    // The pointer is fetched once and stays usable across the change of trigger type.
    ai.engineObject().properties().GetMemberInterface(CComBSTR(u"TriggerCondition"), IID_IProp,
                                                      reinterpret_cast<void**>(&condition));
    ai.set("TriggerType", "HwDigital");
    // The old entries are cleared first, then 5 is mapped to a name, and only then is 5 put as the
    // value. It reads back as "NegativeEdge", which shows that the device's list is in force.
    condition->ClearEnumValues();
    condition->AddMappedEnumValue(5, CComBSTR(u"NegativeEdge"));
    CComVariant edge(5);
    condition->put_Value(&edge);
    EXPECT_EQ(ai.get("TriggerCondition"), Value("NegativeEdge"));
    // Leaving HwDigital has to bring back both the list and a value that belongs to it;
    // "NegativeEdge" would name no entry of the engine's list.
    ai.set("TriggerType", "Software");
    EXPECT_EQ(ai.propertyInfo("TriggerCondition").values,
              (std::vector<std::string>{"Rising", "Falling", "Leaving", "Entering"}));
    EXPECT_EQ(ai.get("TriggerCondition"), Value("Rising"));
}

TEST_F(PropertyTest, TriggerChannelIsSetByPositionAndForgottenWithItsChannel) {
    ai.addChannels({0, 1, 2});
    // The setting is given as a position but follows the channel itself. With three channels and
    // position 2 chosen, deleting position 0 moves the chosen channel to 1; deleting position 1
    // then removes that channel, and the property becomes empty rather than pointing at a
    // neighbour.
    ai.set("TriggerChannel", 2);
    EXPECT_EQ(ai.get("TriggerChannel"), Value(2L));
    ai.deleteChildren({0});
    EXPECT_EQ(ai.get("TriggerChannel"), Value(1L)) << "it follows its channel";
    ai.deleteChildren({1});
    EXPECT_TRUE(ai.get("TriggerChannel").empty());
}

// The device side of a property: conversion without the user's checks.
TEST(PropertyInterface, DeviceSideSetsConvertButDoNotCheck) {
    auto container = daqengine::PropContainer::create();
    CComPtr<IProp> property;
    // A 16-bit initial value still makes a PROPTYPE_LONG property, whose values and range come
    // back as VT_I4.
    CComVariant initial(static_cast<std::int16_t>(5));
    ASSERT_EQ(container->CreateProperty(CComBSTR(u"BiDirectionalBit"), &initial, IID_IProp,
                                        reinterpret_cast<void**>(&property)),
              S_OK);
    LONG type = 0;
    property->get_Type(&type);
    EXPECT_EQ(type, PROPTYPE_LONG);
    // The text "9" can be converted but lies outside 5 to 7. put_Value stores it as the number 9
    // all the same, while "nine" fails with a type mismatch because it cannot be converted.
    CComVariant min(5), max(7), text(u"9");
    property->SetRange(&min, &max);
    EXPECT_EQ(property->put_Value(&text), S_OK);
    CComVariant value;
    property->get_Value(&value);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 9);
    CComVariant notNumber(u"nine");
    EXPECT_EQ(property->put_Value(&notNumber), DISP_E_TYPEMISMATCH);
    CComBSTR reason;
    // IsValidValue applies the user's checks to the same text that put_Value took. Its "no" is
    // S_FALSE, which is a success code, so a caller has to compare with S_OK; SUCCEEDED would take
    // the refusal for a yes.
    EXPECT_EQ(property->IsValidValue(&text, &reason), S_FALSE);
    EXPECT_EQ(reason.narrow(),
              "Invalid value for property 'BiDirectionalBit': 9 is outside the range [5, 7].");
    CComVariant low, high;
    property->GetRange(&low, &high);
    EXPECT_EQ(low.vt, VT_I4);
    EXPECT_EQ(high.lVal, 7);
}

// The initial value decides a created property's type; devices ask for IPropEnumerated of
// their long properties too.
TEST(PropertyInterface, CreatedPropertyTakesTheTypeOfItsInitialValue) {
    struct Case {
        CComVariant initial;
        const IID* iid;
        LONG type;
    };
    // The first and third rows ask for the same interface and get different types, which shows
    // that the initial value decides and not the interface requested. An empty variant gives an
    // enumeration.
    const Case cases[] = {{CComVariant(3), &IID_IPropEnumerated, PROPTYPE_LONG},
                          {CComVariant(static_cast<std::int16_t>(5)), &IID_IProp, PROPTYPE_LONG},
                          {CComVariant(), &IID_IPropEnumerated, PROPTYPE_ENUM},
                          {CComVariant(2.5), &IID_IProp, PROPTYPE_DOUBLE},
                          {CComVariant(true), &IID_IProp, PROPTYPE_BOOL}};
    auto container = daqengine::PropContainer::create();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        // Held as IProp even when IPropEnumerated was requested, which works because
        // IPropEnumerated derives from IProp.
        CComPtr<IProp> created;
        CComVariant initial(c.initial);
        // The names run P0, P1 and so on, so that no row meets a property made by an earlier one.
        container->CreateProperty(
            CComBSTR(u"P" + std::u16string(1, static_cast<char16_t>(u'0' + n++))), &initial, *c.iid,
            reinterpret_cast<void**>(&created));
        ASSERT_TRUE(created);
        LONG type = 0;
        created->get_Type(&type);
        EXPECT_EQ(type, c.type);
    }
}

TEST(PropertyInterface, PropertiesWithoutInitialValueAreEnumerated) {
    auto container = daqengine::PropContainer::create();
    CComPtr<IPropEnumerated> address;
    ASSERT_EQ(container->CreateProperty(CComBSTR(u"PortAddress"), nullptr, IID_IPropEnumerated,
                                        reinterpret_cast<void**>(&address)),
              S_OK);
    // The first entry is given the number 0. The second comes without a number and gets the next
    // one, so finding "next", in any case, answers 1.
    address->AddMappedEnumValue(0, CComBSTR(u"0x378"));
    address->AddEnumValue(CComBSTR(u"Next"));
    LONG value = -1;
    EXPECT_EQ(address->FindEnumValue(CComBSTR(u"next"), &value), S_OK);
    EXPECT_EQ(value, 1);
    CComPtr<IProp> same;
    container->GetMemberInterface(CComBSTR(u"portaddress"), IID_IProp,
                                  reinterpret_cast<void**>(&same));
    // Both pointers are brought to IProp before they are compared. A lookup by name must give the
    // object that CreateProperty made, or entries added through one pointer would be missing from
    // the other.
    EXPECT_EQ(static_cast<IProp*>(address.get()), same.get());
    CComPtr<IPropInitializer> initializer;
    EXPECT_EQ(same.QueryInterface(&initializer), S_OK);
}

TEST(PropertyInterface, ContainerMembersAndNestedContainers) {
    auto container = daqengine::PropContainer::create();
    CComVariant bits(16);
    // Putting a value under a new name needs no CreateProperty first. Reading a name that was
    // never put is an error and does not answer an empty value.
    container->put_MemberValue(CComBSTR(u"bits"), &bits);
    CComVariant read;
    EXPECT_EQ(container->get_MemberValue(CComBSTR(u"BITS"), &read), S_OK);
    EXPECT_EQ(read.lVal, 16);
    EXPECT_EQ(container->get_MemberValue(CComBSTR(u"missing"), &read), DISP_E_MEMBERNOTFOUND);
    // A null name asks for the container itself, not for a member.
    CComPtr<IPropContainer> self;
    EXPECT_EQ(
        container->GetMemberInterface(nullptr, IID_IPropContainer, reinterpret_cast<void**>(&self)),
        S_OK);
    EXPECT_EQ(self.get(), static_cast<IPropContainer*>(container.get()));
    // "bits" was stored as a bare value, so there is no IProp to give out for it.
    CComPtr<IProp> notAProperty;
    EXPECT_TRUE(FAILED(container->GetMemberInterface(CComBSTR(u"bits"), IID_IProp,
                                                     reinterpret_cast<void**>(&notAProperty))));
}

// A double beyond an enumeration's integers is no entry; converting it must not overflow.
TEST_F(PropertyTest, AnEnumeratedValueFarBeyondEveryEntryIsRefused) {
    const Value before = ai.get("TriggerType");
    // 1e20 and -1e20 exceed even 64-bit integers. 4294967296 is 2^32: cut down to 32 bits it would
    // become 0 and could pass for an entry numbered 0.
    for (const double value : {1e20, -1e20, 4294967296.0}) {
        SCOPED_TRACE(value);
        EXPECT_NE(refusal("TriggerType", value), "accepted");
    }
    EXPECT_EQ(ai.get("TriggerType"), before);
}

// raise is a plain function pointer, which the capture-free lambdas below convert to.
struct ThrownCase {
    const char* name;
    void (*raise)();
    HRESULT expected;
};

class PropertyFrameTest : public PropertyTest, public ::testing::WithParamInterface<ThrownCase> {};

// Nothing but an HRESULT may leave a COM method, whatever fails inside it.
TEST_P(PropertyFrameTest, AnExceptionInsideAComMethodBecomesItsHResult) {
    const CComPtr<daqengine::Property> timeout =
        ai.engineObject().properties().property(u"Timeout");
    ASSERT_TRUE(timeout);
    const auto raise = GetParam().raise;
    // setLive installs a function that get_Value calls to work out the value, which puts the throw
    // inside a COM method. The return after raise() is not reached in these cases.
    timeout->setLive([raise]() -> CComVariant {
        raise();
        return CComVariant(1.0);
    });

    CComVariant value;
    // Read directly and then by name through the container, since each is a COM method of its own
    // that must hold the exception back.
    EXPECT_EQ(timeout->get_Value(&value), GetParam().expected);
    CComBSTR name(u"Timeout");
    EXPECT_EQ(ai.engineObject().properties().get_MemberValue(name, &value), GetParam().expected);
}

// bad_alloc keeps a code of its own; another standard exception and a thrown int, which has no
// std::exception base, both end as E_FAIL. The last argument names the cases after their kind, and
// those names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PropertyFrameTest,
    ::testing::Values(ThrownCase{"OutOfMemory", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
                      ThrownCase{"Standard", [] { throw std::out_of_range("index"); }, E_FAIL},
                      ThrownCase{"Other", [] { throw 42; }, E_FAIL}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
