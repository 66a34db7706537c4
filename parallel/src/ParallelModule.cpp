// The pellmark module: its string table, its classes and type library with their registration,
// the four COM entry points and the version data it exports.
#include "ParallelModule.h"

#include "CParallelAdapt.h"
#include "CParallelDio.h"
#include "com/ClassFactory.h"
#include "com/ClassMap.h"
#include "com/ServerExports.h"
#include "win32/Module.h"
#include "win32/StringTable.h"

DAQCOM_VERSION_DATA(pellmark, "7.11.0.347", "Jul 13 2010")

namespace pellmark {
namespace {

// The table's own address identifies the module. Using it inside its own initializer is valid
// because only the address is needed, not the contents. moduleHandle derives the handle from the
// same address, so moduleString searches under the handle given here.
const win32::StringTable strings(
    win32::GetModuleHandleFromAddress(&strings),
    {{IDS_PROJNAME, u"ParallelAdaptor"},
     {IDS_INVALID_DEVICE_ID, u"PARALLEL: The specified device ID is invalid.%n"},
     {IDS_DRIVER_NOT_STARTED, u"PARALLEL: Could not start the WINIO.SYS device driver."},
     {IDS_DRIVER_NOT_FOUND, u"PARALLEL: Could not locate WINIO.SYS device driver."},
     {IDS_DRIVER_NOT_COPIED,
      u"PARALLEL: Could not copy the WINIO.SYS device driver to the System32 directory."},
     {IDS_DRIVER_START_UNEXPECTED,
      u"PARALLEL: The WINIO.SYS device driver did not start as expected."},
     {IDS_DRIVER_NO_CONNECTION, u"PARALLEL: Could not connect to the WINIO.SYS device driver."},
     {IDS_WRONG_SUBSYSTEM, u"The specified device ID does not support this subsystem."},
     {IDS_DEVICE_IN_USE, u"PARALLEL: Device is already in use."}});

// One table drives class lookup, registration and unregistration, so an entry added here takes
// part in all three. The adaptor class goes through the singleton factory, the device class
// through the ordinary one.
const daqcom::ClassEntry kClasses[] = {
    {{CLSID_ParallelAdapt,
      u"ParallelAdapt Class",
      u"ParallelAdaptor.ParallelAdapt.1",
      u"ParallelAdaptor.ParallelAdapt",
      u"Both",
      true,
      {},
      {{2, u"Parallel"}, {3, u"NUMIRA Parallel Port Velmora Suite Adaptor class"}},
      LIBID_PARALLELADAPTORLib},
     &daqcom::SingletonClassFactory<CParallelAdapt>::createFactory},
    {{CLSID_ParallelDio,
      u"ParallelDio Class",
      u"ParallelAdaptor.ParallelDio.1",
      u"ParallelAdaptor.ParallelDio",
      u"Both",
      true,
      {},
      {},
      LIBID_PARALLELADAPTORLib},
     &daqcom::ClassFactory<CParallelDio>::createFactory},
};

// Built afresh for each call and used by both registration and unregistration, so the two name the
// same library and interfaces. The path comes from the address of kClasses, an object inside this
// module.
daqcom::TypeLibRegistration typeLibrary() {
    daqcom::TypeLibRegistration library;
    library.libid = LIBID_PARALLELADAPTORLib;
    library.helpString = u"ParallelAdaptor 1.0 Type Library";
    library.path = daqcom::modulePath(&kClasses);
    library.interfaces = {{IID_IvxAdaptor, u"IvxAdaptor"},
                          {IID_IPropContainer, u"IPropContainer"},
                          {IID_IvxDIO, u"Numira DIO Adaptor Interface"}};
    return library;
}

}  // namespace

win32::HMODULE moduleHandle() {
    return win32::GetModuleHandleFromAddress(&strings);
}

std::u16string moduleString(std::uint16_t id) {
    return win32::LoadString(moduleHandle(), id);
}

// The string is constructed on the first call, which the language makes thread-safe. Later access
// through the returned reference has no lock here, so the name must be set before other threads
// read it.
std::u16string& adaptorName() {
    static std::u16string name;
    return name;
}

}  // namespace pellmark

DAQCOM_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
    return daqcom::getClassObject(pellmark::kClasses, rclsid, riid, ppv);
}

DAQCOM_EXPORT HRESULT DllCanUnloadNow() {
    return daqcom::thisModule().DllCanUnloadNow();
}

DAQCOM_EXPORT HRESULT DllRegisterServer() {
    const HRESULT hr =
        daqcom::registerClasses(pellmark::kClasses, daqcom::modulePath(&pellmark::kClasses));
    // The type library is registered only after the classes succeeded; otherwise their error is
    // returned.
    return FAILED(hr) ? hr : daqcom::registerTypeLib(pellmark::typeLibrary());
}

DAQCOM_EXPORT HRESULT DllUnregisterServer() {
    const HRESULT hr = daqcom::unregisterClasses(pellmark::kClasses);
    // Runs even when removing the classes failed, so that one failure does not keep the other part
    // registered. If both fail, the error of the classes is the one returned.
    const HRESULT library = daqcom::unregisterTypeLib(pellmark::typeLibrary());
    return FAILED(hr) ? hr : library;
}
