// The device base opened against real engine objects, and against engine objects that lack an
// interface or a member the base needs.
#include <gtest/gtest.h>

#include "ProbeDevices.h"
#include "com/ComBstr.h"
#include "com/TaskMem.h"
#include "engine/AcqObject.h"
#include "engine/AnalogInput.h"
#include "engine/DigitalIO.h"
#include "engine/EngineError.h"
#include "engine/PropContainer.h"
#include "win32/MultimediaTimer.h"

namespace {

using daqengine::AcqObject;
using daqengine::AnalogInput;
using daqengine::ObjectKind;
using daqengine::Value;
using legacytest::ProbeRig;

// An engine object that answers only what its table says: each query is forwarded to the
// object given for that interface, or answered with the table's HRESULT.
class PartialEngine : public CComObjectRoot, public IUnknown {
  public:
    // A non-null object wins and failure is then ignored; a null object makes the query answer
    // with failure. The pointer is not counted here, so the test has to keep the object alive as
    // long as the engine.
    struct Answer {
        const IID* iid;
        IUnknown* object;
        HRESULT failure;
    };
    std::vector<Answer> answers;

    // IUnknown is settled before the table is searched, so this object keeps its own identity
    // whatever the test lists. The first entry with the asked IID decides. A forwarded query hands
    // out a pointer into the other object, and that object's QueryInterface does the reference
    // counting.
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (riid == IID_IUnknown) {
            *ppv = static_cast<IUnknown*>(this);
            // The pointer just handed out carries a reference that the caller will release.
            AddRef();
            return S_OK;
        }
        for (const auto& answer : answers)
            if (*answer.iid == riid)
                return answer.object ? answer.object->QueryInterface(riid, ppv) : answer.failure;
        // An interface the table does not list counts as not supported.
        return E_NOINTERFACE;
    }
};

// The raw pointer becomes a CComPtr on return, which takes the reference that keeps the engine
// alive for the test.
CComPtr<CComObject<PartialEngine>> partialEngine(std::vector<PartialEngine::Answer> answers) {
    CComObject<PartialEngine>* engine = nullptr;
    CComObject<PartialEngine>::CreateInstance(&engine);
    engine->answers = std::move(answers);
    return engine;
}

CComPtr<CComObject<legacytest::ProbeInput>> probeInput() {
    CComObject<legacytest::ProbeInput>* device = nullptr;
    CComObject<legacytest::ProbeInput>::CreateInstance(&device);
    return device;
}

TEST(DeviceBaseOpen, TakesTheEngineObjectsInterfacesAndItsHardwareDescription) {
    ProbeRig rig;
    // Constructing the AnalogInput makes the engine call OpenDevice, which sets
    // rig.adaptor->input. The next line dereferences that pointer, so the order matters.
    AnalogInput ai{rig.engineAdaptor, "Dev1"};
    auto& device = *rig.adaptor->input;
    AcqObject& object = ai.engineObject();
    // The casts pick the address of each interface inside the engine object, so equality means the
    // device holds that very object's interfaces.
    EXPECT_EQ(device.engineInterface(), static_cast<IAcqEngine*>(&object));
    EXPECT_EQ(device.properties(), static_cast<IPropContainer*>(&object.properties()));
    EXPECT_EQ(device.channels(), static_cast<IAcqChildContainer*>(&object.children()));
    CComVariant name(u"Probe Board");
    // The name is written through the device's pointer and read back through the engine's own
    // view, which works only if both reach the same container.
    device.hardwareDescription()->put_MemberValue(CComBSTR(u"devicename"), &name);
    EXPECT_EQ(ai.hardwareInfo("devicename"), Value("Probe Board"));
}

