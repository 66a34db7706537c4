// The test adaptor as an in-process server module, for the registry and activation tests.
#include "TestAdaptor.h"
#include "com/ClassFactory.h"
#include "com/ClassMap.h"
#include "com/ServerExports.h"

namespace {

const daqcom::ClassEntry kClasses[] = {
    {{.clsid = enginetest::CLSID_TestAdaptor,
      .description = u"Engine Test Adaptor",
      .progId = u"enginetest.Adaptor.1",
      .versionIndependentProgId = u"enginetest.Adaptor",
      .categories = {CATID_DaqAdaptor},
      .auxUserTypes = {{2, u"EngineTest"}}},
     &daqcom::SingletonClassFactory<enginetest::TestAdaptor>::createFactory},
};

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
    return daqcom::getClassObject(kClasses, rclsid, riid, ppv);
}

extern "C" HRESULT DllCanUnloadNow() {
    return daqcom::thisModule().DllCanUnloadNow();
}

extern "C" HRESULT DllRegisterServer() {
    return daqcom::registerClasses(kClasses, daqcom::modulePath(&kClasses));
}

extern "C" HRESULT DllUnregisterServer() {
    return daqcom::unregisterClasses(kClasses);
}
