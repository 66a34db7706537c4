// The module itself, loaded by hand: its exports, its registration and when it may be unloaded.
// The adaptor object is one per process and holds the module while it lives, so the unload case
// creates it last.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ExportedSymbols.h"
#include "OrvandelTestSupport.h"
#include "com/ComPtr.h"
#include "com/RegKey.h"
#include "com/Registry.h"
#include "com/Text.h"
#include "engine/AdaptorInterfaces.h"
#include "orvandel/OrvandelIds.h"

namespace {

using EntryPoint = HRESULT (*)();
using ClassObjectEntry = HRESULT (*)(REFCLSID, REFIID, LPVOID*);

// What the registry holds at a path of HKEY_CLASSES_ROOT: the named value (default value when
// name is null), "<no key>" or "<no value>".
std::string classesRoot(const std::u16string& path, LPCWSTR name = nullptr) {
    CRegKey key;
    // A missing key and a missing value give different texts, so a test can tell a key that was
    // removed from one that was merely emptied.
    if (key.Open(HKEY_CLASSES_ROOT, path.c_str(), KEY_READ) != ERROR_SUCCESS) return "<no key>";
    std::u16string text;
    return key.QueryStringValue(name, text) == ERROR_SUCCESS ? daqcom::toNarrow(text)
                                                             : "<no value>";
}

// The cases share one process, one module handle and one registry. None may leave an object or a
// lock behind before the unload case, whose first check expects a module that nothing holds.
class ModuleTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<orvandeltest::TemporaryFolder>("orvandel-module-test");
        // Set before the module is loaded, so that registration writes to a file in the temporary
        // folder.
        daqcom::setRegistryPath(folder->path() + "/registry.json");
        module = dlopen(orvandeltest::modulePath().c_str(), RTLD_NOW);
        ASSERT_NE(module, nullptr) << dlerror();
    }
    static void TearDownTestSuite() {
        // The registry is pointed elsewhere before the folder with its file is deleted. The module
        // is not closed, since its adaptor object outlives the cases.
        daqcom::setRegistryPath("");
        folder.reset();
    }

    // The caller must name the exact signature, as dlsym returns an untyped address and nothing
    // checks the cast. An unknown name gives null, and calling that would crash.
    template <class Function>
    static Function entry(const char* name) {
        return reinterpret_cast<Function>(dlsym(module, name));
    }

    static inline std::unique_ptr<orvandeltest::TemporaryFolder> folder;
    static inline void* module = nullptr;
};

TEST_F(ModuleTest, ExportsTheEntryPointsAndVersionDataOnly) {
    auto symbols = exportedSymbols(orvandeltest::modulePath());
    // Sorted because the order of a symbol table carries no meaning. Comparing the complete list
    // makes an additional export fail as well as a missing one.
    std::sort(symbols.begin(), symbols.end());
    EXPECT_EQ(symbols, (std::vector<std::string>{"DllCanUnloadNow", "DllGetClassObject",
                                                 "DllRegisterServer", "DllUnregisterServer",
                                                 "orvandel_build_date", "orvandel_version"}));
    // dlsym gives the address of the exported variable, which is itself a pointer to the text,
    // hence the one dereference.
    EXPECT_STREQ(*static_cast<const char**>(dlsym(module, "orvandel_version")), "7.11.0.584");
    EXPECT_STREQ(*static_cast<const char**>(dlsym(module, "orvandel_build_date")), "Aug 16 2010");
}

