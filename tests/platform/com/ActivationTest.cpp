/*
 * Runs class activation end to end against a real shared module: registering its classes,
 * resolving ProgIDs, creating and aggregating objects, unloading and unregistering. The fixture
 * registers the module before each test body, so tests start from a filled registry and then
 * overwrite keys or add their own. Reads and writes go through small helpers on HKEY_CLASSES_ROOT,
 * while the activation calls look up the same keys. The module and this test program keep separate
 * lock counts, which is why the module's own unload answer is fetched through the loader.
 */
#include "com/Activation.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "TempRegistry.h"
#include "TestInterfaces.h"
#include "com/Bstr.h"
#include "com/ClassFactory.h"
#include "com/ComBstr.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "com/RegKey.h"
#include "com/Registration.h"
#include "com/TaskMem.h"
#include "com/Text.h"

namespace {

// The canonical form matters because this string is registered, compared with InprocServer32 and
// handed to dlopen. canonical throws if the file does not exist, so a missing module stops the
// program before a test runs.
const std::string kModule = std::filesystem::canonical(DAQCOM_TEST_MODULE).string();
// A CLSID the module does not serve. Tests point it at different servers, or register a class
// object for it, without disturbing the module's own classes.
constexpr CLSID kStranger = daqcom::makeGuid("{00000000-1111-2222-3333-444444444444}");

// A null name reads the key's default value. Expected results use the texts <no key> and <no
// value> to tell a missing key from a key without a value.
std::u16string read(const std::u16string& path, LPCWSTR name = nullptr) {
    return readClassesRoot(path, name);
}

// A failed ASSERT here returns from this helper only; the calling test is marked failed but goes
// on running.
void write(const std::u16string& path, const std::u16string& value) {
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CLASSES_ROOT, path.c_str()), ERROR_SUCCESS);
    ASSERT_EQ(key.SetStringValue(nullptr, value), ERROR_SUCCESS);
}

// The module's own DllCanUnloadNow, or null when the module is not loaded.
LPFNCANUNLOADNOW moduleCanUnloadNow() {
    // RTLD_NOLOAD yields a handle only if the module is already in the process, so asking the
    // question never loads it.
    void* handle = dlopen(kModule.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return nullptr;
    auto entry = reinterpret_cast<LPFNCANUNLOADNOW>(dlsym(handle, "DllCanUnloadNow"));
    // A successful dlopen adds a loader reference even with RTLD_NOLOAD. Dropping it keeps this
    // probe from pinning the module, but the returned pointer is then valid only while something
    // else keeps the module loaded.
    dlclose(handle);
    return entry;
}

// registry_ is constructed before SetUp runs and destroyed after the test body, so it is in place
// when registration writes its keys.
class Activation : public testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(daqcom::registerServer(kModule), S_OK); }
    TempRegistry registry_;
};

TEST_F(Activation, RegistrationWritesTheClassLayout) {
    const std::u16string clsid = daqcom::guidToWideString(CLSID_Counter);
    const std::u16string key = u"CLSID\\" + clsid;
    EXPECT_EQ(read(u"daqcomtest.Counter.1"), u"Test Counter");
    EXPECT_EQ(read(u"daqcomtest.Counter.1\\CLSID"), clsid);
    EXPECT_EQ(read(u"daqcomtest.Counter"), u"Test Counter");
    EXPECT_EQ(read(u"daqcomtest.Counter\\CLSID"), clsid);
    EXPECT_EQ(read(u"daqcomtest.Counter\\CurVer"), u"daqcomtest.Counter.1");
    EXPECT_EQ(read(key), u"Test Counter");
    EXPECT_EQ(read(key + u"\\ProgID"), u"daqcomtest.Counter.1");
    EXPECT_EQ(read(key + u"\\VersionIndependentProgID"), u"daqcomtest.Counter");
    EXPECT_EQ(read(key + u"\\InprocServer32"), daqcom::toWide(kModule));
    EXPECT_EQ(read(key + u"\\InprocServer32", u"ThreadingModel"), u"Both");
    EXPECT_EQ(read(key + u"\\AuxUserType\\2"), u"Counter");
    EXPECT_EQ(read(key + u"\\TypeLib"), daqcom::guidToWideString(LIBID_TestLib));
    EXPECT_EQ(
        read(key + u"\\Implemented Categories\\" + daqcom::guidToWideString(CATID_TestCategory)),
        u"<no value>");  // the key exists, without a value
    // This name has no CurVer, yet the singleton test activates through it, so lookup must not
    // depend on CurVer.
    EXPECT_EQ(read(u"daqcomtest.SingleCounter\\CurVer"), u"<no key>");
}

