// Adaptor modules reach the engine's methods (and the engine theirs) by vtable slot. These
// tests call the named methods through their slot numbers, as such a module does.
#include <gtest/gtest.h>

#include "TestRig.h"
#include "com/ComBstr.h"
#include "com/TaskMem.h"
#include "engine/AnalogInput.h"

namespace {

using daqengine::AnalogInput;
using enginetest::TestRig;

// Calls a method by its position in the interface's vtable, passing the object as the first
// argument. Argument types are deduced from the call and nothing converts them to the method's
// real parameters, so each caller must spell out the exact type, as in LONG{0} or
// static_cast<BSTR>. The compiler cannot notice a wrong slot or type. Slots 0 to 2 belong to
// IUnknown, so an interface's own methods start at 3.
template <class R, class I, class... Args>
R callSlot(I* object, int slot, Args... args) {
    using Method = R (*)(I*, Args...);
    // The first word of a COM interface pointer's object is the address of its vtable.
    void** table = *reinterpret_cast<void***>(object);
    return reinterpret_cast<Method>(table[slot])(object, args...);
}

class InterfaceSlotTest : public ::testing::Test {
  protected:
    TestRig rig;
    AnalogInput ai{rig.engineAdaptor, "Dev1"};
    IPropContainer* device() { return &ai.engineObject().properties(); }
    // Fetches a device property by name through the ordinary named call, so that only the slots
    // under test are reached by number.
    CComPtr<IProp> property(const char16_t* name) {
        CComPtr<IProp> found;
        device()->GetMemberInterface(CComBSTR(name), IID_IProp, reinterpret_cast<void**>(&found));
        return found;
    }
};

TEST_F(InterfaceSlotTest, PropertySlots) {
    auto prop = property(u"SampleRate");
    // A raw pointer is needed because callSlot deduces the interface from it, which a smart
    // pointer would not allow.
    IProp* p = prop;
    EXPECT_EQ(callSlot<HRESULT>(p, 7, 1234L), S_OK);  // put_User
    long user = 0;
    callSlot<HRESULT>(p, 6, &user);
    EXPECT_EQ(user, 1234);
    // Setting by slot and reading by name ties the number to the right method; two slot calls
    // alone could agree with each other and both be wrong.
    callSlot<HRESULT>(p, 9, true);  // put_AttributeFlag
    bool flag = false;
    p->get_AttributeFlag(&flag);
    EXPECT_TRUE(flag);
    callSlot<HRESULT>(p, 11, true);  // put_ReadOnly
    EXPECT_EQ(ai.propertyInfo("SampleRate").readOnly, true);
    // Undone so that the property is writable again for the rest of the test.
    callSlot<HRESULT>(p, 11, false);
    callSlot<HRESULT>(p, 13, false);  // put_ReadOnlyRunning
    EXPECT_EQ(ai.propertyInfo("SampleRate").readOnlyRunning, false);
    CComVariant low(10.0), high(20.0), readLow, readHigh;
    // Slot 15 sets the limits and 14 reads them back. The values used below, 15 and 12, lie inside
    // 10 to 20.
    callSlot<HRESULT>(p, 15, static_cast<VARIANT*>(&low), static_cast<VARIANT*>(&high));
    callSlot<HRESULT>(p, 14, static_cast<VARIANT*>(&readLow), static_cast<VARIANT*>(&readHigh));
    EXPECT_EQ(readHigh.dblVal, 20);
    CComVariant fifteen(15.0), read;
    callSlot<HRESULT>(p, 18, static_cast<VARIANT*>(&fifteen));  // put_DefaultValue
    callSlot<HRESULT>(p, 17, static_cast<VARIANT*>(&read));
    EXPECT_EQ(read.dblVal, 15);
    callSlot<HRESULT>(p, 28, static_cast<VARIANT*>(&fifteen));  // put_Value
    // The variant still holds 15 from the default value; without clearing it, a read that did
    // nothing would pass.
    read.Clear();
    callSlot<HRESULT>(p, 27, static_cast<VARIANT*>(&read));
    EXPECT_EQ(read.dblVal, 15);

    auto type = property(u"TriggerType");
    // The built-in values are removed first, so the list must hold exactly the one added through
    // slot 24.
    callSlot<HRESULT>(static_cast<IProp*>(type), 21);  // ClearEnumValues
    callSlot<HRESULT>(static_cast<IProp*>(type), 24, LONG{4}, static_cast<BSTR>(CComBSTR(u"Hw")));
    EXPECT_EQ(ai.propertyInfo("TriggerType").values, (std::vector<std::string>{"Hw"}));

    CComPtr<IPropInitializer> initializer;
    prop.QueryInterface(&initializer);
    CComVariant twelve(12.0);
    // The initializer is a separate interface with its own table, so its slot 4 has nothing to do
    // with slot 4 of IProp. The value it sets is the property's current one.
    callSlot<HRESULT>(static_cast<IPropInitializer*>(initializer), 4,
                      static_cast<VARIANT*>(&twelve));
    EXPECT_EQ(ai.get("SampleRate"), daqengine::Value(12.0));
}

TEST_F(InterfaceSlotTest, ContainerSlots) {
    CComBSTR name(u"daqhwinfo");
    CComPtr<IPropContainer> info;
    // An IID taken by reference travels as an address. Since callSlot passes its arguments by
    // value, the address is given explicitly.
    EXPECT_EQ(callSlot<HRESULT>(device(), 5, static_cast<BSTR>(name), &IID_IPropContainer,
                                reinterpret_cast<void**>(&info)),
              S_OK);
    CComBSTR bits(u"bits");
    CComVariant sixteen(16), read;
    // Slot 4 writes a member and slot 3 reads it back as the same integer type.
    callSlot<HRESULT>(static_cast<IPropContainer*>(info), 4, static_cast<BSTR>(bits),
                      static_cast<VARIANT*>(&sixteen));
    callSlot<HRESULT>(static_cast<IPropContainer*>(info), 3, static_cast<BSTR>(bits),
                      static_cast<VARIANT*>(&read));
    EXPECT_EQ(read.lVal, 16);
    CComBSTR created(u"Extra");
    CComVariant initial(2.5);
    CComPtr<IProp> extra;
    EXPECT_EQ(
        callSlot<HRESULT>(device(), 6, static_cast<BSTR>(created), static_cast<VARIANT*>(&initial),
                          &IID_IProp, reinterpret_cast<void**>(&extra)),
        S_OK);
    // The property made through slot 6 has to be a real one, visible by name on the input object
    // with its initial value.
    EXPECT_EQ(ai.get("Extra"), daqengine::Value(2.5));
}

TEST_F(InterfaceSlotTest, EngineAndChildContainerSlots) {
    ai.addChannels({4, 5});
    IAcqEngine* engine = &ai.engineObject();
    LONG perBuffer = 0, buffers = 0;
    // Nothing has been configured, so this reads the default buffer size.
    callSlot<HRESULT>(engine, 6, &perBuffer, &buffers);  // GetBufferingConfig
    EXPECT_EQ(perBuffer, 1024);
    tagBUFFER* buffer = nullptr;
    // No run has been started, so there is no buffer to hand out.
    EXPECT_EQ(callSlot<HRESULT>(engine, 8, LONG{0}, &buffer), ENGINE_NOT_RUNNING);  // GetBuffer
    tagBUFFER foreign{};
    EXPECT_EQ(callSlot<HRESULT>(engine, 7, &foreign), E_INVALIDARG);  // PutBuffer
    CComBSTR text(u"note");
    // The arguments mix a LONG, a double, a LONGLONG and a string. The sample number 7, checked
    // below, shows that they arrive in the right places.
    callSlot<HRESULT>(engine, 5, LONG{EVENT_MESSAGE}, -1.0, LONGLONG{7}, static_cast<BSTR>(text));
    callSlot<HRESULT>(engine, 4, static_cast<BSTR>(text));  // WarningMessage
    const auto events = ai.events();
    // Exactly two events also means that the refused buffer calls above logged none.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, daqengine::EventKind::Message);
    EXPECT_EQ(events[0].sample, 7);
    EXPECT_EQ(events[1].kind, daqengine::EventKind::Warning);

    IAcqChildContainer* children = &ai.engineObject().children();
    LONG count = 0;
    callSlot<HRESULT>(children, 11, &count);  // GetChildCount
    EXPECT_EQ(count, 2);
    tagNESTABLEPROP* record = nullptr;
    // Children count from 0, so 1 is the second channel, hardware channel 5.
    callSlot<HRESULT>(children, 9, LONG{1}, &record);  // GetChildRecord
    EXPECT_EQ(record->HwChan, 5);
    tagNESTABLEPROP* copy = nullptr;
    callSlot<HRESULT>(children, 10, LONG{1}, &copy);  // GetChildStruct
    EXPECT_EQ(copy->HwChan, 5);
    // The copy belongs to the caller: first its name, then the struct that points to it.
    SysFreeString(copy->Name);
    CoTaskMemFree(copy);
    CComPtr<IAcqChild> child;
    callSlot<HRESULT>(children, 8, LONG{0}, &IID_IAcqChild, reinterpret_cast<void**>(&child));
    CComVariant hw;
    CComBSTR hwName(u"hwchannel");
    callSlot<HRESULT>(static_cast<IAcqChild*>(child), 3, static_cast<BSTR>(hwName),
                      static_cast<VARIANT*>(&hw));
    EXPECT_EQ(hw.lVal, 4);
    callSlot<HRESULT>(children, 14);  // DeleteAllChildren
    EXPECT_EQ(ai.childCount(), 0u);
}

TEST_F(InterfaceSlotTest, DeviceSlotsTheEngineCalls) {
    auto& device = rig.device();
    // One device object implements several interfaces, each with its own vtable, so the cast
    // decides what a number means: slot 5 is SetChannelProperty here, SetPortDirection on IvxDIO
    // and Trigger on IvxInput.
    IvxDevice* asDevice = &device;
    // The type arrives whole, with both flags, and a null record is passed through.
    callSlot<HRESULT>(asDevice, 10, ULONG{0x301}, static_cast<tagNESTABLEPROP*>(nullptr));
    EXPECT_EQ(device.calls("ChildChange").back().type, 0x301u);
    CComVariant value(3.0);
    callSlot<HRESULT>(asDevice, 6, 42L, static_cast<VARIANT*>(&value));  // SetProperty
    EXPECT_EQ(device.calls("SetProperty").back().user, 42);
    callSlot<HRESULT>(static_cast<IvxDIO*>(&device), 5, LONG{1}, ULONG{6});  // SetPortDirection
    EXPECT_EQ(device.calls("SetPortDirection").back().value, 6);
    callSlot<HRESULT>(static_cast<IvxInput*>(&device), 5);   // Trigger
    callSlot<HRESULT>(static_cast<IvxOutput*>(&device), 4);  // Trigger
    EXPECT_EQ(device.calls("Trigger").size(), 2u);
    tagBUFFER buffer{};
    // The device allocates according to Size; the free call below must reset both the pointer and
    // the size.
    buffer.Size = 64;
    EXPECT_EQ(callSlot<HRESULT>(asDevice, 3, &buffer), S_OK);  // AllocBufferData
    EXPECT_NE(buffer.ptr, nullptr);
    callSlot<HRESULT>(asDevice, 4, &buffer);  // FreeBufferData
    EXPECT_EQ(buffer.ptr, nullptr);
    EXPECT_EQ(buffer.Size, 0);
    callSlot<HRESULT>(asDevice, 5, 601L, static_cast<tagNESTABLEPROP*>(nullptr),
                      static_cast<VARIANT*>(&value));  // SetChannelProperty
    EXPECT_EQ(device.calls("SetChannelProperty").back().user, 601);
    callSlot<HRESULT>(asDevice, 7);  // Start
    callSlot<HRESULT>(asDevice, 8);  // Stop
    // Both outputs start at -1, so the 0 checked below must have been written by the call. It also
    // reflects the Stop just made.
    LONGLONG samples = -1;
    LONG running = -1;
    EXPECT_EQ(callSlot<HRESULT>(asDevice, 9, &samples, &running), S_OK);  // GetStatus
    EXPECT_EQ(running, 0);
    CComVariant single;
    callSlot<HRESULT>(static_cast<IvxInput*>(&device), 3,
                      static_cast<VARIANT*>(&single));  // GetSingleValues
    EXPECT_EQ(callSlot<HRESULT>(static_cast<IvxInput*>(&device), 4, &buffer),
              E_NOTIMPL);  // PeekData
    callSlot<HRESULT>(static_cast<IvxOutput*>(&device), 3,
                      static_cast<VARIANT*>(&value));  // PutSingleValues
    LONG port = 0;
    ULONG data = 0x5, mask = 0x7;
    callSlot<HRESULT>(static_cast<IvxDIO*>(&device), 4, LONG{1}, &port, &data,
                      &mask);  // WriteValues
    // Cleared so that the 0x5 can only come from the device's register, where the write left it.
    data = 0;
    callSlot<HRESULT>(static_cast<IvxDIO*>(&device), 3, LONG{1}, &port, &data);  // ReadValues
    EXPECT_EQ(data, 0x5u);
    std::vector<std::string> names;
    for (const auto& call : device.calls()) names.push_back(call.name);
    // The order confirms that each number reached its own method. AllocBufferData, FreeBufferData,
    // GetStatus and PeekData were called as well but do not appear in this log, which is why they
    // are checked by their results.
    EXPECT_EQ(names, (std::vector<std::string>{"ChildChange", "SetProperty", "SetPortDirection",
                                               "Trigger", "Trigger", "SetChannelProperty", "Start",
                                               "Stop", "GetSingleValues", "PutSingleValues",
                                               "WriteValues", "ReadValues"}));
    BSTR text = nullptr;
    // Sets the text that the adaptor has to give for kDeviceError; the string it returns is freed
    // by the caller.
    enginetest::failWith("slot five");
    callSlot<HRESULT>(static_cast<IvxAdaptor*>(rig.adaptor), 5, enginetest::kDeviceError, &text);
    EXPECT_EQ(CComBSTR(text).narrow(), "slot five");
    SysFreeString(text);
}

TEST_F(InterfaceSlotTest, AdaptorSlotsTheEngineCalls) {
    IvxAdaptor* adaptor = rig.adaptor;
    auto info = daqengine::PropContainer::create();
    EXPECT_EQ(callSlot<HRESULT>(adaptor, 3, static_cast<IPropContainer*>(info)),
              S_OK);  // AdaptorInfo
    CComVariant name;
    // The adaptor must have filled the empty container it was given.
    EXPECT_TRUE(info->member(u"adaptorname", name));
    // OpenDevice needs an engine object to connect the device to, so the test makes one of the
    // digital kind without an input or output object around it.
    auto engine = daqengine::AcqObject::create(daqengine::ObjectKind::DigitalIO);
    CComVariant id(u"Dev2");
    CComPtr<IvxDIO> dio;
    // Two IIDs are passed: the first names the device interface wanted back, the second goes with
    // the engine pointer, which travels as a plain IUnknown.
    EXPECT_EQ(callSlot<HRESULT>(adaptor, 4, &IID_IvxDIO, LONG{1}, static_cast<VARIANT*>(&id),
                                &IID_IAcqEngine, static_cast<IUnknown*>(engine.get()),
                                reinterpret_cast<void**>(&dio)),
              S_OK);  // OpenDevice
    EXPECT_TRUE(dio);
    engine->close();
}

}  // namespace
