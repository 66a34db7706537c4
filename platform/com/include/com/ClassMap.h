// A module's table of classes, from which its exported entry points follow:
//
//   const daqcom::ClassEntry kClasses[] = {
//       {{CLSID_Thing, u"Thing", u"demo.Thing.1", u"demo.Thing"},
//        &daqcom::ClassFactory<CThing>::createFactory}};
//   DAQCOM_MODULE_EXPORTS(kClasses)
//
// A module whose registration does more writes its own four entry points with the same calls.
#pragma once

#include <span>

#include "com/ComModule.h"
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

// The four entry points of an in-process server whose classes are all in `classes`.
#define DAQCOM_MODULE_EXPORTS(classes)                                                \
    extern "C" HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) { \
        return daqcom::getClassObject(classes, rclsid, riid, ppv);                    \
    }                                                                                 \
    extern "C" HRESULT DllCanUnloadNow() {                                            \
        return daqcom::thisModule().DllCanUnloadNow();                                \
    }                                                                                 \
    extern "C" HRESULT DllRegisterServer() {                                          \
        return daqcom::registerClasses(classes, daqcom::modulePath(&classes));        \
    }                                                                                 \
    extern "C" HRESULT DllUnregisterServer() {                                        \
        return daqcom::unregisterClasses(classes);                                    \
    }
