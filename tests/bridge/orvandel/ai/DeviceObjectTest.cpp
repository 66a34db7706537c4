// The analog input device object as the engine sees it: the interfaces it answers, error
// information for its own interface only, and the calls the engine makes that the user API
// does not show (status, peeking, reading into no array, runs without a start).
#include <string>

#include <gtest/gtest.h>

#include "AinFixture.h"
#include "com/Activation.h"
#include "com/ComPtr.h"
#include "com/Dispatch.h"
#include "com/ErrorInfo.h"
#include "com/SafeArray.h"
#include "engine/AcqObject.h"
#include "orvandel/OrvandelIds.h"

namespace aintest {
namespace {

using daqengine::AnalogInput;

using DeviceObjectTest = AinTest;

// Gives the input interface of the device that the engine object holds, for calls the user API
// does not make. The reference is for use only while ai lives.
IvxInput& inputOf(AnalogInput& ai) {
    return *ai.engineObject().device().input();
}

TEST_F(DeviceObjectTest, AnswersTheDeviceInputAndItsOwnInterfaces) {
    AnalogInput ai("nidaqmx", "Dev1");
    struct Case {
        const IID* iid;
        bool answered;
    };
    // The two output interfaces must be refused, so an input object cannot be taken for an output
    // one.
    for (const Case& c : {Case{&IID_IvxDevice, true}, Case{&IID_IvxInput, true},
                          Case{&IID_IUnknown, true}, Case{&orvandel::IID_IAin, true},
                          Case{&IID_IDispatch, true}, Case{&IID_ISupportErrorInfo, true},
                          Case{&IID_IvxOutput, false}, Case{&orvandel::IID_IAout, false}}) {
        // Declared inside the loop so that each answered interface is released before the next
        // query, and so that the pointer starts out null each time.
        CComPtr<IUnknown> found;
        const HRESULT hr = device(ai).QueryInterface(*c.iid, reinterpret_cast<void**>(&found));
        EXPECT_EQ(SUCCEEDED(hr), c.answered);
        // The pointer is checked as well as the result, because COM requires a failed query to
        // leave null behind.
        EXPECT_EQ(found != nullptr, c.answered);
    }
    CComPtr<ISupportErrorInfo> errors;
    ASSERT_EQ(device(ai).QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&errors)),
              S_OK);
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(orvandel::IID_IAin), S_OK);
    // S_FALSE tells a caller not to look for error information after a failed call on the engine's
    // own device interface.
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IvxDevice), S_FALSE);
    CComPtr<IDispatch> dispatch;
    ASSERT_EQ(device(ai).QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    // Any value other than 0 would do here: it shows that the call really writes its result. A
    // count of 0 means that the object offers no type information.
    UINT typeInfos = 7;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&typeInfos), S_OK);
    EXPECT_EQ(typeInfos, 0u);
}

// An outer object that hands every query to the inner one, as an aggregating object does.
class Outer : public IUnknown {
  public:
    // The inner pointer is the object's own IUnknown, which answers by itself, so handing queries
    // to it does not loop back here. Until creation has filled it in, every query gets
    // E_NOINTERFACE.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
        return inner ? inner->QueryInterface(riid, ppv) : E_NOINTERFACE;
    }
    // Counts only and deletes nothing, since the outer object lives on the test's stack.
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
    STDMETHODIMP_(ULONG) Release() override { return --refs; }

    // Holds a counted reference that the test has to release by hand.
    IUnknown* inner = nullptr;
    // Starts at 1 for the test's own hold on the object.
    ULONG refs = 1;
};

TEST_F(DeviceObjectTest, TheClassCanBeAggregatedAndGoesUnopened) {
    AnalogInput opened("nidaqmx", "Dev1");  // the module is loaded and registered
    Outer outer;
    // COM allows an aggregated object to be created only when IUnknown is asked for, so the device
    // interface is queried in a second step.
    ASSERT_EQ(CoCreateInstance(orvandel::CLSID_Ain, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&outer.inner)),
              S_OK);
    IvxDevice* aggregated = nullptr;
    ASSERT_EQ(outer.QueryInterface(IID_IvxDevice, reinterpret_cast<void**>(&aggregated)), S_OK);
    EXPECT_EQ(outer.refs, 2u);  // the interface counts on the outer object
    CComVariant rate(5000.0);
    // Creating the object does not open a device, so a set that would otherwise be valid is
    // refused with a message of its own.
    EXPECT_EQ(aggregated->SetProperty(101, &rate), static_cast<HRESULT>(0x80040B37u));
    EXPECT_EQ(translated(static_cast<HRESULT>(0x80040B37u)),
              "Internal Error: The analog input object has not been opened.");
    // The interface goes first, which takes the outer count from 2 back to 1. The inner object's
    // last reference follows, and its count of 0 shows that nothing else still holds it.
    aggregated->Release();
    EXPECT_EQ(outer.inner->Release(), 0u);
}

