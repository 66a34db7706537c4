/*
 * Creates, copies and accesses multi-dimensional arrays of Automation types, whose elements the
 * array owns. Each descriptor is allocated behind a small prefix holding the element type, and the
 * data sits in a second block reached through pvData. The feature flags set at creation decide how
 * elements are copied and released: strings are duplicated, interfaces counted, variants handled
 * by the Variant functions and plain types copied as bytes. Element access goes through
 * elementPointer, which checks the indices. The lock count in the descriptor does not exclude
 * threads; it only makes SafeArrayDestroy refuse while it is above zero.
 */
#include "com/SafeArray.h"

#include <cstring>
#include <limits>
#include <new>

#include "com/Bstr.h"
#include "com/TaskMem.h"
#include "com/Unknown.h"
#include "com/Variant.h"

namespace {

// Kept in front of every descriptor this file creates, as the element type's home.
struct alignas(16) Prefix {
    // The alignment pads the prefix to 16 bytes, so the descriptor behind it is as well aligned as
    // the block itself, up to 16.
    VARTYPE vt;
};

// Zero means the type is not supported; SafeArrayCreate relies on that to refuse it, and later
// divides by the size.
ULONG elementSize(VARTYPE vt) {
    switch (vt) {
        case VT_I1:
        case VT_UI1:
            return 1;
        case VT_I2:
        case VT_UI2:
        case VT_BOOL:
            return 2;
        case VT_I4:
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        case VT_R4:
        case VT_ERROR:
            return 4;
        case VT_I8:
        case VT_UI8:
        case VT_R8:
            return 8;
        case VT_BSTR:
            return sizeof(BSTR);
        case VT_UNKNOWN:
        case VT_DISPATCH:
            return sizeof(IUnknown*);
        case VT_VARIANT:
            return sizeof(VARIANT);
        default:
            return 0;
    }
}

// FADF_HAVEVARTYPE is set for every type because allocDescriptor always writes the prefix that
// SafeArrayGetVartype then reads.
USHORT featuresOf(VARTYPE vt) {
    switch (vt) {
        case VT_BSTR:
            return FADF_BSTR | FADF_HAVEVARTYPE;
        case VT_UNKNOWN:
            return FADF_UNKNOWN | FADF_HAVEVARTYPE;
        case VT_DISPATCH:
            return FADF_DISPATCH | FADF_HAVEVARTYPE;
        case VT_VARIANT:
            return FADF_VARIANT | FADF_HAVEVARTYPE;
        default:
            return FADF_HAVEVARTYPE;
    }
}

// The bounds of dimension d (0-based, first dimension first); stored in reverse.
SAFEARRAYBOUND& boundOf(SAFEARRAY* psa, UINT d) {
    SAFEARRAYBOUND* bounds = psa->rgsabound;
    // With two dimensions, d = 0 is bounds[1] and d = 1 is bounds[0].
    return bounds[psa->cDims - 1 - d];
}

// Number of elements; false when it overflows.
bool elementCount(SAFEARRAY* psa, std::size_t& count) {
    count = 1;
    for (UINT d = 0; d < psa->cDims; ++d) {
        const std::size_t n = boundOf(psa, d).cElements;
        // Dividing the limit tests the product before it is made; n = 0 is let through first to
        // avoid a division by zero.
        if (n != 0 && count > std::numeric_limits<std::size_t>::max() / n) return false;
        count *= n;
    }
    return true;
}

// SAFEARRAY already contains one bound, so three dimensions add room for two more. cDims must be
// at least 1.
std::size_t descriptorSize(UINT cDims) {
    return sizeof(SAFEARRAY) + (cDims - 1) * sizeof(SAFEARRAYBOUND);
}

// Returns a descriptor without data or bounds, its lock count zero from the memset. The caller
// fills in both and gives it back through freeDescriptor if a later step fails.
SAFEARRAY* allocDescriptor(VARTYPE vt, UINT cDims) {
    void* block = CoTaskMemAlloc(sizeof(Prefix) + descriptorSize(cDims));
    if (!block) return nullptr;
    std::memset(block, 0, sizeof(Prefix) + descriptorSize(cDims));
    static_cast<Prefix*>(block)->vt = vt;
    auto* psa = reinterpret_cast<SAFEARRAY*>(static_cast<unsigned char*>(block) + sizeof(Prefix));
    psa->cDims = static_cast<USHORT>(cDims);
    psa->fFeatures = featuresOf(vt);
    psa->cbElements = elementSize(vt);
    return psa;
}

// Steps back over the prefix to the address that was allocated, so it fits only descriptors from
// allocDescriptor.
void freeDescriptor(SAFEARRAY* psa) {
    CoTaskMemFree(reinterpret_cast<unsigned char*>(psa) - sizeof(Prefix));
}

// Gives up what the elements own and leaves the slots empty; the buffer itself stays allocated.
// Plain types match no branch, as they own nothing.
void releaseElements(SAFEARRAY* psa) {
    std::size_t count = 0;
    if (!psa->pvData || !elementCount(psa, count)) return;
    if (psa->fFeatures & FADF_BSTR) {
        auto* p = static_cast<BSTR*>(psa->pvData);
        for (std::size_t i = 0; i < count; ++i) SysFreeString(p[i]), p[i] = nullptr;
    } else if (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
        auto* p = static_cast<IUnknown**>(psa->pvData);
        for (std::size_t i = 0; i < count; ++i)
            if (p[i]) p[i]->Release(), p[i] = nullptr;
    } else if (psa->fFeatures & FADF_VARIANT) {
        auto* p = static_cast<VARIANT*>(psa->pvData);
        for (std::size_t i = 0; i < count; ++i) VariantClear(&p[i]);
    }
}

// Copies count elements from src to dst (fresh, zeroed memory) with the type's copy semantics.
HRESULT copyElements(SAFEARRAY* psa, void* dst, const void* src, std::size_t count) {
    if (psa->fFeatures & FADF_BSTR) {
        auto* out = static_cast<BSTR*>(dst);
        const auto* in = static_cast<const BSTR*>(src);
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = nullptr;
            if (!in[i]) continue;
            // Copying by byte length keeps embedded NULs and an odd last byte, which a copy up to
            // the terminator would lose.
            out[i] =
                SysAllocStringByteLen(reinterpret_cast<LPCSTR>(in[i]), SysStringByteLen(in[i]));
            if (!out[i]) return E_OUTOFMEMORY;
        }
    } else if (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
        auto* out = static_cast<IUnknown**>(dst);
        const auto* in = static_cast<IUnknown* const*>(src);
        for (std::size_t i = 0; i < count; ++i)
            if ((out[i] = in[i])) out[i]->AddRef();
    } else if (psa->fFeatures & FADF_VARIANT) {
        auto* out = static_cast<VARIANT*>(dst);
        const auto* in = static_cast<const VARIANT*>(src);
        for (std::size_t i = 0; i < count; ++i) {
            // VariantCopy clears its destination first, so dst must already hold valid variants;
            // zeroed memory reads as VT_EMPTY. A failure leaves the earlier copies for the caller
            // to release.
            const HRESULT hr = VariantCopy(&out[i], &in[i]);
            if (FAILED(hr)) return hr;
        }
    } else {
        std::memcpy(dst, src, count * psa->cbElements);
    }
    return S_OK;
}

