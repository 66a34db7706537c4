/*
 * Turns class ids into class objects and instances within the process. CoCreateInstance goes
 * through CoGetClassObject, which asks the table of registered class objects first and then
 * follows the class's registry entry to a module and its DllGetClassObject. Registering a server
 * runs the module's own entry point inside one registry batch. The name lookups share
 * readClassesRoot, whose result keeps a missing entry apart from an unreadable registry. Many
 * failures leave a text for activationLastError, kept per thread.
 */
#include "com/Activation.h"

#include <cstring>
#include <string>

#include "ClassObjectTable.h"
#include "ModuleCache.h"
#include "com/RegKey.h"
#include "com/Registry.h"
#include "com/TaskMem.h"
#include "com/Text.h"

namespace {

// Success does not clear it, and some failures, such as a null argument, do not set it, so the
// text may belong to an earlier call on the thread.
thread_local std::string lastError;
thread_local int initCount = 0;

// A registry read that tells "absent" from "unreadable".
struct Lookup {
    LONG rc = ERROR_FILE_NOT_FOUND;
    std::u16string text;
    bool found() const { return rc == ERROR_SUCCESS; }
    // A deleted key counts as absent, since it can vanish between the open and the read. Other
    // errors, such as ERROR_REGISTRY_CORRUPT, mean that nothing is known about the entry.
    bool unreadable() const {
        return rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND && rc != ERROR_KEY_DELETED;
    }
};

Lookup readClassesRoot(const std::u16string& path, LPCWSTR valueName = nullptr) {
    Lookup result;
    CRegKey key;
    result.rc = key.Open(HKEY_CLASSES_ROOT, path.c_str(), KEY_READ);
    if (result.found()) result.rc = key.QueryStringValue(valueName, result.text);
    return result;
}

std::u16string classKey(REFCLSID clsid) {
    return u"CLSID\\" + daqcom::guidToWideString(clsid);
}

HRESULT fail(HRESULT hr, const std::string& message) {
    lastError = message;
    return hr;
}

HRESULT readFailure(const Lookup& lookup) {
    return fail(REGDB_E_READREGDB, "the registry cannot be read: " + daqcom::registryLastError() +
                                       " (code " + std::to_string(lookup.rc) + ")");
}

// The block includes the terminating NUL, so 3 characters take 8 bytes; the caller frees it with
// CoTaskMemFree.
HRESULT copyOut(const std::u16string& text, LPOLESTR* out) {
    *out = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(OLECHAR)));
    if (!*out) return E_OUTOFMEMORY;
    std::memcpy(*out, text.c_str(), (text.size() + 1) * sizeof(OLECHAR));
    return S_OK;
}

HRESULT inprocClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
    const std::string name = daqcom::guidToString(rclsid);
    const Lookup server = readClassesRoot(classKey(rclsid) + u"\\InprocServer32");
    // Tested before the not-found case, so that a corrupt registry is not reported as an
    // unregistered class.
    if (server.unreadable()) return readFailure(server);
    if (!server.found() || server.text.empty())
        return fail(REGDB_E_CLASSNOTREG,
                    "class " + name + " is not registered as in-process server");
    HRESULT hr = S_OK;
    std::string error;
    const auto path = daqcom::toNarrow(server.text);
    const auto entry = reinterpret_cast<LPFNGETCLASSOBJECT>(
        daqcom::ModuleCache::instance().symbol(path, "DllGetClassObject", hr, error));
    if (!entry) return fail(hr, "class " + name + ": " + error);
    hr = entry(rclsid, riid, ppv);
    if (FAILED(hr)) lastError = "class " + name + ": DllGetClassObject of '" + path + "' failed";
    return hr;
}

}  // namespace

namespace daqcom {

std::string activationLastError() {
    return lastError;
}

HRESULT callServerEntry(const std::string& modulePath, const char* entryName) {
    HRESULT hr = S_OK;
    std::string error;
    const auto entry = reinterpret_cast<HRESULT (*)()>(
        ModuleCache::instance().symbol(modulePath, entryName, hr, error));
    if (!entry) return fail(hr, error);
    hr = entry();
    if (FAILED(hr)) lastError = std::string(entryName) + " of '" + modulePath + "' failed";
    return hr;
}

// A server writes or removes a hundred registry values: one replace of the file for them all.
HRESULT callServerEntryInOneChange(const std::string& modulePath, const char* entryName) {
    // Must open before the entry runs and on the same thread, because a batch gathers only the
    // calling thread's changes.
    RegistryBatch batch;
    const HRESULT hr = callServerEntry(modulePath, entryName);
    // Commits even when the entry failed, so changes made before the failure stay; nothing is
    // rolled back.
    const LONG written = batch.commit();
    // The entry's failure takes precedence; a write error is reported only when the entry itself
    // succeeded.
    if (FAILED(hr) || written == ERROR_SUCCESS) return hr;
    return fail(HRESULT_FROM_WIN32(written),
                std::string(entryName) + " of '" + modulePath + "': " + registryLastError());
}

HRESULT registerServer(const std::string& modulePath) {
    return callServerEntryInOneChange(modulePath, "DllRegisterServer");
}

HRESULT unregisterServer(const std::string& modulePath) {
    return callServerEntryInOneChange(modulePath, "DllUnregisterServer");
}

}  // namespace daqcom

extern "C" HRESULT CoInitialize(LPVOID pvReserved) {
    return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED);
}

