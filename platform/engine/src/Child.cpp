/*
 * Represents one channel as a COM object. Its values sit in a map keyed by folded property name,
 * while a fixed record carries the few fields that are passed to the device. The definitions and
 * defaults come from a template container, which store() uses to convert a value before it changes
 * the map and, where needed, the record. Each successful store also advances a revision counter
 * supplied from outside.
 */
#include "engine/Child.h"

#include "com/Bstr.h"
#include "com/ComFrame.h"
#include "engine/Names.h"
#include "engine/VariantTools.h"
#include "numeric/SaturatingCast.h"

namespace daqengine {

// The defaults go straight into the map, but the hardware ID goes through store(), which also
// copies it into the record. The record's Name begins as an empty string, owned by the child and
// freed in its destructor.
CComPtr<Child> Child::create(CComPtr<PropContainer> templates, const ChildNames& names, LONG type,
                             LONG hardwareId, ChildRevision revision) {
    CComPtr<Child> child(new Child(templates, names, std::move(revision)));
    for (const auto& property : templates->properties())
        child->values_[foldName(property->name())] = property->defaultValue();
    child->record_.StructSize = sizeof(tagNESTABLEPROP);
    child->record_.Type = type;
    child->record_.Name = newBstr(u"");
    child->store(names.hardwareId, longVariant(hardwareId));
    return child;
}

Child::Child(CComPtr<PropContainer> templates, ChildNames names, ChildRevision revision)
    : templates_(std::move(templates)), names_(std::move(names)), revision_(std::move(revision)) {}

Child::~Child() {
    SysFreeString(record_.Name);
}

STDMETHODIMP Child::QueryInterface(REFIID riid, void** ppv) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!ppv) return E_POINTER;
        // IUnknown is answered through IAcqChild, so each request for it yields the same pointer,
        // as COM identity requires.
        if (riid == IID_IUnknown || riid == IID_IAcqChild)
            *ppv = static_cast<IAcqChild*>(this);
        else if (riid == IID_IPropContainer)
            *ppv = static_cast<IPropContainer*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    });
}

STDMETHODIMP_(ULONG) Child::AddRef() {
    return refs_.addRef();
}

STDMETHODIMP_(ULONG) Child::Release() {
    const ULONG left = refs_.release();
    if (left == 0) delete this;
    return left;
}

STDMETHODIMP Child::get_MemberValue(BSTR name, VARIANT* value) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!value) return E_POINTER;
        CComVariant found;
        if (!this->value(bstrView(name), found)) return DISP_E_MEMBERNOTFOUND;
        // Moves the value out to the caller, who then has to clear it.
        return found.Detach(value);
    });
}

STDMETHODIMP Child::put_MemberValue(BSTR name, VARIANT* value) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!value) return E_POINTER;
        if (bstrView(name).empty()) return E_INVALIDARG;
        return store(bstrView(name), *value);
    });
}

STDMETHODIMP Child::GetRecord(tagNESTABLEPROP** record) {
    return daqcom::comFrame([&]() -> HRESULT {
        // The caller gets the live record and not a copy: it is valid as long as the child lives,
        // and later stores show in it.
        if (!record) return E_POINTER;
        *record = &record_;
        return S_OK;
    });
}

STDMETHODIMP Child::GetMemberInterface(BSTR name, REFIID riid, void** ppv) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!ppv) return E_POINTER;
        // No name asks for the child itself. A name leads to the definition in the templates, not
        // to this channel's value.
        if (!name) return QueryInterface(riid, ppv);
        return templates_->GetMemberInterface(name, riid, ppv);
    });
}

STDMETHODIMP Child::CreateProperty(BSTR name, VARIANT* initialValue, REFIID riid, void** ppv) {
    return daqcom::comFrame(
        [&]() -> HRESULT { return templates_->CreateProperty(name, initialValue, riid, ppv); });
}

// Looks in the record for the index, then in the stored values, and last at the template's
// default. False means that the name is known in none of them.
bool Child::value(std::u16string_view name, CComVariant& out) const {
    const auto key = foldName(name);
    {
        std::lock_guard lock(mutex_);
        // The position is kept in the record, so an "index" entry in the map is never consulted.
        if (key == u"index") {
            out = longVariant(record_.Index);
            return true;
        }
        const auto found = values_.find(key);
        if (found != values_.end()) {
            out = found->second;
            return true;
        }
    }
    // Reached with the mutex released, so the child's lock is not held during the call into the
    // templates.
    const auto property = templates_->property(name);
    if (!property) return false;
    out = property->defaultValue();
    return true;
}

// A value that cannot be converted to the property's type is refused before anything changes. A
// name without a template is stored as it comes.
HRESULT Child::store(std::u16string_view name, const VARIANT& value) {
    CComVariant converted(value);
    if (const auto property = templates_->property(name)) {
        CComVariant checked;
        const HRESULT hr = property->convertValue(value, checked);
        if (FAILED(hr)) return hr;
        converted = checked;
    }
    const auto key = foldName(name);
    std::lock_guard lock(mutex_);
    // The hardware ID and the name exist twice, in the map and in the record, and have to change
    // together under the lock.
    if (key == foldName(names_.hardwareId)) {
        if (const auto number = toDouble(converted))
            record_.HwChan = numeric::saturatingCast<LONG>(*number);
    } else if (key == foldName(names_.name)) {
        if (const auto text = toText(converted)) {
            // The record owns its string, so the old one is freed here; a Name pointer read from
            // the record earlier is invalid afterwards.
            SysFreeString(record_.Name);
            record_.Name = newBstr(*text);
        }
    }
    values_[key] = converted;
    // Advances even when the new value equals the old one, so a changed count means a store and
    // not necessarily a difference.
    ++*revision_;
    return S_OK;
}

}  // namespace daqengine
