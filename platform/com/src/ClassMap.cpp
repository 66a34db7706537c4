/*
 * Serves a module's table of class entries: hands out the factory for a requested CLSID and writes
 * or removes the registry entries of the whole table.
 */
#include "com/ClassMap.h"

namespace daqcom {

HRESULT getClassObject(std::span<const ClassEntry> classes, REFCLSID clsid, REFIID riid,
                       void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    for (const ClassEntry& entry : classes)
        if (entry.registration.clsid == clsid) return entry.createFactory(riid, ppv);
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT registerClasses(std::span<const ClassEntry> classes, const std::u16string& modulePath) {
    // Stops at the first failure; the classes before it stay registered.
    for (const ClassEntry& entry : classes)
        if (const HRESULT hr = registerClass(entry.registration, modulePath); FAILED(hr)) return hr;
    return S_OK;
}

HRESULT unregisterClasses(std::span<const ClassEntry> classes) {
    // Goes on past a failure so the remaining classes are still removed; the last failure is the
    // one returned.
    HRESULT result = S_OK;
    for (const ClassEntry& entry : classes)
        if (const HRESULT hr = unregisterClass(entry.registration); FAILED(hr)) result = hr;
    return result;
}

}  // namespace daqcom
