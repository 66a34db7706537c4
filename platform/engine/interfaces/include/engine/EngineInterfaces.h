// The acquisition engine's COM interfaces, as device objects and adaptors see them: property
// containers and properties, the engine object of one device, and its channels or lines.
// Including this header also brings the adaptor-side interfaces and the shared records.
//
// Methods sit in vtable order after the IUnknown slots; names are case-insensitive; strings
// are BSTRs. Every method may be called from any thread.
#pragma once

#include "com/Unknown.h"
#include "com/Variant.h"
#include "engine/AdaptorInterfaces.h"
#include "engine/EngineRecords.h"

inline constexpr IID IID_IPropContainer =
    daqcom::makeGuid("{E79D1B45-DF5F-11D1-90C1-00600841F9FF}");
inline constexpr IID IID_IProp = daqcom::makeGuid("{0BFA2913-D48E-11D1-90BE-00600841F9FF}");
inline constexpr IID IID_IPropSetup = daqcom::makeGuid("{8BEEFABE-E54A-11D3-A551-00902757EA8D}");
inline constexpr IID IID_IPropInitializer =
    daqcom::makeGuid("{2A27FFA5-5CEF-11D4-A591-00902757EA8D}");
inline constexpr IID IID_IPropEnumerated =
    daqcom::makeGuid("{F3F93B80-93C7-11D3-A526-00902757EA8D}");
inline constexpr IID IID_IAcqEngine = daqcom::makeGuid("{8BEEFABF-E54A-11D3-A551-00902757EA8D}");
inline constexpr IID IID_IAcqChildContainer =
    daqcom::makeGuid("{8BEEFAC1-E54A-11D3-A551-00902757EA8D}");
inline constexpr IID IID_IAcqChild = daqcom::makeGuid("{8BEEFAC0-E54A-11D3-A551-00902757EA8D}");

// Members of a container: plain values (such as the "daqhwinfo" fields), properties and nested
// containers. Setting a member from the device side never calls back into the device.
struct IPropContainer : IUnknown {
    STDMETHOD(get_MemberValue)(BSTR name, VARIANT* value) = 0;  // 3
    // 4: creates a plain member when the name is new.
    STDMETHOD(put_MemberValue)(BSTR name, VARIANT* value) = 0;
    // 5: a property or nested container by name; a null name gives the owning container.
    STDMETHOD(GetMemberInterface)(BSTR name, REFIID riid, void** ppv) = 0;
    // 6: a new property of the initial value's type; without one it is enumerated (whatever
    // interface is asked for). An existing property of that name is handed out unchanged.
    STDMETHOD(CreateProperty)(BSTR name, VARIANT* initialValue, REFIID riid, void** ppv) = 0;

  protected:
    ~IPropContainer() = default;
};
DAQCOM_INTERFACE_ID(IPropContainer, IID_IPropContainer)

// Property type codes (IProp::get_Type).
inline constexpr LONG PROPTYPE_DOUBLE = 2;
inline constexpr LONG PROPTYPE_BOOL = 4;
inline constexpr LONG PROPTYPE_LONG = 5;
inline constexpr LONG PROPTYPE_STRING = 8;
inline constexpr LONG PROPTYPE_ENUM = 9;
inline constexpr LONG PROPTYPE_DOUBLE_ARRAY = 10;
inline constexpr LONG PROPTYPE_OBJECT = 13;

// One engine property. Enumerated values travel as VT_I4; setting through this interface is
// the device's side and is converted to the property's type but not range-checked.
struct IProp : IUnknown {
    STDMETHOD(get_Name)(BSTR* name) = 0;  // 3
    STDMETHOD(get_Type)(LONG* type) = 0;  // 4
    // 5: S_OK when a user could set value; S_FALSE with the reason otherwise.
    STDMETHOD(IsValidValue)(VARIANT* value, BSTR* reason) = 0;
    STDMETHOD(get_User)(long* user) = 0;                                  // 6
    STDMETHOD(put_User)(long user) = 0;                                   // 7
    STDMETHOD(get_AttributeFlag)(bool* flag) = 0;                         // 8
    STDMETHOD(put_AttributeFlag)(bool flag) = 0;                          // 9
    STDMETHOD(get_ReadOnly)(bool* readOnly) = 0;                          // 10
    STDMETHOD(put_ReadOnly)(bool readOnly) = 0;                           // 11
    STDMETHOD(get_ReadOnlyRunning)(bool* readOnly) = 0;                   // 12
    STDMETHOD(put_ReadOnlyRunning)(bool readOnly) = 0;                    // 13
    STDMETHOD(GetRange)(VARIANT* min, VARIANT* max) = 0;                  // 14
    STDMETHOD(SetRange)(VARIANT* min, VARIANT* max) = 0;                  // 15
    STDMETHOD(get_HasRange)(bool* hasRange) = 0;                          // 16
    STDMETHOD(get_DefaultValue)(VARIANT* value) = 0;                      // 17
    STDMETHOD(put_DefaultValue)(VARIANT* value) = 0;                      // 18
    STDMETHOD(GetEnumCount)(LONG* count) = 0;                             // 19
    STDMETHOD(GetEnumValue)(LONG position, LONG* value, BSTR* name) = 0;  // 20
    STDMETHOD(ClearEnumValues)() = 0;                                     // 21
    // 22: the value is one more than the largest so far (0 for the first).
    STDMETHOD(AddEnumValue)(BSTR name) = 0;
    STDMETHOD(RemoveEnumValue)(BSTR name) = 0;                 // 23
    STDMETHOD(AddMappedEnumValue)(LONG value, BSTR name) = 0;  // 24
    STDMETHOD(FindEnumValue)(BSTR name, LONG* value) = 0;      // 25, S_FALSE when absent
    STDMETHOD(Reset)() = 0;                                    // 26: value = default
    STDMETHOD(get_Value)(VARIANT* value) = 0;                  // 27
    STDMETHOD(put_Value)(VARIANT* value) = 0;                  // 28

