// The digital I/O device object of one parallel port. Port 0 is the data register (8 lines,
// input or output as a whole), port 1 the status register's bits 3 to 7 (5 input lines), port 2
// the control register's bits 0 to 3 (4 lines, written and read back). Values travel as raw
// register bits; no line is inverted in software. Control bit 5, or the one "BiDirectionalBit"
// names, turns the data port into an input. Every failed port access answers E_FAIL; every
// call before a successful open answers E_UNEXPECTED and touches no register.
//
// Threads: the engine's thread only (the engine serialises its calls into a device). The
// control register is changed by read-modify-write, which assumes no other writer.
#pragma once

#include "PortAccess.h"
#include "com/ComObject.h"
#include "engine/EngineInterfaces.h"
#include "legacy/CLocalProp.h"
#include "legacy/DeviceTemplates.h"

class CParallelDio : public CComObjectRoot, public TDIODevice<CvxDevice>, public IvxDIO {
  public:
    BEGIN_COM_MAP(CParallelDio)
    COM_INTERFACE_ENTRY(IvxDevice)
    COM_INTERFACE_ENTRY(IvxDIO)
    END_COM_MAP()

    // Called once by the adaptor: takes the engine's interfaces, writes the hardware
    // description and creates "BiDirectionalBit" and "PortAddress". E_FAIL when the
    // description could not be written.
    HRESULT open(IUnknown* engineObject, BSTR id, long base);

    // Names a line that was added after its pin.
    STDMETHODIMP ChildChange(ULONG typeOfChange, tagNESTABLEPROP* line) override;

    STDMETHODIMP ReadValues(LONG NumberOfPorts, LONG* PortList, ULONG* Data) override;
    STDMETHODIMP WriteValues(LONG NumberOfPorts, LONG* PortList, ULONG* Data, ULONG* Mask) override;
    STDMETHODIMP SetPortDirection(LONG Port, ULONG DirectionValues) override;

  protected:
    // A value a property object refused: the text goes out as error information.
    HRESULT reportError(const std::string& message) override;

  private:
    HRESULT describeHardware(BSTR id);
    void createBiDirectionalBit();
    void createPortAddress();
    bool readPort(LONG port, ULONG& value) const;
    HRESULT writeControlLines(ULONG lines);

    PortAccess portAccess;
    DWORD baseAddress = 0;
    TProp<short, IProp> biDirectionalBit{5};
    CEnumProp portAddress;
};
