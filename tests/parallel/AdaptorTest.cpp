// The adaptor object and its module, through the engine: registration, the description of the
// ports, opening by device ID and the texts of errors.
#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ExportedSymbols.h"
#include "MachineFixture.h"
#include "com/Activation.h"
#include "com/ComBstr.h"
#include "com/ComPtr.h"
#include "com/ComVariant.h"
#include "com/ErrorInfo.h"
#include "com/RegKey.h"
#include "engine/AcqObject.h"
#include "engine/Adaptor.h"
#include "engine/AnalogInput.h"
#include "engine/DaqObject.h"

namespace paralleltest {
namespace {

using daqengine::Value;

// Answers a marker text instead of failing when the key or the value is missing, so a table of
// expected values can also state that a key must not exist. A null name reads the key's default
// value.
std::u16string classesRoot(const std::u16string& path, LPCWSTR name = nullptr) {
    CRegKey key;
    std::u16string value;
    if (key.Open(HKEY_CLASSES_ROOT, path.c_str(), KEY_READ) != ERROR_SUCCESS) return u"<no key>";
    if (key.QueryStringValue(name, value) != ERROR_SUCCESS) return u"<no value>";
    return value;
}

Value member(const std::vector<std::pair<std::string, Value>>& info, const std::string& name) {
    for (const auto& [key, value] : info)
        if (key == name) return value;
    // ADD_FAILURE marks the test as failed without returning, which the ASSERT macros cannot do in
    // a function that returns a value. The empty Value then goes on to the caller's own
    // comparison.
    ADD_FAILURE() << "no member " << name;
    return {};
}

using Module = ParallelTest;

// Each entry is a key under HKEY_CLASSES_ROOT, a value name and the expected text. The AuxUserType
// entry of the second class expects no key at all: that key belongs to the adaptor class alone.
TEST_F(Module, RegistersItsClassesAndTypeLibrary) {
    const std::u16string adapt = u"CLSID\\{890C55F6-1DEF-4719-B1A6-5C3726DC054F}";
    const std::u16string dio = u"CLSID\\{42B1047E-5A2D-4BB1-9646-361C6A53D9F1}";
    const std::u16string libid = u"{87708F04-48EA-4C25-8D71-27F3E29FB83D}";
    const std::tuple<std::u16string, LPCWSTR, std::u16string> entries[] = {
        {u"ParallelAdaptor.ParallelAdapt.1", nullptr, u"ParallelAdapt Class"},
        {u"ParallelAdaptor.ParallelAdapt.1\\CLSID", nullptr,
         u"{890C55F6-1DEF-4719-B1A6-5C3726DC054F}"},
        {u"ParallelAdaptor.ParallelAdapt\\CurVer", nullptr, u"ParallelAdaptor.ParallelAdapt.1"},
        {adapt, nullptr, u"ParallelAdapt Class"},
        {adapt + u"\\AuxUserType\\2", nullptr, u"Parallel"},
        {adapt + u"\\AuxUserType\\3", nullptr, u"NUMIRA Parallel Port Velmora Suite Adaptor class"},
        {adapt + u"\\InprocServer32", u"ThreadingModel", u"Both"},
        {adapt + u"\\TypeLib", nullptr, libid},
        {adapt + u"\\VersionIndependentProgID", nullptr, u"ParallelAdaptor.ParallelAdapt"},
        {u"ParallelAdaptor.ParallelDio.1", nullptr, u"ParallelDio Class"},
        {u"ParallelAdaptor.ParallelDio\\CurVer", nullptr, u"ParallelAdaptor.ParallelDio.1"},
        {dio + u"\\ProgID", nullptr, u"ParallelAdaptor.ParallelDio.1"},
        {dio + u"\\AuxUserType", nullptr, u"<no key>"},
        {u"TypeLib\\" + libid + u"\\1.0", nullptr, u"ParallelAdaptor 1.0 Type Library"},
    };
    for (const auto& [path, name, expected] : entries)
        EXPECT_EQ(classesRoot(path, name), expected) << daqcom::toNarrow(path);
    // Just the file name is looked for, because the folder in front of it depends on where the
    // module was built.
    EXPECT_NE(classesRoot(adapt + u"\\InprocServer32").find(u"pellmark.so"), std::u16string::npos);
    EXPECT_EQ(daqengine::AdaptorRegistry::find("parallel").second,
              "ParallelAdaptor.ParallelAdapt.1");
}

// Once the classes are gone, the engine's lookup by adaptor name has to throw as well, not answer
// with a stale program ID.
TEST_F(Module, UnregisteringRemovesItsClasses) {
    daqengine::AdaptorRegistry::unregisterModule(PELLMARK_MODULE);
    EXPECT_EQ(classesRoot(u"CLSID\\{890C55F6-1DEF-4719-B1A6-5C3726DC054F}"), u"<no key>");
    EXPECT_EQ(classesRoot(u"ParallelAdaptor.ParallelDio.1"), u"<no key>");
    EXPECT_THROW(daqengine::AdaptorRegistry::find("parallel"), daqengine::EngineError);
}

TEST_F(Module, ExportsTheEntryPointsAndVersionDataOnly) {
    auto symbols = exportedSymbols(PELLMARK_MODULE);
    // Sorted first, so the comparison does not depend on the order of the symbol table. The whole
    // list is compared, which makes an additional export fail the test too.
    std::sort(symbols.begin(), symbols.end());
    EXPECT_EQ(symbols, (std::vector<std::string>{"DllCanUnloadNow", "DllGetClassObject",
                                                 "DllRegisterServer", "DllUnregisterServer",
                                                 "pellmark_build_date", "pellmark_version"}));
    // RTLD_NOLOAD gives a handle only when the module is already in the process and does not load
    // it. It still adds a reference, which the dlclose below gives back.
    void* module = dlopen(PELLMARK_MODULE, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(module, nullptr) << "registration loaded it";
    // dlsym answers the address of the variable, and the variable is itself a pointer to the text,
    // hence the extra dereference.
    EXPECT_STREQ(*static_cast<const char**>(dlsym(module, "pellmark_version")), "7.11.0.347");
    EXPECT_STREQ(*static_cast<const char**>(dlsym(module, "pellmark_build_date")), "Jul 13 2010");
    dlclose(module);
}

using Adaptor = ThreePortTest;

TEST_F(Adaptor, DescribesThePortsTheBiosLists) {
    const auto info = daqengine::adaptorInfo("parallel");
    EXPECT_EQ(member(info, "adaptorname"), Value("parallel"));
    EXPECT_NE(member(info, "adaptordllname").text().find("pellmark.so"), std::string::npos);
    // The path must be absolute, so it starts with a slash.
    EXPECT_EQ(member(info, "adaptordllname").text().front(), '/');
    EXPECT_EQ(member(info, "installedboardids"),
              Value(std::vector<std::string>{"LPT1", "LPT2", "LPT3"}));
    EXPECT_EQ(member(info, "boardnames"),
              Value(std::vector<std::string>(3, "PC Parallel Port Hardware")));
    // Nine texts in groups of three, one text per port in each group. The first two groups are
    // empty because the ports offer no other kind of object; the last holds the digitalio calls.
    const Value constructors = member(info, "objectconstructorname");
    EXPECT_EQ(constructors,
              Value(std::vector<std::string>{"", "", "", "", "", "", "digitalio('parallel','LPT1')",
                                             "digitalio('parallel','LPT2')",
                                             "digitalio('parallel','LPT3')"},
                    3));
}

// A port can be named by its number or by its LPT name in either case. A number is shown as the
// full name, so "2" becomes LPT2, while a name is shown as it was typed, so "lpt3" stays in lower
// case.
TEST_F(Adaptor, OpensByDeviceId) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"LPT1", "LPT1", "0x378"}, {"2", "LPT2", "0x278"},     {"LPT2", "LPT2", "0x278"},
        {"3", "LPT3", "0xbc00"},   {"lpt3", "lpt3", "0xbc00"},
    };
    for (const auto& [id, shownId, address] : cases) {
        daqengine::DigitalIO dio("parallel", id);
        EXPECT_EQ(dio.hardwareInfo("id"), Value(shownId)) << id;
        EXPECT_EQ(dio.get("PortAddress"), Value(address)) << id;
    }
}

