/*
 * Serves digital reads, writes and direction changes for one device by checking each request
 * against the device's port table and then handing it to the adaptor's subsystem. Opening must
 * succeed first: until then line, port and value calls are refused with E_UNEXPECTED. Change
 * notifications drop a per-port cache of input and output lines, which the next write rebuilds
 * from the engine's line objects to work out which lines it may drive. Refusals become error texts
 * through reportError, and requests reach the adaptor inside guardedCall.
 */
#include "CDio.h"

#include <cstdint>
#include <cstdio>

#include "OrvandelModule.h"
#include "bridge/PropertyUserCodes.h"
#include "bridge/ThunkDIOPortList.h"
#include "bridge/ThunkExceptionManager.h"
#include "bridge/ThunkPropFactory.h"
#include "bridge/VariantReaders.h"
#include "com/ComBstr.h"
#include "com/ComPtr.h"
#include "com/ComVariant.h"
#include "kit/AdaptorException.h"
#include "nidaqmx/AdaptorEntry.h"

namespace daqkitthunk {
namespace {

constexpr int driverTextLength = 200;
constexpr int maxPortLines = 32;

// Every line of a port of that many lines, one bit each.
ULONG portLines(int lineCount) {
    // A shift by the full width of a 32-bit word is undefined, so 32 lines or more take the
    // all-ones branch. For 8 lines, (1 << 8) - 1 gives 0xFF; for 0 lines the result is 0, so any
    // set bit is then out of range.
    return lineCount >= maxPortLines ? ~ULONG{0} : (ULONG{1} << lineCount) - 1;
}

std::string linesText(int lineCount) {
    if (lineCount == 1) return "1 line (line 0)";
    return std::to_string(lineCount) + " lines (0 to " + std::to_string(lineCount - 1) + ")";
}

std::string hexText(ULONG value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

// Port and direction records travel as whole numbers.
std::optional<LONG> wholeNumber(const VARIANT& value) {
    return variant::wholeNumberOf(&value);
}

// The index counts from 0, while a record's Index counts from 1, so callers holding a record
// subtract 1. The HRESULT is dropped; callers test the pointer instead.
CComPtr<IAcqChild> lineAt(IAcqChildContainer* lines, LONG index) {
    CComPtr<IAcqChild> line;
    lines->GetChildInterface(index, IID_IAcqChild, reinterpret_cast<void**>(&line));
    return line;
}

CComVariant member(IAcqChild* line, const char16_t* name) {
    CComVariant value;
    line->get_MemberValue(CComBSTR(name), &value);
    return value;
}

LONG portOf(IAcqChild* line) {
    return wholeNumber(member(line, u"Port")).value_or(0);
}

// Enumerated line properties travel as their values: Direction 0 is In, 1 Out.
bool isOutput(IAcqChild* line) {
    // A direction that does not read as a whole number counts as input, which keeps the line out
    // of what a write drives.
    return wholeNumber(member(line, u"Direction")).value_or(0) == 1;
}

void putText(IPropContainer* container, const char16_t* name, const char* text) {
    CComVariant value(text);
    container->put_MemberValue(CComBSTR(name), &value);
}

}  // namespace

CDio::CDio() = default;

// The engine wrapper goes last: until close has taken the object's tasks out of the adaptor's
// caches, another object of the device may, on another thread, tell this one's engine object
// that its task was discarded.
CDio::~CDio() {
    if (subsystem && opened) {
        try {
            subsystem->close();
        } catch (const daqkit::AdaptorException&) {
            // The engine has let go of this object; nobody is left to tell.
        }
    }
    engineWrapper.reset();
    subsystem.reset();
}

HRESULT CDio::open(IUnknown* engineObject, ThunkDeviceInfo* device, ThunkDigitalIOInfo* info) {
    if (!device || !info) return E_POINTER;
    const HRESULT hr = CvxDevice::open(engineObject);
    if (FAILED(hr)) return hr;
    engineWrapper = std::make_unique<ThunkEngineDigitalIO>(engine, children);
    deviceInfo = device;
    dioInfo = info;
    return guardedCall([&] { return openSubsystem(); });
}

HRESULT CDio::openSubsystem() {
    // The information is marked complete only after the fill has returned, so a fill that throws
    // is run again by the next open on the same information.
    if (!dioInfo->isComplete()) {
        nidaqmxadaptor::adaptorFillDigitalIOInfo(*deviceInfo, *dioInfo, getPropFactory());
        dioInfo->setComplete();
    }
    subsystem.reset(
        nidaqmxadaptor::adaptorCreateDigitalIO(engineWrapper.get(), deviceInfo, dioInfo));
    CComVariant name{std::u16string_view(adaptorName())};
    hardwareInfo->put_MemberValue(CComBSTR(u"adaptorname"), &name);
    deviceInfo->applyIdentity(hardwareInfo);
    dioInfo->applyToEngine(hardwareInfo, deviceProperties, children);
    publishDriver();
    // Comes last, once the ports, properties and driver texts are in the engine. An exception here
    // leaves opened false, so requests keep answering E_UNEXPECTED and the destructor does not
    // call close.
    subsystem->open();
    opened = true;
    return S_OK;
}

void CDio::publishDriver() {
    char text[driverTextLength];
    subsystem->getVendorDriverDescription(text, driverTextLength);
    putText(hardwareInfo, u"vendordriverdescription", text);
    subsystem->getVendorDriverVersion(text, driverTextLength);
    putText(hardwareInfo, u"vendordriverversion", text);
}

STDMETHODIMP CDio::InterfaceSupportsErrorInfo(REFIID riid) {
    return riid == orvandel::IID_IDio ? S_OK : S_FALSE;
}

STDMETHODIMP CDio::SetChannelProperty(long user, tagNESTABLEPROP* line, VARIANT* value) {
    if (!opened) return E_UNEXPECTED;
    // Dropped before the property is looked at, because changes other than HwLine, such as
    // Direction, also alter which lines are inputs.
    inputLinesKnown = false;
    if (user != usercode::hwLine) return S_OK;
    return guardedCall([&] {
        if (line && value) {
            const auto hwLine = wholeNumber(*value);
            if (!hwLine) return reportError("HwLine must be a whole number.");
            const CComPtr<IAcqChild> child = lineAt(children, line->Index - 1);
            if (child) {
                // The new line number is judged against the port the child has now: on a port of 8
                // lines, 7 passes and 8 is refused before the adaptor hears of it.
                if (auto problem = lineProblem(portOf(child), *hwLine))
                    return reportError(*problem);
            }
        }
        subsystem->hwLineChanged();
        return S_OK;
    });
}

STDMETHODIMP CDio::ChildChange(ULONG typeOfChange, tagNESTABLEPROP* line) {
    if (!opened) return E_UNEXPECTED;
    inputLinesKnown = false;
    return guardedCall([&] {
        switch (typeOfChange & CHILD_CHANGE_KIND_MASK) {
            case ADD_CHILD:
                if (line) {
                    const CComPtr<IAcqChild> child = lineAt(children, line->Index - 1);
                    if (child) {
                        if (auto problem = lineProblem(portOf(child), line->HwChan))
                            return reportError(*problem);
                    }
                }
                subsystem->addLine();
                break;
            case DELETE_CHILD:
                subsystem->deleteLine();
                break;
            default:
                break;
        }
        return S_OK;
    });
}

// S_FALSE for a request of no ports, which has nothing to move.
HRESULT CDio::checkRequest(LONG count, const LONG* ports, const ULONG* data) const {
    if (!opened) return E_UNEXPECTED;
    if (count < 0) return E_INVALIDARG;
    if (count == 0) return S_FALSE;
    return ports && data ? S_OK : E_POINTER;
}

STDMETHODIMP CDio::ReadValues(LONG NumberOfPorts, LONG* PortList, ULONG* Data) {
    const HRESULT hr = checkRequest(NumberOfPorts, PortList, Data);
    // S_FALSE is a success code that stands for a request of no ports, so it becomes S_OK without
    // touching the adaptor; failures pass through unchanged.
    if (hr != S_OK) return SUCCEEDED(hr) ? S_OK : hr;
    return guardedCall([&] {
        if (auto problem = portsProblem(NumberOfPorts, PortList, nullptr))
            return reportError(*problem);
        ThunkDIOPortList ports(NumberOfPorts, PortList);
        subsystem->readValues(&ports, Data);
        return S_OK;
    });
}

STDMETHODIMP CDio::WriteValues(LONG NumberOfPorts, LONG* PortList, ULONG* Data, ULONG*) {
    const HRESULT hr = checkRequest(NumberOfPorts, PortList, Data);
    if (hr != S_OK) return SUCCEEDED(hr) ? S_OK : hr;
    return guardedCall([&] {
        if (auto problem = portsProblem(NumberOfPorts, PortList, Data))
            return reportError(*problem);
        // These lists are members and still hold the previous write's ports. They grow in step:
        // entry i of each belongs to the same port.
        writtenPorts.clear();
        writtenWords.clear();
        writtenLines.clear();
        for (LONG i = 0; i < NumberOfPorts; ++i) {
            const std::uint32_t driven = drivenLines(PortList[i]);
            if (driven == 0) continue;
            writtenPorts.push_back(PortList[i]);
            writtenWords.push_back(Data[i]);
            writtenLines.push_back(driven);
        }
        if (writtenPorts.empty()) return S_OK;
        ThunkDIOPortList ports(static_cast<LONG>(writtenPorts.size()), writtenPorts.data(),
                               writtenLines.data());
        subsystem->writeValues(&ports, writtenWords.data());
        return S_OK;
    });
}

STDMETHODIMP CDio::SetPortDirection(LONG Port, ULONG DirectionValues) {
    if (!opened) return E_UNEXPECTED;
    inputLinesKnown = false;
    return guardedCall([&] {
        if (auto problem = portProblem(Port)) return reportError(*problem);
        // 2: some line of the port is an output; 1: none is.
        subsystem->setPortDirection(static_cast<int>(Port), DirectionValues != 0 ? 2 : 1);
        return S_OK;
    });
}

HRESULT CDio::reportError(const std::string& message) {
    // The qualified name reaches the free function; unqualified, the call would find this member
    // and recurse without end.
    return daqkitthunk::reportError(message);
}

std::optional<std::string> CDio::portsProblem(LONG count, const LONG* ports,
                                              const ULONG* words) const {
    for (LONG i = 0; i < count; ++i) {
        if (auto problem = portProblem(ports[i])) return problem;
        const int lineCount = dioInfo->getPorts()[static_cast<std::size_t>(ports[i])].lineCount;
        // Bits above the port's last line are refused, not cut off. With 8 lines, 0x1FF & ~0xFF
        // leaves 0x100 and is refused, while 0xFF leaves 0 and passes.
        if (words && (words[i] & ~portLines(lineCount)))
            return "The value " + hexText(words[i]) + " for port " + std::to_string(ports[i]) +
                   " of device " + deviceInfo->getId() +
                   " sets lines the port does not have: it has " + linesText(lineCount) + ".";
    }
    return std::nullopt;
}

std::optional<std::string> CDio::portProblem(LONG port) const {
    const auto& ports = dioInfo->getPorts();
    // An empty table is handled on its own because the range text below subtracts 1 from an
    // unsigned size, which would wrap at 0.
    if (ports.empty())
        return std::string("Device ") + deviceInfo->getId() +
               " has no digital I/O ports: the adaptor INI file describes none for it.";
    if (port < 0 || static_cast<std::size_t>(port) >= ports.size())
        return std::string("Device ") + deviceInfo->getId() + " has no port " +
               std::to_string(port) + ": its ports are 0 to " + std::to_string(ports.size() - 1) +
               ".";
    return std::nullopt;
}

std::optional<std::string> CDio::lineProblem(LONG port, LONG line) const {
    if (auto problem = portProblem(port)) return problem;
    const int lineCount = dioInfo->getPorts()[static_cast<std::size_t>(port)].lineCount;
    if (line < 0 || line >= lineCount)
        return "Port " + std::to_string(port) + " of device " + deviceInfo->getId() +
               " has no line " + std::to_string(line) + ": it has " + linesText(lineCount) + ".";
    return std::nullopt;
}

// One pass over the lines, kept until the lines or their directions change.
const std::vector<CDio::PortLines>& CDio::linesByPort() {
    if (inputLinesKnown) return lineDirections;
    // One entry per device port, sized like the table portProblem checks against, so a port that
    // passed that check can index the result. Ports without lines of this object keep both masks
    // at zero.
    lineDirections.assign(dioInfo->getPorts().size(), PortLines{});
    LONG count = 0;
    children->GetChildCount(&count);
    for (LONG i = 0; i < count; ++i) {
        const CComPtr<IAcqChild> line = lineAt(children, i);
        tagNESTABLEPROP* record = nullptr;
        if (!line || FAILED(line->GetRecord(&record)) || !record) continue;
        const LONG port = portOf(line);
        // HwChan is a shift count below, so values outside 0 to 31 must not get there, and a port
        // outside the table has no entry to mark. Such lines are left out.
        if (record->HwChan < 0 || record->HwChan >= maxPortLines || port < 0 ||
            static_cast<std::size_t>(port) >= lineDirections.size())
            continue;
        PortLines& lines = lineDirections[static_cast<std::size_t>(port)];
        (isOutput(line) ? lines.outputs : lines.inputs) |= ULONG{1} << record->HwChan;
    }
    inputLinesKnown = true;
    return lineDirections;
}

std::uint32_t CDio::drivenLines(LONG port) {
    const PortLines& lines = linesByPort()[static_cast<std::size_t>(port)];
    if (lines.inputs == 0) return daqkit::IDIOPort::wholePort;
    // Two children may name the same hardware line with different directions; input wins, so
    // outputs 0x03 with inputs 0x02 give 0x01.
    return static_cast<std::uint32_t>(lines.outputs & ~lines.inputs);
}

}  // namespace daqkitthunk
