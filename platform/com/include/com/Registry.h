// The registry: hierarchical keys (case-insensitive, case-preserving names separated by '\')
// under the roots HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and HKEY_USERS, each
// key with a default value (the empty name) and named values of the types REG_SZ,
// REG_EXPAND_SZ, REG_BINARY and REG_DWORD. Functions answer Win32 error codes (ERROR_SUCCESS...).
//
// The registry lives in one file, shared by every process that uses it: the path set with
// daqcom::setRegistryPath, else the environment variable DAQCOM_REGISTRY, else
// $XDG_CONFIG_HOME/daqstack/registry.json (~/.config/... when XDG_CONFIG_HOME is unset). Each
// change locks the file, re-reads it, applies the change and replaces the file atomically, so
// concurrent writers (threads or processes) keep each other's keys. A missing file is an empty
// registry. A file that cannot be parsed (corrupt or truncated) is never overwritten: every
// call answers ERROR_REGISTRY_CORRUPT and daqcom::registryLastError() says why.
//
// Thread-safe. Handles name a key by its path; a handle whose key has been deleted answers
// ERROR_KEY_DELETED.
#pragma once

#include <cstdint>
#include <string>

#include "com/HResult.h"
#include "com/Types.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

#define DAQCOM_PREDEFINED_KEY(value) \
    (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(value))))
#define HKEY_CLASSES_ROOT DAQCOM_PREDEFINED_KEY(0x80000000u)
#define HKEY_CURRENT_USER DAQCOM_PREDEFINED_KEY(0x80000001u)
#define HKEY_LOCAL_MACHINE DAQCOM_PREDEFINED_KEY(0x80000002u)
#define HKEY_USERS DAQCOM_PREDEFINED_KEY(0x80000003u)

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Access rights are accepted and not enforced.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

namespace daqcom {

// The registry file in use (see above).
std::string registryPath();
// Switches every later call, in this process, to the file at path; an empty path goes back to
// the environment variable or the per-user default.
void setRegistryPath(const std::string& path);
// The text of the last registry failure on this thread (empty when there was none).
std::string registryLastError();

// Makes the calling thread's registry changes, for the object's lifetime, one replace of the
// file (registering a server writes a hundred values): its reads see them at once; other
// threads' changes wait for its end, and their reads see the file as it was. When the file
// cannot be locked or read, no batch opens and each change meets that error on its own.
class RegistryBatch {
  public:
    RegistryBatch();
    ~RegistryBatch();
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;

    // Writes the changes made so far and ends the batch; answers the write's error. The
    // destructor commits a batch not committed yet.
    LONG commit();

  private:
    bool open_;
};

}  // namespace daqcom

extern "C" {
LONG RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass, DWORD dwOptions,
                     REGSAM samDesired, void* lpSecurityAttributes, PHKEY phkResult,
                     DWORD* lpdwDisposition);
LONG RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                   PHKEY phkResult);
LONG RegCloseKey(HKEY hKey);
// REG_SZ data are the characters with their terminating NUL (one is added when missing).
LONG RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType,
                    const BYTE* lpData, DWORD cbData);
// With lpData null only the type and size are reported; a buffer too small answers
// ERROR_MORE_DATA with the size needed in *lpcbData.
LONG RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD* lpReserved, DWORD* lpType,
                      BYTE* lpData, DWORD* lpcbData);
// Subkeys and values enumerate in name order (case ignored); ERROR_NO_MORE_ITEMS past the end.
// *lpcchName counts characters without the NUL on return.
LONG RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, DWORD* lpcchName, DWORD* lpReserved,
                   LPWSTR lpClass, DWORD* lpcchClass, void* lpftLastWriteTime);
LONG RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, DWORD* lpcchValueName,
                   DWORD* lpReserved, DWORD* lpType, BYTE* lpData, DWORD* lpcbData);
// Counts and longest names (characters) and data (bytes); class, security and time are empty.
LONG RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, DWORD* lpcchClass, DWORD* lpReserved,
                      DWORD* lpcSubKeys, DWORD* lpcbMaxSubKeyLen, DWORD* lpcbMaxClassLen,
                      DWORD* lpcValues, DWORD* lpcbMaxValueNameLen, DWORD* lpcbMaxValueLen,
                      DWORD* lpcbSecurityDescriptor, void* lpftLastWriteTime);
// Deletes a key without subkeys (ERROR_ACCESS_DENIED when it has some).
LONG RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey);
// Deletes the subkey with everything below it; with no subkey, empties the key itself.
LONG RegDeleteTreeW(HKEY hKey, LPCWSTR lpSubKey);
LONG RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName);
}
