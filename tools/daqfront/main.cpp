// The acquisition front end: registers a demo component in a temporary registry, finds it by
// ProgID, activates it and exchanges VARIANT data with it through the COM stand-in; then lists
// the NI-DAQmx devices the adaptor finds on the (simulated) driver and runs a short
// acquisition through the adaptor's analog input task.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "AcquisitionReport.h"
#include "DemoInterfaces.h"
#include "DeviceReport.h"
#include "com/Activation.h"
#include "com/ComBstr.h"
#include "com/ComPtr.h"
#include "com/ComVariant.h"
#include "com/RegKey.h"
#include "com/Registration.h"
#include "com/SafeArray.h"
#include "com/TaskMem.h"
#include "com/Text.h"

namespace {

namespace fs = std::filesystem;

std::string narrow(std::u16string_view text) {
    return daqcom::toNarrow(text);
}

std::string hex(HRESULT hr) {
    char buffer[16];
    // The cast prints the bit pattern of a negative failure code, such as 0x80040154; its ten
    // characters and the terminator fit the buffer.
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(hr));
    return buffer;
}

// Prints a key, its values and its subkeys, indented by depth.
void printKey(HKEY parent, const std::u16string& name, int depth) {
    CRegKey key;
    // A key that cannot be opened is left out together with its subkeys.
    if (key.Open(parent, name.c_str(), KEY_READ) != ERROR_SUCCESS) return;
    std::u16string value;
    // The null name asks for the key's default value, printed beside the key's own name.
    const bool hasDefault = key.QueryStringValue(nullptr, value) == ERROR_SUCCESS;
    std::printf("  %*s%s%s%s\n", depth * 2, "", narrow(name).c_str(), hasDefault ? " = " : "",
                hasDefault ? (std::string("\"") + narrow(value) + "\"").c_str() : "");
    char16_t valueName[256];
    for (DWORD i = 0;; ++i) {
        // The call takes the capacity here and overwrites it with the name's length, so it is
        // reset for every value.
        DWORD length = 256;
        if (RegEnumValueW(key, i, valueName, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        // The default value is enumerated under an empty name and was already printed above.
        if (length == 0) continue;
        key.QueryStringValue(valueName, value);
        std::printf("  %*s  %s = \"%s\"\n", depth * 2, "", narrow(valueName).c_str(),
                    narrow(value).c_str());
    }
    std::u16string sub;
    // Each level keeps its key open while its subkeys are printed, and ends when EnumKey finds no
    // further index.
    for (DWORD i = 0; key.EnumKey(i, sub) == ERROR_SUCCESS; ++i) printKey(key, sub, depth + 1);
}

// Always returns 1, so a failing step can report and leave in one statement.
int fail(const char* step, HRESULT hr) {
    std::printf("daqfront: %s failed with %s", step, hex(hr).c_str());
    if (const auto why = daqcom::activationLastError(); !why.empty())
        std::printf(" (%s)", why.c_str());
    std::printf("\n");
    return 1;
}

// Takes the component through its whole life: register, look up, activate, exchange data, release,
// unregister. A failure returns at once and may leave the registration in place; main() deletes
// the temporary registry afterwards.
int demo(const std::string& module) {
    HRESULT hr = daqcom::registerServer(module);
    if (FAILED(hr)) return fail("registering the demo component", hr);
    std::printf("registered %s:\n", module.c_str());
    printKey(HKEY_CLASSES_ROOT, u"daqfront.DemoSource", 0);
    printKey(HKEY_CLASSES_ROOT, u"CLSID\\" + daqcom::guidToWideString(CLSID_DemoSource), 0);

    CLSID clsid{};
    hr = CLSIDFromProgID(u"daqfront.DemoSource", &clsid);
    if (FAILED(hr)) return fail("CLSIDFromProgID", hr);
    std::printf("ProgID daqfront.DemoSource is class %s\n", daqcom::guidToString(clsid).c_str());
    LPOLESTR shortName = nullptr;
    if (SUCCEEDED(OleRegGetUserType(clsid, USERCLASSTYPE_SHORT, &shortName)))
        std::printf("its short user-type name is \"%s\"\n", narrow(shortName).c_str());
    // The name is the caller's to free. It is still null if the lookup failed, which CoTaskMemFree
    // accepts.
    CoTaskMemFree(shortName);

    CComPtr<IDemoSource> source;
    hr = source.CoCreateInstance(u"daqfront.DemoSource");
    if (FAILED(hr)) return fail("CoCreateInstance", hr);
    CComBSTR description;
    source->Describe(&description);
    std::printf("activated in process: %s\n", description.narrow().c_str());

    CComVariant samples;
    hr = source->Acquire(5, &samples);
    if (FAILED(hr)) return fail("Acquire", hr);
    // The upper bound is the last index, so 5 samples give 4 and the count is upper + 1. Starting
    // at -1 makes a failed query print no samples.
    LONG upper = -1;
    SafeArrayGetUBound(samples.parray, 1, &upper);
    std::printf("acquired %ld samples (VT_ARRAY | VT_R8):", static_cast<long>(upper + 1));
    for (LONG i = 0; i <= upper; ++i) {
        double value = 0;
        SafeArrayGetElement(samples.parray, &i, &value);
        CComVariant sample(value);
        // Converts in place from double to text; the variant frees that text at the end of each
        // pass.
        sample.ChangeType(VT_BSTR);
        std::printf(" %s", narrow({sample.bstrVal, SysStringLen(sample.bstrVal)}).c_str());
    }
    std::printf("\n");

    CComVariant text(u"12");
    text.ChangeType(VT_I4);
    std::printf("VariantChangeType: the text \"12\" becomes the long %d\n",
                static_cast<int>(text.lVal));
    // The variant holds its own reference to the object, besides the one in source.
    CComVariant unknown(static_cast<IUnknown*>(source.get()));
    hr = unknown.ChangeType(VT_R8);
    std::printf("VariantChangeType: an interface to a double answers %s (DISP_E_TYPEMISMATCH)\n",
                hex(hr).c_str());

    // Both references are dropped before the class is unregistered, and source must be empty for
    // the activation attempt below.
    source.Release();
    unknown.Clear();
    hr = daqcom::unregisterServer(module);
    if (FAILED(hr)) return fail("unregistering the demo component", hr);
    // This activation is meant to fail; its result is only printed and does not change the return
    // value.
    std::printf("unregistered; the class is now %s (REGDB_E_CLASSNOTREG)\n",
                hex(source.CoCreateInstance(CLSID_DemoSource)).c_str());
    return 0;
}

}  // namespace

int main() {
    std::printf(
        "daqfront: a COM component, the NI-DAQmx devices and a finite acquisition on Dev1.\n");
    // A writable array, because mkdtemp fills in the X's in place.
    char pattern[] = "/tmp/daqfront-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("daqfront: cannot make a temporary folder");
        return 1;
    }
    const fs::path dir = pattern;
    // Has to come before demo(), whose registration and lookups then use the temporary registry.
    daqcom::setRegistryPath((dir / "registry.json").string());
    std::printf("temporary registry: %s\n", daqcom::registryPath().c_str());
    // The address of main identifies the running program's own file; the demo module is expected
    // in the same folder.
    const auto self =
        fs::path(daqcom::toNarrow(daqcom::modulePath(reinterpret_cast<const void*>(&main))));
    int rc = demo((self.parent_path() / DAQFRONT_DEMO_MODULE).string());
    std::error_code ec;
    // The folder is removed whichever code demo() returned, and an error in doing so is ignored.
    fs::remove_all(dir, ec);
    // The later reports run only while all before them succeeded, so the exit code is that of the
    // first failure.
    if (rc == 0) rc = daqfront::printDevices();
    if (rc == 0) rc = daqfront::printAcquisition("Dev1");
    return rc;
}