// The first index varies fastest. In a 2 by 3 array with lower bounds 0, indices (1, 2) give 1 + 2
// * 2 = 5, the last of six elements.
HRESULT elementPointer(SAFEARRAY* psa, const LONG* rgIndices, void** out) {
    if (!psa || !rgIndices || !out) return E_INVALIDARG;
    std::size_t offset = 0;
    std::size_t stride = 1;
    for (UINT d = 0; d < psa->cDims; ++d) {
        const SAFEARRAYBOUND& b = boundOf(psa, d);
        // Taken in 64 bits, because an index of 2147483647 with a lower bound of -1 would overflow
        // a LONG.
        const LONGLONG rel = LONGLONG{rgIndices[d]} - b.lLbound;
        if (rel < 0 || rel >= static_cast<LONGLONG>(b.cElements)) return DISP_E_BADINDEX;
        offset += static_cast<std::size_t>(rel) * stride;
        stride *= b.cElements;
    }
    *out = static_cast<unsigned char*>(psa->pvData) + offset * psa->cbElements;
    return S_OK;
}

// Runs op on the element at rgIndices while the array is locked.
template <class Op>
HRESULT withElement(SAFEARRAY* psa, LONG* rgIndices, Op op) {
    if (!psa) return E_INVALIDARG;
    void* element = nullptr;
    HRESULT hr = elementPointer(psa, rgIndices, &element);
    if (FAILED(hr)) return hr;
    // Dropping an old element may call an object's own Release; the raised count keeps such code
    // from destroying the array under op.
    SafeArrayLock(psa);
    hr = op(element);
    SafeArrayUnlock(psa);
    return hr;
}

}  // namespace

