/*
 * Turns the engine's port and line calls into byte accesses on one parallel port's three
 * registers. Opening stores the base address, lets the base class take the engine object, fills in
 * the hardware description and two properties, and sets the opened flag last. That flag gates the
 * four engine calls for line naming, reading, writing and direction. Reads shift or mask a
 * register down to its lines, while control-register changes read the byte first so that bits
 * outside the change survive.
 */
#include "CParallelDio.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "ParallelModule.h"
#include "com/ComBstr.h"
#include "com/ComPtr.h"
#include "com/ComVariant.h"
#include "com/ErrorInfo.h"
#include "com/SafeArray.h"

using namespace pellmark;

namespace {

// The connector pins of the lines: port 0 from 0, port 1 from 8, port 2 from 13.
constexpr std::array<std::u16string_view, 17> pinNames{
    u"Pin2",  u"Pin3",  u"Pin4",  u"Pin5",  u"Pin6", u"Pin7",  u"Pin8",  u"Pin9", u"Pin15",
    u"Pin13", u"Pin12", u"Pin10", u"Pin11", u"Pin1", u"Pin14", u"Pin16", u"Pin17"};
// Index of each port's first line in pinNames. Port 1, channel 2 gives 8 + 2 = 10, which is Pin12.
// The offsets are running sums of lineCount, so the three tables must change together.
constexpr std::array<int, 3> pinOffset{0, 8, 13};
constexpr std::array<int, 3> lineCount{8, 5, 4};

constexpr DWORD kData = 0;
constexpr DWORD kStatus = 1;
constexpr DWORD kControl = 2;

// A one-dimensional array of three 32-bit integers; empty when no array could be made.
CComVariant threeLongs(LONG a, LONG b, LONG c) {
    CComVariant value;
    value.vt = VT_ARRAY | VT_I4;
    value.parray = SafeArrayCreateVector(VT_I4, 0, 3);
    if (!value.parray) {
        // The type was already set to an array, so it goes back to VT_EMPTY; describeHardware
        // recognises a failed allocation by that.
        value.vt = VT_EMPTY;
        return value;
    }
    LONG elements[3] = {a, b, c};
    for (LONG i = 0; i < 3; ++i) SafeArrayPutElement(value.parray, &i, &elements[i]);
    return value;
}

// "0x" and the address in lower-case hexadecimal without leading zeros.
std::u16string hexAddress(DWORD base) {
    // The longest text is "0x", eight digits and the terminator, 11 characters, so a 32-bit
    // address always fits.
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(base));
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

}  // namespace

HRESULT CParallelDio::open(IUnknown* engineObject, BSTR id, long base) {
    baseAddress = static_cast<DWORD>(base);
    portAccess.setBase(baseAddress);
    HRESULT hr = CvxDevice::open(engineObject);
    if (FAILED(hr)) return hr;
    // Unlike this step, the two property steps below return nothing, so a property that cannot be
    // created does not fail the open.
    hr = describeHardware(id);
    if (FAILED(hr)) return hr;
    createBiDirectionalBit();
    createPortAddress();
    opened = true;
    return S_OK;
}

HRESULT CParallelDio::describeHardware(BSTR id) {
    struct Field {
        const char16_t* name;
        CComVariant value;
    };
    // The array entries are in port order 0, 1, 2. The masks 255, 31 and 15 have 8, 5 and 4 bits
    // set, matching lineCount and adding up to the 17 total lines.
    Field fields[] = {
        {u"subsystemtype", CComVariant(u"DigitalIO")},
        {u"portlinemasks", threeLongs(255, 31, 15)},
        {u"totallines", CComVariant(std::int32_t{17})},
        {u"portdirections", threeLongs(2, 0, 2)},
        {u"portids", threeLongs(0, 1, 2)},
        {u"portlineconfig", threeLongs(0, 0, 0)},
        {u"id", CComVariant(static_cast<LPCOLESTR>(id))},
        {u"adaptorname", CComVariant(std::u16string_view(adaptorName()))},
        {u"vendordriverdescription", CComVariant(u"Win I/O")},
        {u"vendordriverversion", CComVariant(u"1.3")},
        {u"devicename", CComVariant(kDeviceName)},
    };
    bool allPut = true;
    for (auto& field : fields) {
        const bool made = field.value.vt != VT_EMPTY;
        // allPut comes last in the condition so that a failed field does not stop the later ones
        // from being written; one failure still makes the result E_FAIL.
        allPut = made &&
                 SUCCEEDED(hardwareInfo->put_MemberValue(CComBSTR(field.name), &field.value)) &&
                 allPut;
    }
    return allPut ? S_OK : E_FAIL;
}

void CParallelDio::createBiDirectionalBit() {
    CComPtr<IProp> prop;
    if (FAILED(biDirectionalBit.Create(deviceProperties, u"BiDirectionalBit", &prop))) return;
    CComVariant fallback(std::int16_t{5});
    CComVariant low(std::int32_t{5});
    CComVariant high(std::int32_t{7});
    CComVariant current(static_cast<std::int16_t>(biDirectionalBit.value()));
    prop->put_DefaultValue(&fallback);
    // The range 5 to 7 is the same one SetPortDirection checks before it uses the value as a shift
    // count.
    prop->SetRange(&low, &high);
    prop->put_Value(&current);
}

void CParallelDio::createPortAddress() {
    CComPtr<IPropEnumerated> prop;
    if (FAILED(portAddress.Create(deviceProperties, u"PortAddress", 0, &prop))) return;
    CComVariant zero(std::int32_t{0});
    // The enumeration has a single entry, value 0, whose text is the base address: a base of 0x378
    // shows as "0x378". The property is made read-only only after its value is set.
    prop->AddMappedEnumValue(0, CComBSTR(hexAddress(baseAddress)));
    prop->put_DefaultValue(&zero);
    prop->put_Value(&zero);
    prop->put_ReadOnly(true);
}

