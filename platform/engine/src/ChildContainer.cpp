/*
 * Presents a list of child objects as a COM container that belongs to an outer object: reference
 * counts and foreign interfaces go to that object, and member access goes to templates_. assign()
 * swaps the list whole under a mutex, and readers take counted pointers under the same mutex, so
 * calls on a child run after it is released. Positions at the COM interface start at 0, while the
 * index set in each child starts at 1.
 */
#include "engine/ChildContainer.h"

#include "com/ComFrame.h"
#include "com/TaskMem.h"
#include "engine/Names.h"
#include "engine/VariantTools.h"

namespace daqengine {

ChildContainer::ChildContainer(IUnknown* outer, IPropContainer* deviceContainer, LONG childType,
                               ChildNames names)
    : outer_(outer),
      deviceContainer_(deviceContainer),
      childType_(childType),
      names_(std::move(names)) {}

STDMETHODIMP ChildContainer::QueryInterface(REFIID riid, void** ppv) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!ppv) return E_POINTER;
        if (riid == IID_IAcqChildContainer) {
            *ppv = static_cast<IAcqChildContainer*>(this);
            AddRef();
            return S_OK;
        }
        // A request for IUnknown also ends up here, so the outer object alone decides the COM
        // identity that clients compare.
        return outer_->QueryInterface(riid, ppv);
    });
}

STDMETHODIMP_(ULONG) ChildContainer::AddRef() {
    return outer_->AddRef();
}

STDMETHODIMP_(ULONG) ChildContainer::Release() {
    return outer_->Release();
}

STDMETHODIMP ChildContainer::get_MemberValue(BSTR name, VARIANT* value) {
    return daqcom::comFrame([&]() -> HRESULT { return templates_->get_MemberValue(name, value); });
}

STDMETHODIMP ChildContainer::put_MemberValue(BSTR name, VARIANT* value) {
    return daqcom::comFrame([&]() -> HRESULT { return templates_->put_MemberValue(name, value); });
}

STDMETHODIMP ChildContainer::GetMemberInterface(BSTR name, REFIID riid, void** ppv) {
    return daqcom::comFrame([&]() -> HRESULT {
        // A null name means the device container itself, not one of the templates' members.
        if (!name) {
            if (!ppv) return E_POINTER;
            return deviceContainer_->QueryInterface(riid, ppv);
        }
        return templates_->GetMemberInterface(name, riid, ppv);
    });
}

STDMETHODIMP ChildContainer::CreateProperty(BSTR name, VARIANT* initialValue, REFIID riid,
                                            void** ppv) {
    return daqcom::comFrame(
        [&]() -> HRESULT { return templates_->CreateProperty(name, initialValue, riid, ppv); });
}

STDMETHODIMP ChildContainer::GetChildIndex(IUnknown* child, LONG* index) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!index) return E_POINTER;
        *index = -1;
        *index = static_cast<LONG>(positionOf(child));
        // An object that is not in the list still gives a success code, so callers must test for
        // S_FALSE or -1 and not just for failure.
        return *index < 0 ? S_FALSE : S_OK;
    });
}

STDMETHODIMP ChildContainer::GetChildInterface(LONG index, REFIID riid, void** ppv) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        // A negative index is stopped before the cast to unsigned, and one past the end gets a
        // null pointer from child(); both end as E_INVALIDARG. The counted pointer keeps the child
        // alive for the call even if assign() replaces the list meanwhile.
        const auto found = index >= 0 ? child(static_cast<std::size_t>(index)) : CComPtr<Child>();
        if (!found) return E_INVALIDARG;
        return found->QueryInterface(riid, ppv);
    });
}

// Hands out the pointer that the child's record() returns, without copying. The reference taken
// here ends on return, so the caller must not count on it to keep the record alive.
STDMETHODIMP ChildContainer::GetChildRecord(LONG index, tagNESTABLEPROP** record) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!record) return E_POINTER;
        *record = nullptr;
        const auto found = index >= 0 ? child(static_cast<std::size_t>(index)) : CComPtr<Child>();
        if (!found) return E_INVALIDARG;
        *record = found->record();
        return S_OK;
    });
}