extern "C" SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound) {
    // The descriptor stores the dimension count in a USHORT, hence the upper limit.
    if (cDims == 0 || cDims > 0xffff || !rgsabound || elementSize(vt) == 0) return nullptr;
    SAFEARRAY* psa = allocDescriptor(vt, cDims);
    if (!psa) return nullptr;
    for (UINT d = 0; d < cDims; ++d) boundOf(psa, d) = rgsabound[d];
    std::size_t count = 0;
    // Two overflows are possible: in the product of the bounds, and in that product times the
    // element size.
    if (!elementCount(psa, count) ||
        count > std::numeric_limits<std::size_t>::max() / psa->cbElements) {
        freeDescriptor(psa);
        return nullptr;
    }
    psa->pvData = CoTaskMemAlloc(count * psa->cbElements);
    if (!psa->pvData) {
        freeDescriptor(psa);
        return nullptr;
    }
    // Zero bytes are a null string, a null interface or a VT_EMPTY variant, so the array can be
    // read or destroyed before anything is stored.
    std::memset(psa->pvData, 0, count * psa->cbElements);
    return psa;
}

extern "C" SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
    SAFEARRAYBOUND bound{cElements, lLbound};
    return SafeArrayCreate(vt, 1, &bound);
}

// A locked array is refused with nothing freed. Otherwise the elements go first, since releasing
// them still needs the buffer and the bounds.
extern "C" HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
    if (!psa) return S_OK;
    if (psa->cLocks > 0) return DISP_E_ARRAYISLOCKED;
    releaseElements(psa);
    CoTaskMemFree(psa->pvData);
    freeDescriptor(psa);
    return S_OK;
}

// A null source succeeds with a null result. The copy is built separately and handed out only when
// complete, so *ppsaOut stays null on failure.
extern "C" HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut) {
    if (!ppsaOut) return E_INVALIDARG;
    *ppsaOut = nullptr;
    if (!psa) return S_OK;
    VARTYPE vt = VT_EMPTY;
    HRESULT hr = SafeArrayGetVartype(psa, &vt);
    if (FAILED(hr)) return hr;
    // Flags and element size are derived from the type again, and the copy starts unlocked even
    // when the source is locked.
    SAFEARRAY* copy = allocDescriptor(vt, psa->cDims);
    if (!copy) return E_OUTOFMEMORY;
    for (UINT d = 0; d < psa->cDims; ++d) boundOf(copy, d) = boundOf(psa, d);
    std::size_t count = 0;
    elementCount(psa, count);
    copy->pvData = CoTaskMemAlloc(count * copy->cbElements);
    if (!copy->pvData) {
        freeDescriptor(copy);
        return E_OUTOFMEMORY;
    }
    // If copying stops halfway, SafeArrayDestroy walks all elements; the ones not reached must
    // read as empty.
    std::memset(copy->pvData, 0, count * copy->cbElements);
    hr = copyElements(copy, copy->pvData, psa->pvData, count);
    if (FAILED(hr)) {
        SafeArrayDestroy(copy);
        return hr;
    }
    *ppsaOut = copy;
    return S_OK;
}

extern "C" UINT SafeArrayGetDim(SAFEARRAY* psa) {
    return psa ? psa->cDims : 0;
}

extern "C" UINT SafeArrayGetElemsize(SAFEARRAY* psa) {
    return psa ? psa->cbElements : 0;
}

extern "C" HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt) {
    if (!psa || !pvt) return E_INVALIDARG;
    // The prefix may be read only when this flag vouches for it; without it the type is inferred
    // from the ownership flags, and plain types cannot be told apart.
    if (psa->fFeatures & FADF_HAVEVARTYPE) {
        *pvt =
            reinterpret_cast<const Prefix*>(reinterpret_cast<unsigned char*>(psa) - sizeof(Prefix))
                ->vt;
    } else if (psa->fFeatures & FADF_BSTR) {
        *pvt = VT_BSTR;
    } else if (psa->fFeatures & FADF_UNKNOWN) {
        *pvt = VT_UNKNOWN;
    } else if (psa->fFeatures & FADF_DISPATCH) {
        *pvt = VT_DISPATCH;
    } else if (psa->fFeatures & FADF_VARIANT) {
        *pvt = VT_VARIANT;
    } else {
        return E_INVALIDARG;
    }
    return S_OK;
}