TEST_F(Adaptor, RefusesInvalidDeviceIds) {
    // Numbers start at 1 and end at the third port, so 0 and 4 are refused with and without the
    // LPT prefix. LPT12 must not pass as LPT1 with something behind it.
    for (const std::string id : {"LPT", "LPT12", "LPT4", "LPT0", "0", "4", "", "LPTx", "x", "12"}) {
        const std::string error = engineError([&] { daqengine::DigitalIO dio("parallel", id); });
        EXPECT_NE(error.find("PARALLEL: The specified device ID is invalid."), std::string::npos)
            << "'" << id << "': " << error;
    }
}

TEST_F(Adaptor, RefusesOtherSubsystems) {
    // The device ID is a valid one here, so the refusal can come from the subsystem alone.
    const std::string error = engineError([] { daqengine::AnalogInput ai("parallel", "LPT1"); });
    EXPECT_NE(error.find("The specified device ID does not support this subsystem."),
              std::string::npos)
        << error;
}

// OpenDevice as the engine calls it, for what the user API cannot ask.
class OpenDevice : public ThreePortTest {
  protected:
    void SetUp() override {
        ThreePortTest::SetUp();
        adaptor = daqengine::Adaptor::open("parallel")->object();
    }
    // Undoes the set-up in reverse: the device was opened with a pointer to the engine object, so
    // it is released before that object is closed, and the machine goes last.
    void TearDown() override {
        device.Release();
        engine->close();
        ThreePortTest::TearDown();
    }
    // Passes the engine object as the interface that the IID beside it names. The result lands in
    // `device`, which stays null when opening fails.
    HRESULT open(LONG count, VARIANT* params, const IID& kind = IID_IvxDIO) {
        return adaptor->OpenDevice(kind, count, params, IID_IAcqEngine,
                                   static_cast<IAcqEngine*>(engine.get()),
                                   reinterpret_cast<void**>(&device));
    }
    // Reads the ID from the engine object's hardware information, so it shows what opening left
    // there. Call it after a successful open, as the member is taken to be a string.
    std::string shownId() const {
        CComVariant id;
        engine->hardwareInfo()->member(u"id", id);
        return daqcom::narrowFromBstr(id.bstrVal);
    }