TEST_F(DeviceObjectTest, StatusComesFromTheBaseAndPeekingIsNotOffered) {
    AnalogInput ai("nidaqmx", "Dev1");
    // Both start at -1 so that the zeros below must have been written by the call.
    LONGLONG samples = -1;
    LONG running = -1;
    EXPECT_EQ(device(ai).GetStatus(&samples, &running), S_OK);
    EXPECT_EQ(samples, 0);
    EXPECT_EQ(running, 0);
    tagBUFFER buffer{};
    EXPECT_EQ(inputOf(ai).PeekData(&buffer), E_NOTIMPL);
}

// Neither call may fail, raise an event or leave the object unable to read a sample.
TEST_F(DeviceObjectTest, StopAndTriggerWithoutAStartDoNothing) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0});
    EXPECT_EQ(device(ai).Stop(), S_OK);
    EXPECT_EQ(inputOf(ai).Trigger(), S_OK);
    EXPECT_TRUE(ai.events().empty());
    EXPECT_EQ(ai.getSample().size(), 1u);
}

TEST_F(DeviceObjectTest, ReadingIntoNoArrayIsAPointerError) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0, 1});
    // The missing pointer is refused without harm to the object: the same call with a variant then
    // succeeds.
    EXPECT_EQ(inputOf(ai).GetSingleValues(nullptr), E_POINTER);
    CComVariant values;
    ASSERT_EQ(inputOf(ai).GetSingleValues(&values), S_OK);
    // The values come as an array of doubles with one element per channel, counted from 0, so two
    // channels give the bounds 0 and 1.
    EXPECT_EQ(values.vt, VT_ARRAY | VT_R8);
    LONG low = -1, high = -1;
    SafeArrayGetLBound(values.parray, 1, &low);
    SafeArrayGetUBound(values.parray, 1, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 1);
}

// No simulated device lacks a sample clock; ClockSource None is stood in for by the engine's
// value itself.
TEST_F(DeviceObjectTest, WithoutAClockOnlyGetSampleReads) {
    AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0});
    // Stored directly in the engine's property, because the device offers no such choice to a
    // user.
    ASSERT_EQ(ai.engineObject().properties().property(u"ClockSource")->store(CComVariant(2)), S_OK);
    // Taken after the setup, so that the comparisons below prove that neither the rate nor the
    // refused start reaches the driver.
    const auto calls = driverCalls();
    CComVariant rate(5000.0);
    EXPECT_EQ(device(ai).SetProperty(101, &rate), S_OK);
    // The rate is passed by pointer and could come back changed. Without a clock there is nothing
    // to adjust it to, so it stays 5000.
    EXPECT_EQ(rate.vt, VT_R8);
    EXPECT_EQ(rate.dblVal, 5000.0);
    EXPECT_EQ(driverCalls(), calls);
    EXPECT_EQ(device(ai).Start(), static_cast<HRESULT>(0x80040B37u));
    EXPECT_EQ(translated(static_cast<HRESULT>(0x80040B37u)),
              "The analog input subsystem of this device does not support clocked acquisition. "
              "With this hardware you must input individual samples using GETSAMPLE and can not "
              "use a combination of START and GETDATA.");
    EXPECT_EQ(driverCalls(), calls);
    EXPECT_EQ(ai.getSample().size(), 1u);
}

TEST_F(DeviceObjectTest, UnknownPropertyCodesAreLeftToTheEngine) {
    AnalogInput ai("nidaqmx", "Dev1");
    CComVariant value(3.0);
    // These codes lie outside 101 to 106, which PropertyTest.cpp uses for the device's own
    // properties. Success lets the engine keep the value.
    for (long user : {0L, 1L, 6L, 22L, 107L, 999L})
        EXPECT_EQ(device(ai).SetProperty(user, &value), S_OK) << user;
    ai.set("TransferMode", "Interrupts");
    EXPECT_EQ(ai.get("TransferMode").text(), "Interrupts");
}

}  // namespace
}  // namespace aintest