extern "C" HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound) {
    if (!psa || !plLbound) return E_INVALIDARG;
    // Dimensions count from 1 here but from 0 in boundOf.
    if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
    *plLbound = boundOf(psa, nDim - 1).lLbound;
    return S_OK;
}

extern "C" HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound) {
    if (!psa || !plUbound) return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
    // The upper bound is inclusive: lower bound -2 with 5 elements gives 2, and lower bound 0 with
    // no elements gives -1.
    const SAFEARRAYBOUND& b = boundOf(psa, nDim - 1);
    *plUbound = static_cast<LONG>(LONGLONG{b.lLbound} + b.cElements - 1);
    return S_OK;
}

extern "C" HRESULT SafeArrayLock(SAFEARRAY* psa) {
    if (!psa) return E_INVALIDARG;
    // Wrapping to zero would make a locked array look unlocked.
    if (psa->cLocks == std::numeric_limits<ULONG>::max()) return E_UNEXPECTED;
    ++psa->cLocks;
    return S_OK;
}

extern "C" HRESULT SafeArrayUnlock(SAFEARRAY* psa) {
    if (!psa) return E_INVALIDARG;
    if (psa->cLocks == 0) return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

// The lock taken here lasts until SafeArrayUnaccessData, so each successful call needs one.
extern "C" HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData) {
    if (!psa || !ppvData) return E_INVALIDARG;
    const HRESULT hr = SafeArrayLock(psa);
    if (FAILED(hr)) return hr;
    *ppvData = psa->pvData;
    return S_OK;
}

extern "C" HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) {
    return SafeArrayUnlock(psa);
}

// Takes no lock, so the pointer is good only while the caller keeps the array alive.
extern "C" HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, LONG* rgIndices, void** ppvData) {
    return elementPointer(psa, rgIndices, ppvData);
}

// For strings and interfaces pv is the value itself and may be null; for other types it points to
// the value. The array keeps its own copy or reference, and the caller keeps what it passed.
extern "C" HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
    const bool mayBeNull = psa && (psa->fFeatures & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH));
    if (!pv && !mayBeNull) return E_INVALIDARG;
    return withElement(psa, rgIndices, [&](void* element) -> HRESULT {
        if (psa->fFeatures & FADF_BSTR) {
            auto* slot = static_cast<BSTR*>(element);
            const auto source = static_cast<BSTR>(pv);
            // The copy is made before the old string is freed, so running out of memory leaves the
            // slot as it was, and storing the slot's own string works.
            BSTR copy =
                SysAllocStringByteLen(reinterpret_cast<LPCSTR>(source), SysStringByteLen(source));
            if (!copy) return E_OUTOFMEMORY;
            SysFreeString(*slot);
            *slot = copy;
        } else if (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
            auto* slot = static_cast<IUnknown**>(element);
            auto* source = static_cast<IUnknown*>(pv);
            // AddRef comes first: storing the pointer the slot already holds could otherwise
            // release its last reference.
            if (source) source->AddRef();
            if (*slot) (*slot)->Release();
            *slot = source;
        } else if (psa->fFeatures & FADF_VARIANT) {
            return VariantCopy(static_cast<VARIANT*>(element), static_cast<const VARIANT*>(pv));
        } else {
            std::memcpy(element, pv, psa->cbElements);
        }
        return S_OK;
    });
}

// The caller receives an independent string or variant, or a counted interface reference, and must
// release it.
extern "C" HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
    if (!pv) return E_INVALIDARG;
    return withElement(psa, rgIndices, [&](void* element) -> HRESULT {
        if (psa->fFeatures & FADF_VARIANT) {
            auto* out = static_cast<VARIANT*>(pv);
            // The caller's memory may be uninitialised, and VariantCopy would try to clear
            // whatever it seemed to hold.
            VariantInit(out);
            return VariantCopy(out, static_cast<const VARIANT*>(element));
        }
        return copyElements(psa, pv, element, 1);
    });
}
