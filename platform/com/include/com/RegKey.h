// CRegKey: owns one open registry key. One thread at a time (the registry itself is
// thread-safe).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "com/Registry.h"

// Ties a registry handle to the life of an object, so that the key is closed on every way out of a
// scope. Create and Open obtain a handle and pass it to Attach, which closes the one held before;
// the value and subkey methods then work on the held handle. Results are Win32 codes, to be
// compared with ERROR_SUCCESS and not tested with FAILED.
class CRegKey {
  public:
    CRegKey() = default;
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;
    // The source is left with null, so its destructor has nothing to close and the handle is
    // closed once.
    CRegKey(CRegKey&& other) noexcept : m_hKey(std::exchange(other.m_hKey, nullptr)) {}
    ~CRegKey() { Close(); }

    operator HKEY() const { return m_hKey; }

    LONG Create(HKEY parent, LPCWSTR name) {
        HKEY key = nullptr;
        const LONG rc = RegCreateKeyExW(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_ALL_ACCESS, nullptr, &key, nullptr);
        // The held key is replaced only after success, so a failed call keeps it. It also stays
        // open during the call and may therefore serve as parent itself.
        if (rc == ERROR_SUCCESS) Attach(key);
        return rc;
    }
    LONG Open(HKEY parent, LPCWSTR name, REGSAM access = KEY_READ | KEY_WRITE) {
        HKEY key = nullptr;
        const LONG rc = RegOpenKeyExW(parent, name, 0, access, &key);
        if (rc == ERROR_SUCCESS) Attach(key);
        return rc;
    }
    LONG Close() {
        if (!m_hKey) return ERROR_SUCCESS;
        // The member is null before the handle is closed, so a second Close, or the destructor
        // after it, does nothing.
        return RegCloseKey(std::exchange(m_hKey, nullptr));
    }
    void Attach(HKEY key) {
        Close();
        m_hKey = key;
    }
    // The caller must close the handle from now on.
    HKEY Detach() { return std::exchange(m_hKey, nullptr); }

    // name null or empty: the default value.
    LONG SetStringValue(LPCWSTR name, std::u16string_view value) {
        // A view need not end in NUL; the copy supplies the terminator that is stored with the
        // text.
        const std::u16string text(value);
        // The size is in bytes and includes the NUL: "abc" takes (3 + 1) * 2 = 8.
        return RegSetValueExW(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
    }
    LONG QueryStringValue(LPCWSTR name, std::u16string& value) const {
        DWORD type = 0, size = 0;
        // Without a buffer this call reports only type and size in bytes, which the second call
        // needs for its buffer.
        LONG rc = RegQueryValueExW(m_hKey, name, nullptr, &type, nullptr, &size);
        if (rc != ERROR_SUCCESS) return rc;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_PARAMETER;
        std::u16string text(size / sizeof(char16_t), u'\0');
        rc = RegQueryValueExW(m_hKey, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()),
                              &size);
        if (rc != ERROR_SUCCESS) return rc;
        // The stored NUL counts in the size, so 8 bytes give 4 characters, and the loop below
        // trims them to "abc".
        text.resize(size / sizeof(char16_t));
        while (!text.empty() && text.back() == u'\0') text.pop_back();
        value = std::move(text);
        return ERROR_SUCCESS;
    }
    LONG SetDWORDValue(LPCWSTR name, DWORD value) {
        return RegSetValueExW(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                              sizeof value);
    }
    LONG QueryDWORDValue(LPCWSTR name, DWORD& value) const {
        DWORD type = 0, size = sizeof value, read = 0;
        const LONG rc =
            RegQueryValueExW(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(&read), &size);
        if (rc != ERROR_SUCCESS) return rc;
        if (type != REG_DWORD) return ERROR_INVALID_PARAMETER;
        // Assigned only after the type check, so value keeps its content on failure.
        value = read;
        return ERROR_SUCCESS;
    }
    // Creates keyName below this key (when given) and sets its value valueName.
    LONG SetKeyValue(LPCWSTR keyName, std::u16string_view value, LPCWSTR valueName = nullptr) {
        CRegKey sub;
        const LONG rc = sub.Create(m_hKey, keyName);
        return rc == ERROR_SUCCESS ? sub.SetStringValue(valueName, value) : rc;
    }
    LONG EnumKey(DWORD index, std::u16string& name) const {
        std::u16string buffer(64, u'\0');
        for (;;) {
            // Set anew on each pass, because the call overwrites it: capacity going in, name
            // length without the NUL coming out.
            auto size = static_cast<DWORD>(buffer.size());
            const LONG rc = RegEnumKeyExW(m_hKey, index, buffer.data(), &size, nullptr, nullptr,
                                          nullptr, nullptr);
            if (rc == ERROR_MORE_DATA) {
                buffer.resize(size);
                continue;
            }
            if (rc == ERROR_SUCCESS) name.assign(buffer.data(), size);
            return rc;
        }
    }
    LONG DeleteValue(LPCWSTR name) { return RegDeleteValueW(m_hKey, name); }
    LONG DeleteSubKey(LPCWSTR name) { return RegDeleteKeyW(m_hKey, name); }
    LONG RecurseDeleteKey(LPCWSTR name) { return RegDeleteTreeW(m_hKey, name); }

    // Null means that no key is held.
    HKEY m_hKey = nullptr;
};
