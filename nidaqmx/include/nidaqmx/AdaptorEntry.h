#pragma once

#include "kit/IAdaptor.h"

namespace nidaqmxadaptor {

// The plain entry functions through which the engine bridge reaches the process-wide adaptor:
// each obtains the instance (getAdaptor(), made on first use) and runs one IAdaptor operation.
// Engine's thread only, as the operations they call; failures come out as AdaptorException.

void adaptorInitialize();
void adaptorShutdown();
void adaptorFillHardwareInfo(daqkit::IHardwareInfo& hwInfo);
void adaptorFillAnalogInputInfo(daqkit::IDeviceInfo& device, daqkit::IAnalogInputInfo& info,
                                daqkit::IPropFactory& props);
void adaptorFillAnalogOutputInfo(daqkit::IDeviceInfo& device, daqkit::IAnalogOutputInfo& info,
                                 daqkit::IPropFactory& props);
void adaptorFillDigitalIOInfo(daqkit::IDeviceInfo& device, daqkit::IDigitalIOInfo& info,
                              daqkit::IPropFactory& props);
// The caller owns the subsystem object.
daqkit::IAnalogInput* adaptorCreateAnalogInput(daqkit::IEngineAnalogInput* engine,
                                               daqkit::IDeviceInfo* device,
                                               daqkit::IAnalogInputInfo* info);
daqkit::IAnalogOutput* adaptorCreateAnalogOutput(daqkit::IEngineAnalogOutput* engine,
                                                 daqkit::IDeviceInfo* device,
                                                 daqkit::IAnalogOutputInfo* info);
daqkit::IDigitalIO* adaptorCreateDigitalIO(daqkit::IEngineDigitalIO* engine,
                                           daqkit::IDeviceInfo* device,
                                           daqkit::IDigitalIOInfo* info);

}  // namespace nidaqmxadaptor
