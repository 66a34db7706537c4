// CComBSTR: owns one BSTR. Narrow text is taken as UTF-8. One thread at a time.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "com/Bstr.h"
#include "com/HResult.h"
#include "com/Text.h"

class CComBSTR {
  public:
    CComBSTR() = default;
    CComBSTR(LPCOLESTR text) : str_(SysAllocString(text)) {}  // NOLINT: implicit by design
    CComBSTR(std::u16string_view text)                        // NOLINT
        : str_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    CComBSTR(const char* text)  // NOLINT
        : str_(text ? daqcom::bstrFromNarrow(text) : nullptr) {}
    CComBSTR(const std::string& text) : str_(daqcom::bstrFromNarrow(text)) {}  // NOLINT
    CComBSTR(const CComBSTR& other) : str_(other.Copy()) {}
    CComBSTR(CComBSTR&& other) noexcept : str_(std::exchange(other.str_, nullptr)) {}
    ~CComBSTR() { SysFreeString(str_); }

    CComBSTR& operator=(const CComBSTR& other) {
        if (this != std::addressof(other)) Attach(other.Copy());
        return *this;
    }
    CComBSTR& operator=(CComBSTR&& other) noexcept {
        if (this != std::addressof(other)) Attach(std::exchange(other.str_, nullptr));
        return *this;
    }

    operator BSTR() const { return str_; }
    // For out-parameters: the string must be empty, as the callee overwrites it.
    BSTR* operator&() { return &str_; }
    bool operator!() const { return str_ == nullptr; }
    bool operator==(const CComBSTR& other) const { return view() == other.view(); }

    UINT Length() const { return SysStringLen(str_); }
    std::u16string_view view() const { return {str_ ? str_ : u"", Length()}; }
    std::string narrow() const { return daqcom::narrowFromBstr(str_); }

    // A new BSTR with the same text, which the caller frees; null for a null string.
    BSTR Copy() const {
        return str_ ? SysAllocStringByteLen(reinterpret_cast<LPCSTR>(str_), SysStringByteLen(str_))
                    : nullptr;
    }
    HRESULT CopyTo(BSTR* out) const {
        if (!out) return E_POINTER;
        *out = Copy();
        return *out || !str_ ? S_OK : E_OUTOFMEMORY;
    }
    void Attach(BSTR s) {
        if (s != str_) SysFreeString(str_);
        str_ = s;
    }
    BSTR Detach() { return std::exchange(str_, nullptr); }
    void Empty() { Attach(nullptr); }
    HRESULT Append(std::u16string_view text) {
        std::u16string joined(view());
        joined += text;
        BSTR fresh = SysAllocStringLen(joined.data(), static_cast<UINT>(joined.size()));
        if (!fresh) return E_OUTOFMEMORY;
        Attach(fresh);
        return S_OK;
    }

  private:
    BSTR str_ = nullptr;
};
