/*
 * Maps an engine interface to the class that implements it, through one constant table. Each row
 * carries a template instance that checks the information type, creates the object, opens it and
 * hands out the requested interface, so callers need not know the concrete classes.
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
    auto* subsystem = dynamic_cast<Info*>(&info);
    if (!subsystem) return E_UNEXPECTED;
    CComObject<Device>* created = nullptr;
    HRESULT hr = CComObject<Device>::CreateInstance(&created);
    if (FAILED(hr)) return hr;
    // Takes a reference before open runs, so each return below releases it: a failed open destroys
    // the object, and a successful one leaves the caller's reference from QueryInterface.
    const CComPtr<IvxDevice> holder(created);
    hr = created->open(engine, &device, subsystem);
    if (FAILED(hr)) return hr;
    return holder->QueryInterface(riid, ppv);
}

// The row of Device, whose open(engine, device, info) takes the information type Info.
template <class Device, class Info>
constexpr DeviceObjectClass row(const IID& iid, int subsystemType) {
    return {&iid, subsystemType, &openDeviceObject<Device, Info>,
            &daqcom::ClassFactory<Device>::createFactory};
}

// The order matters: the module's class table picks these rows by index.
const DeviceObjectClass classes[] = {
    row<CAin, ThunkAnalogInputInfo>(IID_IvxInput, 1),
    row<CAout, ThunkAnalogOutputInfo>(IID_IvxOutput, 2),
    row<CDio, ThunkDigitalIOInfo>(IID_IvxDIO, 3),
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
