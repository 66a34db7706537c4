// A small in-process server for the activation tests: Counter (ordinary factory,
// aggregatable), SingleCounter (singleton factory) and FailingCounter (FinalConstruct fails).
#include <atomic>

#include "TestInterfaces.h"
#include "com/Bstr.h"
#include "com/ClassFactory.h"
#include "com/ClassMap.h"
#include "com/ComObject.h"
#include "com/ServerExports.h"

namespace {

// Starts at zero, so the first Increment answers 1. CSingleCounter and CFailingCounter derive from
// it and differ only in how they are created.
class CCounter : public CComObjectRoot, public ICounter, public INamed {
  public:
    BEGIN_COM_MAP(CCounter)
    COM_INTERFACE_ENTRY(ICounter)
    COM_INTERFACE_ENTRY(INamed)
    END_COM_MAP()

    HRESULT STDMETHODCALLTYPE Increment(LONG* value) override {
        // Checked before the increment, so a refused call does not use up a number.
        if (!value) return E_POINTER;
        *value = ++count_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Name(BSTR* name) override {
        // On success the caller owns the string and frees it with SysFreeString.
        if (!name) return E_POINTER;
        *name = SysAllocString(u"counter");
        return *name ? S_OK : E_OUTOFMEMORY;
    }

  private:
    std::atomic<LONG> count_{0};
};

class CSingleCounter : public CCounter {
  public:
    DECLARE_NOT_AGGREGATABLE(CSingleCounter)
};

// Creation through its factory is meant to fail with E_ABORT, although the class map and methods
// are those of a working counter.
class CFailingCounter : public CCounter {
  public:
    HRESULT FinalConstruct() { return E_ABORT; }
};

// Each entry pairs registration data with the factory creator for that CLSID. Fields left out keep
// their defaults; the failing class has no description or version-independent ProgID.
const daqcom::ClassEntry kClasses[] = {
    {{.clsid = CLSID_Counter,
      .description = u"Test Counter",
      .progId = u"daqcomtest.Counter.1",
      .versionIndependentProgId = u"daqcomtest.Counter",
      .currentVersionKey = true,
      .categories = {CATID_TestCategory},
      .auxUserTypes = {{2, u"Counter"}},
      .typeLib = LIBID_TestLib},
     &daqcom::ClassFactory<CCounter>::createFactory},
    {{.clsid = CLSID_SingleCounter,
      .description = u"Single Counter",
      .progId = u"daqcomtest.SingleCounter.1",
      .versionIndependentProgId = u"daqcomtest.SingleCounter"},
     &daqcom::SingletonClassFactory<CSingleCounter>::createFactory},
    {{.clsid = CLSID_FailingCounter, .progId = u"daqcomtest.FailingCounter.1"},
     &daqcom::ClassFactory<CFailingCounter>::createFactory},
};

}  // namespace

DAQCOM_MODULE_EXPORTS(kClasses)