TEST(DeviceBaseOpen, EngineObjectWithoutIAcqEngineFailsWithThatQuerysAnswer) {
    auto object = AcqObject::create(ObjectKind::AnalogInput);
    // The other two interfaces are served by a real object, so only the IAcqEngine query can fail.
    // E_ACCESSDENIED differs from the usual E_NOINTERFACE, which shows that open passes on the
    // answer it got instead of a code of its own.
    auto engine = partialEngine({{&IID_IAcqEngine, nullptr, E_ACCESSDENIED},
                                 {&IID_IAcqChildContainer, object, S_OK},
                                 {&IID_IPropContainer, object, S_OK}});
    auto device = probeInput();
    EXPECT_EQ(device->open(engine), E_ACCESSDENIED);
    EXPECT_EQ(device->engineInterface(), nullptr);
    object->close();
}

TEST(DeviceBaseOpen, EngineObjectWithoutHardwareDescriptionFailsWithTheContainersAnswer) {
    auto object = AcqObject::create(ObjectKind::AnalogInput);
    auto bare = daqengine::PropContainer::create();
    CComPtr<IUnknown> asked;
    // The expected code is asked of the empty container itself, so the test does not fix which
    // HRESULT a missing member gives. If this lookup succeeded, the comparison with open below
    // would prove nothing.
    const HRESULT lookup = bare->GetMemberInterface(CComBSTR(u"daqhwinfo"), IID_IPropContainer,
                                                    reinterpret_cast<void**>(&asked));
    ASSERT_TRUE(FAILED(lookup));
    auto engine = partialEngine({{&IID_IAcqEngine, object, S_OK},
                                 {&IID_IAcqChildContainer, object, S_OK},
                                 {&IID_IPropContainer, bare, S_OK}});
    auto device = probeInput();
    EXPECT_EQ(device->open(engine), lookup);
    object->close();
}

TEST(DeviceBaseOpen, ClockedDeviceOnAnObjectWithoutSampleRateFails) {
    auto object = AcqObject::create(ObjectKind::DigitalIO);
    auto device = probeInput();
    // A digital I/O object answers the interface queries but has no SampleRate for the clocked
    // base to link to. The cached rate therefore stays at 100.
    EXPECT_TRUE(FAILED(device->open(static_cast<IAcqEngine*>(object.get()))));
    EXPECT_EQ(device->cachedSampleRate(), 100.0);
    object->close();
}

TEST(DeviceBaseOpen, NullEngineObjectIsRefused) {
    auto device = probeInput();
    EXPECT_EQ(device->open(nullptr), E_POINTER);
}

TEST(ClockedDevice, HoldsTheFinestTimerPeriodWhileItExists) {
    // A period left over from an earlier test would falsify the counts below, so the test stops
    // here if one is active.
    ASSERT_EQ(win32::activeTimerPeriod(), 0u);
    {
        auto device = probeInput();
        EXPECT_EQ(device->timerPeriod(), 1u);
        EXPECT_EQ(win32::activeTimerPeriod(), 1u);
        auto second = probeInput();
        // Two devices each hold a period of 1 ms. Releasing the second must leave the first one's
        // request in force; only the end of the scope brings the active period back to 0.
        second.Release();
        EXPECT_EQ(win32::activeTimerPeriod(), 1u) << "each object gives back only its own";
    }
    EXPECT_EQ(win32::activeTimerPeriod(), 0u);
}

TEST(DeviceBaseDefaults, BufferMemoryComesFromAndGoesBackToTheTaskAllocator) {
    auto device = probeInput();
    tagBUFFER buffer{};
    buffer.Size = 64;
    ASSERT_EQ(device->AllocBufferData(&buffer), S_OK);
    ASSERT_NE(buffer.ptr, nullptr);
    // Index 63 is the last of the 64 bytes asked for, so this write shows that the whole block is
    // usable.
    static_cast<char*>(buffer.ptr)[63] = 1;
    EXPECT_EQ(device->FreeBufferData(&buffer), S_OK);
    EXPECT_EQ(buffer.ptr, nullptr);
    EXPECT_EQ(buffer.Size, 0);
    // Size is set while ptr is still null from the first release; freeing must accept that and
    // reset Size anyway.
    buffer.Size = 12;
    EXPECT_EQ(device->FreeBufferData(&buffer), S_OK) << "a buffer without data";
    EXPECT_EQ(buffer.Size, 0);
}

