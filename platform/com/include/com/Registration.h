// Registration of classes, component categories and type libraries in HKEY_CLASSES_ROOT, the
// work of DllRegisterServer and DllUnregisterServer. Every function answers S_OK or the
// registry's failure as an HRESULT (HRESULT_FROM_WIN32). Unregistration removes only what
// belongs to the class: a ProgID now pointing at another CLSID is left alone.
//
// A class writes:
//   <ProgID>                  = description, subkey CLSID = {clsid}
//   <VersionIndependentProgID> = description, subkey CLSID = {clsid} (and CurVer = ProgID
//                                when currentVersionKey is set)
//   CLSID\{clsid}             = description, subkeys ProgID, VersionIndependentProgID,
//                               InprocServer32 = module path with ThreadingModel,
//                               AuxUserType\<n> for each user-type name, TypeLib = {libid},
//                               Implemented Categories\{catid} for each category
// A type library writes TypeLib\{libid}\<major.minor> = help string, with subkeys
// 0\<platform> = path, FLAGS and HELPDIR, and Interface\{iid} = name for each interface it
// describes (ProxyStubClsid32, ProxyStubClsid and TypeLib subkeys).
// Thread-safe, as the registry is.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/Guid.h"
#include "com/HResult.h"

namespace daqcom {

struct ClassRegistration {
    CLSID clsid{};
    std::u16string description{};
    std::u16string progId{};                    // empty: none
    std::u16string versionIndependentProgId{};  // empty: none
    std::u16string threadingModel = u"Both";
    bool currentVersionKey = false;
    std::vector<CATID> categories{};
    std::vector<std::pair<DWORD, std::u16string>> auxUserTypes{};  // form (2 short, 3 app), name
    std::optional<GUID> typeLib{};
};

struct TypeLibRegistration {
    GUID libid{};
    WORD majorVersion = 1;
    WORD minorVersion = 0;
    std::u16string helpString{};
    std::u16string path{};     // of the module that holds the library
    std::u16string helpDir{};  // empty: the folder of path
    LCID lcid = 0;
    std::vector<std::pair<IID, std::u16string>> interfaces{};
};

HRESULT registerClass(const ClassRegistration& cls, const std::u16string& modulePath);
HRESULT unregisterClass(const ClassRegistration& cls);

// Component Categories\{catid}\<lcid in hexadecimal> = description.
HRESULT registerCategory(REFGUID catid, LCID lcid, const std::u16string& description);

HRESULT registerTypeLib(const TypeLibRegistration& lib);
HRESULT unregisterTypeLib(const TypeLibRegistration& lib);

// The full path of the shared library (or program) that contains address; empty when unknown.
std::u16string modulePath(const void* address);

}  // namespace daqcom
