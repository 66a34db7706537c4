/*
 * Initialises, releases and deep-copies VARIANTs. The type tag decides ownership: plain arrays,
 * BSTRs and interface pointers belong to the VARIANT, while VT_BYREF data belongs to someone else
 * and is neither freed nor duplicated. VariantCopy builds its copy first and then relies on
 * VariantClear to empty the destination.
 */
#include "com/Variant.h"

#include <cstring>

#include "com/Bstr.h"
#include "com/SafeArray.h"
#include "com/Unknown.h"

namespace {

bool isKnownScalar(VARTYPE vt) {
    switch (vt) {
        case VT_EMPTY:
        case VT_NULL:
        case VT_I1:
        case VT_I2:
        case VT_I4:
        case VT_I8:
        case VT_UI1:
        case VT_UI2:
        case VT_UI4:
        case VT_UI8:
        case VT_INT:
        case VT_UINT:
        case VT_R4:
        case VT_R8:
        case VT_CY:
        case VT_DATE:
        case VT_BOOL:
        case VT_ERROR:
        case VT_BSTR:
        case VT_UNKNOWN:
        case VT_DISPATCH:
            return true;
        default:
            return false;
    }
}

bool isValidType(VARTYPE vt) {
    if (vt & VT_BYREF) return true;
    // An array passes with whatever element type it names; just flag bits beyond VT_ARRAY are
    // refused.
    if (vt & VT_ARRAY) return (vt & ~(VT_ARRAY | VT_TYPEMASK)) == 0;
    return isKnownScalar(vt);
}

}  // namespace

extern "C" void VariantInit(VARIANTARG* pvarg) {
    if (!pvarg) return;
    std::memset(pvarg, 0, sizeof *pvarg);
    pvarg->vt = VT_EMPTY;
}

extern "C" HRESULT VariantClear(VARIANTARG* pvarg) {
    if (!pvarg) return E_INVALIDARG;
    if (!isValidType(pvarg->vt)) return DISP_E_BADVARTYPE;
    if (pvarg->vt & VT_ARRAY) {
        if (!(pvarg->vt & VT_BYREF)) {
            const HRESULT hr = SafeArrayDestroy(pvarg->parray);
            // On failure the VARIANT keeps its type and pointer, so it still owns the array.
            if (FAILED(hr)) return hr;
        }
    } else if (pvarg->vt == VT_BSTR) {
        SysFreeString(pvarg->bstrVal);
    } else if ((pvarg->vt == VT_UNKNOWN || pvarg->vt == VT_DISPATCH) && pvarg->punkVal) {
        pvarg->punkVal->Release();
    }
    VariantInit(pvarg);
    return S_OK;
}

extern "C" HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
    if (!pvargDest || !pvargSrc) return E_INVALIDARG;
    if (pvargDest == pvargSrc) return S_OK;
    if (!isValidType(pvargSrc->vt)) return DISP_E_BADVARTYPE;
    // The bitwise copy still shares the source's pointers; the branches below replace or add a
    // reference to the owned ones.
    VARIANT copy = *pvargSrc;
    if ((copy.vt & VT_ARRAY) && !(copy.vt & VT_BYREF)) {
        const HRESULT hr = SafeArrayCopy(pvargSrc->parray, &copy.parray);
        if (FAILED(hr)) return hr;
    } else if (copy.vt == VT_BSTR && pvargSrc->bstrVal) {
        // Copying by byte length keeps embedded nulls and odd-length binary strings.
        copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(pvargSrc->bstrVal),
                                             SysStringByteLen(pvargSrc->bstrVal));
        if (!copy.bstrVal) return E_OUTOFMEMORY;
    } else if ((copy.vt == VT_UNKNOWN || copy.vt == VT_DISPATCH) && copy.punkVal) {
        copy.punkVal->AddRef();
    }
    const HRESULT hr = VariantClear(pvargDest);
    if (FAILED(hr)) {
        // The destination could not be emptied, so the finished copy is released here or it would
        // leak.
        VariantClear(&copy);
        return hr;
    }
    *pvargDest = copy;
    return S_OK;
}
