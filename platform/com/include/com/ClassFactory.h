// Class factories for the classes of a module. ClassFactory<T> makes a new object of T per
// CreateInstance (aggregated when asked and T allows it). SingletonClassFactory<T> makes one
// object of T, on the first request and under a lock, and hands out that same object on every
// creation; it refuses aggregation. A factory object holds a lock on its module while it lives,
// as does LockServer(TRUE). Thread-safe.
#pragma once

#include <mutex>

#include "com/ComObject.h"
#include "com/ComPtr.h"

namespace daqcom {

// The IUnknown and LockServer shared by the factories.
template <class Derived>
class DAQCOM_MODULE_LOCAL ClassFactoryBase : public IClassFactory {
  public:
    ClassFactoryBase() { thisModule().Lock(); }
    ~ClassFactoryBase() { thisModule().Unlock(); }
    ClassFactoryBase(const ClassFactoryBase&) = delete;
    ClassFactoryBase& operator=(const ClassFactoryBase&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG count = --refs_;
        if (count == 0) delete static_cast<Derived*>(this);
        return count;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) override {
        if (fLock)
            thisModule().Lock();
        else
            thisModule().Unlock();
        return S_OK;
    }

    // A new factory's riid interface; the shape of ClassEntry::createFactory.
    static HRESULT createFactory(REFIID riid, void** ppv) {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        auto* factory = new (std::nothrow) Derived();
        if (!factory) return E_OUTOFMEMORY;
        factory->AddRef();
        const HRESULT hr = factory->QueryInterface(riid, ppv);
        factory->Release();
        return hr;
    }

  private:
    std::atomic<ULONG> refs_{0};
};

template <class T>
class DAQCOM_MODULE_LOCAL ClassFactory final : public ClassFactoryBase<ClassFactory<T>> {
  public:
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                             void** ppvObject) override {
        return createInstance<T>(pUnkOuter, riid, ppvObject);
    }
};

template <class T>
class DAQCOM_MODULE_LOCAL SingletonClassFactory final
    : public ClassFactoryBase<SingletonClassFactory<T>> {
  public:
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                             void** ppvObject) override {
        if (!ppvObject) return E_POINTER;
        *ppvObject = nullptr;
        if (pUnkOuter) return CLASS_E_NOAGGREGATION;
        CComPtr<IUnknown> object;
        const HRESULT hr = instance(object);
        return FAILED(hr) ? hr : object->QueryInterface(riid, ppvObject);
    }

  private:
    // The one object, created on first use; it lives until the process ends.
    static HRESULT instance(CComPtr<IUnknown>& out) {
        static std::mutex mutex;
        static IUnknown* object = nullptr;
        std::lock_guard lock(mutex);
        if (!object) {
            const HRESULT hr =
                createInstance<T>(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object));
            if (FAILED(hr)) return hr;
        }
        out = object;
        return S_OK;
    }
};

}  // namespace daqcom
