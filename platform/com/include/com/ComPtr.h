// CComPtr<T>: owns one reference to an interface. CComQIPtr<T> fills itself by QueryInterface.
// A pointer object belongs to one thread at a time; the reference counts it touches are
// thread-safe.
#pragma once

#include <memory>
#include <utility>

#include "com/Activation.h"
#include "com/Unknown.h"

template <class T>
class CComPtr {
  public:
    CComPtr() = default;
    CComPtr(T* p) : p_(p) {  // NOLINT: implicit like its namesake
        if (p_) p_->AddRef();
    }
    CComPtr(const CComPtr& other) : CComPtr(other.p_) {}
    CComPtr(CComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ~CComPtr() { Release(); }

    CComPtr& operator=(const CComPtr& other) { return *this = other.p_; }
    CComPtr& operator=(CComPtr&& other) noexcept {
        if (this != std::addressof(other)) {
            Release();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    CComPtr& operator=(T* p) {
        if (p) p->AddRef();
        Release();
        p_ = p;
        return *this;
    }

    operator T*() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    // For out-parameters: the pointer must be empty, as the callee overwrites it.
    T** operator&() { return &p_; }
    bool operator!() const { return p_ == nullptr; }
    T* get() const { return p_; }

    void Release() {
        if (T* p = std::exchange(p_, nullptr)) p->Release();
    }
    // Takes over a reference without AddRef.
    void Attach(T* p) {
        Release();
        p_ = p;
    }
    // Hands the reference to the caller.
    T* Detach() { return std::exchange(p_, nullptr); }
    HRESULT CopyTo(T** pp) const {
        if (!pp) return E_POINTER;
        *pp = p_;
        if (p_) p_->AddRef();
        return S_OK;
    }
    template <class Q>
    HRESULT QueryInterface(Q** pp) const {
        if (!pp) return E_POINTER;
        *pp = nullptr;
        if (!p_) return E_POINTER;
        return p_->QueryInterface(daqcom::uuidOf<Q>(), reinterpret_cast<void**>(pp));
    }
    bool IsEqualObject(IUnknown* other) const;
    // Creates an object of the class and keeps its T interface; the pointer must be empty.
    HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer = nullptr,
                             DWORD context = CLSCTX_ALL) {
        return ::CoCreateInstance(clsid, outer, context, daqcom::uuidOf<T>(),
                                  reinterpret_cast<void**>(&p_));
    }
    HRESULT CoCreateInstance(LPCOLESTR progId, IUnknown* outer = nullptr,
                             DWORD context = CLSCTX_ALL) {
        CLSID clsid{};
        const HRESULT hr = CLSIDFromProgID(progId, &clsid);
        return FAILED(hr) ? hr : CoCreateInstance(clsid, outer, context);
    }

  protected:
    T* p_ = nullptr;
};

template <class T, const IID* piid = nullptr>
class CComQIPtr : public CComPtr<T> {
  public:
    CComQIPtr() = default;
    CComQIPtr(IUnknown* unknown) {  // NOLINT: implicit like its namesake
        if (!unknown) return;
        if constexpr (piid != nullptr)
            unknown->QueryInterface(*piid, reinterpret_cast<void**>(&this->p_));
        else
            unknown->QueryInterface(daqcom::uuidOf<T>(), reinterpret_cast<void**>(&this->p_));
    }
};

template <class T>
bool CComPtr<T>::IsEqualObject(IUnknown* other) const {
    if (!p_ || !other) return p_ == nullptr && other == nullptr;
    CComQIPtr<IUnknown> a(static_cast<IUnknown*>(p_));
    CComQIPtr<IUnknown> b(other);
    return a.get() == b.get();
}