    IvxAdaptor* adaptor = nullptr;
    CComPtr<daqengine::AcqObject> engine =
        daqengine::AcqObject::create(daqengine::ObjectKind::DigitalIO);
    CComPtr<IUnknown> device;
};

// With a count of zero the parameter array is not needed, and the first port is the default.
TEST_F(OpenDevice, NoParameterOpensLpt1) {
    ASSERT_EQ(open(0, nullptr), S_OK);
    EXPECT_EQ(shownId(), "LPT1");
}

TEST_F(OpenDevice, ANumberIsReadAsItsText) {
    // A 32-bit integer 2 has to select the same port as the text "2" does.
    CComVariant number(std::int32_t{2});
    ASSERT_EQ(open(1, &number), S_OK);
    EXPECT_EQ(shownId(), "LPT2");
}

TEST_F(OpenDevice, AnswersForRequestsItCannotServe) {
    CComVariant params[2] = {CComVariant(u"LPT1"), CComVariant(u"LPT2")};
    // Both entries name real ports, so it is the count that is refused: at most one parameter is
    // accepted, and a negative count is no way to ask for the default.
    EXPECT_EQ(open(2, params), E_INVALIDARG);
    EXPECT_EQ(open(-1, params), E_INVALIDARG);
    // A null result pointer has its own answer, even though the parameters are otherwise good.
    EXPECT_EQ(adaptor->OpenDevice(IID_IvxDIO, 1, params, IID_IAcqEngine, engine.get(), nullptr),
              E_POINTER);
    EXPECT_EQ(open(1, params, IID_IvxInput),
              pellmark::messageResult(pellmark::IDS_WRONG_SUBSYSTEM));
    CComVariant text(u"LPT9");
    // The failure code carries the message number, while the text travels in the thread's error
    // object. This call has to come directly before GetErrorInfo, which takes that object and
    // clears it.
    EXPECT_EQ(open(1, &text), pellmark::messageResult(pellmark::IDS_INVALID_DEVICE_ID));
    CComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    CComBSTR description;
    info->GetDescription(&description);
    // The trailing %n belongs to the stored message and is passed on unformatted.
    EXPECT_EQ(description.narrow(), "PARALLEL: The specified device ID is invalid.%n");
    CComBSTR source;
    info->GetSource(&source);
    EXPECT_EQ(source.narrow(), "ParallelAdaptor.ParallelAdapt.1");
    // None of the refused calls above may have left a device behind.
    EXPECT_EQ(device, nullptr);
}

