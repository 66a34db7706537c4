#pragma once

#include "kit/IAnalogInput.h"
#include "kit/IAnalogInputInfo.h"
#include "kit/IAnalogOutput.h"
#include "kit/IAnalogOutputInfo.h"
#include "kit/IDeviceInfo.h"
#include "kit/IDigitalIO.h"
#include "kit/IDigitalIOInfo.h"
#include "kit/IEngineAnalogInput.h"
#include "kit/IEngineAnalogOutput.h"
#include "kit/IEngineDigitalIO.h"
#include "kit/IHardwareInfo.h"
#include "kit/IPropFactory.h"

namespace daqkit {

// A hardware adaptor as a whole: one process-wide object, reached by the bridge through the
// adaptor library's getAdaptor() and never destroyed while the process runs. Called only on the
// engine's thread; failures are thrown as AdaptorException.
class IAdaptor {
  public:
    virtual ~IAdaptor() = default;
    virtual void initialize() = 0;
    virtual void shutdown() = 0;
    virtual void fillHardwareInfo(IHardwareInfo& hwInfo) = 0;
    virtual void fillAnalogInputInfo(IDeviceInfo& device, IAnalogInputInfo& info,
                                     IPropFactory& props) = 0;
    virtual void fillAnalogOutputInfo(IDeviceInfo& device, IAnalogOutputInfo& info,
                                      IPropFactory& props) = 0;
    virtual void fillDigitalIOInfo(IDeviceInfo& device, IDigitalIOInfo& info,
                                   IPropFactory& props) = 0;
    // The device object that asked owns the subsystem object.
    virtual IAnalogInput* createAnalogInput(IEngineAnalogInput* engine, IDeviceInfo* device,
                                            IAnalogInputInfo* info) = 0;
    virtual IAnalogOutput* createAnalogOutput(IEngineAnalogOutput* engine, IDeviceInfo* device,
                                              IAnalogOutputInfo* info) = 0;
    virtual IDigitalIO* createDigitalIO(IEngineDigitalIO* engine, IDeviceInfo* device,
                                        IDigitalIOInfo* info) = 0;
};

}  // namespace daqkit
