// What the module does on its first use in a process: the adaptor's name from the registry,
// the first enumeration of the devices and the registration itself. Each case runs in a
// process of its own, with a registry of its own.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FreshProcess.h"
#include "OrvandelTestSupport.h"
#include "com/ComPtr.h"
#include "com/ComVariant.h"
#include "com/RegKey.h"
#include "com/Registry.h"
#include "daqmxsim/Simulator.h"
#include "engine/AdaptorInterfaces.h"
#include "engine/DaqObject.h"
#include "engine/EngineError.h"
#include "engine/PropContainer.h"
#include "orvandel/OrvandelIds.h"

namespace {

namespace fs = std::filesystem;

using EntryPoint = HRESULT (*)();
using ClassObjectEntry = HRESULT (*)(REFCLSID, REFIID, LPVOID*);

// Nothing is loaded or registered in the parent; the fixture only supplies a folder, and each case
// does its first use inside the child.
class FirstUseTest : public ::testing::Test {
  protected:
    // In the child: a registry of its own, and the module loaded by hand from path.
    void* loadModule(const std::string& path) const {
        // The registry path has to be set before the module registers itself, or the entries would
        // go to another registry.
        daqcom::setRegistryPath(folder + "/registry.json");
        // RTLD_NOW resolves the module's functions at once, so an unresolved one fails here with
        // the text of dlerror instead of at a later call. The handle is not closed: the module
        // stays loaded until the child ends.
        void* module = dlopen(path.c_str(), RTLD_NOW);
        EXPECT_NE(module, nullptr) << dlerror();
        return module;
    }

    // Asks the engine afresh on each call. A missing member is recorded as a failure and an empty
    // value returned, so the caller's own comparison still runs.
    static daqengine::Value member(const std::string& name) {
        for (const auto& [key, value] : daqengine::adaptorInfo("nidaqmx"))
            if (key == name) return value;
        ADD_FAILURE() << "no member " << name;
        return {};
    }

