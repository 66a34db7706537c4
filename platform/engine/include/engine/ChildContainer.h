// The channels (or lines) of one object, in order, and the channel properties they share.
// Part of the engine object, whose identity and lifetime it shares.
//
// Thread-safety: any thread; the child list is guarded by the container's mutex, which is
// never held while a device is called. The engine changes the list only on behalf of the user
// or the device, serialised by the object's device lock.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/Child.h"

namespace daqengine {

class ChildContainer final : public IAcqChildContainer {
  public:
    ChildContainer(IUnknown* outer, IPropContainer* deviceContainer, LONG childType,
                   ChildNames names);
    ChildContainer(const ChildContainer&) = delete;
    ChildContainer& operator=(const ChildContainer&) = delete;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IPropContainer
    STDMETHODIMP get_MemberValue(BSTR name, VARIANT* value) override;
    STDMETHODIMP put_MemberValue(BSTR name, VARIANT* value) override;
    STDMETHODIMP GetMemberInterface(BSTR name, REFIID riid, void** ppv) override;
    STDMETHODIMP CreateProperty(BSTR name, VARIANT* initialValue, REFIID riid, void** ppv) override;
    // IAcqChildContainer
    STDMETHODIMP GetChildIndex(IUnknown* child, LONG* index) override;
    STDMETHODIMP GetChildInterface(LONG index, REFIID riid, void** ppv) override;
    STDMETHODIMP GetChildRecord(LONG index, tagNESTABLEPROP** record) override;
    STDMETHODIMP GetChildStruct(LONG index, tagNESTABLEPROP** record) override;
    STDMETHODIMP GetChildCount(LONG* count) override;
    STDMETHODIMP GetChildType(LONG* type) override;
    STDMETHODIMP FindChild(BSTR name, LONG* index) override;
    STDMETHODIMP DeleteAllChildren() override;

    PropContainer& templates() { return *templates_; }
    const ChildNames& names() const { return names_; }
    // A new child that is not in the list yet.
    CComPtr<Child> makeChild(LONG hardwareId) const;
    std::size_t count() const;
    CComPtr<Child> child(std::size_t position) const;
    std::vector<CComPtr<Child>> children() const;
    // Position of a child, or -1.
    long positionOf(const Child* child) const;
    long positionOf(IUnknown* object) const;
    // Replaces the list; every record's Index becomes its 1-based position.
    void assign(std::vector<CComPtr<Child>> children);
    // Changes with every change of the list or of a child's values.
    std::uint64_t revision() const { return revision_->load(); }
    // Runs the engine's deletion of every child when a device asks for it.
    void setDeleteAll(std::function<HRESULT()> deleteAll) { deleteAll_ = std::move(deleteAll); }

  private:
    IUnknown* const outer_;
    IPropContainer* const deviceContainer_;
    const LONG childType_;
    const ChildNames names_;
    const CComPtr<PropContainer> templates_ = PropContainer::create();
    const ChildRevision revision_ = std::make_shared<std::atomic<std::uint64_t>>(0);
    mutable std::mutex mutex_;
    std::vector<CComPtr<Child>> children_;
    std::function<HRESULT()> deleteAll_;
};

}  // namespace daqengine
