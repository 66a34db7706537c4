// CComVariant: a VARIANT that owns its value and clears it when it goes. One thread at a time.
#pragma once

#include <cstdint>
#include <string_view>

#include "com/ComBstr.h"
#include "com/SafeArray.h"
#include "com/Unknown.h"
#include "com/Variant.h"

class CComVariant : public VARIANT {
  public:
    CComVariant() { VariantInit(this); }
    CComVariant(const VARIANT& other) {  // NOLINT: implicit like its namesake
        VariantInit(this);
        VariantCopy(this, &other);
    }
    CComVariant(const CComVariant& other) : CComVariant(static_cast<const VARIANT&>(other)) {}
    CComVariant(CComVariant&& other) noexcept : VARIANT(other) { VariantInit(&other); }
    CComVariant(bool value) : CComVariant() {  // NOLINT
        vt = VT_BOOL;
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    }
    CComVariant(std::int16_t value) : CComVariant() { vt = VT_I2, iVal = value; }     // NOLINT
    CComVariant(std::int32_t value) : CComVariant() { vt = VT_I4, lVal = value; }     // NOLINT
    CComVariant(std::int64_t value) : CComVariant() { vt = VT_I8, llVal = value; }    // NOLINT
    CComVariant(std::uint8_t value) : CComVariant() { vt = VT_UI1, bVal = value; }    // NOLINT
    CComVariant(std::uint32_t value) : CComVariant() { vt = VT_UI4, ulVal = value; }  // NOLINT
    CComVariant(float value) : CComVariant() { vt = VT_R4, fltVal = value; }          // NOLINT
    CComVariant(double value) : CComVariant() { vt = VT_R8, dblVal = value; }         // NOLINT
    // Texts and arrays that cannot be copied give VT_ERROR with the failure, as in ATL, so the
    // failure cannot pass for a value.
    CComVariant(LPCOLESTR text) : CComVariant() {  // NOLINT
        setText(SysAllocString(text), text != nullptr);
    }
    CComVariant(std::u16string_view text) : CComVariant() {  // NOLINT
        setText(CComBSTR(text).Detach(), true);
    }
    CComVariant(const char* text) : CComVariant() {  // NOLINT: UTF-8 text
        setText(CComBSTR(text).Detach(), text != nullptr);
    }
    CComVariant(IUnknown* unknown) : CComVariant() {  // NOLINT
        vt = VT_UNKNOWN;
        punkVal = unknown;
        if (unknown) unknown->AddRef();
    }
    // Copies the array.
    CComVariant(const SAFEARRAY* array) : CComVariant() {  // NOLINT
        SAFEARRAY* copy = nullptr;
        VARTYPE elementType = VT_EMPTY;
        auto* source = const_cast<SAFEARRAY*>(array);
        HRESULT hr = SafeArrayGetVartype(source, &elementType);
        if (SUCCEEDED(hr)) hr = SafeArrayCopy(source, &copy);
        if (FAILED(hr)) {
            setError(hr);
            return;
        }
        vt = static_cast<VARTYPE>(VT_ARRAY | elementType);
        parray = copy;
    }
    ~CComVariant() { VariantClear(this); }

    CComVariant& operator=(const CComVariant& other) {
        VariantCopy(this, &other);
        return *this;
    }
    CComVariant& operator=(CComVariant&& other) noexcept {
        if (this != &other) {
            VariantClear(this);
            static_cast<VARIANT&>(*this) = other;
            VariantInit(&other);
        }
        return *this;
    }

    HRESULT Clear() { return VariantClear(this); }
    HRESULT Copy(const VARIANT* source) { return VariantCopy(this, source); }
    // Converts in place, or from source when given; unchanged on failure.
    HRESULT ChangeType(VARTYPE type, const VARIANT* source = nullptr) {
        return VariantChangeType(this, source ? source : this, 0, type);
    }
    // Moves the value into dest (cleared first); this one becomes VT_EMPTY.
    HRESULT Detach(VARIANT* dest) {
        if (!dest) return E_POINTER;
        const HRESULT hr = VariantClear(dest);
        if (FAILED(hr)) return hr;
        *dest = *this;
        VariantInit(this);
        return S_OK;
    }
    // Takes over source's value; source becomes VT_EMPTY.
    HRESULT Attach(VARIANT* source) {
        if (!source) return E_POINTER;
        const HRESULT hr = VariantClear(this);
        if (FAILED(hr)) return hr;
        static_cast<VARIANT&>(*this) = *source;
        VariantInit(source);
        return S_OK;
    }

  private:
    void setError(HRESULT hr) {
        vt = VT_ERROR;
        scode = hr;
    }
    // A null copy of a text that was given means memory ran out.
    void setText(BSTR copy, bool given) {
        if (!copy && given) return setError(E_OUTOFMEMORY);
        vt = VT_BSTR;
        bstrVal = copy;
    }
};