    const orvandeltest::TemporaryFolder temporary{"orvandel-first-use"};
    // Refers to a string inside temporary, so it must stay declared after it: members are
    // initialized in declaration order.
    const std::string& folder = temporary.path();
};

TEST_F(FirstUseTest, AnAdaptorClassWithoutAnyNameIsCalledFixMe) {
    daqtest::inFreshProcess([this] {
        void* module = loadModule(orvandeltest::modulePath());
        // Ends the child's work here, before dlsym is given a null handle.
        ASSERT_NE(module, nullptr);
        ASSERT_EQ(reinterpret_cast<EntryPoint>(dlsym(module, "DllRegisterServer"))(), S_OK);
        CRegKey key;
        ASSERT_EQ(key.Open(HKEY_CLASSES_ROOT, u"CLSID\\{A92DF5EC-8123-4F9A-B116-64790880F82F}"),
                  ERROR_SUCCESS);
        // A null name means the key's default value, which registration fills with the adaptor's
        // name. It has to go before the adaptor object is created below, since the name is read on
        // first use.
        ASSERT_EQ(key.DeleteValue(nullptr), ERROR_SUCCESS);
        // The adaptor is made through the module's own class factory, without the engine's
        // registry of adaptors in between.
        CComPtr<IClassFactory> factory;
        ASSERT_EQ(
            reinterpret_cast<ClassObjectEntry>(dlsym(module, "DllGetClassObject"))(
                orvandel::CLSID_Adaptor, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
            S_OK);
        CComPtr<IvxAdaptor> adaptor;
        ASSERT_EQ(
            factory->CreateInstance(nullptr, IID_IvxAdaptor, reinterpret_cast<void**>(&adaptor)),
            S_OK);
        const auto info = daqengine::PropContainer::create();
        ASSERT_EQ(adaptor->AdaptorInfo(info), S_OK);
        CComVariant name;
        ASSERT_TRUE(info->member(u"adaptorname", name));
        EXPECT_EQ(daqcom::narrowFromBstr(name.bstrVal), "Fix Me");
    });
}

// The hardware is described once it could be enumerated, not frozen empty by a first failure.
TEST_F(FirstUseTest, AFailedEnumerationIsTriedAgain) {
    daqtest::inFreshProcess([] {
        orvandeltest::registerOrvandel();
        // The fault is set after registration and before the first query, so that it meets the
        // first enumeration. The query at the end of the case, in the same process, must succeed
        // without the fault being cleared by hand.
        ASSERT_EQ(DAQmxSimInjectFault("DAQmxGetSysDevNames", nullptr, 1, -50103), 0);
        try {
            daqengine::adaptorInfo("nidaqmx");
            ADD_FAILURE() << "the failed enumeration was not reported";
        } catch (const daqengine::EngineError& e) {
            // The driver's own explanation has to reach the user inside the engine's message, not
            // just a failure code.
            EXPECT_NE(
                std::string(e.what()).find("could not describe its hardware: The hardware you "
                                           "are trying to use is already reserved"),
                std::string::npos)
                << e.what();
        }
        EXPECT_EQ(member("installedboardids").texts().size(), 5u);
    });
}

TEST_F(FirstUseTest, AnOemDeviceKeepsItsNameAndUsesThePlainProductsSection) {
    daqtest::inFreshProcess([] {
        // The simulated system is chosen before the module is registered, so that the first
        // enumeration already sees it.
        orvandeltest::useSystem(
            R"json({"devices":[{"name":"Dev1","productType":"PCI-6221 (OEM)"}]})json");
        orvandeltest::registerOrvandel();
        EXPECT_EQ(member("boardnames").texts(), std::vector<std::string>{"PCI-6221 (OEM)"});
        // Constructors that are not blank show that a settings section was found for the device,
        // although its product name, with the suffix, is reported unchanged above.
        EXPECT_EQ(member("objectconstructorname").texts(),
                  (std::vector<std::string>{"analoginput('nidaqmx','Dev1')",
                                            "analogoutput('nidaqmx','Dev1')",
                                            "digitalio('nidaqmx','Dev1')"}));
    });
}

TEST_F(FirstUseTest, AMachineWithoutDevicesListsNone) {
    daqtest::inFreshProcess([] {
        orvandeltest::useSystem(R"({"devices":[]})");
        orvandeltest::registerOrvandel();
        // No devices is a valid answer, not an error: the lists are empty and the constructors
        // have no row of blanks.
        EXPECT_EQ(member("installedboardids").texts(), std::vector<std::string>{});
        EXPECT_EQ(member("boardnames").texts(), std::vector<std::string>{});
        EXPECT_EQ(member("objectconstructorname").texts(), std::vector<std::string>{});
    });
}

TEST_F(FirstUseTest, AModulePathTooLongForTheRegistryIsRefused) {
    // Each pass adds 41 characters until the folder alone exceeds 260. From a folder of 30
    // characters, five passes give 235 and the sixth 276. Splitting the length into parts of 40
    // keeps each name within the usual file system limit of 255.
    std::string deep = folder;
    while (deep.size() <= 260) deep += "/" + std::string(40, 'd');
    fs::create_directories(deep);
    const std::string copy = deep + "/orvandel.so";
    fs::copy_file(orvandeltest::modulePath(), copy);
    daqtest::inFreshProcess([&] {
        void* module = loadModule(copy);
        ASSERT_NE(module, nullptr);
        // This is the Win32 error ERROR_INSUFFICIENT_BUFFER (122, hex 7A) wrapped as an HRESULT.
        // The cast is needed because the literal is unsigned and HRESULT is signed.
        EXPECT_EQ(reinterpret_cast<EntryPoint>(dlsym(module, "DllRegisterServer"))(),
                  static_cast<HRESULT>(0x8007007Au));
        CRegKey key;
        // A refused registration must not leave the class key behind, which would point to a
        // module that cannot be loaded.
        EXPECT_EQ(
            key.Open(HKEY_CLASSES_ROOT, u"CLSID\\{A92DF5EC-8123-4F9A-B116-64790880F82F}", KEY_READ),
            ERROR_FILE_NOT_FOUND);
    });
}

}  // namespace
