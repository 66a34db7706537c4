/*
 * Allocates, frees and measures BSTRs, each one task-allocator block: a 4-byte length in bytes,
 * the text, then a wide NUL. The BSTR points at the text, so allocation steps past the length, and
 * the free and length functions step back to it. Because the length is stored, the text may itself
 * contain NULs.
 */
#include "com/Bstr.h"

#include <cstring>
#include <limits>

#include "com/TaskMem.h"

namespace {

constexpr std::size_t kPrefix = sizeof(std::uint32_t);

std::uint32_t* prefixOf(BSTR b) {
    return reinterpret_cast<std::uint32_t*>(b) - 1;
}

std::size_t wideLength(const OLECHAR* s) {
    std::size_t n = 0;
    while (s[n]) ++n;
    return n;
}

// A block for byteLen bytes of text plus a wide NUL; bytes copied from source when given.
BSTR allocBytes(const void* source, std::size_t byteLen) {
    // Keeps the whole block size within 32 bits; "abc" needs 4 + 6 + 2 = 12 bytes.
    if (byteLen > std::numeric_limits<std::uint32_t>::max() - kPrefix - sizeof(OLECHAR))
        return nullptr;
    auto* block = static_cast<unsigned char*>(CoTaskMemAlloc(kPrefix + byteLen + sizeof(OLECHAR)));
    if (!block) return nullptr;
    const auto length = static_cast<std::uint32_t>(byteLen);
    std::memcpy(block, &length, kPrefix);
    if (source)
        std::memcpy(block + kPrefix, source, byteLen);
    else
        std::memset(block + kPrefix, 0, byteLen);
    std::memset(block + kPrefix + byteLen, 0, sizeof(OLECHAR));
    return reinterpret_cast<BSTR>(block + kPrefix);
}

}  // namespace

extern "C" BSTR SysAllocString(const OLECHAR* psz) {
    return psz ? SysAllocStringLen(psz, static_cast<UINT>(wideLength(psz))) : nullptr;
}

extern "C" BSTR SysAllocStringLen(const OLECHAR* pch, UINT len) {
    // Widened before multiplying, so that with a 64-bit size_t a large len reaches the size check
    // unwrapped.
    return allocBytes(pch, std::size_t{len} * sizeof(OLECHAR));
}

extern "C" BSTR SysAllocStringByteLen(LPCSTR psz, UINT len) {
    return allocBytes(psz, len);
}

extern "C" INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
    if (!pbstr) return FALSE;
    // A null psz gives an empty string, not a null BSTR.
    return SysReAllocStringLen(pbstr, psz, psz ? static_cast<UINT>(wideLength(psz)) : 0);
}

extern "C" INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len) {
    if (!pbstr) return FALSE;
    // Allocated before the old string is freed: psz may point into it, and a failure leaves *pbstr
    // unchanged.
    BSTR fresh = SysAllocStringLen(psz, len);
    if (!fresh) return FALSE;
    SysFreeString(*pbstr);
    *pbstr = fresh;
    return TRUE;
}

extern "C" void SysFreeString(BSTR bstrString) {
    if (bstrString) CoTaskMemFree(prefixOf(bstrString));
}

extern "C" UINT SysStringLen(BSTR pbstr) {
    // Rounds down: 5 bytes count as 2 characters.
    return pbstr ? *prefixOf(pbstr) / static_cast<UINT>(sizeof(OLECHAR)) : 0;
}

extern "C" UINT SysStringByteLen(BSTR bstr) {
    return bstr ? *prefixOf(bstr) : 0;
}