TEST_F(ModuleTest, RegistersItsClassesCategoryAndTypeLibrary) {
    ASSERT_EQ(entry<EntryPoint>("DllRegisterServer")(), S_OK);
    // Registration is expected to store the canonical path, both for the class servers and for the
    // type library.
    const std::string path = std::filesystem::canonical(orvandeltest::modulePath());
    struct Class {
        std::u16string clsid, progId, versionIndependent;
    };
    // The adaptor has to stay first: the category checks below pick it as classes[0] and a device
    // class as classes[1].
    const Class classes[] = {
        {u"{A92DF5EC-8123-4F9A-B116-64790880F82F}", u"orvandel.adaptor.1", u"nidaqmx.adaptor"},
        {u"{0CE170C6-2C5C-4590-A3DC-26B3BB85DA59}", u"orvandel.Ain.1", u"nidaqmx.Ain"},
        {u"{3DA42332-BA50-466A-BBBD-F1F726085769}", u"orvandel.Aout.1", u"nidaqmx.Aout"},
        {u"{5CF4B662-714E-422F-873F-0A0CC02EE885}", u"orvandel.Dio.1", u"nidaqmx.Dio"},
    };
    // The links are followed in both directions, from each of the two program ids to the class id
    // and from the class key back to both.
    for (const auto& [clsid, progId, versionIndependent] : classes) {
        SCOPED_TRACE(daqcom::toNarrow(progId));
        const std::u16string key = u"CLSID\\" + clsid;
        const std::string clsidText = daqcom::toNarrow(clsid);
        EXPECT_EQ(classesRoot(progId), "nidaqmx");
        EXPECT_EQ(classesRoot(progId + u"\\CLSID"), clsidText);
        EXPECT_EQ(classesRoot(versionIndependent), "nidaqmx");
        EXPECT_EQ(classesRoot(versionIndependent + u"\\CLSID"), clsidText);
        EXPECT_EQ(classesRoot(key), "nidaqmx");
        EXPECT_EQ(classesRoot(key + u"\\ProgID"), daqcom::toNarrow(progId));
        EXPECT_EQ(classesRoot(key + u"\\VersionIndependentProgID"),
                  daqcom::toNarrow(versionIndependent));
        EXPECT_EQ(classesRoot(key + u"\\InprocServer32"), path);
        EXPECT_EQ(classesRoot(key + u"\\InprocServer32", u"ThreadingModel"), "both");
    }
    const std::u16string category =
        u"\\Implemented Categories\\{6FE55F7B-AF1A-11D3-A536-00902757EA8D}";
    // The category marks the adaptor class; the analog input class, as a device class, must not
    // carry it.
    EXPECT_NE(classesRoot(u"CLSID\\" + classes[0].clsid + category), "<no key>");
    EXPECT_EQ(classesRoot(u"CLSID\\" + classes[1].clsid + category), "<no key>");
    const std::u16string library = u"TypeLib\\{8BB2DCCD-E4AB-4846-BC7F-C93A093FE0FC}\\1.0";
    EXPECT_EQ(classesRoot(library), "adaptor Type Library");
    // The type library is registered under the platform of the running build: pointers of 8 bytes
    // mean win64, others win32.
    const std::u16string platform = sizeof(void*) == 8 ? u"win64" : u"win32";
    EXPECT_EQ(classesRoot(library + u"\\0\\" + platform), path);
    for (const char16_t* iid :
         {u"{69CA3484-95F5-11D3-A527-00902757EA8D}", u"{9041E74C-5C37-4DF3-A09B-979DC5EF92F5}",
          u"{154674A9-7671-42A3-AFF7-79AF8C356314}", u"{CB8B1595-4F3A-4CEF-B099-4D0ABA678E81}"})
        EXPECT_NE(classesRoot(std::u16string(u"Interface\\") + iid), "<no key>")
            << daqcom::toNarrow(iid);

    ASSERT_EQ(entry<EntryPoint>("DllUnregisterServer")(), S_OK);
    for (const auto& [clsid, progId, versionIndependent] : classes) {
        // Only "<no key>" passes, so a key that is left behind without its values counts as a
        // failed removal.
        EXPECT_EQ(classesRoot(u"CLSID\\" + clsid), "<no key>");
        EXPECT_EQ(classesRoot(progId), "<no key>");
        EXPECT_EQ(classesRoot(versionIndependent), "<no key>");
    }
    EXPECT_EQ(classesRoot(library), "<no key>");
}

TEST_F(ModuleTest, CanBeUnloadedOnlyWhileNothingHoldsIt) {
    const auto canUnloadNow = entry<EntryPoint>("DllCanUnloadNow");
    const auto getClassObject = entry<ClassObjectEntry>("DllGetClassObject");
    CComPtr<IClassFactory> factory;
    // Writes into the shared factory pointer, which is released before each further use so that no
    // reference is overwritten and lost.
    const auto takeFactory = [&] {
        return getClassObject(orvandel::CLSID_Adaptor, IID_IClassFactory,
                              reinterpret_cast<void**>(&factory));
    };
    EXPECT_EQ(canUnloadNow(), S_OK);
    ASSERT_EQ(takeFactory(), S_OK);
    // The factory reference alone is enough to hold the module.
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory.Release();
    // With the factory released, only the server lock is left to hold the module.
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    ASSERT_EQ(takeFactory(), S_OK);
    // The lock was taken through an earlier factory pointer and is undone through a new one: it
    // counts for the module, not for the pointer it was made with.
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    factory.Release();
    EXPECT_EQ(canUnloadNow(), S_OK);

    // Device objects come from ordinary factories and hold the module while they live.
    for (const CLSID& clsid : {orvandel::CLSID_Ain, orvandel::CLSID_Aout, orvandel::CLSID_Dio}) {
        ASSERT_EQ(getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
                  S_OK);
        CComPtr<IvxDevice> first, second;
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IvxDevice, reinterpret_cast<void**>(&first)),
                  S_OK);
        ASSERT_EQ(
            factory->CreateInstance(nullptr, IID_IvxDevice, reinterpret_cast<void**>(&second)),
            S_OK);
        // Each call makes a new device object, unlike the adaptor below, where two calls give the
        // same one.
        EXPECT_NE(first.get(), second.get());
        // The factory goes first, so that the S_FALSE that follows can come only from the two
        // device objects.
        factory.Release();
        EXPECT_EQ(canUnloadNow(), S_FALSE);
        first.Release();
        second.Release();
        EXPECT_EQ(canUnloadNow(), S_OK);
    }

    // The one adaptor object stays for the rest of the process.
    ASSERT_EQ(takeFactory(), S_OK);
    CComPtr<IvxAdaptor> first, second;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IvxAdaptor, reinterpret_cast<void**>(&first)),
              S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IvxAdaptor, reinterpret_cast<void**>(&second)),
              S_OK);
    // The second request returns the object that already exists.
    EXPECT_EQ(first.get(), second.get());
    // Passing an outer object asks for aggregation, which the factory has to refuse with its own
    // error code.
    CComPtr<IUnknown> aggregated;
    EXPECT_EQ(factory->CreateInstance(first, IID_IUnknown, reinterpret_cast<void**>(&aggregated)),
              CLASS_E_NOAGGREGATION);
    factory.Release();
    first.Release();
    second.Release();
    // Every reference taken here is gone, yet the module still refuses: it keeps the adaptor
    // object itself. From here on S_OK cannot be expected in this process, so checks that need it
    // belong above.
    EXPECT_EQ(canUnloadNow(), S_FALSE);
}

}  // namespace
