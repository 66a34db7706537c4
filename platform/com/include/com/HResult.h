// HRESULT status codes, the macros that build and take them apart, and the Win32 error codes
// that the stand-in's registry answers.
#pragma once

#include "com/Types.h"

// Defines the results with which calls report success or failure, as two families of number. An
// HRESULT packs a severity bit, a facility and a 16-bit code into one signed value, so its sign
// alone tells failure from success. The Win32 codes are plain numbers in which zero alone is
// success, and HRESULT_FROM_WIN32 carries them over into the first family. Everything here is a
// macro or a compile-time constant, so there is no state and no order of calls.
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
// Severity goes to bit 31, facility to bit 16 and up, code to the low word: severity 1, facility 7
// and code 5 give 0x80070005, which is E_ACCESSDENIED. Nothing is masked, so a code above 0xffff
// would run into the facility bits.
#define MAKE_HRESULT(sev, fac, code)                                                         \
    static_cast<HRESULT>((static_cast<ULONG>(sev) << 31) | (static_cast<ULONG>(fac) << 16) | \
                         static_cast<ULONG>(code))
#define MAKE_SCODE(sev, fac, code) MAKE_HRESULT(sev, fac, code)
#define HRESULT_SEVERITY(hr) ((static_cast<ULONG>(hr) >> 31) & 0x1u)
// The mask keeps 13 bits and so drops the severity: 0x80040154 shifted right by 16 is 0x8004,
// which leaves facility 4.
#define HRESULT_FACILITY(hr) ((static_cast<ULONG>(hr) >> 16) & 0x1fffu)
#define HRESULT_CODE(hr) (static_cast<ULONG>(hr) & 0xffffu)
#define SCODE_SEVERITY(sc) HRESULT_SEVERITY(sc)
#define SCODE_FACILITY(sc) HRESULT_FACILITY(sc)
#define SCODE_CODE(sc) HRESULT_CODE(sc)
#define IS_ERROR(hr) (HRESULT_SEVERITY(hr) == SEVERITY_ERROR)

inline constexpr ULONG SEVERITY_SUCCESS = 0;
inline constexpr ULONG SEVERITY_ERROR = 1;

inline constexpr ULONG FACILITY_NULL = 0;
inline constexpr ULONG FACILITY_RPC = 1;
inline constexpr ULONG FACILITY_DISPATCH = 2;
inline constexpr ULONG FACILITY_STORAGE = 3;
inline constexpr ULONG FACILITY_ITF = 4;
inline constexpr ULONG FACILITY_WIN32 = 7;
inline constexpr ULONG FACILITY_WINDOWS = 8;

namespace daqcom {
// The hexadecimal literals with the top bit set are unsigned; the cast makes them negative, which
// FAILED relies on. 0x80004005 becomes -2147467259.
constexpr HRESULT hr(ULONG bits) {
    return static_cast<HRESULT>(bits);
}
}  // namespace daqcom

inline constexpr HRESULT S_OK = 0;
// Not negative, so SUCCEEDED holds for it too. A caller that must tell it from S_OK has to compare
// the value itself.
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT NOERROR = 0;

inline constexpr HRESULT E_NOTIMPL = daqcom::hr(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = daqcom::hr(0x80004002);
inline constexpr HRESULT E_POINTER = daqcom::hr(0x80004003);
inline constexpr HRESULT E_ABORT = daqcom::hr(0x80004004);
inline constexpr HRESULT E_FAIL = daqcom::hr(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = daqcom::hr(0x8000FFFF);
// This and the next three have facility 7, so their low word is a Win32 code: 0x57 in E_INVALIDARG
// is 87, ERROR_INVALID_PARAMETER.
inline constexpr HRESULT E_ACCESSDENIED = daqcom::hr(0x80070005);
inline constexpr HRESULT E_HANDLE = daqcom::hr(0x80070006);
inline constexpr HRESULT E_OUTOFMEMORY = daqcom::hr(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = daqcom::hr(0x80070057);

inline constexpr HRESULT CLASS_E_NOAGGREGATION = daqcom::hr(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = daqcom::hr(0x80040111);
inline constexpr HRESULT OLE_E_REGDB_KEY = daqcom::hr(0x80040007);
inline constexpr HRESULT REGDB_E_READREGDB = daqcom::hr(0x80040150);
inline constexpr HRESULT REGDB_E_WRITEREGDB = daqcom::hr(0x80040151);
inline constexpr HRESULT REGDB_E_KEYMISSING = daqcom::hr(0x80040152);
inline constexpr HRESULT REGDB_E_INVALIDVALUE = daqcom::hr(0x80040153);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = daqcom::hr(0x80040154);
inline constexpr HRESULT SELFREG_E_TYPELIB = daqcom::hr(0x80040200);
inline constexpr HRESULT SELFREG_E_CLASS = daqcom::hr(0x80040201);
inline constexpr HRESULT CO_E_NOTINITIALIZED = daqcom::hr(0x800401F0);
inline constexpr HRESULT CO_E_CLASSSTRING = daqcom::hr(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = daqcom::hr(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = daqcom::hr(0x800401F9);
inline constexpr HRESULT CO_E_OBJNOTREG = daqcom::hr(0x800401FB);

inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = daqcom::hr(0x80020001);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = daqcom::hr(0x80020003);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = daqcom::hr(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = daqcom::hr(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = daqcom::hr(0x80020006);
inline constexpr HRESULT DISP_E_BADVARTYPE = daqcom::hr(0x80020008);
inline constexpr HRESULT DISP_E_EXCEPTION = daqcom::hr(0x80020009);
inline constexpr HRESULT DISP_E_OVERFLOW = daqcom::hr(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = daqcom::hr(0x8002000B);
inline constexpr HRESULT DISP_E_ARRAYISLOCKED = daqcom::hr(0x8002000D);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = daqcom::hr(0x8002000E);
inline constexpr HRESULT TYPE_E_REGISTRYACCESS = daqcom::hr(0x8002801C);
inline constexpr HRESULT TYPE_E_LIBNOTREGISTERED = daqcom::hr(0x8002801D);

// Win32 error codes (answered by the registry functions) and their HRESULT form.
inline constexpr LONG ERROR_SUCCESS = 0;
// The error codes from here on are positive, so FAILED does not notice them. Compare them with
// ERROR_SUCCESS or convert them first.
inline constexpr LONG ERROR_INVALID_FUNCTION = 1;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_OUTOFMEMORY = 14;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr LONG ERROR_MOD_NOT_FOUND = 126;
inline constexpr LONG ERROR_PROC_NOT_FOUND = 127;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_BADDB = 1009;
inline constexpr LONG ERROR_BADKEY = 1010;
inline constexpr LONG ERROR_CANTOPEN = 1011;
inline constexpr LONG ERROR_CANTREAD = 1012;
inline constexpr LONG ERROR_CANTWRITE = 1013;
inline constexpr LONG ERROR_REGISTRY_CORRUPT = 1015;
inline constexpr LONG ERROR_KEY_DELETED = 1018;

// Zero and negative values pass through unchanged, so ERROR_SUCCESS becomes S_OK and a value that
// is already a failed HRESULT is not wrapped again. A positive code is cut to 16 bits and gets
// severity 1 and facility 7: 2 becomes 0x80070002.
constexpr HRESULT HRESULT_FROM_WIN32(LONG error) {
    return error <= 0
               ? static_cast<HRESULT>(error)
               : MAKE_HRESULT(SEVERITY_ERROR, FACILITY_WIN32, static_cast<ULONG>(error) & 0xffffu);
}
