/*
 * Answers the engine's three requests: describe the installed devices, open one of them, and turn
 * a failure code into text. The device list is filled on first need by either of the first two,
 * which both hold the lock, and is then kept. Their failures pass through guardedCall or
 * reportError, which keep the text per thread until TranslateError takes it on that same thread.
 * Construction initializes the nidaqmxadaptor functions and destruction shuts them down.
 */
#include "CAdaptor.h"

#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

#include "DeviceObjects.h"
#include "OrvandelModule.h"
#include "bridge/ThunkExceptionManager.h"
#include "com/ComBstr.h"
#include "com/ComVariant.h"
#include "com/SafeArray.h"
#include "com/Text.h"
#include "kit/EngineException.h"
#include "legacy/AdaptorName.h"
#include "nidaqmx/AdaptorEntry.h"
#include "nidaqmx/AdaptorModule.h"
#include "nidaqmx/AdaptorSettings.h"
#include "orvandel/OrvandelIds.h"

namespace daqkitthunk {
namespace {

constexpr const char* constructorMessage =
    "Constructors require a device ID, e.g. analoginput('nidaq','Dev1').";
constexpr const char* invalidIdMessage =
    "The specified device ID is invalid. Use DAQHWINFO(adaptorname) to determine valid device "
    "IDs.";

// The three columns of the constructor table, by subsystem type 1, 2, 3.
constexpr const char16_t* constructorFunctions[] = {u"analoginput", u"analogoutput", u"digitalio"};
constexpr std::size_t constructorCapacity = 200;

// Users can fix an INI file that is missing or cannot be read; say which one it is.
std::string iniFileNote() {
    const std::string path = nidaqmxadaptor::adaptorIniPath();
    std::error_code ignored;
    // The error_code overload keeps a failed lookup from throwing, and opening the file also
    // catches one that exists but may not be read. A readable file adds nothing to the message.
    if (std::filesystem::is_regular_file(path, ignored) && std::ifstream(path)) return "";
    return " The adaptor's settings file " + path + " could not be read.";
}

std::string unrecognizedMessage() {
    return "This device is not recognized by the toolbox. Visit the Velmora Suite Supported "
           "Hardware page at " +
           nidaqmxadaptor::supportedHardwareAddress() +
           " for a list of supported devices. Use the hardware request form to request "
           "additional support." +
           iniFileNote();
}

HRESULT putMember(IPropContainer* container, const char16_t* member, VARIANT& value) {
    return container->put_MemberValue(CComBSTR(member), &value);
}

// A SAFEARRAY of BSTRs with lower bounds 0, kept locked while it is filled; empty elements
// stay null.
class TextArray {
  public:
    // A single column gives a one-dimensional array, more give rows by columns. If creation or
    // locking fails, elements stays null and usable() answers false.
    TextArray(ULONG rows, ULONG columns) {
        SAFEARRAYBOUND bounds[2] = {{rows, 0}, {columns, 0}};
        SAFEARRAY* array = SafeArrayCreate(VT_BSTR, columns > 1 ? 2 : 1, bounds);
        if (!array) return;
        value.vt = VT_ARRAY | VT_BSTR;
        value.parray = array;
        if (SUCCEEDED(SafeArrayLock(array))) elements = static_cast<BSTR*>(array->pvData);
    }
    // The array must be unlocked before value, destroyed after this body, frees it:
    // SafeArrayDestroy refuses a locked array.
    ~TextArray() {
        if (elements) SafeArrayUnlock(value.parray);
    }
    TextArray(const TextArray&) = delete;
    TextArray& operator=(const TextArray&) = delete;

    bool usable() const { return elements != nullptr; }
    void set(ULONG position, std::u16string_view text) {
        elements[position] = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        if (!elements[position]) throw std::bad_alloc();
    }
    // Unlocked, ready to be handed to the engine.
    VARIANT& finished() {
        if (elements) SafeArrayUnlock(value.parray);
        // Keeps the destructor from unlocking a second time. value still owns the array, so the
        // returned reference is good only while this object lives.
        elements = nullptr;
        return value;
    }

