// The orvandel module: its classes and type library with their registration, the four COM
// entry points and the version data it exports.
#include "OrvandelModule.h"

#include <array>

#include "CAdaptor.h"
#include "DeviceObjects.h"
#include "com/ClassFactory.h"
#include "com/ClassMap.h"
#include "com/ServerExports.h"
#include "engine/AdaptorInterfaces.h"
#include "engine/EngineInterfaces.h"
#include "orvandel/OrvandelIds.h"

// Class requests and registration work from one table of four classes: a class object request
// looks up its CLSID there, and registering and unregistering use the same rows. The adaptor's row
// has a singleton factory, so its requests share one object, while the device rows borrow their
// factories from the device object table.
DAQCOM_VERSION_DATA(orvandel, "7.11.0.584", "Aug 16 2010")

namespace daqkitthunk {
namespace {

constexpr const char16_t* description = u"nidaqmx";

// The three device classes differ only in their CLSID and program ids. Unlike the adaptor's row,
// they are not put in the CATID_DaqAdaptor category.
daqcom::ClassRegistration deviceClass(const CLSID& clsid, const char16_t* progId,
                                      const char16_t* versionIndependentProgId) {
    return {clsid, description, progId, versionIndependentProgId,      u"both",
            false, {},          {},     orvandel::LIBID_thisAdaptorLib};
}

// Made on first use: the device rows come from another file's table.
std::span<const daqcom::ClassEntry> classes() {
    static const auto table = [] {
        // Rows are taken by position: 0 is analog input, 1 analog output, 2 digital I/O.
        // Reordering the device table alone would give a CLSID another class's factory.
        const auto devices = deviceObjectClasses();
        return std::array<daqcom::ClassEntry, 4>{{
            {{orvandel::CLSID_Adaptor,
              description,
              u"orvandel.adaptor.1",
              u"nidaqmx.adaptor",
              u"both",
              false,
              {CATID_DaqAdaptor},
              {},
              orvandel::LIBID_thisAdaptorLib},
             &daqcom::SingletonClassFactory<CAdaptor>::createFactory},
            {deviceClass(orvandel::CLSID_Ain, u"orvandel.Ain.1", u"nidaqmx.Ain"),
             devices[0].createFactory},
            {deviceClass(orvandel::CLSID_Aout, u"orvandel.Aout.1", u"nidaqmx.Aout"),
             devices[1].createFactory},
            {deviceClass(orvandel::CLSID_Dio, u"orvandel.Dio.1", u"nidaqmx.Dio"),
             devices[2].createFactory},
        }};
    }();
    return table;
}

daqcom::TypeLibRegistration typeLibrary() {
    daqcom::TypeLibRegistration library;
    library.libid = orvandel::LIBID_thisAdaptorLib;
    library.helpString = u"adaptor Type Library";
    library.path = modulePath();
    library.interfaces = {{IID_IvxAdaptor, u"IvxAdaptor"}, {IID_IPropContainer, u"IPropContainer"},
                          {IID_IvxDevice, u"IvxDevice"},   {IID_IvxInput, u"IvxInput"},
                          {IID_IvxDIO, u"IvxDIO"},         {orvandel::IID_IAin, u"IAin"},
                          {orvandel::IID_IAout, u"IAout"}, {orvandel::IID_IDio, u"IDio"}};
    return library;
}

// Registry paths hold at most this many characters of the module's path.
constexpr std::size_t maxPathLength = 259;

}  // namespace

std::u16string& adaptorName() {
    static std::u16string name;
    return name;
}

std::u16string modulePath() {
    // The function's own address lies inside this module, which lets the lookup find this
    // library's path and not the host program's.
    return daqcom::modulePath(reinterpret_cast<const void*>(&modulePath));
}

}  // namespace daqkitthunk

DAQCOM_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
    return daqcom::getClassObject(daqkitthunk::classes(), rclsid, riid, ppv);
}

DAQCOM_EXPORT HRESULT DllCanUnloadNow() {
    return daqcom::thisModule().DllCanUnloadNow();
}

DAQCOM_EXPORT HRESULT DllRegisterServer() {
    const std::u16string path = daqkitthunk::modulePath();
    // Checked before anything is registered, so a path of 260 characters or more leaves the
    // registry as it was.
    if (path.size() > daqkitthunk::maxPathLength)
        return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
    const HRESULT hr = daqcom::registerClasses(daqkitthunk::classes(), path);
    // The type library is registered only after the classes succeed; if it then fails, nothing
    // here takes the class entries back out.
    return FAILED(hr) ? hr : daqcom::registerTypeLib(daqkitthunk::typeLibrary());
}

DAQCOM_EXPORT HRESULT DllUnregisterServer() {
    // Both removals run even when the first fails, so one failure does not keep the other from
    // being tried. If both fail, the classes' HRESULT is answered.
    const HRESULT hr = daqcom::unregisterClasses(daqkitthunk::classes());
    const HRESULT library = daqcom::unregisterTypeLib(daqkitthunk::typeLibrary());
    return FAILED(hr) ? hr : library;
}
