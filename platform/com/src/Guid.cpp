/*
 * Converts GUIDs to and from their text form, for narrow and wide strings, and builds the COM
 * string functions on top of that. The wide text is made from the narrow one, so both have the
 * same format.
 */
#include "com/Guid.h"

#include <cstdio>
#include <cstring>

#include "com/TaskMem.h"
#include "com/Text.h"

namespace daqcom {

std::optional<GUID> guidFromString(std::string_view text) {
    return detail::parseGuid(text);
}

std::optional<GUID> guidFromString(std::u16string_view text) {
    return detail::parseGuid(text);
}

std::string guidToString(REFGUID g) {
    char buffer[CHARS_IN_GUID];
    // Gives 38 characters, uppercase and zero-padded: a Data1 of 0x1A prints as 0000001A. The
    // buffer must also hold the NUL.
    std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1],
                  g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return buffer;
}

std::u16string guidToWideString(REFGUID guid) {
    return toWide(guidToString(guid));
}

}  // namespace daqcom

namespace {

// A string_view must not be built from a null pointer, so null text is parsed as empty text.
std::u16string_view viewOf(LPCOLESTR text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}

// The caller frees the string with CoTaskMemFree; after a failed allocation *out is null.
HRESULT allocGuidString(REFGUID guid, LPOLESTR* out) {
    if (!out) return E_INVALIDARG;
    *out = static_cast<LPOLESTR>(CoTaskMemAlloc(CHARS_IN_GUID * sizeof(OLECHAR)));
    if (!*out) return E_OUTOFMEMORY;
    StringFromGUID2(guid, *out, CHARS_IN_GUID);
    return S_OK;
}

}  // namespace

extern "C" int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax) {
    // A buffer that is too small gets nothing written and gives 0. Otherwise the returned count
    // includes the NUL.
    if (!lpsz || cchMax < CHARS_IN_GUID) return 0;
    const auto text = daqcom::guidToWideString(rguid);
    std::memcpy(lpsz, text.c_str(), CHARS_IN_GUID * sizeof(OLECHAR));
    return CHARS_IN_GUID;
}

extern "C" HRESULT StringFromCLSID(REFCLSID rclsid, LPOLESTR* lplpsz) {
    return allocGuidString(rclsid, lplpsz);
}

extern "C" HRESULT StringFromIID(REFIID riid, LPOLESTR* lplpsz) {
    return allocGuidString(riid, lplpsz);
}

extern "C" HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid) {
    if (!pclsid) return E_INVALIDARG;
    const auto g = daqcom::guidFromString(viewOf(lpsz));
    // IIDFromString answers E_INVALIDARG for the same bad text; in both functions the output then
    // keeps its old value.
    if (!g) return CO_E_CLASSSTRING;
    *pclsid = *g;
    return NOERROR;
}

extern "C" HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid) {
    if (!lpiid) return E_INVALIDARG;
    const auto g = daqcom::guidFromString(viewOf(lpsz));
    if (!g) return E_INVALIDARG;
    *lpiid = *g;
    return S_OK;
}