  private:
    CComVariant value;
    BSTR* elements = nullptr;
};

std::u16string constructorText(int column, ThunkDeviceInfo& device) {
    const std::u16string id = daqcom::toWide(device.getId());
    // Only text IDs are quoted: with the adaptor name nidaq, column 0 gives
    // analoginput('nidaq','Dev1') for Dev1 and analoginput('nidaq',2) for a numeric 2.
    const std::u16string argument = device.hasNumericId() ? id : u"'" + id + u"'";
    std::u16string text = std::u16string(constructorFunctions[column]) + u"('" + adaptorName() +
                          u"'," + argument + u")";
    return text.substr(0, constructorCapacity);
}

}  // namespace

CAdaptor::CAdaptor() {
    // The name is shared beyond this object, so it is looked up only while still empty.
    if (adaptorName().empty())
        adaptorName() = registeredAdaptorName(orvandel::CLSID_Adaptor, adaptorNameCapacity);
    nidaqmxadaptor::adaptorInitialize();
}

CAdaptor::~CAdaptor() {
    nidaqmxadaptor::adaptorShutdown();
}

ThunkHardwareInfo& CAdaptor::hardwareInfo() {
    if (hwInfo) return *hwInfo;
    std::unique_ptr<ThunkHardwareInfo> created(new (std::nothrow) ThunkHardwareInfo(name));
    if (!created) throw daqkit::EngineException(daqkit::engineerror::outOfMemory);
    nidaqmxadaptor::adaptorFillHardwareInfo(*created);
    // Kept only once filled: a fill that failed is tried again by the next call.
    hwInfo = std::move(created);
    return *hwInfo;
}

STDMETHODIMP CAdaptor::AdaptorInfo(IPropContainer* Container) {
    if (!Container) return E_POINTER;
    return guardedCall([&] {
        std::lock_guard guard(lock);
        CComVariant adaptor{std::u16string_view(adaptorName())};
        HRESULT hr = putMember(Container, u"adaptorname", adaptor);
        if (FAILED(hr)) return hr;
        CComVariant path{std::u16string_view(modulePath())};
        hr = putMember(Container, u"adaptordllname", path);
        if (FAILED(hr)) return hr;
        // Set before publishDevices, because the first hardwareInfo() call copies it into the list
        // that is then kept.
        name = daqcom::toNarrow(adaptorName()).substr(0, adaptorNameCapacity);
        return publishDevices(Container);
    });
}

HRESULT CAdaptor::publishDevices(IPropContainer* container) {
    std::vector<ThunkDeviceInfo*> devices;
    for (const auto& device : hardwareInfo().getDevices()) devices.push_back(device.get());
    const auto n = static_cast<ULONG>(devices.size());
    // Row i of all three arrays describes the same device. They are filled completely before the
    // first is handed over, so a failure while filling publishes none of them.
    TextArray ids(n, 1), names(n, 1), constructors(n, 3);
    if (!ids.usable() || !names.usable() || !constructors.usable())
        return reportError("Internal Error:  Could not create SAFEARRAY");
    for (ULONG i = 0; i < n; ++i) {
        ThunkDeviceInfo& device = *devices[i];
        ids.set(i, daqcom::toWide(device.getId()));
        names.set(i, daqcom::toWide(device.getName()));
        for (daqkit::ISubsystemInfo* subsystem : device.getSubsystems()) {
            // Types 1 to 3 become columns 0 to 2; a subsystem the device lacks leaves its element
            // null.
            const int column = subsystem->getSubsystemType() - 1;
            if (column < 0 || column > 2)
                return reportError("Internal Error:  Unknown subsystem type passed to adaptor");
            // SAFEARRAY data runs along the first dimension first, so a column is n elements long:
            // with 3 devices, the digital I/O text (column 2) of device 1 goes to 1 + 2 * 3 = 7.
            constructors.set(i + static_cast<ULONG>(column) * n, constructorText(column, device));
        }
    }
    HRESULT hr = putMember(container, u"installedboardids", ids.finished());
    if (SUCCEEDED(hr)) hr = putMember(container, u"boardnames", names.finished());
    if (SUCCEEDED(hr)) hr = putMember(container, u"objectconstructorname", constructors.finished());
    return FAILED(hr) ? hr : S_OK;
}

STDMETHODIMP CAdaptor::OpenDevice(REFIID DevIID, LONG nParams, VARIANT* Param, REFIID,
                                  IUnknown* pEngine, void** ppIDevice) {
    if (!ppIDevice) return E_POINTER;
    *ppIDevice = nullptr;
    return guardedCall([&] {
        std::lock_guard guard(lock);
        return openDevice(DevIID, nParams, Param, pEngine, ppIDevice);
    });
}

HRESULT CAdaptor::openDevice(REFIID DevIID, LONG nParams, VARIANT* Param, IUnknown* pEngine,
                             void** ppIDevice) {
    if (nParams != 1 || !Param) return reportError(constructorMessage);
    // Converts the caller's VARIANT in place, so a numeric ID such as 2 is matched as the text
    // "2".
    const HRESULT hr = VariantChangeType(Param, Param, 0, VT_BSTR);
    if (FAILED(hr)) return hr;
    const std::string requested = daqcom::narrowFromBstr(Param->bstrVal).substr(0, 200);
    ThunkDeviceInfo* device = hardwareInfo().findDeviceInfo(requested.c_str());
    if (!device) return reportError(invalidIdMessage);
    // publishDevices lists unrecognized devices too, so a listed ID can still be refused here.
    if (!device->isRecognized()) return reportError(unrecognizedMessage());
    const DeviceObjectClass* objectClass = findDeviceObjectClass(DevIID);
    if (!objectClass) return E_FAIL;
    ThunkSubsystemInfo& info = device->getSubsystemInfo(objectClass->subsystemType);
    return objectClass->open(pEngine, *device, info, DevIID, ppIDevice);
}

STDMETHODIMP CAdaptor::TranslateError(HRESULT eCode, BSTR* retVal) {
    const auto low = static_cast<LONG>(static_cast<ULONG>(eCode) & 0xFFFFu);
    // Undoes toResult: 823 is sent as 0x80040B37, whose low word 2871 less 2048 is 823 again. A
    // bare 823 passes unchanged and is accepted as well.
    if (HRESULT_FACILITY(eCode) == FACILITY_ITF && low > 2048) eCode = low - 2048;
    // Any other code has no text kept here; the call still succeeds and leaves retVal untouched.
    if (eCode != bridgeErrorCode) return S_OK;
    if (!retVal) return E_POINTER;
    *retVal = daqcom::bstrFromNarrow(getExceptionManager().getErrorMessage());
    return *retVal ? S_OK : E_OUTOFMEMORY;
}

}  // namespace daqkitthunk