  protected:
    ~IProp() = default;
};
DAQCOM_INTERFACE_ID(IProp, IID_IProp)

struct IPropSetup : IProp {
  protected:
    ~IPropSetup() = default;
};
DAQCOM_INTERFACE_ID(IPropSetup, IID_IPropSetup)

struct IPropEnumerated : IProp {
  protected:
    ~IPropEnumerated() = default;
};
DAQCOM_INTERFACE_ID(IPropEnumerated, IID_IPropEnumerated)

struct IPropInitializer : IUnknown {
    STDMETHOD(GetInitialValue)(VARIANT* value) = 0;  // 3
    // 4: the value the property starts from: its value and its default.
    STDMETHOD(SetInitialValue)(VARIANT* value) = 0;

  protected:
    ~IPropInitializer() = default;
};
DAQCOM_INTERFACE_ID(IPropInitializer, IID_IPropInitializer)

// The engine's side of one device object: events, warnings and buffers. Every method accepts
// calls from any thread, and none calls back into the device on the calling thread.
struct IAcqEngine : IUnknown {
    STDMETHOD(IsRunning)(LONG* running) = 0;      // 3
    STDMETHOD(WarningMessage)(BSTR message) = 0;  // 4
    // 5: type EVENT_STOP, EVENT_TRIGGER, EVENT_ERROR or EVENT_MESSAGE; message may be null.
    STDMETHOD(DaqEvent)(LONG type, double time, LONGLONG sample, BSTR message) = 0;
    STDMETHOD(GetBufferingConfig)(LONG* samplesPerBuffer, LONG* bufferCount) = 0;  // 6
    STDMETHOD(PutBuffer)(tagBUFFER* buffer) = 0;  // 7: non-zero is failure
    // 8: S_OK, ENGINE_NO_FREE_BUFFER or ENGINE_NOT_RUNNING.
    STDMETHOD(GetBuffer)(LONG timeout, tagBUFFER** buffer) = 0;

  protected:
    ~IAcqEngine() = default;
};
DAQCOM_INTERFACE_ID(IAcqEngine, IID_IAcqEngine)

// The channels or lines of a device object. Its members are the channel properties: creating
// one adds it to every child; a null name gives the device's own container.
struct IAcqChildContainer : IPropContainer {
    // 7: 0-based index of a child object (S_FALSE and -1 when it is not one of these).
    STDMETHOD(GetChildIndex)(IUnknown* child, LONG* index) = 0;
    STDMETHOD(GetChildInterface)(LONG index, REFIID riid, void** ppv) = 0;  // 8, 0-based
    // 9: the engine's own record, valid while the child lives.
    STDMETHOD(GetChildRecord)(LONG index, tagNESTABLEPROP** record) = 0;
    // 10: a copy from CoTaskMemAlloc (its Name a new BSTR); the caller frees both.
    STDMETHOD(GetChildStruct)(LONG index, tagNESTABLEPROP** record) = 0;
    STDMETHOD(GetChildCount)(LONG* count) = 0;  // 11
    STDMETHOD(GetChildType)(LONG* type) = 0;    // 12: NPAICHANNEL, NPAOCHANNEL or NPDIGITALLINE
    // 13: 0-based index of the child with that name (S_FALSE and -1 when none).
    STDMETHOD(FindChild)(BSTR name, LONG* index) = 0;
    STDMETHOD(DeleteAllChildren)() = 0;  // 14

  protected:
    ~IAcqChildContainer() = default;
};
DAQCOM_INTERFACE_ID(IAcqChildContainer, IID_IAcqChildContainer)

// One channel or line; the child object also answers IPropContainer.
struct IAcqChild : IUnknown {
    STDMETHOD(get_MemberValue)(BSTR name, VARIANT* value) = 0;  // 3
    STDMETHOD(put_MemberValue)(BSTR name, VARIANT* value) = 0;  // 4
    STDMETHOD(GetRecord)(tagNESTABLEPROP** record) = 0;         // 5

  protected:
    ~IAcqChild() = default;
};
DAQCOM_INTERFACE_ID(IAcqChild, IID_IAcqChild)
