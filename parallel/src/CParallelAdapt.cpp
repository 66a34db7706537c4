#include "CParallelAdapt.h"

#include <mutex>
#include <vector>

#include "CParallelDio.h"
#include "ParallelModule.h"
#include "com/Activation.h"
#include "com/ComBstr.h"
#include "com/ComPtr.h"
#include "com/ComVariant.h"
#include "com/ErrorInfo.h"
#include "com/SafeArray.h"
#include "com/TaskMem.h"
#include "legacy/AdaptorName.h"
#include "win32/Module.h"
#include "win32/SystemMessage.h"
#include "win32/Thread.h"

using namespace pellmark;

namespace {

// Set once the driver runs; a failed start leaves it false, so the next call tries again.
bool winIoStarted = false;

constexpr std::size_t kAdaptorNameCapacity = 99;  // the name's buffer holds 100 characters

// Leaves the module's message as error information and answers its HRESULT.
HRESULT raise(MessageId id) {
    return AtlReportError(CLSID_ParallelAdapt, moduleString(static_cast<std::uint16_t>(id)).c_str(),
                          GUID_NULL, messageResult(id));
}

// Gives each known driver code its own message. An unknown code becomes a plain E_FAIL, without
// error information.
HRESULT startResult(int code) {
    switch (code) {
        case WINIO_STARTED:
            return S_OK;
        case WINIO_DRIVER_NOT_STARTED:
            return raise(IDS_DRIVER_NOT_STARTED);
        case WINIO_DRIVER_NOT_FOUND:
            return raise(IDS_DRIVER_NOT_FOUND);
        case WINIO_DRIVER_NOT_COPIED:
            return raise(IDS_DRIVER_NOT_COPIED);
        case WINIO_DRIVER_START_UNEXPECTED:
            return raise(IDS_DRIVER_START_UNEXPECTED);
        case WINIO_NO_CONNECTION:
            return raise(IDS_DRIVER_NO_CONNECTION);
        case WINIO_IN_USE:
            return raise(IDS_DEVICE_IN_USE);
        default:
            return E_FAIL;
    }
}

HRESULT putMember(IPropContainer* container, const char16_t* name, VARIANT& value) {
    return container->put_MemberValue(CComBSTR(name), &value);
}

// A new SAFEARRAY of BSTRs with lower bounds 0, owned by holder.
HRESULT textArray(CComVariant& holder, UINT dims, SAFEARRAYBOUND* bounds) {
    SAFEARRAY* array = SafeArrayCreate(VT_BSTR, dims, bounds);
    if (!array) return E_OUTOFMEMORY;
    // From here the variant owns the array and frees it in its destructor, whichever way the
    // caller returns.
    holder.vt = VT_ARRAY | VT_BSTR;
    holder.parray = array;
    return S_OK;
}

// Fills the elements of holder's array while it is locked.
template <class Fill>
HRESULT fillTexts(CComVariant& holder, Fill fill) {
    const HRESULT hr = SafeArrayLock(holder.parray);
    if (FAILED(hr)) return hr;
    // The strings are stored straight into the array's memory, not copied, so the array owns them
    // and frees them with itself.
    fill(static_cast<BSTR*>(holder.parray->pvData));
    SafeArrayUnlock(holder.parray);
    return S_OK;
}

BSTR bstrOf(std::u16string_view text) {
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// The decimal value of a one-character text; 0 for anything but a digit.
int digitValue(char16_t c) {
    return c >= u'0' && c <= u'9' ? c - u'0' : 0;
}

}  // namespace

CParallelAdapt::CParallelAdapt() {
    // The destructor shuts the driver down but leaves this flag as it is. Without the reset a
    // later object would take the driver as running and skip the start.
    winIoStarted = false;
    // The name is looked up only while it is still empty, so one that is already set is kept.
    if (adaptorName().empty())
        adaptorName() = registeredAdaptorName(CLSID_ParallelAdapt, kAdaptorNameCapacity);
}

CParallelAdapt::~CParallelAdapt() {
    portAccess.shutdownDriver();
}

// Call with the lock held: it changes the started flag and the port table.
HRESULT CParallelAdapt::ensureDriver() {
    if (winIoStarted) return S_OK;
    const HRESULT hr = startWinIo();
    if (FAILED(hr)) return hr;
    winIoStarted = true;
    // The ports are read once, right after the start; later calls use the stored table.
    readPortAddresses();
    return S_OK;
}

HRESULT CParallelAdapt::startWinIo() {
    int code = portAccess.startDriver();
    if (code != WINIO_STARTED) {
        // One more try after a second. Only the second code is then reported, and the lock is held
        // during the wait.
        win32::Sleep(1000);
        code = portAccess.startDriver();
    }
    return startResult(code);
}

HRESULT CParallelAdapt::readPortAddresses() {
    portDigits.clear();
    // Emptied first, so that ports from an earlier reading do not remain.
    portBase = {0, 0, 0};
    for (int k = 1; k <= 3; ++k) {
        DWORD word = 0;
        // The addresses are 16-bit entries in a row, so k = 1, 2, 3 reads at 0x408, 0x40A and
        // 0x40C.
        if (!portAccess.readPhysicalLong(0x408 + 2 * (k - 1), word)) return E_FAIL;
        // The read returns 32 bits, whose upper half belongs to the next entry: 0x02780378 gives
        // base 0x378.
        const DWORD base = word & 0xFFFF;
        // A zero entry means no such port. Its slot in portBase stays 0, but portDigits gets no
        // gap: with ports 1 and 3 it is "13".
        if (base == 0) continue;
        portDigits.push_back(static_cast<char16_t>(u'0' + k));
        portBase[static_cast<std::size_t>(k - 1)] = base;
    }
    return S_OK;
}

STDMETHODIMP CParallelAdapt::AdaptorInfo(IPropContainer* Container) {
    std::u16string digits;
    {
        std::lock_guard guard(lock);
        const HRESULT hr = ensureDriver();
        if (FAILED(hr)) return hr;
        // Copied under the lock, so that the calls into the container below run without it and
        // still see one consistent list.
        digits = portDigits;
    }
    if (!Container) return E_POINTER;
    CComVariant name{std::u16string_view(adaptorName())};
    HRESULT hr = putMember(Container, u"adaptorname", name);
    if (FAILED(hr)) return hr;
    CComVariant path(win32::GetModuleFileName(moduleHandle()).c_str());
    hr = putMember(Container, u"adaptordllname", path);
    if (FAILED(hr)) return hr;
    return publishPorts(Container, digits);
}

HRESULT CParallelAdapt::publishPorts(IPropContainer* container,
                                     const std::u16string& digits) const {
    const auto n = static_cast<ULONG>(digits.size());
    // One row per port and three columns, one for each subsystem. With no ports n is 0 and the
    // arrays are empty.
    SAFEARRAYBOUND tableBounds[2] = {{n, 0}, {3, 0}};
    SAFEARRAYBOUND listBounds[1] = {{n, 0}};
    CComVariant constructors, ids, names;
    HRESULT hr = textArray(constructors, 2, tableBounds);
    if (SUCCEEDED(hr)) hr = textArray(ids, 1, listBounds);
    if (SUCCEEDED(hr)) hr = textArray(names, 1, listBounds);
    if (FAILED(hr)) return hr;
    std::vector<std::u16string> boards;
    // The digits "13" give LPT1 and LPT3. All three arrays follow this order, so the same index
    // means the same port in each.
    for (const char16_t digit : digits) boards.push_back(u"LPT" + std::u16string(1, digit));
    // The analog input and analog output columns (0 and 1) stay empty.
    hr = fillTexts(constructors, [&](BSTR* table) {
        // The first dimension varies fastest in memory, so row i of column 2 is element i + 2 * n.
        // With two ports these are elements 4 and 5.
        for (ULONG i = 0; i < n; ++i)
            table[i + 2 * n] = bstrOf(u"digitalio('" + adaptorName() + u"','" + boards[i] + u"')");
    });
    if (SUCCEEDED(hr))
        hr = fillTexts(ids, [&](BSTR* list) {
            for (ULONG i = 0; i < n; ++i) list[i] = bstrOf(boards[i]);
        });
    if (SUCCEEDED(hr))
        hr = fillTexts(names, [&](BSTR* list) {
            for (ULONG i = 0; i < n; ++i) list[i] = bstrOf(kDeviceName);
        });
    if (FAILED(hr)) return hr;
    putMember(container, u"objectconstructorname", constructors);
    putMember(container, u"installedboardids", ids);
    return putMember(container, u"boardnames", names);
}

HRESULT CParallelAdapt::deviceRequest(LONG nParams, VARIANT* Param, DeviceRequest& request) {
    if (nParams > 1 || nParams < 0) return E_INVALIDARG;
    // Without a parameter the first port is meant.
    if (nParams == 0) {
        request = {u"LPT1", 1};
        return S_OK;
    }
    CComVariant text;
    // The conversion lets the engine pass a number as well as text: 2 becomes "2" and then LPT2.
    if (!Param || FAILED(text.ChangeType(VT_BSTR, Param)) || !text.bstrVal)
        return raise(IDS_INVALID_DEVICE_ID);
    const std::u16string id(text.bstrVal, SysStringLen(text.bstrVal));
    // A four-character id is kept as given and its last character is the port number, so "LPT2"
    // gives port 2. A single digit gets the prefix added.
    if (id.size() == 4)
        request = {id, digitValue(id[3])};
    else if (id.size() == 1)
        request = {u"LPT" + id, digitValue(id[0])};
    else
        return raise(IDS_INVALID_DEVICE_ID);
    // This also refuses ids that do not end in a digit, since digitValue() gives 0 for them.
    // OpenDevice relies on the range for its table index.
    if (request.port < 1 || request.port > 3) return raise(IDS_INVALID_DEVICE_ID);
    return S_OK;
}

STDMETHODIMP CParallelAdapt::OpenDevice(REFIID DevIID, LONG nParams, VARIANT* Param, REFIID,
                                        IUnknown* pEngine, void** ppIDevice) {
    // Held to the end, so the driver start, the table lookup and the creation of the device run
    // for one caller at a time.
    std::lock_guard guard(lock);
    HRESULT hr = ensureDriver();
    if (FAILED(hr)) return hr;
    if (!ppIDevice) return E_POINTER;
    *ppIDevice = nullptr;
    DeviceRequest request;
    hr = deviceRequest(nParams, Param, request);
    if (FAILED(hr)) return hr;
    const DWORD base = portBase[static_cast<std::size_t>(request.port - 1)];
    // The id is valid, but this machine reported no such port.
    if (base == 0) return E_FAIL;
    // Digital I/O is the only subsystem offered; any other interface id is refused.
    if (DevIID != IID_IvxDIO) return raise(IDS_WRONG_SUBSYSTEM);
    return createDevice(pEngine, request.id, base, DevIID, ppIDevice);
}

HRESULT CParallelAdapt::createDevice(IUnknown* engine, const std::u16string& id, DWORD base,
                                     REFIID riid, void** device) {
    CComObject<CParallelDio>* created = nullptr;
    HRESULT hr = CComObject<CParallelDio>::CreateInstance(&created);
    if (FAILED(hr)) return hr;
    // A new object starts without references. Taking one here means that a failed open() deletes
    // it when holder goes out of scope.
    CComPtr<IUnknown> holder(static_cast<IvxDIO*>(created));
    hr = created->open(engine, CComBSTR(id), static_cast<long>(base));
    if (FAILED(hr)) return hr;
    // This adds the caller's own reference, so the device outlives holder. If the interface is
    // refused, the object goes away with holder.
    return holder->QueryInterface(riid, device);
}

STDMETHODIMP CParallelAdapt::TranslateError(HRESULT eCode, BSTR* retVal) {
    if (!retVal) return E_POINTER;
    // The low 16 bits are the message id: 0x800403EA gives 0x03EA, which is 1002.
    const std::u16string text = moduleString(static_cast<std::uint16_t>(eCode & 0xFFFF));
    if (!text.empty()) {
        *retVal = bstrOf(text);
        return S_OK;
    }
    // Codes without a module message are looked up in the system by their full value.
    const std::u16string system = win32::FormatMessage(static_cast<DWORD>(eCode));
    *retVal = system.empty() ? nullptr : bstrOf(system);
    // A code that neither source knows still succeeds, with a null text.
    return S_OK;
}
