// BSTR: a wide string preceded by its length in bytes (32 bits) and followed by a NUL, allocated
// with the task allocator. The BSTR points at the first character. Embedded NULs are kept; a
// null BSTR is the empty string for every function here.
#pragma once

#include "com/Types.h"

extern "C" {
// Null for a null argument or when memory runs out.
BSTR SysAllocString(const OLECHAR* psz);
// len characters copied from pch, or left zeroed when pch is null.
BSTR SysAllocStringLen(const OLECHAR* pch, UINT len);
// len bytes copied from psz (or zeroed); the result holds len bytes, not characters.
BSTR SysAllocStringByteLen(LPCSTR psz, UINT len);
// Replaces *pbstr by a copy of psz; FALSE when memory runs out (then *pbstr is unchanged).
INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len);
void SysFreeString(BSTR bstrString);
UINT SysStringLen(BSTR pbstr);
UINT SysStringByteLen(BSTR bstr);
}
