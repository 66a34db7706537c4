/*
 * Keeps the machine-wide list of adaptors, a registry key whose values map an adaptor's name to
 * its ProgID. Registering a module first lets it register its COM classes, then searches those
 * classes for one that is an adaptor and lists it. Unregistering goes the other way: list entries
 * that lead to the module are removed while its classes can still be looked up, then the classes
 * go. Both run inside a registry batch that has to be committed at the end. Lookups read the list
 * afresh each time.
 */
#include "engine/AdaptorRegistry.h"

#include <cstdlib>

#include "com/Activation.h"
#include "com/ComPtr.h"
#include "com/RegKey.h"
#include "com/Registry.h"
#include "com/TaskMem.h"
#include "engine/AdaptorInterfaces.h"
#include "engine/EngineError.h"
#include "engine/Names.h"

namespace daqengine {
namespace {

constexpr const char16_t* kListKey = u"SOFTWARE\\daqstack\\Engine\\Adaptors";

// With a detail text the result reads "what (registry error 5: detail)."; without one the colon is
// left out too.
std::string registryFailure(const std::string& what, LONG rc) {
    std::string why = daqcom::registryLastError();
    return what + " (registry error " + std::to_string(rc) + (why.empty() ? "" : ": " + why) + ").";
}

// When reading, a missing key just means that nothing has been listed yet: the key comes back
// unopened, and callers test it. When creating, any failure throws.
CRegKey openList(bool create) {
    CRegKey key;
    const LONG rc = create ? key.Create(HKEY_LOCAL_MACHINE, kListKey)
                           : key.Open(HKEY_LOCAL_MACHINE, kListKey, KEY_READ);
    if (rc != ERROR_SUCCESS && (create || rc != ERROR_FILE_NOT_FOUND))
        throw EngineError(registryFailure("The engine's adaptor list cannot be opened", rc));
    return key;
}

// Reads the default value of the key, which is where COM keeps a class's module path and its
// ProgID. A key that cannot be opened gives an empty string.
std::u16string subkeyValue(HKEY parent, const std::u16string& path) {
    CRegKey key;
    std::u16string value;
    if (key.Open(parent, path.c_str(), KEY_READ) == ERROR_SUCCESS)
        key.QueryStringValue(nullptr, value);
    return value;
}

// The classes whose InprocServer32 is the module; those in the adaptor category first.
std::vector<std::u16string> classesOf(const std::u16string& modulePath) {
    CRegKey root;
    std::vector<std::u16string> adaptors;
    std::vector<std::u16string> others;
    if (root.Open(HKEY_CLASSES_ROOT, u"CLSID", KEY_READ) != ERROR_SUCCESS) return adaptors;
    const std::u16string category =
        u"\\Implemented Categories\\" + daqcom::guidToWideString(CATID_DaqAdaptor);
    std::u16string clsid;
    for (DWORD i = 0; root.EnumKey(i, clsid) == ERROR_SUCCESS; ++i) {
        // The paths are compared as text, so the caller has to pass the same absolute form that
        // the module was registered with.
        if (subkeyValue(root, clsid + u"\\InprocServer32") != modulePath) continue;
        CRegKey marked;
        // The presence of the category subkey is the mark; its contents are not read.
        const bool inCategory =
            marked.Open(root, (clsid + category).c_str(), KEY_READ) == ERROR_SUCCESS;
        (inCategory ? adaptors : others).push_back(clsid);
    }
    adaptors.insert(adaptors.end(), others.begin(), others.end());
    return adaptors;
}

// Creates an instance to find out, which loads the module and runs its code. That is why classes
// are filtered by module path first.
bool isAdaptorClass(const CLSID& clsid) {
    CComPtr<IvxAdaptor> adaptor;
    return SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IvxAdaptor,
                                      reinterpret_cast<void**>(&adaptor)));
}

std::string shortName(const CLSID& clsid) {
    LPOLESTR text = nullptr;
    if (FAILED(OleRegGetUserType(clsid, USERCLASSTYPE_SHORT, &text)) || !text) return {};
    std::u16string name = foldName(text);
    // The string was allocated by OLE for the caller; name is already a separate copy by now.
    CoTaskMemFree(text);
    return narrow(name);
}

// Relative paths and symbolic links are resolved so that different spellings of a module compare
// equal. When realpath fails, for instance because the file has been deleted, the path is used as
// given.
std::u16string absolutePath(const std::string& path) {
    char resolved[4096];
    return wide(realpath(path.c_str(), resolved) ? resolved : path);
}

