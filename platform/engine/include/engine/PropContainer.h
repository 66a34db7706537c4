// A container of members: plain values (the "daqhwinfo" fields), properties and nested
// containers, in the order they were added. Names are case-insensitive.
//
// A container is either standalone (its own reference count) or part of an engine object,
// whose identity and lifetime it then shares. Thread-safety: any thread; the entry list is
// guarded by the container's mutex.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "com/ComPtr.h"
#include "engine/Property.h"

namespace daqengine {

class PropContainer final : public IPropContainer {
  public:
    static CComPtr<PropContainer> create();
    // Part of outer: reference counts and other interfaces are outer's.
    explicit PropContainer(IUnknown* outer) : outer_(outer) {}
    PropContainer(const PropContainer&) = delete;
    PropContainer& operator=(const PropContainer&) = delete;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IPropContainer
    STDMETHODIMP get_MemberValue(BSTR name, VARIANT* value) override;
    STDMETHODIMP put_MemberValue(BSTR name, VARIANT* value) override;
    STDMETHODIMP GetMemberInterface(BSTR name, REFIID riid, void** ppv) override;
    STDMETHODIMP CreateProperty(BSTR name, VARIANT* initialValue, REFIID riid, void** ppv) override;

    CComPtr<Property> property(std::u16string_view name) const;
    CComPtr<Property> addProperty(std::u16string_view name, PropType type, const VARIANT& initial);
    CComPtr<PropContainer> container(std::u16string_view name) const;
    CComPtr<PropContainer> addContainer(std::u16string_view name);
    // The value of a property or plain member; false when there is none of that name.
    bool member(std::u16string_view name, CComVariant& value) const;
    // The same, or EngineError "There is no property named ..." when there is none.
    CComVariant requireMember(std::u16string_view name) const;
    // A property's value stored without checks, or a plain member set or added.
    HRESULT setMember(std::u16string_view name, const VARIANT& value);
    std::vector<std::u16string> names() const;
    std::vector<CComPtr<Property>> properties() const;
    // Drops every member (when the owning object closes, breaking reference cycles).
    void clear();

  private:
    PropContainer() = default;

    struct Entry {
        std::u16string name;
        CComVariant value;
        CComPtr<Property> property;
        CComPtr<PropContainer> container;
    };
    const Entry* find(std::u16string_view name) const;
    Entry& insert(std::u16string_view name);

    IUnknown* const outer_ = nullptr;
    RefCount refs_;
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::unordered_map<std::u16string, std::size_t> index_;
};

}  // namespace daqengine
