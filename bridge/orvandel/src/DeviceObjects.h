// The device objects of the module, one class per kind of subsystem (CAin, CAout, CDio), found
// by the engine interface OpenDevice is asked for (IvxInput, IvxOutput, IvxDIO). Each row knows
// how to make its class factory and how to create and open an object for one device.
//
// The table is constant; any thread may read it.
#pragma once

#include <span>

#include "bridge/ThunkDeviceInfo.h"
#include "com/Guid.h"
#include "com/HResult.h"

namespace daqkitthunk {

struct DeviceObjectClass {
    // Creates the object, opens it for the device on the engine object and answers its riid
    // interface; a failed open releases the object and answers the open's HRESULT.
    using Open = HRESULT (*)(IUnknown* engine, ThunkDeviceInfo& device, ThunkSubsystemInfo& info,
                             REFIID riid, void** ppv);
    using CreateFactory = HRESULT (*)(REFIID riid, void** ppv);

    const IID* engineInterface;
    int subsystemType;  // 1 analog input, 2 analog output, 3 digital I/O
    Open open;
    CreateFactory createFactory;
};

// Analog input, analog output, digital I/O, in that order.
std::span<const DeviceObjectClass> deviceObjectClasses();
// The row whose engine interface is iid; null for any other interface.
const DeviceObjectClass* findDeviceObjectClass(REFIID iid);

}  // namespace daqkitthunk
