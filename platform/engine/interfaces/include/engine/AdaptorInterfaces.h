// The interfaces an adaptor module implements for the acquisition engine: the adaptor object
// (IvxAdaptor) and the device objects (IvxDevice with IvxInput, IvxOutput or IvxDIO).
//
// Methods sit in vtable order after the IUnknown slots. User values are pointer-sized: a
// device may register an object's address as the user value of a property.
#pragma once

#include "com/Unknown.h"
#include "com/Variant.h"
#include "engine/EngineRecords.h"

struct IPropContainer;

inline constexpr IID IID_IvxAdaptor = daqcom::makeGuid("{69CA3484-95F5-11D3-A527-00902757EA8D}");
inline constexpr IID IID_IvxDevice = daqcom::makeGuid("{42680178-65FA-11D3-A51B-00902757EA8D}");
inline constexpr IID IID_IvxInput = daqcom::makeGuid("{42680175-65FA-11D3-A51B-00902757EA8D}");
inline constexpr IID IID_IvxOutput = daqcom::makeGuid("{42680176-65FA-11D3-A51B-00902757EA8D}");
inline constexpr IID IID_IvxDIO = daqcom::makeGuid("{42680177-65FA-11D3-A51B-00902757EA8D}");

// Component category of adaptor classes.
inline constexpr CATID CATID_DaqAdaptor =
    daqcom::makeGuid("{6FE55F7B-AF1A-11D3-A536-00902757EA8D}");

struct IvxAdaptor : IUnknown {
    // 3: publishes the adaptor and its hardware in Container.
    STDMETHOD(AdaptorInfo)(IPropContainer* Container) = 0;
    // 4: creates and opens a device object of the kind DevIID for the engine object pEngine.
    STDMETHOD(OpenDevice)
    (REFIID DevIID, LONG nParams, VARIANT* Param, REFIID EngineIID, IUnknown* pEngine,
     void** ppIDevice) = 0;
    // 5: the text of an error this module returned.
    STDMETHOD(TranslateError)(HRESULT eCode, BSTR* retVal) = 0;

  protected:
    ~IvxAdaptor() = default;
};
DAQCOM_INTERFACE_ID(IvxAdaptor, IID_IvxAdaptor)

struct IvxDevice : IUnknown {
    STDMETHOD(AllocBufferData)(tagBUFFER* buffer) = 0;  // 3
    STDMETHOD(FreeBufferData)(tagBUFFER* buffer) = 0;   // 4
    // 5: value may be changed by the device; the engine keeps what it leaves there.
    STDMETHOD(SetChannelProperty)(long user, tagNESTABLEPROP* channel, VARIANT* value) = 0;
    STDMETHOD(SetProperty)(long user, VARIANT* value) = 0;                     // 6
    STDMETHOD(Start)() = 0;                                                    // 7
    STDMETHOD(Stop)() = 0;                                                     // 8
    STDMETHOD(GetStatus)(LONGLONG* samplesProcessed, LONG* running) = 0;       // 9
    STDMETHOD(ChildChange)(ULONG typeOfChange, tagNESTABLEPROP* channel) = 0;  // 10

  protected:
    ~IvxDevice() = default;
};
DAQCOM_INTERFACE_ID(IvxDevice, IID_IvxDevice)

struct IvxInput : IUnknown {
    STDMETHOD(GetSingleValues)(VARIANT* values) = 0;  // 3
    STDMETHOD(PeekData)(tagBUFFER* buffer) = 0;       // 4
    STDMETHOD(Trigger)() = 0;                         // 5

  protected:
    ~IvxInput() = default;
};
DAQCOM_INTERFACE_ID(IvxInput, IID_IvxInput)

struct IvxOutput : IUnknown {
    STDMETHOD(PutSingleValues)(VARIANT* values) = 0;  // 3
    STDMETHOD(Trigger)() = 0;                         // 4

  protected:
    ~IvxOutput() = default;
};
DAQCOM_INTERFACE_ID(IvxOutput, IID_IvxOutput)

struct IvxDIO : IUnknown {
    // 3: one 32-bit word per listed port.
    STDMETHOD(ReadValues)(LONG NumberOfPorts, LONG* PortList, ULONG* Data) = 0;
    // 4: Mask holds the output lines of each port.
    STDMETHOD(WriteValues)(LONG NumberOfPorts, LONG* PortList, ULONG* Data, ULONG* Mask) = 0;
    // 5: a set bit makes that line of the port an output.
    STDMETHOD(SetPortDirection)(LONG Port, ULONG DirectionValues) = 0;

  protected:
    ~IvxDIO() = default;
};
DAQCOM_INTERFACE_ID(IvxDIO, IID_IvxDIO)
