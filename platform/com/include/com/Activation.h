// Activation: from a CLSID (or a ProgID) to a live object, through the registry.
//
// CoGetClassObject looks first at class objects registered in this process
// (CoRegisterClassObject), then at HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32: it loads that
// shared library (dlopen), calls its exported DllGetClassObject and keeps the library loaded.
// Only CoFreeUnusedLibraries unloads, and only modules whose DllCanUnloadNow answers S_OK.
// There are no apartments: ThreadingModel is recorded at registration and not enforced, and
// CoInitialize(Ex) is bookkeeping only (activation works without it). Thread-safe.
#pragma once

#include <string>

#include "com/Guid.h"
#include "com/HResult.h"
#include "com/Unknown.h"

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
inline constexpr DWORD CLSCTX_SERVER =
    CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
inline constexpr DWORD CLSCTX_ALL = CLSCTX_SERVER | CLSCTX_INPROC_HANDLER;

inline constexpr DWORD COINIT_MULTITHREADED = 0x0;
inline constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

inline constexpr DWORD REGCLS_SINGLEUSE = 0;
inline constexpr DWORD REGCLS_MULTIPLEUSE = 1;

inline constexpr DWORD USERCLASSTYPE_FULL = 1;
inline constexpr DWORD USERCLASSTYPE_SHORT = 2;
inline constexpr DWORD USERCLASSTYPE_APPNAME = 3;

// The entry points of an in-process server module.
using LPFNGETCLASSOBJECT = HRESULT (*)(REFCLSID, REFIID, LPVOID*);
using LPFNCANUNLOADNOW = HRESULT (*)();

namespace daqcom {
// Why the last failed activation on this thread failed, in words (library path, loader text).
std::string activationLastError();
// Loads the module at modulePath (it stays loaded) and calls its DllRegisterServer or
// DllUnregisterServer, as a registration tool does. CO_E_DLLNOTFOUND or CO_E_ERRORINDLL when
// the module does not load or lacks the entry point.
HRESULT registerServer(const std::string& modulePath);
HRESULT unregisterServer(const std::string& modulePath);
}  // namespace daqcom

extern "C" {
// S_OK on a thread's first call, S_FALSE on later ones; each wants one CoUninitialize.
HRESULT CoInitialize(LPVOID pvReserved);
HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
void CoUninitialize();

// REGDB_E_CLASSNOTREG for a class without registration (or without InprocServer32),
// CO_E_DLLNOTFOUND for a library that does not load, CO_E_ERRORINDLL for one without
// DllGetClassObject, REGDB_E_READREGDB when the registry cannot be read; otherwise what the
// module's DllGetClassObject answers.
HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID pvReserved, REFIID riid,
                         LPVOID* ppv);
HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid,
                         LPVOID* ppv);

// HKEY_CLASSES_ROOT\<ProgID>\CLSID (or the one of its CurVer); CO_E_CLASSSTRING when unknown.
HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid);
// The ProgID recorded under the class key, in memory from CoTaskMemAlloc.
HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID);
// The user-type name of form dwFormOfType: HKEY_CLASSES_ROOT\CLSID\{clsid}\AuxUserType\<form>,
// falling back to the class key's default value; in memory from CoTaskMemAlloc.
// REGDB_E_CLASSNOTREG without a class key, OLE_E_REGDB_KEY when neither name is there.
HRESULT OleRegGetUserType(REFCLSID clsid, DWORD dwFormOfType, LPOLESTR* pszUserType);

// Makes a class object of this process reachable by CoGetClassObject (AddRef'ed until revoked).
HRESULT CoRegisterClassObject(REFCLSID rclsid, LPUNKNOWN pUnk, DWORD dwClsContext, DWORD flags,
                              DWORD* lpdwRegister);
HRESULT CoRevokeClassObject(DWORD dwRegister);
// Unloads the modules whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();
}