TEST_F(Activation, CreatesByProgIdAndAnswersQueryInterface) {
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"daqcomtest.Counter.1", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_Counter);
    // ProgID lookup ignores case, and the version-independent name leads to the same class as the
    // versioned one.
    ASSERT_EQ(CLSIDFromProgID(u"DAQCOMTEST.COUNTER", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_Counter);

    CComPtr<ICounter> counter;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&counter)), S_OK);
    LONG value = 0;
    ASSERT_EQ(counter->Increment(&value), S_OK);
    ASSERT_EQ(counter->Increment(&value), S_OK);
    EXPECT_EQ(value, 2);
    CComPtr<INamed> named;
    ASSERT_EQ(counter->QueryInterface(&named), S_OK);
    CComBSTR name;
    ASSERT_EQ(named->Name(&name), S_OK);
    EXPECT_EQ(name.view(), u"counter");
    EXPECT_TRUE(counter.IsEqualObject(named));
    // Starts non-null so that the null check afterwards proves a failed QueryInterface cleared the
    // pointer.
    void* none = &value;
    EXPECT_EQ(counter->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);

    CComPtr<INamed> byProgId;
    ASSERT_EQ(byProgId.CoCreateInstance(u"daqcomtest.Counter"), S_OK);
    EXPECT_FALSE(byProgId.IsEqualObject(named));  // a new object
}

TEST_F(Activation, SingletonClassGivesTheSameObject) {
    CComPtr<ICounter> a, b;
    ASSERT_EQ(a.CoCreateInstance(u"daqcomtest.SingleCounter.1"), S_OK);
    ASSERT_EQ(b.CoCreateInstance(u"daqcomtest.SingleCounter"), S_OK);
    EXPECT_TRUE(a.IsEqualObject(b));
    CComPtr<IUnknown> aggregated;
    // One shared object cannot belong to several outer objects, so a singleton class refuses any
    // outer unknown.
    EXPECT_EQ(aggregated.CoCreateInstance(CLSID_SingleCounter, a), CLASS_E_NOAGGREGATION);
}

TEST_F(Activation, FailuresAnswerTheirHResults) {
    CComPtr<IUnknown> p;
    EXPECT_EQ(p.CoCreateInstance(kStranger), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(p.CoCreateInstance(u"no.such.class"), CO_E_CLASSSTRING);
    // A ProgID is a single key name. Text with a backslash would otherwise walk down into the
    // CLSID branch of the registry.
    EXPECT_EQ(p.CoCreateInstance(u"CLSID\\{5B1E7A20-3C2D-4E5F-8A9B-0C1D2E3F4A5B}"),
              CO_E_CLASSSTRING);
    EXPECT_EQ(p.CoCreateInstance(u""), CO_E_CLASSSTRING);
    // This class is registered and its server is found; the error comes from creating the object
    // and must reach the caller unchanged.
    EXPECT_EQ(p.CoCreateInstance(CLSID_FailingCounter), E_ABORT);
    EXPECT_EQ(p.get(), nullptr);

    const std::u16string key = u"CLSID\\" + daqcom::guidToWideString(kStranger);
    // From here one CLSID moves through the stages of activation: a key without a server, a
    // library without the entry point, a missing file, and a module that loads but does not know
    // the class. Each stage has its own HRESULT.
    write(key, u"no server");
    EXPECT_EQ(p.CoCreateInstance(kStranger), REGDB_E_CLASSNOTREG);
    write(key + u"\\InprocServer32", daqcom::toWide(DAQCOM_TEST_NOENTRY));
    EXPECT_EQ(p.CoCreateInstance(kStranger), CO_E_ERRORINDLL);
    EXPECT_NE(daqcom::activationLastError().find("DllGetClassObject"), std::string::npos);
    write(key + u"\\InprocServer32", u"/nonexistent/module.so");
    EXPECT_EQ(p.CoCreateInstance(kStranger), CO_E_DLLNOTFOUND);
    EXPECT_NE(daqcom::activationLastError().find("/nonexistent/module.so"), std::string::npos);
    write(key + u"\\InprocServer32", daqcom::toWide(kModule));
    EXPECT_EQ(p.CoCreateInstance(kStranger), CLASS_E_CLASSNOTAVAILABLE);  // not in that module

    void** nowhere = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_Counter, nullptr, CLSCTX_ALL, IID_IUnknown, nowhere),
              E_POINTER);
    EXPECT_EQ(daqcom::registerServer(DAQCOM_TEST_NOENTRY), CO_E_ERRORINDLL);
}

