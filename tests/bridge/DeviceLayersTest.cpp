// The bridge's analog layers over the clocked base: a value the base's property objects cannot
// take comes back to the engine as the bridge's failure, with its text kept for TranslateError.
#include <gtest/gtest.h>

#include <stdexcept>

#include "bridge/ClockedDeviceLayers.h"
#include "com/ComObject.h"
#include "legacy/DeviceTemplates.h"

namespace {

using daqkitthunk::bridgeErrorResult;
using daqkitthunk::getExceptionManager;

template <class Layer>
class Layered : public CComObjectRoot, public Layer {
  public:
    BEGIN_COM_MAP(Layered)
    COM_INTERFACE_ENTRY(IvxDevice)
    END_COM_MAP()

    // Counts as opened without an engine: the tests hand the base property objects of their own.
    Layered() { this->opened = true; }

    STDMETHODIMP Start() override { return S_OK; }
    STDMETHODIMP Stop() override { return S_OK; }
    STDMETHODIMP GetStatus(LONGLONG*, LONG*) override { return S_OK; }
    STDMETHODIMP ChildChange(ULONG, tagNESTABLEPROP*) override { return S_OK; }
    STDMETHODIMP Trigger() override { return S_OK; }
};

// Answers S_OK without delivering a value, since the tests go through SetProperty only.
class InputLayer : public TADDevice<daqkitthunk::CInputBase> {
  public:
    STDMETHODIMP GetSingleValues(VARIANT*) override { return S_OK; }
};

class OutputLayer : public TDADevice<daqkitthunk::CAoutputBase> {
  public:
    STDMETHODIMP PutSingleValues(VARIANT*) override { return S_OK; }
};

// Sends a cached double first a text that is no number, then one that is. The refusal must leave
// 10.0 in place and its reason in the exception manager; "20" must be converted and stored as
// 20.0, which shows that a string as such is not refused.
template <class Layer>
void expectRefusalKeptForTranslation() {
    CComObject<Layered<Layer>>* device = nullptr;
    CComObject<Layered<Layer>>::CreateInstance(&device);
    // CreateInstance hands out an object with no reference counted yet. This pointer takes the
    // first one, and its release at the end of the scope deletes the device.
    CComPtr<IvxDevice> hold(device);
    TCachedProp<double, IProp> rate(10.0);
    CComVariant text(u"fast");
    // userValue() is the key by which SetProperty reaches the property object.
    EXPECT_EQ(device->SetProperty(rate.userValue(), &text), bridgeErrorResult);
    EXPECT_NE(getExceptionManager().getErrorMessage().find("cannot be converted"),
              std::string::npos);
    EXPECT_EQ(rate.value(), 10.0);
    CComVariant number(u"20");
    EXPECT_EQ(device->SetProperty(rate.userValue(), &number), S_OK);
    EXPECT_EQ(rate.value(), 20.0);
}

// A property object whose SetLocal throws, as an allocation or a conversion inside one may.
class ThrowingProp : public CLocalProp {
  public:
    HRESULT SetLocal(VARIANT*) override { throw std::runtime_error("the cache broke"); }
};

TEST(DeviceLayers, AnExceptionOfAPropertyObjectStaysInTheBridge) {
    CComObject<Layered<InputLayer>>* device = nullptr;
    CComObject<Layered<InputLayer>>::CreateInstance(&device);
    CComPtr<IvxDevice> hold(device);
    ThrowingProp prop;
    CComVariant value(1.0);
    // The exception must not leave a COM method; it has to come back as a result code, with its
    // text kept behind the prefix "Internal Error: ".
    EXPECT_EQ(device->SetProperty(prop.userValue(), &value), bridgeErrorResult);
    EXPECT_EQ(getExceptionManager().getErrorMessage(), "Internal Error: the cache broke");
    // A null value is answered before SetLocal is reached, as this property would otherwise throw
    // and give bridgeErrorResult.
    EXPECT_EQ(device->SetProperty(prop.userValue(), nullptr), E_POINTER);
}

TEST(DeviceLayers, InputLayerKeepsRefusalsInTheExceptionManager) {
    expectRefusalKeptForTranslation<InputLayer>();
}

// Input and output stand on different bases, CInputBase and CAoutputBase, so the check is made on
// each.
TEST(DeviceLayers, OutputLayerKeepsRefusalsInTheExceptionManager) {
    expectRefusalKeptForTranslation<OutputLayer>();
}

}  // namespace