STDMETHODIMP CParallelDio::ChildChange(ULONG typeOfChange, tagNESTABLEPROP* line) {
    if (!opened) return E_UNEXPECTED;
    // Only the low byte tells the kind of change; anything but an added child is accepted without
    // action.
    if ((typeOfChange & 0xFF) != ADD_CHILD) return S_OK;
    if (!line) return E_POINTER;
    CComPtr<IPropContainer> child;
    // Index counts from one here, while the child lookup is given a position one lower.
    HRESULT hr = children->GetChildInterface(line->Index - 1, IID_IPropContainer,
                                             reinterpret_cast<void**>(&child));
    if (FAILED(hr)) return hr;
    if (!child) return E_NOINTERFACE;
    CComVariant port;
    hr = child->get_MemberValue(CComBSTR(u"port"), &port);
    if (SUCCEEDED(hr)) hr = port.ChangeType(VT_I4);
    if (FAILED(hr)) return hr;
    // A port or line this device does not have has no pin to name.
    if (port.lVal < 0 || port.lVal > 2 || line->HwChan < 0 ||
        line->HwChan >= lineCount[static_cast<std::size_t>(port.lVal)])
        return E_INVALIDARG;
    CComVariant name(pinNames[static_cast<std::size_t>(
        pinOffset[static_cast<std::size_t>(port.lVal)] + line->HwChan)]);
    return child->put_MemberValue(CComBSTR(u"linename"), &name);
}

// Leaves value untouched on failure. The default case stands for port 2, so callers must filter
// out other numbers first, as ReadValues does.
bool CParallelDio::readPort(LONG port, ULONG& value) const {
    BYTE reg = 0;
    switch (port) {
        case 0:
            if (!portAccess.readRegister(kData, reg)) return false;
            value = reg;
            return true;
        case 1:
            if (!portAccess.readRegister(kStatus, reg)) return false;
            value = reg >> 3;
            return true;
        default:
            if (!portAccess.readRegister(kControl, reg)) return false;
            value = reg & 0x0Fu;
            return true;
    }
}

STDMETHODIMP CParallelDio::ReadValues(LONG NumberOfPorts, LONG* PortList, ULONG* Data) {
    if (!opened) return E_UNEXPECTED;
    if (!Data) return E_FAIL;
    if (NumberOfPorts <= 0) return S_OK;
    if (!PortList) return E_FAIL;
    ULONG* next = Data;
    for (LONG i = 0; i < NumberOfPorts; ++i) {
        const LONG port = PortList[i];
        if (port < 0 || port > 2) continue;
        // The output advances only for ports that exist, so results are packed: a list of 0, 7, 2
        // fills Data[0] and Data[1]. After a failure the values already read stay in Data.
        if (!readPort(port, *next++)) return E_FAIL;
    }
    return S_OK;
}

HRESULT CParallelDio::writeControlLines(ULONG lines) {
    BYTE control = 0;
    if (!portAccess.readRegister(kControl, control)) return E_FAIL;
    const auto value = static_cast<BYTE>((control & 0xF0u) | (lines & 0x0Fu));
    return portAccess.writeRegister(kControl, value) ? S_OK : E_FAIL;
}

// A missing mask stands for every line of the port.
STDMETHODIMP CParallelDio::WriteValues(LONG NumberOfPorts, LONG* PortList, ULONG* Data,
                                       ULONG* Mask) {
    if (!opened) return E_UNEXPECTED;
    if (!Data) return E_FAIL;
    if (NumberOfPorts <= 0) return S_OK;
    if (!PortList) return E_FAIL;
    std::size_t next = 0;
    for (LONG i = 0; i < NumberOfPorts; ++i) {
        const LONG port = PortList[i];
        if (port < 0 || port > 2) continue;
        const ULONG data = Data[next] & 0xFFFFu;
        const ULONG mask = Mask ? Mask[next] & 0xFFFFu : 0xFFFFu;
        // A skipped port uses up no Data or Mask entry, the same packing as in ReadValues.
        ++next;
        // The status lines are inputs, so a write to them fails. Ports earlier in the list have
        // been written by then and are not rolled back.
        if (port == 1) return E_FAIL;
        if (port == 0 && !portAccess.writeRegister(kData, static_cast<BYTE>(data))) return E_FAIL;
        if (port == 2 && FAILED(writeControlLines(data & mask))) return E_FAIL;
    }
    return S_OK;
}

STDMETHODIMP CParallelDio::SetPortDirection(LONG Port, ULONG DirectionValues) {
    if (!opened) return E_UNEXPECTED;
    // Only the data port can change direction; for other port numbers the call succeeds without
    // touching a register.
    if (Port != 0) return S_OK;
    const int bit = biDirectionalBit.value();
    // Only the upper control bits may switch the data port; bits 0 to 3 are lines.
    if (bit < 5 || bit > 7) return E_INVALIDARG;
    BYTE control = 0;
    if (!portAccess.readRegister(kControl, control)) return E_FAIL;
    const auto flag = static_cast<BYTE>(1u << bit);
    // Direction 0 sets the bit and makes the port an input; any other value clears it. With bit 5
    // the flag is 0x20, so control 0x0C becomes 0x2C for input, and the line bits stay as they
    // were.
    control = static_cast<BYTE>(DirectionValues == 0 ? (control | flag) : (control & ~flag));
    return portAccess.writeRegister(kControl, control) ? S_OK : E_FAIL;
}

HRESULT CParallelDio::reportError(const std::string& message) {
    return AtlReportError(CLSID_ParallelDio, CComBSTR(message), IID_IvxDevice, E_INVALIDARG);
}