using TranslateError = ThreePortTest;

// The low 16 bits select the string: 0x800403EA and plain 1002 both end in 0x03EA, which is 1002,
// and give the same text. E_FAIL and E_ACCESSDENIED match no string of the module and get the
// system's text instead.
TEST_F(TranslateError, GivesTheModuleStringOfTheLow16Bits) {
    const auto adaptor = daqengine::Adaptor::open("parallel");
    const std::tuple<HRESULT, std::string> cases[] = {
        {static_cast<HRESULT>(0x80040064), "ParallelAdaptor"},
        {static_cast<HRESULT>(0x800403E8), "PARALLEL: The specified device ID is invalid.%n"},
        {static_cast<HRESULT>(0x800403E9),
         "PARALLEL: Could not start the WINIO.SYS device driver."},
        {static_cast<HRESULT>(0x800403EA), "PARALLEL: Could not locate WINIO.SYS device driver."},
        {static_cast<HRESULT>(0x800403EB),
         "PARALLEL: Could not copy the WINIO.SYS device driver to the System32 directory."},
        {static_cast<HRESULT>(0x800403EC),
         "PARALLEL: The WINIO.SYS device driver did not start as expected."},
        {static_cast<HRESULT>(0x800403ED),
         "PARALLEL: Could not connect to the WINIO.SYS device driver."},
        {static_cast<HRESULT>(0x800403EE),
         "The specified device ID does not support this subsystem."},
        {static_cast<HRESULT>(0x800403EF), "PARALLEL: Device is already in use."},
        {static_cast<HRESULT>(1002), "PARALLEL: Could not locate WINIO.SYS device driver."},
        {E_FAIL, "Unspecified error"},
        {E_ACCESSDENIED, "Access is denied."},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(adaptor->errorText(code), text) << code;
}

TEST_F(TranslateError, AnswersNoTextForACodeNobodyKnows) {
    IvxAdaptor* adaptor = daqengine::Adaptor::open("parallel")->object();
    // Starts as a pointer that is not null, so the check below proves that the call itself stored
    // null. An unknown code counts as success without a text; a missing result pointer is an
    // error.
    BSTR text = reinterpret_cast<BSTR>(0x1);
    EXPECT_TRUE(SUCCEEDED(adaptor->TranslateError(static_cast<HRESULT>(0x8004FFFF), &text)));
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(adaptor->TranslateError(E_FAIL, nullptr), E_POINTER);
}

}  // namespace
}  // namespace paralleltest
