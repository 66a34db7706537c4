/*
 * Registers type libraries, categories and classes through daqcom and reads the resulting keys
 * back under HKEY_CLASSES_ROOT. The fixture points the registry at a fresh file for each test, so
 * keys of one test do not reach the next. A missing key and a missing value read back as different
 * markers, which lets a test tell a removed key from one that merely has no default value. The
 * module path test needs no registry and stands outside the fixture.
 */
#include "com/Registration.h"

#include <gtest/gtest.h>

#include "TempRegistry.h"
#include "TestInterfaces.h"
#include "com/RegKey.h"

namespace {

std::u16string read(const std::u16string& path, LPCWSTR name = nullptr) {
    return readClassesRoot(path, name);
}

const std::u16string kLib = u"TypeLib\\" + daqcom::guidToWideString(LIBID_TestLib);
const std::u16string kCounterKey = u"Interface\\" + daqcom::guidToWideString(IID_ICounter);

// Only the major version varies, so library(1) and library(2) share the library id and the
// interface and differ in the version key, 1.0 or 2.0.
daqcom::TypeLibRegistration library(WORD major) {
    return {.libid = LIBID_TestLib,
            .majorVersion = major,
            .minorVersion = 0,
            .helpString = u"test Type Library",
            .path = u"/opt/daq/libtest.so",
            .interfaces = {{IID_ICounter, u"ICounter"}}};
}

class Registration : public testing::Test {
  protected:
    TempRegistry registry_;
};

TEST_F(Registration, TypeLibraryEntries) {
    ASSERT_EQ(daqcom::registerTypeLib(library(1)), S_OK);
    // The platform subkey follows the pointer size of the build: with 8-byte pointers the path is
    // stored under 1.0\0\win64.
    const std::u16string platform = sizeof(void*) == 8 ? u"win64" : u"win32";
    EXPECT_EQ(read(kLib + u"\\1.0"), u"test Type Library");
    EXPECT_EQ(read(kLib + u"\\1.0\\0\\" + platform), u"/opt/daq/libtest.so");
    EXPECT_EQ(read(kLib + u"\\1.0\\FLAGS"), u"0");
    EXPECT_EQ(read(kLib + u"\\1.0\\HELPDIR"), u"/opt/daq");
    EXPECT_EQ(read(kCounterKey), u"ICounter");
    EXPECT_EQ(read(kCounterKey + u"\\TypeLib"), daqcom::guidToWideString(LIBID_TestLib));
    EXPECT_EQ(read(kCounterKey + u"\\TypeLib", u"Version"), u"1.0");
    EXPECT_EQ(read(kCounterKey + u"\\ProxyStubClsid32"), u"{00020424-0000-0000-C000-000000000046}");
}

TEST_F(Registration, UnregisteringOneVersionKeepsTheOthers) {
    ASSERT_EQ(daqcom::registerTypeLib(library(1)), S_OK);
    ASSERT_EQ(daqcom::registerTypeLib(library(2)), S_OK);
    ASSERT_EQ(daqcom::unregisterTypeLib(library(1)), S_OK);
    EXPECT_EQ(read(kLib + u"\\1.0"), u"<no key>");
    EXPECT_EQ(read(kLib + u"\\2.0"), u"test Type Library");
    // With 2.0 gone no version is left, so the library key and the interface key have to go as
    // well.
    ASSERT_EQ(daqcom::unregisterTypeLib(library(2)), S_OK);
    EXPECT_EQ(read(kLib), u"<no key>");
    EXPECT_EQ(read(kCounterKey), u"<no key>");
    EXPECT_EQ(daqcom::unregisterTypeLib(library(2)), S_OK);  // nothing left is no failure
}

TEST_F(Registration, CategoryDescription) {
    ASSERT_EQ(daqcom::registerCategory(CATID_TestCategory, 0x409, u"Test adaptors"), S_OK);
    // The value name is the locale id in hexadecimal without a prefix: 0x409 becomes 409.
    EXPECT_EQ(
        read(u"Component Categories\\" + daqcom::guidToWideString(CATID_TestCategory), u"409"),
        u"Test adaptors");
}

TEST_F(Registration, MinimalClassHasNoProgIdKeys) {
    // Members left out of the initializer keep their defaults, so the class has no ProgID.
    const daqcom::ClassRegistration cls{.clsid = CLSID_Counter, .description = u"bare"};
    ASSERT_EQ(daqcom::registerClass(cls, u"/opt/daq/bare.so"), S_OK);
    const std::u16string key = u"CLSID\\" + daqcom::guidToWideString(CLSID_Counter);
    EXPECT_EQ(read(key + u"\\InprocServer32"), u"/opt/daq/bare.so");
    EXPECT_EQ(read(key + u"\\ProgID"), u"<no key>");
    ASSERT_EQ(daqcom::unregisterClass(cls), S_OK);
    EXPECT_EQ(read(key), u"<no key>");
    EXPECT_EQ(read(u"CLSID"), u"<no value>");  // the CLSID root stays
}

TEST_F(Registration, FailsWithTheRegistryError) {
    registry_.write("not json");
    const daqcom::ClassRegistration cls{.clsid = CLSID_Counter, .description = u"bare"};
    // The Win32 code of the registry has to arrive wrapped as an HRESULT, and the unreadable file
    // must keep its contents.
    EXPECT_EQ(daqcom::registerClass(cls, u"/x.so"), HRESULT_FROM_WIN32(ERROR_REGISTRY_CORRUPT));
    EXPECT_EQ(registry_.contents(), "not json");
}

TEST(ModulePath, NamesTheSharedObjectOfAnAddress) {
    const auto path = daqcom::modulePath(reinterpret_cast<const void*>(&daqcom::registerClass));
    EXPECT_NE(path.find(u"libdaqcom.so"), std::u16string::npos);
    EXPECT_EQ(path.front(), u'/');
}

}  // namespace
