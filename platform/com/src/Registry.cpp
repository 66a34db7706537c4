// The flat registry functions over RegistryStore. A handle holds the full path of its key.
#include "com/Registry.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "RegistryStore.h"

// Because only the path is kept, a handle can outlive its key: reads and writes through it then
// give ERROR_KEY_DELETED, and work again once a key exists at the same path.
struct HKEY__ {
    std::u16string path;
};

namespace {

using daqcom::RegistryKey;
using daqcom::RegistryStore;
using daqcom::RegistryTree;
using daqcom::RegistryValue;

// The predefined handles are fixed marker values, not HKEY__ objects, so they must be compared
// here before a handle is dereferenced. The returned name is the first part of the stored path.
const char16_t* predefinedRoot(HKEY key) {
    if (key == HKEY_CLASSES_ROOT) return u"HKEY_CLASSES_ROOT";
    if (key == HKEY_CURRENT_USER) return u"HKEY_CURRENT_USER";
    if (key == HKEY_LOCAL_MACHINE) return u"HKEY_LOCAL_MACHINE";
    if (key == HKEY_USERS) return u"HKEY_USERS";
    return nullptr;
}

bool isPredefined(HKEY key) {
    return predefinedRoot(key) != nullptr;
}

// The path of hKey, or false for a null handle.
bool basePath(HKEY hKey, std::u16string& path) {
    if (!hKey) return false;
    const char16_t* root = predefinedRoot(hKey);
    path = root ? std::u16string(root) : hKey->path;
    return true;
}

std::u16string joined(const std::u16string& base, LPCWSTR sub) {
    // A null or empty subkey means the base key itself. Otherwise HKEY_USERS and A\B give
    // HKEY_USERS\A\B.
    if (!sub || !*sub) return base;
    return base + u'\\' + sub;
}

std::u16string_view nameOf(LPCWSTR name) {
    // Null and empty both name the key's default value.
    return name ? std::u16string_view(name) : u"";
}

// Runs reader on the key at hKey\sub: ERROR_KEY_DELETED when hKey itself is gone,
// ERROR_FILE_NOT_FOUND when only the subkey is missing.
template <class Reader>
LONG readKey(HKEY hKey, LPCWSTR sub, Reader reader) {
    std::u16string base;
    if (!basePath(hKey, base)) return ERROR_INVALID_HANDLE;
    // The reader must copy out what it needs, since the key belongs to a tree that is only held
    // for this call.
    return RegistryStore::instance().read([&](const RegistryTree& tree) -> LONG {
        if (!tree.find(base)) return ERROR_KEY_DELETED;
        const RegistryKey* key = tree.find(joined(base, sub));
        return key ? reader(*key) : ERROR_FILE_NOT_FOUND;
    });
}

template <class Writer>
LONG writeKey(HKEY hKey, LPCWSTR sub, Writer writer) {
    // Counterpart of readKey for changes, with the same error codes. The writer sets changed only
    // when it altered the key, because the store writes its file only then.
    std::u16string base;
    if (!basePath(hKey, base)) return ERROR_INVALID_HANDLE;
    return RegistryStore::instance().modify([&](RegistryTree& tree, bool& changed) -> LONG {
        if (!tree.find(base)) return ERROR_KEY_DELETED;
        RegistryKey* key = tree.find(joined(base, sub));
        return key ? writer(*key, changed) : ERROR_FILE_NOT_FOUND;
    });
}

// The handle is a heap object that RegCloseKey deletes; nothrow lets its failed allocation come
// back as ERROR_OUTOFMEMORY.
LONG openHandle(const std::u16string& path, PHKEY result) {
    *result = new (std::nothrow) HKEY__{path};
    return *result ? ERROR_SUCCESS : ERROR_OUTOFMEMORY;
}

// Copies text with a NUL into a buffer of *capacity characters; *capacity becomes the length.
LONG copyName(std::u16string_view text, LPWSTR buffer, DWORD* capacity) {
    if (!buffer || !capacity) return ERROR_INVALID_PARAMETER;
    // The NUL counts towards the space needed but not towards the length returned. Software needs
    // a capacity of 9 and sets *capacity to 8 on success; with less room *capacity becomes 9 and
    // the buffer is untouched.
    if (text.size() + 1 > *capacity) {
        *capacity = static_cast<DWORD>(text.size() + 1);
        return ERROR_MORE_DATA;
    }
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = u'\0';
    *capacity = static_cast<DWORD>(text.size());
    return ERROR_SUCCESS;
}

// Serves both the size query and the copy: with null data only the size is reported. A 6-byte
// value with *size 4 copies nothing, sets *size to 6 and returns ERROR_MORE_DATA. The type is set
// in either case.
LONG copyData(const RegistryValue& value, DWORD* type, BYTE* data, DWORD* size) {
    if (type) *type = value.type;
    if (data && !size) return ERROR_INVALID_PARAMETER;
    if (!size) return ERROR_SUCCESS;
    const auto needed = static_cast<DWORD>(value.data.size());
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    // The copy is skipped for an empty value, whose data() may be null.
    if (data && needed) std::memcpy(data, value.data.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

LONG makeValue(DWORD type, const BYTE* data, DWORD size, RegistryValue& value) {
    if (size && !data) return ERROR_INVALID_PARAMETER;
    if (type == REG_DWORD && size != sizeof(DWORD)) return ERROR_INVALID_PARAMETER;
    value.type = type;
    value.data.assign(data, data + size);
    const bool text = type == REG_SZ || type == REG_EXPAND_SZ;
    // Text that lacks its final NUL gets one, so that a reader can use the bytes as a terminated
    // string. The two bytes of A grow to four, while A with its NUL keeps its four. Data of odd
    // length is no whole number of UTF-16 units and stays as given.
    if (text && value.data.size() % 2 == 0 &&
        (value.data.size() < 2 || value.data[value.data.size() - 1] ||
         value.data[value.data.size() - 2]))
        value.data.insert(value.data.end(), {0, 0});
    return ERROR_SUCCESS;
}

template <class Map>
auto nth(const Map& map, DWORD index) {
    auto it = map.begin();
    // An index past the end is clamped to the size and gives end(): with 3 entries, index 7
    // advances 3 steps.
    std::advance(it, std::min<std::size_t>(index, map.size()));
    return it;
}

}  // namespace

// Opens the key if it exists and creates it otherwise. The unnamed parameters, among them the
// access mask, have no effect.
extern "C" LONG RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM, void*,
                                PHKEY phkResult, DWORD* lpdwDisposition) {
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    std::u16string base;
    if (!basePath(hKey, base)) return ERROR_INVALID_HANDLE;
    const std::u16string path = joined(base, lpSubKey);
    bool created = false;
    const LONG rc =
        RegistryStore::instance().modify([&](RegistryTree& tree, bool& changed) -> LONG {
            // Checked first, so that a handle to a deleted key gives ERROR_KEY_DELETED before
            // anything is created.
            if (!tree.find(base)) return ERROR_KEY_DELETED;
            if (!tree.create(path, created)) return ERROR_INVALID_PARAMETER;
            // An existing key leaves changed false, so merely opening it does not rewrite the
            // file.
            changed = created;
            return ERROR_SUCCESS;
        });
    if (rc != ERROR_SUCCESS) return rc;
    if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return openHandle(path, phkResult);
}

extern "C" LONG RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult) {
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    std::u16string base;
    if (!basePath(hKey, base)) return ERROR_INVALID_HANDLE;
    // The reader does nothing because only the existence of the key is tested. The handle made
    // afterwards does not keep the key from being deleted.
    const LONG rc = readKey(hKey, lpSubKey, [](const RegistryKey&) { return ERROR_SUCCESS; });
    return rc == ERROR_SUCCESS ? openHandle(joined(base, lpSubKey), phkResult) : rc;
}