TEST_F(Activation, CorruptRegistryIsAReadFailure) {
    // Registration has already succeeded in SetUp, so only the damaged contents can cause the
    // failures. An unreadable registry must not be reported as an unknown class.
    registry_.write("{ truncated");
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"daqcomtest.Counter.1", &clsid), REGDB_E_READREGDB);
    CComPtr<IUnknown> p;
    EXPECT_EQ(p.CoCreateInstance(CLSID_Counter), REGDB_E_READREGDB);
    EXPECT_NE(daqcom::activationLastError().find("corrupt"), std::string::npos);
}

TEST_F(Activation, UserTypeNames) {
    struct Case {
        CLSID clsid;
        DWORD form;
        HRESULT hr;
        const char16_t* name;
    };
    // The short form comes from AuxUserType\2, while the full and application forms both give the
    // class description. A registered class without a short name answers OLE_E_REGDB_KEY, which
    // differs from the code for a class that is not registered at all.
    const Case cases[] = {
        {CLSID_Counter, USERCLASSTYPE_SHORT, S_OK, u"Counter"},
        {CLSID_Counter, USERCLASSTYPE_FULL, S_OK, u"Test Counter"},
        {CLSID_Counter, USERCLASSTYPE_APPNAME, S_OK, u"Test Counter"},
        {CLSID_SingleCounter, USERCLASSTYPE_SHORT, S_OK, u"Single Counter"},
        {CLSID_FailingCounter, USERCLASSTYPE_SHORT, OLE_E_REGDB_KEY, nullptr},
        {kStranger, USERCLASSTYPE_SHORT, REGDB_E_CLASSNOTREG, nullptr},
    };
    for (const Case& c : cases) {
        LPOLESTR name = nullptr;
        EXPECT_EQ(OleRegGetUserType(c.clsid, c.form, &name), c.hr) << c.form;
        if (c.name) {
            // Must be fatal, because building a string from a null pointer on the next line would
            // be undefined.
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(std::u16string(name), c.name);
        } else {
            EXPECT_EQ(name, nullptr);
        }
        // CoTaskMemFree accepts null, so the failing cases need no branch.
        CoTaskMemFree(name);
    }
    LPOLESTR progId = nullptr;
    ASSERT_EQ(ProgIDFromCLSID(CLSID_Counter, &progId), S_OK);
    EXPECT_EQ(std::u16string(progId), u"daqcomtest.Counter.1");
    CoTaskMemFree(progId);
}