STDMETHODIMP ChildContainer::GetChildStruct(LONG index, tagNESTABLEPROP** record) {
    return daqcom::comFrame([&]() -> HRESULT {
        tagNESTABLEPROP* own = nullptr;
        const HRESULT hr = GetChildRecord(index, &own);
        if (FAILED(hr)) return hr;
        // The caller receives this memory, so it comes from the COM task allocator, which lets
        // CoTaskMemFree release it.
        auto* copy = static_cast<tagNESTABLEPROP*>(CoTaskMemAlloc(sizeof(tagNESTABLEPROP)));
        if (!copy) return E_OUTOFMEMORY;
        *copy = *own;
        // The assignment above copied only the Name pointer. A string of its own lets the copy be
        // freed without touching the child's name.
        copy->Name = newBstr(bstrView(own->Name));
        *record = copy;
        return S_OK;
    });
}

STDMETHODIMP ChildContainer::GetChildCount(LONG* count) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!count) return E_POINTER;
        *count = static_cast<LONG>(this->count());
        return S_OK;
    });
}

STDMETHODIMP ChildContainer::GetChildType(LONG* type) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!type) return E_POINTER;
        *type = childType_;
        return S_OK;
    });
}

// Compares names in list order, so the first of several equal names wins. Children with an empty
// name are passed over, which means that a search for an empty name ends with -1 and S_FALSE.
STDMETHODIMP ChildContainer::FindChild(BSTR name, LONG* index) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!index) return E_POINTER;
        // Works on a copy of the list, so the property reads below run without the mutex; the
        // index found refers to that copy.
        const auto list = children();
        for (std::size_t i = 0; i < list.size(); ++i) {
            CComVariant value;
            list[i]->value(names_.name, value);
            const auto text = toText(value);
            if (text && !text->empty() && sameName(*text, bstrView(name))) {
                *index = static_cast<LONG>(i);
                return S_OK;
            }
        }
        *index = -1;
        return S_FALSE;
    });
}

STDMETHODIMP ChildContainer::DeleteAllChildren() {
    // Deleting is left to the deleteAll_ callback; without one the call reports E_NOTIMPL.
    return daqcom::comFrame([&]() -> HRESULT { return deleteAll_ ? deleteAll_() : E_NOTIMPL; });
}

// Only creates the child; it joins the list when it is passed to assign(). It also receives
// revision_, the counter that assign() advances.
CComPtr<Child> ChildContainer::makeChild(LONG hardwareId) const {
    return Child::create(templates_, names_, childType_, hardwareId, revision_);
}

std::size_t ChildContainer::count() const {
    std::lock_guard lock(mutex_);
    return children_.size();
}

CComPtr<Child> ChildContainer::child(std::size_t position) const {
    std::lock_guard lock(mutex_);
    return position < children_.size() ? children_[position] : CComPtr<Child>();
}

std::vector<CComPtr<Child>> ChildContainer::children() const {
    std::lock_guard lock(mutex_);
    return children_;
}

long ChildContainer::positionOf(const Child* child) const {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<long>(i);
    return -1;
}

// Null and objects without IAcqChild give -1. The interface found is then matched by address
// against the list.
long ChildContainer::positionOf(IUnknown* object) const {
    if (!object) return -1;
    CComPtr<IAcqChild> asChild;
    if (FAILED(object->QueryInterface(IID_IAcqChild, reinterpret_cast<void**>(&asChild))))
        return -1;
    return positionOf(static_cast<Child*>(asChild.get()));
}

// Replaces the whole list and renumbers it: three children get the indexes 1, 2 and 3, while
// GetChildIndex() reports them as 0, 1 and 2.
void ChildContainer::assign(std::vector<CComPtr<Child>> children) {
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->setIndex(static_cast<LONG>(i + 1));
    // Declared before the lock so that it is destroyed after the lock is released: the old
    // children's last references then go without the mutex held, and a child's cleanup may call
    // back into this container.
    std::vector<CComPtr<Child>> old;
    std::lock_guard lock(mutex_);
    old.swap(children_);
    children_ = std::move(children);
    ++*revision_;
}

}  // namespace daqengine