TEST(DeviceBaseDefaults, BadBufferRequestsAreRefused) {
    auto device = probeInput();
    tagBUFFER negative{};
    negative.Size = -8;
    EXPECT_EQ(device->AllocBufferData(&negative), E_INVALIDARG);
    EXPECT_EQ(negative.ptr, nullptr);
    EXPECT_EQ(device->AllocBufferData(nullptr), E_POINTER);
    EXPECT_EQ(device->FreeBufferData(nullptr), E_POINTER);
}

// Until the derived object's open has succeeded, a user value names nothing the device made.
TEST(DeviceBaseDefaults, NothingIsSetBeforeTheDeviceHasBeenOpened) {
    auto device = probeInput();
    // This property belongs to the test, not to the device, so its user value must be refused and
    // its value must stay at 10.
    TCachedProp<double, IProp> rate(10.0);
    CComVariant value(20.0);
    EXPECT_EQ(device->SetProperty(rate.userValue(), &value), E_UNEXPECTED);
    // Even user value 0 is refused here, although an opened device accepts it.
    EXPECT_EQ(device->SetProperty(0, &value), E_UNEXPECTED);
    EXPECT_EQ(rate.value(), 10.0);
    EXPECT_EQ(device->SetChannelProperty(601, nullptr, &value), E_UNEXPECTED);
}

TEST(DeviceBaseDefaults, SetPropertyWithoutUserOrWithoutValue) {
    ProbeRig rig;
    AnalogInput ai{rig.engineAdaptor, "Dev1"};
    auto& device = *rig.adaptor->input;
    CComVariant value(2.0);
    // After a successful open, user value 0 names no cached property: the call succeeds and the
    // sample rate stays at 1000 instead of taking the 2.0.
    EXPECT_EQ(device.SetProperty(0, &value), S_OK);
    EXPECT_EQ(device.cachedSampleRate(), 1000.0);
    CComPtr<IProp> rate;
    device.properties()->GetMemberInterface(CComBSTR(u"SampleRate"), IID_IProp,
                                            reinterpret_cast<void**>(&rate));
    long user = 0;
    // The user value stored on the engine's SampleRate property is what leads SetProperty back to
    // the device's cached copy.
    rate->get_User(&user);
    EXPECT_EQ(device.SetProperty(user, nullptr), E_POINTER);
    EXPECT_EQ(device.SetProperty(user, &value), S_OK);
    EXPECT_EQ(device.cachedSampleRate(), 2.0);
    EXPECT_EQ(device.SetChannelProperty(601, nullptr, nullptr), S_OK);
}

TEST(DeviceTemplates, AnalogInputStatusComesFromTheBase) {
    auto device = probeInput();
    device->setSamplesProcessed(1234);
    LONGLONG samples = 0;
    // Starting from 7 shows that GetStatus really writes the 0.
    LONG running = 7;
    EXPECT_EQ(device->GetStatus(&samples, &running), S_OK);
    EXPECT_EQ(samples, 1234);
    EXPECT_EQ(running, 0);
    EXPECT_EQ(device->GetStatus(nullptr, &running), E_POINTER);
    EXPECT_EQ(device->PeekData(nullptr), E_NOTIMPL);
}

TEST(DeviceTemplates, DigitalIOHasNoClockedOperation) {
    ProbeRig rig;
    daqengine::DigitalIO dio{rig.engineAdaptor, "Dev1"};
    // The engine opened this device by asking the adaptor for IID_IvxDIO, which is the branch that
    // sets dio.
    auto& device = *rig.adaptor->dio;
    LONGLONG samples = 0;
    LONG running = 0;
    EXPECT_EQ(device.Start(), E_NOTIMPL);
    EXPECT_EQ(device.Stop(), E_NOTIMPL);
    EXPECT_EQ(device.GetStatus(&samples, &running), E_NOTIMPL);
}

}  // namespace
