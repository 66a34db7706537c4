// Building COM classes, in the manner of ATL.
//
//   class CThing : public CComObjectRoot, public IThing, public IOther {
//   public:
//       BEGIN_COM_MAP(CThing)
//           COM_INTERFACE_ENTRY(IThing)
//           COM_INTERFACE_ENTRY(IOther)
//       END_COM_MAP()
//       HRESULT FinalConstruct();   // optional, runs once the object is complete
//       void FinalRelease();        // optional, runs before destruction
//       // the interfaces' own methods
//   };
//
// CComObject<CThing> adds the IUnknown methods (QueryInterface by the map, thread-safe
// reference count, delete at zero); CComAggObject<CThing> makes an aggregated instance whose
// interfaces delegate IUnknown to the outer object. daqcom::createInstance<CThing> picks the
// right one; DECLARE_NOT_AGGREGATABLE(CThing) refuses aggregation. The first map entry answers
// IID_IUnknown. Each live object holds a lock on the module that created it.
#pragma once

#include <atomic>
#include <new>

#include "com/ComModule.h"
#include "com/Unknown.h"

namespace daqcom {

struct InterfaceEntry {
    const IID* iid;
    void* (*cast)(void* object);
    // Set instead of cast for entries that forward to an aggregated inner object.
    HRESULT (*forward)(void* object, REFIID riid, void** ppv);
};

// Looks riid up in a map: the matching interface of object, AddRef'ed through itself.
HRESULT queryInterfaceFromMap(void* object, const InterfaceEntry* entries, REFIID riid, void** ppv);

// FinalConstruct, with an exception turned into E_OUTOFMEMORY or E_FAIL: nothing escapes into
// the caller of CreateInstance.
template <class T>
HRESULT guardedFinalConstruct(T& object) {
    try {
        return object.FinalConstruct();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace daqcom

// Base of COM classes: the reference count and, when aggregated, the outer unknown.
class CComObjectRoot {
  public:
    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}
    static constexpr bool aggregatable = true;

    ULONG InternalAddRef() { return ++m_dwRef; }
    ULONG InternalRelease() { return --m_dwRef; }
    IUnknown* GetControllingUnknown() const { return m_pOuterUnknown; }

    std::atomic<ULONG> m_dwRef{0};
    IUnknown* m_pOuterUnknown = nullptr;  // not AddRef'ed: the outer object owns this one
};

struct CComMultiThreadModel {};
template <class ThreadModel = CComMultiThreadModel>
using CComObjectRootEx = CComObjectRoot;

#define DECLARE_NOT_AGGREGATABLE(Class) static constexpr bool aggregatable = false;

#define BEGIN_COM_MAP(Class)                                                   \
    using DaqComMapClass = Class;                                              \
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {                  \
        return ::daqcom::queryInterfaceFromMap(this, GetEntries(), riid, ppv); \
    }                                                                          \
    static const ::daqcom::InterfaceEntry* GetEntries() {                      \
        static const ::daqcom::InterfaceEntry entries[] = {
#define COM_INTERFACE_ENTRY_IID(iid, Interface)                                                 \
    {&(iid),                                                                                    \
     [](void* p) -> void* { return static_cast<Interface*>(static_cast<DaqComMapClass*>(p)); }, \
     nullptr},
#define COM_INTERFACE_ENTRY(Interface) \
    COM_INTERFACE_ENTRY_IID(::daqcom::uuidOf<Interface>(), Interface)
// An interface reached through one base, for an interface that several bases derive from.
#define COM_INTERFACE_ENTRY2(Interface, Via)                                                 \
    {&::daqcom::uuidOf<Interface>(),                                                         \
     [](void* p) -> void* {                                                                  \
         return static_cast<Interface*>(static_cast<Via*>(static_cast<DaqComMapClass*>(p))); \
     },                                                                                      \
     nullptr},
// Forwards iid to the inner object of an aggregation, held in the IUnknown* member.
#define COM_INTERFACE_ENTRY_AGGREGATE(iid, member)                                      \
    {&(iid), nullptr, [](void* p, REFIID riid, void** ppv) -> HRESULT {                 \
         auto* self = static_cast<DaqComMapClass*>(p);                                  \
         return self->member ? self->member->QueryInterface(riid, ppv) : E_NOINTERFACE; \
     }},
#define END_COM_MAP()             \
    { nullptr, nullptr, nullptr } \
    }                             \
    ;                             \
    return entries;               \
    }

// A standalone object of Base.
template <class Base>
class DAQCOM_MODULE_LOCAL CComObject final : public Base {
  public:
    CComObject() { daqcom::thisModule().Lock(); }
    ~CComObject() {
        this->FinalRelease();
        daqcom::thisModule().Unlock();
    }
    CComObject(const CComObject&) = delete;
    CComObject& operator=(const CComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return this->InternalQueryInterface(riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return this->InternalAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = this->InternalRelease();
        if (left == 0) delete this;
        return left;
    }

    // A new object with reference count 0, after its FinalConstruct.
    static HRESULT CreateInstance(CComObject** pp) {
        if (!pp) return E_POINTER;
        *pp = nullptr;
        CComObject* p = nullptr;
        try {
            p = new (std::nothrow) CComObject();
        } catch (...) {
            return E_FAIL;
        }
        if (!p) return E_OUTOFMEMORY;
        p->InternalAddRef();  // keeps FinalConstruct's own QueryInterface/Release from deleting
        const HRESULT hr = daqcom::guardedFinalConstruct(*p);
        p->InternalRelease();
        if (FAILED(hr)) {
            delete p;
            return hr;
        }
        *pp = p;
        return S_OK;
    }
};

// Base inside an aggregation: its IUnknown methods are the outer object's.
template <class Base>
class DAQCOM_MODULE_LOCAL CComContainedObject final : public Base {
  public:
    explicit CComContainedObject(IUnknown* outer) { this->m_pOuterUnknown = outer; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return this->m_pOuterUnknown->QueryInterface(riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return this->m_pOuterUnknown->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return this->m_pOuterUnknown->Release(); }
};

// The inner object of an aggregation: this is its own (non-delegating) IUnknown, which only
// the outer object holds; every other interface belongs to the contained Base.
template <class Base>
class DAQCOM_MODULE_LOCAL CComAggObject final : public IUnknown {
  public:
    explicit CComAggObject(IUnknown* outer) : m_contained(outer) { daqcom::thisModule().Lock(); }
    ~CComAggObject() {
        m_contained.FinalRelease();
        daqcom::thisModule().Unlock();
    }
    CComAggObject(const CComAggObject&) = delete;
    CComAggObject& operator=(const CComAggObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        if (riid == IID_IUnknown) {
            *ppv = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        return m_contained.InternalQueryInterface(riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_dwRef; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG count = --m_dwRef;
        if (count == 0) delete this;
        return count;
    }

    static HRESULT CreateInstance(IUnknown* outer, CComAggObject** pp) {
        if (!pp) return E_POINTER;
        *pp = nullptr;
        if (!outer) return E_INVALIDARG;
        CComAggObject* p = nullptr;
        try {
            p = new (std::nothrow) CComAggObject(outer);
        } catch (...) {
            return E_FAIL;
        }
        if (!p) return E_OUTOFMEMORY;
        ++p->m_dwRef;
        const HRESULT hr = daqcom::guardedFinalConstruct(p->m_contained);
        --p->m_dwRef;
        if (FAILED(hr)) {
            delete p;
            return hr;
        }
        *pp = p;
        return S_OK;
    }

    CComContainedObject<Base> m_contained;

  private:
    std::atomic<ULONG> m_dwRef{0};
};

namespace daqcom {

// Creates an object of T, aggregated when outer is given (then riid must be IID_IUnknown),
// and answers its riid interface.
template <class T>
HRESULT createInstance(IUnknown* outer, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    IUnknown* object = nullptr;  // one reference
    if (outer) {
        if (!T::aggregatable || riid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
        CComAggObject<T>* p = nullptr;
        const HRESULT hr = CComAggObject<T>::CreateInstance(outer, &p);
        if (FAILED(hr)) return hr;
        object = p;
        object->AddRef();
    } else {
        CComObject<T>* p = nullptr;
        const HRESULT hr = CComObject<T>::CreateInstance(&p);
        if (FAILED(hr)) return hr;
        p->InternalQueryInterface(IID_IUnknown, reinterpret_cast<void**>(&object));
    }
    const HRESULT hr = object->QueryInterface(riid, ppv);
    object->Release();  // deletes the object when the query failed
    return hr;
}

}  // namespace daqcom