TEST_F(Activation, UnregistrationRemovesOnlyItsOwnKeys) {
    // The ProgID now leads to another class. Unregistration has to compare the stored CLSID before
    // deleting, or it would remove a key that someone else has claimed.
    write(u"daqcomtest.SingleCounter\\CLSID", daqcom::guidToWideString(kStranger));  // taken over
    ASSERT_EQ(daqcom::unregisterServer(kModule), S_OK);
    EXPECT_EQ(read(u"daqcomtest.Counter.1"), u"<no key>");
    EXPECT_EQ(read(u"CLSID\\" + daqcom::guidToWideString(CLSID_Counter)), u"<no key>");
    EXPECT_EQ(read(u"daqcomtest.SingleCounter\\CLSID"), daqcom::guidToWideString(kStranger));
    CComPtr<IUnknown> p;
    EXPECT_EQ(p.CoCreateInstance(CLSID_Counter), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(daqcom::unregisterServer(kModule), S_OK);  // twice is fine
}

// An outer object that aggregates the module's Counter and exposes its ICounter as its own.
class COuter : public CComObjectRoot, public INamed {
  public:
    BEGIN_COM_MAP(COuter)
    COM_INTERFACE_ENTRY(INamed)
    COM_INTERFACE_ENTRY_AGGREGATE(IID_ICounter, inner_)
    END_COM_MAP()

    HRESULT FinalConstruct() {
        // COM requires an aggregated object to be asked for IUnknown first. The pointer returned
        // is the inner object's own unknown, whose reference count is separate from the outer one,
        // so holding it creates no cycle.
        return CoCreateInstance(CLSID_Counter, static_cast<INamed*>(this), CLSCTX_INPROC_SERVER,
                                IID_IUnknown, reinterpret_cast<void**>(&inner_));
    }
    void FinalRelease() {
        // Gives back the one reference taken in FinalConstruct; inner_ is null when no inner
        // object was created.
        if (inner_) inner_->Release();
    }
    HRESULT STDMETHODCALLTYPE Name(BSTR* name) override {
        *name = SysAllocString(u"outer");
        return S_OK;
    }

    IUnknown* inner_ = nullptr;
};

TEST_F(Activation, AggregationDelegatesIdentityToTheOuterObject) {
    CComPtr<INamed> outer;
    ASSERT_EQ(daqcom::createInstance<COuter>(nullptr, IID_PPV_ARGS(&outer)), S_OK);
    CComPtr<ICounter> counter;
    ASSERT_EQ(outer->QueryInterface(&counter), S_OK);  // served by the inner object
    LONG value = 0;
    ASSERT_EQ(counter->Increment(&value), S_OK);
    EXPECT_EQ(value, 1);

    // The inner interface answers for the outer object: same identity, outer interfaces.
    CComPtr<INamed> named;
    // The inner Counter also implements INamed and would say "counter". Getting "outer" below
    // proves that its QueryInterface delegated to the outer object.
    ASSERT_EQ(counter->QueryInterface(&named), S_OK);
    CComBSTR name;
    named->Name(&name);
    EXPECT_EQ(name.view(), u"outer");
    EXPECT_TRUE(counter.IsEqualObject(outer));

    // References taken through the inner interface count on the outer object.
    const ULONG before = outer->AddRef();
    counter->AddRef();
    EXPECT_EQ(outer->Release(), before);
    counter->Release();

    ASSERT_NE(moduleCanUnloadNow(), nullptr);
    EXPECT_EQ(moduleCanUnloadNow()(), S_FALSE);  // the inner object is alive
}

TEST_F(Activation, ModuleLocksAreCountedPerModule) {
    // The object lives in the loaded module, so creating it must raise that module's count and
    // leave this program's count as it was.
    const LONG hostLocks = daqcom::thisModule().GetLockCount();
    CComPtr<ICounter> counter;
    ASSERT_EQ(counter.CoCreateInstance(CLSID_Counter), S_OK);
    EXPECT_EQ(daqcom::thisModule().GetLockCount(), hostLocks);
    ASSERT_NE(moduleCanUnloadNow(), nullptr);
    EXPECT_EQ(moduleCanUnloadNow()(), S_FALSE);
    CoFreeUnusedLibraries();
    EXPECT_NE(moduleCanUnloadNow(), nullptr);  // an object is alive: the module stays
    LONG value = 0;
    EXPECT_EQ(counter->Increment(&value), S_OK);
    // This drops the last reference to the object, without which the module would still refuse to
    // unload.
    counter.Release();

    // Once idle the module may be let go (the loader may still keep it mapped); activation
    // loads it again when needed.
    CoFreeUnusedLibraries();
    ASSERT_EQ(counter.CoCreateInstance(CLSID_Counter), S_OK);  // loads again when needed
}

TEST_F(Activation, ClassObjectsRegisteredInProcessComeFirst) {
    CComPtr<IClassFactory> factory;
    // The factory is built in this program and registered under a CLSID that has no registry
    // entry, so a successful activation can only have come from the registered class object.
    ASSERT_EQ(daqcom::ClassFactory<COuter>::createFactory(IID_PPV_ARGS(&factory)), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kStranger, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                    &cookie),
              S_OK);
    CComPtr<INamed> named;
    EXPECT_EQ(named.CoCreateInstance(kStranger), S_OK);
    EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
    // A cookie is good for one revocation. After it, lookup falls back to the registry, where this
    // CLSID is unknown.
    EXPECT_EQ(CoRevokeClassObject(cookie), CO_E_OBJNOTREG);
    CComPtr<INamed> again;
    EXPECT_EQ(again.CoCreateInstance(kStranger), REGDB_E_CLASSNOTREG);
}

}  // namespace