extern "C" HRESULT CoInitializeEx(LPVOID, DWORD) {
    // The first call on a thread answers S_OK and nested ones S_FALSE, both successes that
    // CoUninitialize must balance.
    return initCount++ == 0 ? S_OK : S_FALSE;
}

extern "C" void CoUninitialize() {
    if (initCount > 0) --initCount;
}

extern "C" HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID, REFIID riid,
                                    LPVOID* ppv) {
    if (!ppv) return E_INVALIDARG;
    *ppv = nullptr;
    // Comes before the context test, so a class object registered in this process is found
    // whatever dwClsContext says and hides a registry entry for the same class.
    if (auto registered = daqcom::ClassObjectTable::instance().find(rclsid))
        return registered->QueryInterface(riid, ppv);
    if (!(dwClsContext & CLSCTX_INPROC_SERVER))
        return fail(REGDB_E_CLASSNOTREG, "only in-process servers are supported");
    return inprocClassObject(rclsid, riid, ppv);
}

extern "C" HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext,
                                    REFIID riid, LPVOID* ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    CComPtr<IClassFactory> factory;
    HRESULT hr = CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory,
                                  reinterpret_cast<void**>(&factory));
    if (FAILED(hr)) return hr;
    return factory->CreateInstance(pUnkOuter, riid, ppv);
}

extern "C" HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid) {
    if (!lpszProgID || !lpclsid) return E_INVALIDARG;
    const std::u16string progId(lpszProgID);
    // A backslash would turn the ProgID into a path to some other key, such as one below CLSID.
    if (progId.empty() || progId.find(u'\\') != std::u16string::npos) {
        std::string message = "\"";
        message += daqcom::toNarrow(progId);
        message += "\" is no ProgID";
        return fail(CO_E_CLASSSTRING, message);
    }
    Lookup clsid = readClassesRoot(progId + u"\\CLSID");
    // A ProgID without its own CLSID is followed through CurVer, one step only: if App.Thing has
    // CurVer App.Thing.2, the id is read from App.Thing.2\CLSID.
    if (!clsid.found() && !clsid.unreadable()) {
        const Lookup current = readClassesRoot(progId + u"\\CurVer");
        if (current.found()) clsid = readClassesRoot(current.text + u"\\CLSID");
    }
    if (clsid.unreadable()) return readFailure(clsid);
    // Text that does not parse as a GUID ends like a missing entry, and *lpclsid is left
    // untouched.
    const auto guid = clsid.found() ? daqcom::guidFromString(clsid.text) : std::nullopt;
    if (!guid)
        return fail(CO_E_CLASSSTRING, "no class for ProgID \"" + daqcom::toNarrow(progId) + "\"");
    *lpclsid = *guid;
    return S_OK;
}

extern "C" HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID) {
    if (!lplpszProgID) return E_INVALIDARG;
    *lplpszProgID = nullptr;
    const Lookup progId = readClassesRoot(classKey(clsid) + u"\\ProgID");
    if (progId.unreadable()) return readFailure(progId);
    if (!progId.found()) return REGDB_E_CLASSNOTREG;
    return copyOut(progId.text, lplpszProgID);
}

extern "C" HRESULT OleRegGetUserType(REFCLSID clsid, DWORD dwFormOfType, LPOLESTR* pszUserType) {
    if (!pszUserType) return E_INVALIDARG;
    *pszUserType = nullptr;
    const Lookup full = readClassesRoot(classKey(clsid));
    if (full.unreadable()) return readFailure(full);
    // Not found can mean a missing key or a key without a default value. Opening the key tells
    // them apart, so a class without a description can still offer its auxiliary name.
    if (full.rc == ERROR_FILE_NOT_FOUND) {
        CRegKey key;
        if (key.Open(HKEY_CLASSES_ROOT, classKey(clsid).c_str(), KEY_READ) != ERROR_SUCCESS)
            return REGDB_E_CLASSNOTREG;
    }
    // Form 2 reads AuxUserType\2, the short name; when that is missing or empty, the full name
    // stands in.
    if (dwFormOfType != USERCLASSTYPE_FULL) {
        const Lookup aux = readClassesRoot(classKey(clsid) + u"\\AuxUserType\\" +
                                           daqcom::toWide(std::to_string(dwFormOfType)));
        if (aux.unreadable()) return readFailure(aux);
        if (aux.found() && !aux.text.empty()) return copyOut(aux.text, pszUserType);
    }
    if (!full.found() || full.text.empty()) return OLE_E_REGDB_KEY;
    return copyOut(full.text, pszUserType);
}

// The number put in *lpdwRegister is what CoRevokeClassObject needs to take the entry out again;
// context and flags are ignored.
extern "C" HRESULT CoRegisterClassObject(REFCLSID rclsid, LPUNKNOWN pUnk, DWORD, DWORD,
                                         DWORD* lpdwRegister) {
    if (!pUnk || !lpdwRegister) return E_INVALIDARG;
    *lpdwRegister = daqcom::ClassObjectTable::instance().add(rclsid, pUnk);
    return S_OK;
}

extern "C" HRESULT CoRevokeClassObject(DWORD dwRegister) {
    return daqcom::ClassObjectTable::instance().remove(dwRegister) ? S_OK : CO_E_OBJNOTREG;
}

extern "C" void CoFreeUnusedLibraries() {
    daqcom::ModuleCache::instance().unloadUnused();
}