extern "C" LONG RegCloseKey(HKEY hKey) {
    if (!hKey) return ERROR_INVALID_HANDLE;
    // A predefined key was not allocated by openHandle, so closing it succeeds without effect.
    if (!isPredefined(hKey)) delete hKey;
    return ERROR_SUCCESS;
}

extern "C" LONG RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType,
                               const BYTE* lpData, DWORD cbData) {
    if (!RegistryTree::isStorableName(nameOf(lpValueName))) return ERROR_INVALID_PARAMETER;
    RegistryValue value;
    const LONG rc = makeValue(dwType, lpData, cbData, value);
    if (rc != ERROR_SUCCESS) return rc;
    return writeKey(hKey, nullptr, [&](RegistryKey& key, bool& changed) {
        // try_emplace leaves an existing value alone, so the comparison below still sees the old
        // data. Setting a value to what it already holds leaves changed false and saves a file
        // write.
        auto [it, fresh] = key.values.try_emplace(std::u16string(nameOf(lpValueName)), value);
        changed = fresh || it->second != value;
        it->second = value;
        return ERROR_SUCCESS;
    });
}

extern "C" LONG RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD*, DWORD* lpType,
                                 BYTE* lpData, DWORD* lpcbData) {
    return readKey(hKey, nullptr, [&](const RegistryKey& key) {
        const auto it = key.values.find(nameOf(lpValueName));
        return it == key.values.end() ? ERROR_FILE_NOT_FOUND
                                      : copyData(it->second, lpType, lpData, lpcbData);
    });
}

