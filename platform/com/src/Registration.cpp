/*
 * Writes and removes the registry entries that let COM find classes, categories and type
 * libraries, all below HKEY_CLASSES_ROOT. The register functions build key paths from GUIDs and
 * feed them to a Writer, whose first error stops the writes after it and becomes the result. The
 * unregister functions delete whole subtrees, treat missing keys as done and keep a ProgID that
 * names another class. modulePath finds the file path of a loaded module.
 */
#include "com/Registration.h"

#include <dlfcn.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "com/RegKey.h"
#include "com/Text.h"

namespace daqcom {
namespace {

// Writes a sequence of keys and values, stopping at the first failure.
class Writer {
  public:
    // root\path = value (default value), creating the key.
    Writer& set(const std::u16string& path, const std::u16string& value,
                LPCWSTR valueName = nullptr) {
        // Once a write has failed, this and later calls do nothing, so a chain needs only one
        // check, at result().
        if (rc_ != ERROR_SUCCESS) return *this;
        CRegKey key;
        rc_ = key.Create(HKEY_CLASSES_ROOT, path.c_str());
        // A null valueName sets the key's default value.
        if (rc_ == ERROR_SUCCESS) rc_ = key.SetStringValue(valueName, value);
        return *this;
    }
    Writer& create(const std::u16string& path) {
        if (rc_ != ERROR_SUCCESS) return *this;
        CRegKey key;
        rc_ = key.Create(HKEY_CLASSES_ROOT, path.c_str());
        return *this;
    }
    HRESULT result() const { return HRESULT_FROM_WIN32(rc_); }

