// The call sequences adaptors make on the engine when their device objects open: publishing
// properties of their own, replacing enumerations, creating channel properties.
#include <gtest/gtest.h>

#include "TestRig.h"
#include "com/ComBstr.h"
#include "engine/AnalogInput.h"
#include "engine/DigitalIO.h"
#include "engine/EngineError.h"

namespace {

using daqengine::EngineError;
using daqengine::Value;
using enginetest::TestRig;

template <class I = IProp>
CComPtr<I> create(IPropContainer* container, const char16_t* name, VARIANT* initial,
                  const IID& iid = IID_IProp) {
    CComPtr<I> property;
    EXPECT_EQ(container->CreateProperty(CComBSTR(name), initial, iid,
                                        reinterpret_cast<void**>(&property)),
              S_OK);
    return property;
}

// Adds the values, then makes the one given the default and current value, as adaptors do.
void publishValues(IProp* property, std::initializer_list<std::pair<LONG, const char16_t*>> values,
                   LONG chosen, long user) {
    for (const auto& [value, name] : values) property->AddMappedEnumValue(value, CComBSTR(name));
    CComVariant choice(chosen);
    property->put_DefaultValue(&choice);
    property->put_Value(&choice);
    // The engine hands this number back to the device with each later change of the property,
    // which is how the tests recognise it.
    property->put_User(user);
}

CComPtr<IProp> existing(IPropContainer* container, const char16_t* name) {
    CComPtr<IProp> property;
    // For properties that the container already holds; the name must be one of them, as the result
    // is not checked here.
    container->GetMemberInterface(CComBSTR(name), IID_IProp, reinterpret_cast<void**>(&property));
    return property;
}

TEST(AdaptorSequence, ParallelPortProperties) {
    TestRig rig;
    daqengine::DigitalIO dio(rig.engineAdaptor, "Dev1");
    IPropContainer* device = &dio.engineObject().properties();
    // The value is a 16-bit integer while the limits are plain ints, so the engine has to compare
    // across types. It reads back as a double.
    CComVariant five(static_cast<std::int16_t>(5)), low(5), high(7);
    auto bit = create(device, u"BiDirectionalBit", &five);
    bit->put_User(4711);
    bit->put_DefaultValue(&five);
    bit->SetRange(&low, &high);
    bit->put_Value(&five);
    auto address = create<IPropEnumerated>(device, u"PortAddress", nullptr, IID_IPropEnumerated);
    CComVariant zero(0);
    address->put_User(0);
    // Here default and value are set before the enumeration has any entry, the reverse of
    // publishValues. The engine must accept that and show 0 as "0x378" once the name is mapped.
    address->put_DefaultValue(&zero);
    address->put_Value(&zero);
    address->AddMappedEnumValue(0, CComBSTR(u"0x378"));
    address->put_ReadOnly(true);

    EXPECT_EQ(dio.get("PortAddress"), Value("0x378"));
    // 0 is the current value, yet setting it still throws because the property is read-only. The 8
    // below fails for another reason: the range is 5 to 7.
    EXPECT_THROW(dio.set("PortAddress", 0), EngineError);
    EXPECT_THROW(dio.set("BiDirectionalBit", 8), EngineError);
    dio.set("BiDirectionalBit", 6);
    EXPECT_EQ(rig.device().calls("SetProperty").back().user, 4711);
    EXPECT_EQ(dio.get("BiDirectionalBit"), Value(6.0));
}

TEST(AdaptorSequence, AnalogInputCapabilities) {
    TestRig rig;
    daqengine::AnalogInput ai(rig.engineAdaptor, "Dev1");
    IPropContainer* device = &ai.engineObject().properties();
    publishValues(existing(device, u"InputType"),
                  {{10083, u"SingleEnded"}, {10106, u"Differential"}}, 10106, 106);

    auto clock = existing(device, u"ClockSource");
    // The old entries are removed first, so the list afterwards holds only these three, in the
    // order they were added and not in the order of their numbers.
    clock->ClearEnumValues();
    clock->AddMappedEnumValue(3, CComBSTR(u"External"));
    clock->AddMappedEnumValue(0, CComBSTR(u"Internal"));
    clock->AddMappedEnumValue(12, CComBSTR(u"ExternalSampleAndScanCtrl"));

    auto perTrigger = existing(device, u"SamplesPerTrigger");
    CComVariant min, max;
    // Keeps the engine's own maximum and raises only the minimum to 2, which is why a value of 1
    // is refused later.
    perTrigger->GetRange(&min, &max);
    CComVariant two(2.0);
    perTrigger->SetRange(&two, &max);

    IPropContainer* channels = &ai.engineObject().children();
    // Created on the container of the children, so it becomes a property of the channels,
    // including those added afterwards.
    publishValues(create(channels, u"Coupling", nullptr), {{2, u"AC"}, {1, u"DC"}}, 1, 602);

    EXPECT_EQ(ai.get("InputType"), Value("Differential"));
    ai.addChannels({0, 1});
    // Makes the scripted device delete the channels while it handles a change of the property
    // tagged 106, the input type. The engine must survive losing its children in the middle of its
    // own set call.
    rig.device().script.deleteAllOnUser = 106;  // a new input type invalidates the channels
    ai.set("InputType", "SingleEnded");
    EXPECT_EQ(ai.get("InputType"), Value("SingleEnded"));
    EXPECT_EQ(ai.childCount(), 0u) << "deleted from within the device's own callback";
    EXPECT_EQ(ai.events().back().message, "Deleting existing channels.");
    EXPECT_EQ(ai.propertyInfo("ClockSource").values,
              (std::vector<std::string>{"External", "Internal", "ExternalSampleAndScanCtrl"}));
    ai.set("ClockSource", "ExternalSampleAndScanCtrl");
    EXPECT_THROW(ai.set("ClockSource", "None"), EngineError) << "the device took None away";
    EXPECT_THROW(ai.set("SamplesPerTrigger", 1), EngineError);
    // The input type change removed both channels, so a new one is needed. It starts with the
    // published default, DC.
    ai.addChannels({0});
    EXPECT_EQ(ai.getChild(0, "Coupling"), Value("DC"));
    ai.setChild(0, "Coupling", "AC");
    EXPECT_EQ(rig.device().calls("SetChannelProperty").back().user, 602);
    EXPECT_EQ(ai.childPropertyInfo("Coupling").values, (std::vector<std::string>{"AC", "DC"}));
}

}  // namespace
