// One channel or line of an object: its record, which devices hold on to, and its own values
// of the channel properties (the templates of the child container).
//
// Thread-safety: any thread; the values and the record are guarded by the child's mutex.
// Devices read the record without it, which is why the engine changes a record only while
// no run is active.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "com/ComPtr.h"
#include "engine/PropContainer.h"

namespace daqengine {

// The members of a child that mirror its record.
struct ChildNames {
    std::u16string hardwareId;  // "HwChannel" or "HwLine"
    std::u16string name;        // "ChannelName" or "LineName"
};

// Counts every change of the children of one container, so that readers can tell that what
// they derived from them is still good; shared by the container and its children, which may
// outlive it.
using ChildRevision = std::shared_ptr<std::atomic<std::uint64_t>>;

class Child final : public IAcqChild, public IPropContainer {
  public:
    // Values start from the templates' defaults; every later store counts in revision.
    static CComPtr<Child> create(CComPtr<PropContainer> templates, const ChildNames& names,
                                 LONG type, LONG hardwareId, ChildRevision revision);

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IAcqChild and IPropContainer
    STDMETHODIMP get_MemberValue(BSTR name, VARIANT* value) override;
    STDMETHODIMP put_MemberValue(BSTR name, VARIANT* value) override;
    STDMETHODIMP GetRecord(tagNESTABLEPROP** record) override;
    STDMETHODIMP GetMemberInterface(BSTR name, REFIID riid, void** ppv) override;
    STDMETHODIMP CreateProperty(BSTR name, VARIANT* initialValue, REFIID riid, void** ppv) override;

    tagNESTABLEPROP* record() { return &record_; }
    // The value of a member; false when the child has no such member.
    bool value(std::u16string_view name, CComVariant& out) const;
    // Stores a value, converted by its template, and mirrors it into the record.
    HRESULT store(std::u16string_view name, const VARIANT& value);
    void setIndex(LONG position) {
        std::lock_guard lock(mutex_);
        record_.Index = position;
    }

  private:
    Child(CComPtr<PropContainer> templates, ChildNames names, ChildRevision revision);
    ~Child();

    RefCount refs_;
    const CComPtr<PropContainer> templates_;
    const ChildNames names_;
    const ChildRevision revision_;
    mutable std::mutex mutex_;
    tagNESTABLEPROP record_{};
    std::unordered_map<std::u16string, CComVariant> values_;
};

}  // namespace daqengine