// Lists the registered module's adaptor class under its short name; answers the name.
std::string listAdaptorClass(const std::u16string& path, const std::string& modulePath) {
    // The first class that can be created as an adaptor and has both a ProgID and a short name
    // wins, so a module gets one entry. Classes that lack any of these are passed over.
    for (const auto& text : classesOf(path)) {
        const auto clsid = daqcom::guidFromString(text);
        if (!clsid || !isAdaptorClass(*clsid)) continue;
        std::u16string progId = subkeyValue(HKEY_CLASSES_ROOT, u"CLSID\\" + text + u"\\ProgID");
        const std::string name = shortName(*clsid);
        if (progId.empty() || name.empty()) continue;
        AdaptorRegistry::add(name, narrow(progId));
        return name;
    }
    throw EngineError("The module " + modulePath + " has no adaptor class.");
}

}  // namespace

// One registry batch: another process's removal of the module cannot come between its
// registration and the check of what it registered, nor between the classes and the listing.
std::string AdaptorRegistry::registerModule(const std::string& modulePath) {
    const std::u16string path = absolutePath(modulePath);
    daqcom::RegistryBatch batch;
    // Registration and the search in listAdaptorClass work with the same absolute path, since that
    // search matches classes by it.
    const HRESULT hr = daqcom::registerServer(narrow(path));
    if (FAILED(hr))
        throw EngineError("The module " + modulePath +
                          " could not be registered: " + daqcom::activationLastError());
    // Done before the commit, so a module without a usable adaptor class throws before the batch
    // is committed.
    const std::string name = listAdaptorClass(path, modulePath);
    const LONG rc = batch.commit();
    if (rc != ERROR_SUCCESS)
        throw EngineError(
            registryFailure("The module " + modulePath + " could not be registered", rc));
    return name;
}

// One registry batch, so that no reader sees the module's adaptor listed without its classes.
void AdaptorRegistry::unregisterModule(const std::string& modulePath) {
    const std::u16string path = absolutePath(modulePath);
    daqcom::RegistryBatch batch;
    // Has to run before unregisterServer, because an entry is tied to the module through its
    // class's InprocServer32. adaptors() returns a copy, so removing entries does not disturb the
    // loop.
    for (const auto& [name, progId] : adaptors()) {
        CLSID clsid{};
        // A ProgID that leads to no class cannot be tied to this module, so its entry stays.
        if (FAILED(CLSIDFromProgID(wide(progId).c_str(), &clsid))) continue;
        const auto server = subkeyValue(
            HKEY_CLASSES_ROOT, u"CLSID\\" + daqcom::guidToWideString(clsid) + u"\\InprocServer32");
        if (server == path) remove(name);
    }
    daqcom::unregisterServer(narrow(path));
    const LONG rc = batch.commit();
    if (rc != ERROR_SUCCESS)
        throw EngineError(
            registryFailure("The module " + modulePath + " could not be unregistered", rc));
}

void AdaptorRegistry::add(const std::string& name, const std::string& progId) {
    CRegKey key = openList(true);
    // The folded name is the registry value's name, as in remove(), so spellings that fold alike
    // share one entry. Adding a listed name again replaces its ProgID.
    const LONG rc = key.SetStringValue(foldName(wide(name)).c_str(), wide(progId));
    if (rc != ERROR_SUCCESS)
        throw EngineError(registryFailure("The adaptor " + name + " cannot be listed", rc));
}

void AdaptorRegistry::remove(const std::string& name) {
    CRegKey key = openList(false);
    // A missing list or a missing name is not an error: the entry is gone either way.
    if (key) key.DeleteValue(foldName(wide(name)).c_str());
}

std::vector<std::pair<std::string, std::string>> AdaptorRegistry::adaptors() {
    std::vector<std::pair<std::string, std::string>> list;
    CRegKey key = openList(false);
    if (!key) return list;
    for (DWORD i = 0;; ++i) {
        char16_t name[256];
        // Set anew on each round, because the call takes the buffer size in it and overwrites it
        // with the length of the name found.
        DWORD length = 256;
        if (RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        const std::u16string valueName(name, length);
        std::u16string progId;
        key.QueryStringValue(valueName.c_str(), progId);
        list.emplace_back(narrow(valueName), narrow(progId));
    }
    return list;
}

std::pair<std::string, std::string> AdaptorRegistry::find(const std::string& name) {
    // Names are compared through sameName rather than byte by byte; the entry returned carries the
    // name as listed.
    for (const auto& entry : adaptors())
        if (sameName(wide(entry.first), wide(name))) return entry;
    throw EngineError("There is no adaptor named '" + name +
                      "'. Register its module with the engine first: vxdaq register <module>, "
                      "or AdaptorRegistry::registerModule(<module path>).");
}

}  // namespace daqengine
