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

DAQCOM_MODULE_EXPORTS(kClasses)
