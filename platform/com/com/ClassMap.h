// A module's table of classes, from which its exported entry points are one line each:
//
//   const daqcom::ClassEntry kClasses[] = {
//       {{CLSID_Thing, u"Thing", u"demo.Thing.1", u"demo.Thing"},
//        &daqcom::ClassFactory<CThing>::createFactory}};
//   HRESULT DllGetClassObject(REFCLSID c, REFIID i, LPVOID* p) {
//       return daqcom::getClassObject(kClasses, c, i, p); }
//   HRESULT DllCanUnloadNow() { return daqcom::thisModule().DllCanUnloadNow(); }
//   HRESULT DllRegisterServer() {
//       return daqcom::registerClasses(kClasses, daqcom::modulePath(&kClasses)); }
//   HRESULT DllUnregisterServer() { return daqcom::unregisterClasses(kClasses); }
#pragma once

#include <span>

#include "com/Registration.h"

namespace daqcom {

struct ClassEntry {
    ClassRegistration registration;
    HRESULT (*createFactory)(REFIID riid, void** ppv);
};

// The class factory of clsid; CLASS_E_CLASSNOTAVAILABLE for a class not in the table.
HRESULT getClassObject(std::span<const ClassEntry> classes, REFCLSID clsid, REFIID riid,
                       void** ppv);
// Registers every class in order; stops at the first failure.
HRESULT registerClasses(std::span<const ClassEntry> classes, const std::u16string& modulePath);
HRESULT unregisterClasses(std::span<const ClassEntry> classes);

}  // namespace daqcom
