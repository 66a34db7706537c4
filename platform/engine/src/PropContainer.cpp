/*
 * Stores named members behind a COM interface, where a member is a plain value, a Property or a
 * nested container. Names are matched without regard to ASCII case through an index into a vector,
 * which keeps the order of insertion. The COM methods validate their pointers and pass on to the
 * C++ methods, which look entries up under one mutex. Calls that read or store a Property's value
 * are made after that mutex is released.
 */
#include "engine/PropContainer.h"

#include "com/ComFrame.h"
#include "engine/EngineError.h"
#include "engine/Names.h"

namespace daqengine {

CComPtr<PropContainer> PropContainer::create() {
    return CComPtr<PropContainer>(new PropContainer);
}

STDMETHODIMP PropContainer::QueryInterface(REFIID riid, void** ppv) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!ppv) return E_POINTER;
        // When an outer object exists, IUnknown requests go to it, so that every part of the
        // aggregate reports the same identity. AddRef and Release follow the same rule, and the
        // outer object's count then governs the lifetime.
        if (riid == IID_IPropContainer || (!outer_ && riid == IID_IUnknown)) {
            *ppv = static_cast<IPropContainer*>(this);
            AddRef();
            return S_OK;
        }
        if (outer_) return outer_->QueryInterface(riid, ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    });
}

STDMETHODIMP_(ULONG) PropContainer::AddRef() {
    return outer_ ? outer_->AddRef() : refs_.addRef();
}

STDMETHODIMP_(ULONG) PropContainer::Release() {
    if (outer_) return outer_->Release();
    const ULONG left = refs_.release();
    if (left == 0) delete this;
    return left;
}

STDMETHODIMP PropContainer::get_MemberValue(BSTR name, VARIANT* value) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!value) return E_POINTER;
        CComVariant found;
        if (!member(bstrView(name), found)) return DISP_E_MEMBERNOTFOUND;
        return found.Detach(value);
    });
}

STDMETHODIMP PropContainer::put_MemberValue(BSTR name, VARIANT* value) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!value) return E_POINTER;
        if (bstrView(name).empty()) return E_INVALIDARG;
        return setMember(bstrView(name), *value);
    });
}

STDMETHODIMP PropContainer::GetMemberInterface(BSTR name, REFIID riid, void** ppv) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        // A null name asks for the container itself. A member held as a plain value has no object
        // to query, so it ends in DISP_E_MEMBERNOTFOUND like an unknown name.
        if (!name) return QueryInterface(riid, ppv);
        if (auto found = property(bstrView(name))) return found->QueryInterface(riid, ppv);
        if (auto found = container(bstrView(name))) return found->QueryInterface(riid, ppv);
        return DISP_E_MEMBERNOTFOUND;
    });
}

STDMETHODIMP PropContainer::CreateProperty(BSTR name, VARIANT* initialValue, REFIID riid,
                                           void** ppv) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (bstrView(name).empty()) return E_INVALIDARG;
        // An existing property is returned as it is, and the initial value is then ignored. A
        // plain value of the same name does not count as a property, so its entry is given one and
        // reads go to that from then on.
        auto created = property(bstrView(name));
        if (!created) {
            const CComVariant initial = initialValue ? CComVariant(*initialValue) : CComVariant();
            created = addProperty(bstrView(name), Property::typeFor(initialValue, riid), initial);
        }
        return created->QueryInterface(riid, ppv);
    });
}

CComPtr<Property> PropContainer::property(std::u16string_view name) const {
    std::lock_guard lock(mutex_);
    const Entry* entry = find(name);
    return entry ? entry->property : CComPtr<Property>();
}

CComPtr<Property> PropContainer::addProperty(std::u16string_view name, PropType type,
                                             const VARIANT& initial) {
    auto created = Property::create(std::u16string(name), type, initial);
    std::lock_guard lock(mutex_);
    Entry& entry = insert(name);
    entry.property = created;
    return created;
}

CComPtr<PropContainer> PropContainer::container(std::u16string_view name) const {
    std::lock_guard lock(mutex_);
    const Entry* entry = find(name);
    return entry ? entry->container : CComPtr<PropContainer>();
}

CComPtr<PropContainer> PropContainer::addContainer(std::u16string_view name) {
    auto created = create();
    std::lock_guard lock(mutex_);
    insert(name).container = created;
    return created;
}

bool PropContainer::member(std::u16string_view name, CComVariant& value) const {
    CComPtr<Property> found;
    {
        std::lock_guard lock(mutex_);
        const Entry* entry = find(name);
        if (!entry) return false;
        if (entry->container) {
            value = CComVariant(static_cast<IUnknown*>(entry->container.get()));
            return true;
        }
        if (!entry->property) {
            value = entry->value;
            return true;
        }
        // Only the reference is taken under the lock. Reading the value may run a live source,
        // which could itself call back into this container and would then need the mutex.
        found = entry->property;
    }
    value = found->value();
    return true;
}

CComVariant PropContainer::requireMember(std::u16string_view name) const {
    CComVariant value;
    if (!member(name, value))
        throw EngineError("There is no property named '" + narrow(name) + "'.");
    return value;
}

HRESULT PropContainer::setMember(std::u16string_view name, const VARIANT& value) {
    CComPtr<Property> found;
    {
        std::lock_guard lock(mutex_);
        const Entry* entry = find(name);
        if (entry && entry->container) return E_INVALIDARG;
        // An unknown name becomes a plain value, stored with whatever type it arrives in. Only a
        // member backed by a Property has its input converted, and that can fail with a type or
        // overflow error.
        if (!entry || !entry->property) {
            Entry& plain = insert(name);
            return VariantCopy(&plain.value, &value);
        }
        found = entry->property;
    }
    return found->store(value);
}

std::vector<std::u16string> PropContainer::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::u16string> list;
    for (const auto& entry : entries_) list.push_back(entry.name);
    return list;
}

std::vector<CComPtr<Property>> PropContainer::properties() const {
    std::lock_guard lock(mutex_);
    std::vector<CComPtr<Property>> list;
    for (const auto& entry : entries_)
        if (entry.property) list.push_back(entry.property);
    return list;
}

void PropContainer::clear() {
    // Declared before the lock so that it is destroyed after it: the members are released with the
    // mutex free, and a destructor that reaches back here does not block.
    std::vector<Entry> dropped;
    std::lock_guard lock(mutex_);
    dropped.swap(entries_);
    index_.clear();
}

// Call with the mutex held, and do not use the pointer after releasing it: a later insert may move
// the vector's storage.
const PropContainer::Entry* PropContainer::find(std::u16string_view name) const {
    const auto found = index_.find(foldName(name));
    return found == index_.end() ? nullptr : &entries_[found->second];
}

PropContainer::Entry& PropContainer::insert(std::u16string_view name) {
    const auto key = foldName(name);
    const auto found = index_.find(key);
    if (found != index_.end()) return entries_[found->second];
    // The size before the push is the position of the new entry, so the third member gets index 2.
    // Positions stay valid because entries are never removed singly; clear empties vector and
    // index together.
    index_.emplace(key, entries_.size());
    entries_.push_back(Entry{std::u16string(name), CComVariant(), {}, {}});
    return entries_.back();
}

}  // namespace daqengine