  private:
    LONG rc_ = ERROR_SUCCESS;
};

std::u16string classKey(REFCLSID clsid) {
    return u"CLSID\\" + guidToWideString(clsid);
}

std::u16string number(unsigned value, const char* format) {
    // Sixteen characters hold the longest decimal result, the ten digits of 4294967295, and the
    // NUL.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    return toWide(buffer);
}

// Version numbers are hexadecimal in the key: 1.10 becomes 1.a.
std::u16string versionKey(const TypeLibRegistration& lib) {
    return u"TypeLib\\" + guidToWideString(lib.libid) + u"\\" + number(lib.majorVersion, "%x") +
           u"." + number(lib.minorVersion, "%x");
}

// Removes HKEY_CLASSES_ROOT\path; a key that is not there is no failure.
LONG removeTree(const std::u16string& path) {
    const LONG rc = RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
    return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
}

// Removes a ProgID key only while it still names clsid.
LONG removeProgId(const std::u16string& progId, REFCLSID clsid) {
    if (progId.empty()) return ERROR_SUCCESS;
    CRegKey key;
    LONG rc = key.Open(HKEY_CLASSES_ROOT, (progId + u"\\CLSID").c_str(), KEY_READ);
    // A ProgID without a CLSID subkey, or without a default value in it, does not show that it
    // belongs to this class, so it stays and the call succeeds.
    if (rc == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    std::u16string text;
    if (rc == ERROR_SUCCESS) rc = key.QueryStringValue(nullptr, text);
    if (rc == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    if (rc != ERROR_SUCCESS) return rc;
    const auto named = guidFromString(text);
    // Text that is no GUID is handled like the CLSID of another class: the key is left.
    return named && *named == clsid ? removeTree(progId) : ERROR_SUCCESS;
}

// Removes the key when it has neither subkeys nor values left.
LONG removeIfEmpty(const std::u16string& path) {
    CRegKey key;
    LONG rc = key.Open(HKEY_CLASSES_ROOT, path.c_str(), KEY_READ);
    if (rc == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    DWORD subkeys = 0, values = 0;
    if (rc == ERROR_SUCCESS)
        rc = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                              nullptr, nullptr, nullptr, nullptr);
    // A key with content left is a success as well: rc is ERROR_SUCCESS then.
    if (rc != ERROR_SUCCESS || subkeys || values) return rc;
    key.Close();
    return removeTree(path);
}

}  // namespace

HRESULT registerClass(const ClassRegistration& cls, const std::u16string& modulePath) {
    const std::u16string clsid = guidToWideString(cls.clsid);
    const std::u16string key = classKey(cls.clsid);
    Writer w;
    // Both ProgIDs get the description and a CLSID subkey, the link that removeProgId checks
    // later. An empty one is skipped, as an empty path would mean HKEY_CLASSES_ROOT itself.
    for (const auto* progId : {&cls.progId, &cls.versionIndependentProgId}) {
        if (progId->empty()) continue;
        w.set(*progId, cls.description).set(*progId + u"\\CLSID", clsid);
    }
    // CurVer leads from the version-independent name to the versioned one, so both must be given.
    if (cls.currentVersionKey && !cls.versionIndependentProgId.empty() && !cls.progId.empty())
        w.set(cls.versionIndependentProgId + u"\\CurVer", cls.progId);
    w.set(key, cls.description);
    if (!cls.progId.empty()) w.set(key + u"\\ProgID", cls.progId);
    if (!cls.versionIndependentProgId.empty())
        w.set(key + u"\\VersionIndependentProgID", cls.versionIndependentProgId);
    w.set(key + u"\\InprocServer32", modulePath)
        .set(key + u"\\InprocServer32", cls.threadingModel, u"ThreadingModel");
    // The form number is decimal: form 2 goes to AuxUserType\2.
    for (const auto& [form, name] : cls.auxUserTypes)
        w.set(key + u"\\AuxUserType\\" + number(form, "%u"), name);
    if (cls.typeLib) w.set(key + u"\\TypeLib", guidToWideString(*cls.typeLib));
    // A category is marked by the presence of its key, so no value is written.
    for (const CATID& catid : cls.categories)
        w.create(key + u"\\Implemented Categories\\" + guidToWideString(catid));
    return w.result();
}

HRESULT unregisterClass(const ClassRegistration& cls) {
    // A failure here returns before the CLSID key is touched. Missing keys count as success, so a
    // second run can finish the removal.
    for (const auto* progId : {&cls.progId, &cls.versionIndependentProgId})
        if (const LONG rc = removeProgId(*progId, cls.clsid); rc != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(rc);
    return HRESULT_FROM_WIN32(removeTree(classKey(cls.clsid)));
}

HRESULT registerCategory(REFGUID catid, LCID lcid, const std::u16string& description) {
    // The value name is the LCID in hexadecimal, 1033 giving 409, so one category can hold texts
    // in several languages. The temporary behind c_str() lives until the whole chain has been
    // evaluated.
    return Writer()
        .set(u"Component Categories\\" + guidToWideString(catid), description,
             number(lcid, "%x").c_str())
        .result();
}

HRESULT registerTypeLib(const TypeLibRegistration& lib) {
    const std::u16string version = versionKey(lib);
    const std::u16string libid = guidToWideString(lib.libid);
    // Without a help folder the library's own folder is used: /opt/a/b.tlb gives /opt/a.
    const std::u16string helpDir =
        !lib.helpDir.empty()
            ? lib.helpDir
            : toWide(std::filesystem::path(toNarrow(lib.path)).parent_path().string());
    // Pointer size picks the subkey, so 32-bit and 64-bit builds of one library can be registered
    // side by side.
    const std::u16string platform = sizeof(void*) == 8 ? u"win64" : u"win32";
    const std::u16string versionText =
        number(lib.majorVersion, "%u") + u"." + number(lib.minorVersion, "%u");
    Writer w;
    w.set(version, lib.helpString)
        .set(version + u"\\" + number(lib.lcid, "%x") + u"\\" + platform, lib.path)
        .set(version + u"\\FLAGS", u"0")
        .set(version + u"\\HELPDIR", helpDir);
    constexpr const char16_t* kAutomationProxy = u"{00020424-0000-0000-C000-000000000046}";
    // Each interface gets the same proxy class and a link back to the library.
    for (const auto& [iid, name] : lib.interfaces) {
        const std::u16string key = u"Interface\\" + guidToWideString(iid);
        w.set(key, name)
            .set(key + u"\\ProxyStubClsid", kAutomationProxy)
            .set(key + u"\\ProxyStubClsid32", kAutomationProxy)
            .set(key + u"\\TypeLib", libid)
            .set(key + u"\\TypeLib", versionText, u"Version");
    }
    return w.result();
}

HRESULT unregisterTypeLib(const TypeLibRegistration& lib) {
    for (const auto& [iid, name] : lib.interfaces)
        if (const LONG rc = removeTree(u"Interface\\" + guidToWideString(iid)); rc != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(rc);
    // Only this version is removed; the parent key goes afterwards if no other version or value is
    // left in it.
    if (const LONG rc = removeTree(versionKey(lib)); rc != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(rc);
    return HRESULT_FROM_WIN32(removeIfEmpty(u"TypeLib\\" + guidToWideString(lib.libid)));
}

// address is a location inside the module whose path is wanted. The result is empty when no loaded
// module contains it.
std::u16string modulePath(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return {};
    char resolved[PATH_MAX];
    if (!*info.dli_fname) {  // the program itself
        std::error_code ec;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::u16string() : toWide(self.string());
    }
    // realpath gives an absolute path without symbolic links; if it fails, the name reported by
    // the loader is used as it is.
    if (!realpath(info.dli_fname, resolved)) return toWide(info.dli_fname);
    return toWide(resolved);
}

}  // namespace daqcom
