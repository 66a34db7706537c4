/*
 * Answers QueryInterface from a table that ends at a null iid, either by casting the object and
 * adding a reference or by forwarding the request.
 */
#include "com/ComObject.h"

namespace daqcom {

HRESULT queryInterfaceFromMap(void* object, const InterfaceEntry* entries, REFIID riid,
                              void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!entries || !entries->iid) return E_NOINTERFACE;
    // Using the first entry for IUnknown gives the same pointer on each query, which COM needs to
    // compare object identity.
    if (riid == IID_IUnknown && entries->cast) {
        auto* unknown = static_cast<IUnknown*>(entries->cast(object));
        unknown->AddRef();
        *ppv = unknown;
        return S_OK;
    }
    for (const InterfaceEntry* e = entries; e->iid; ++e) {
        if (*e->iid != riid) continue;
        if (e->forward) return e->forward(object, riid, ppv);
        auto* found = static_cast<IUnknown*>(e->cast(object));
        found->AddRef();
        *ppv = found;
        return S_OK;
    }
    return E_NOINTERFACE;
}

}  // namespace daqcom
