// IUnknown and IClassFactory, and the link from an interface type to its IID.
//
// Interfaces are abstract classes whose virtual methods sit in vtable order: slot 0
// QueryInterface, 1 AddRef, 2 Release, then the interface's own methods in declaration order.
// They have no virtual destructor (it would take vtable slots); objects are destroyed by their
// own Release. An interface announces its IID with DAQCOM_INTERFACE_ID in its own namespace, and
// daqcom::uuidOf<I>() finds it; an interface without one does not compile there.
#pragma once

#include <type_traits>

#include "com/Guid.h"
#include "com/HResult.h"

inline constexpr IID IID_IUnknown = daqcom::makeGuid("{00000000-0000-0000-C000-000000000046}");
inline constexpr IID IID_IClassFactory = daqcom::makeGuid("{00000001-0000-0000-C000-000000000046}");

#define DAQCOM_INTERFACE_ID(Interface, iidConstant)                         \
    constexpr const IID& daqcomInterfaceId(std::type_identity<Interface>) { \
        return iidConstant;                                                 \
    }

namespace daqcom {
template <class Interface>
constexpr const IID& uuidOf() {
    return daqcomInterfaceId(std::type_identity<Interface>{});
}
}  // namespace daqcom

// The IID of what pp points to and pp as void**, for QueryInterface-shaped calls.
#define IID_PPV_ARGS(pp) \
    ::daqcom::uuidOf<std::remove_cvref_t<decltype(**(pp))>>(), reinterpret_cast<void**>(pp)

struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

    template <class Q>
    HRESULT QueryInterface(Q** pp) {
        return QueryInterface(daqcom::uuidOf<Q>(), reinterpret_cast<void**>(pp));
    }

  protected:
    ~IUnknown() = default;
};
DAQCOM_INTERFACE_ID(IUnknown, IID_IUnknown)

using LPUNKNOWN = IUnknown*;

struct IClassFactory : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                                     void** ppvObject) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) = 0;

  protected:
    ~IClassFactory() = default;
};
DAQCOM_INTERFACE_ID(IClassFactory, IID_IClassFactory)