extern "C" LONG RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, DWORD* lpcchName, DWORD*,
                              LPWSTR, DWORD* lpcchClass, void*) {
    // No key class is reported, so its length is zero, even when the call then fails.
    if (lpcchClass) *lpcchClass = 0;
    return readKey(hKey, nullptr, [&](const RegistryKey& key) {
        // Callers count dwIndex up from 0 until ERROR_NO_MORE_ITEMS. Each call looks at the
        // current tree, so deleting subkeys while counting up shifts the later ones; a deleting
        // loop should stay at index 0.
        const auto it = nth(key.subkeys, dwIndex);
        return it == key.subkeys.end() ? ERROR_NO_MORE_ITEMS
                                       : copyName(it->second.name, lpName, lpcchName);
    });
}

extern "C" LONG RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, DWORD* lpcchValueName,
                              DWORD*, DWORD* lpType, BYTE* lpData, DWORD* lpcbData) {
    return readKey(hKey, nullptr, [&](const RegistryKey& key) {
        const auto it = nth(key.values, dwIndex);
        if (it == key.values.end()) return ERROR_NO_MORE_ITEMS;
        // A name buffer that is too short ends the call before the type, the data and its size are
        // touched.
        const LONG rc = copyName(it->first, lpValueName, lpcchValueName);
        return rc == ERROR_SUCCESS ? copyData(it->second, lpType, lpData, lpcbData) : rc;
    });
}

extern "C" LONG RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, DWORD* lpcchClass, DWORD*,
                                 DWORD* lpcSubKeys, DWORD* lpcbMaxSubKeyLen, DWORD* lpcbMaxClassLen,
                                 DWORD* lpcValues, DWORD* lpcbMaxValueNameLen,
                                 DWORD* lpcbMaxValueLen, DWORD* lpcbSecurityDescriptor, void*) {
    return readKey(hKey, nullptr, [&](const RegistryKey& key) {
        // The class buffer is emptied while *lpcchClass still holds its capacity; the loop below
        // sets that count to zero.
        if (lpClass && lpcchClass && *lpcchClass) lpClass[0] = u'\0';
        for (DWORD* zero : {lpcchClass, lpcbMaxClassLen, lpcbSecurityDescriptor})
            if (zero) *zero = 0;
        // Names are measured in characters without the NUL and data in bytes, so a buffer for the
        // longest name needs one character more than reported.
        std::size_t maxKey = 0, maxName = 0, maxData = 0;
        for (const auto& [name, sub] : key.subkeys) maxKey = std::max(maxKey, name.size());
        for (const auto& [name, value] : key.values) {
            maxName = std::max(maxName, name.size());
            maxData = std::max(maxData, value.data.size());
        }
        if (lpcSubKeys) *lpcSubKeys = static_cast<DWORD>(key.subkeys.size());
        if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = static_cast<DWORD>(maxKey);
        if (lpcValues) *lpcValues = static_cast<DWORD>(key.values.size());
        if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = static_cast<DWORD>(maxName);
        if (lpcbMaxValueLen) *lpcbMaxValueLen = static_cast<DWORD>(maxData);
        return ERROR_SUCCESS;
    });
}

extern "C" LONG RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
    std::u16string base;
    if (!basePath(hKey, base)) return ERROR_INVALID_HANDLE;
    // Without a subkey this is the path of hKey itself, which is then the key to delete.
    const std::u16string path = joined(base, lpSubKey);
    return RegistryStore::instance().modify([&](RegistryTree& tree, bool& changed) -> LONG {
        if (!tree.find(base)) return ERROR_KEY_DELETED;
        const RegistryKey* key = tree.find(path);
        if (!key) return ERROR_FILE_NOT_FOUND;
        // Only a key without subkeys can go this way; RegDeleteTreeW removes one together with its
        // content.
        if (!key->subkeys.empty()) return ERROR_ACCESS_DENIED;
        changed = tree.erase(path);
        return changed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;  // a root cannot go
    });
}

extern "C" LONG RegDeleteTreeW(HKEY hKey, LPCWSTR lpSubKey) {
    // Without a subkey the key at hKey is emptied but kept; with one, the named key goes as well.
    if (!lpSubKey || !*lpSubKey)
        return writeKey(hKey, nullptr, [](RegistryKey& key, bool& changed) {
            // Worked out before the clears, because afterwards both maps are empty.
            changed = !key.values.empty() || !key.subkeys.empty();
            key.values.clear();
            key.subkeys.clear();
            return ERROR_SUCCESS;
        });
    std::u16string base;
    if (!basePath(hKey, base)) return ERROR_INVALID_HANDLE;
    return RegistryStore::instance().modify([&](RegistryTree& tree, bool& changed) -> LONG {
        if (!tree.find(base)) return ERROR_KEY_DELETED;
        changed = tree.erase(joined(base, lpSubKey));
        return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

extern "C" LONG RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
    return writeKey(hKey, nullptr, [&](RegistryKey& key, bool& changed) {
        const auto it = key.values.find(nameOf(lpValueName));
        if (it == key.values.end()) return ERROR_FILE_NOT_FOUND;
        // The key itself stays, even when its last value goes.
        key.values.erase(it);
        changed = true;
        return ERROR_SUCCESS;
    });
}
