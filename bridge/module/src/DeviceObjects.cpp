/*
 * Maps each engine device interface to the class that implements it, through one constant table of
 * interface ID, subsystem type, name and functions. A caller finds a row by interface ID and calls
 * its open function, which creates the object, opens it on the engine and device, and hands out
 * the requested interface. A row's type number must agree with the Info class its open function
 * expects.
 */
#include "DeviceObjects.h"

#include "CAin.h"
#include "CAout.h"
#include "CDio.h"
#include "bridge/ThunkAnalogInputInfo.h"
#include "bridge/ThunkAnalogOutputInfo.h"
#include "bridge/ThunkDigitalIOInfo.h"
#include "com/ClassFactory.h"
#include "com/ComPtr.h"
#include "engine/AdaptorInterfaces.h"

namespace daqkitthunk {
namespace {

template <class Device, class Info>
HRESULT openDeviceObject(IUnknown* engine, ThunkDeviceInfo& device, ThunkSubsystemInfo& info,
                         REFIID riid, void** ppv) {
    // Null when info is of another subsystem's kind than Info.
    auto* subsystem = dynamic_cast<Info*>(&info);
    if (!subsystem) return E_UNEXPECTED;
    CComObject<Device>* created = nullptr;
    HRESULT hr = CComObject<Device>::CreateInstance(&created);
    if (FAILED(hr)) return hr;
    // Holds a reference while the object opens, so a failed open or query frees it; on success the
    // caller's own reference from QueryInterface keeps it alive.
    const CComPtr<IvxDevice> holder(created);
    hr = created->open(engine, &device, subsystem);
    if (FAILED(hr)) return hr;
    return holder->QueryInterface(riid, ppv);
}

struct Handlers {
    DeviceObjectClass::Open open;
    DeviceObjectClass::CreateFactory createFactory;
};

template <class Device, class Info>
constexpr Handlers built() {
    return {&openDeviceObject<Device, Info>, &daqcom::ClassFactory<Device>::createFactory};
}

HRESULT noFactory(REFIID, void** ppv) {
    if (ppv) *ppv = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

constexpr Handlers notBuilt{nullptr, &noFactory};

constexpr DeviceObjectClass row(const IID& iid, int type, const char* name, Handlers handlers) {
    return {&iid, type, name, handlers.open, handlers.createFactory};
}

const DeviceObjectClass classes[] = {
    row(IID_IvxInput, 1, "analog input", built<CAin, ThunkAnalogInputInfo>()),
    row(IID_IvxOutput, 2, "analog output", built<CAout, ThunkAnalogOutputInfo>()),
    row(IID_IvxDIO, 3, "digital I/O", built<CDio, ThunkDigitalIOInfo>()),
};

}  // namespace

std::span<const DeviceObjectClass> deviceObjectClasses() {
    return classes;
}

const DeviceObjectClass* findDeviceObjectClass(REFIID iid) {
    for (const DeviceObjectClass& entry : classes)
        if (*entry.engineInterface == iid) return &entry;
    return nullptr;
}

}  // namespace daqkitthunk
