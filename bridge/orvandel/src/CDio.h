// The digital I/O device object the engine gets from OpenDevice: IvxDevice and IvxDIO over the
// adaptor's IDigitalIO of one device. Lines are read and written on request only; there is no
// clocked operation.
//
// A write keeps the port's input lines out of what it drives: for a port that holds input lines
// of this object, their current levels are read first and written back unchanged. Requests
// naming ports or lines the device does not have are refused before the adaptor sees them.
//
// Threads: the engine's thread only (the engine serialises its calls into a device); no lock.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/ThunkDeviceInfo.h"
#include "bridge/ThunkDigitalIOInfo.h"
#include "bridge/ThunkEngineDigitalIO.h"
#include "com/ComObject.h"
#include "com/ErrorInfo.h"
#include "engine/EngineInterfaces.h"
#include "kit/IDigitalIO.h"
#include "legacy/DeviceTemplates.h"
#include "orvandel/OrvandelIds.h"

namespace daqkitthunk {

// The class's own interface; it has no members.
struct IDio : IUnknown {
  protected:
    ~IDio() = default;
};
DAQCOM_INTERFACE_ID(IDio, orvandel::IID_IDio)

class CDio : public CComObjectRoot,
             public ISupportErrorInfo,
             public IDio,
             public TDIODevice<CvxDevice>,
             public IvxDIO {
  public:
    BEGIN_COM_MAP(CDio)
    COM_INTERFACE_ENTRY(IDio)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(IvxDevice)
    COM_INTERFACE_ENTRY(IvxDIO)
    END_COM_MAP()

    CDio();
    ~CDio() override;

    // Takes the engine's interfaces, has the adaptor fill the device's digital I/O information
    // (once per device), creates the subsystem and publishes the ports and properties into the
    // engine. The device and its information belong to the adaptor object and outlive this one.
    HRESULT open(IUnknown* engineObject, ThunkDeviceInfo* device, ThunkDigitalIOInfo* info);

    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID riid) override;

    STDMETHODIMP SetChannelProperty(long user, tagNESTABLEPROP* line, VARIANT* value) override;
    STDMETHODIMP ChildChange(ULONG typeOfChange, tagNESTABLEPROP* line) override;

    STDMETHODIMP ReadValues(LONG NumberOfPorts, LONG* PortList, ULONG* Data) override;
    // Every line of the listed ports takes its bit of Data, except this object's input lines:
    // a port that holds some is written over its other lines only, so that no input line is
    // driven, and a port of input lines only is left alone. The engine's Mask is not used: it
    // names the output lines only, while what is written depends on the input lines.
    STDMETHODIMP WriteValues(LONG NumberOfPorts, LONG* PortList, ULONG* Data, ULONG* Mask) override;
    STDMETHODIMP SetPortDirection(LONG Port, ULONG DirectionValues) override;

  protected:
    HRESULT reportError(const std::string& message) override;

  private:
    HRESULT openSubsystem();
    void publishDriver();
    HRESULT checkRequest(LONG count, const LONG* ports, const ULONG* data) const;
    // Why the device cannot serve a request for these ports (null when it can).
    std::optional<std::string> portsProblem(LONG count, const LONG* ports,
                                            const ULONG* words) const;
    std::optional<std::string> portProblem(LONG port) const;
    std::optional<std::string> lineProblem(LONG port, LONG line) const;
    // Per port of the device, the lines of this object that are inputs and those that are
    // outputs, one bit per line.
    struct PortLines {
        ULONG inputs = 0;
        ULONG outputs = 0;
    };
    const std::vector<PortLines>& linesByPort();
    // The lines a write drives on the port: the whole port, unless it holds input lines; then
    // the object's output lines only, since another line may be driven from outside.
    std::uint32_t drivenLines(LONG port);

    std::vector<LONG> writtenPorts;
    std::vector<ULONG> writtenWords;
    std::vector<std::uint32_t> writtenLines;

    ThunkDeviceInfo* deviceInfo = nullptr;
    std::unique_ptr<ThunkEngineDigitalIO> engineWrapper;
    std::unique_ptr<daqkit::IDigitalIO> subsystem;
    ThunkDigitalIOInfo* dioInfo = nullptr;
    // Any change of lines or directions makes the engine call ChildChange, SetChannelProperty or
    // SetPortDirection, which forget these.
    std::vector<PortLines> lineDirections;
    bool inputLinesKnown = false;
};

}  // namespace daqkitthunk
