/*
 * Forwards the bridge's free functions to the one adaptor object that getAdaptor() answers.
 * Arguments and results pass through unchanged and no state is kept here, so the order of calls
 * that the adaptor needs is the caller's to keep. Nothing is caught either: an exception from the
 * adaptor travels on to the caller.
 */
#include "nidaqmx/AdaptorEntry.h"

#include "nidaqmx/NidaqmxAdaptor.h"

namespace nidaqmxadaptor {

// Through the IAdaptor contract, so that the bridge sees exactly what any adaptor would offer.
namespace {
// The pointer is dereferenced unchecked, so getAdaptor() must not answer null. It is asked again
// on every call, and no reference is held between calls.
daqkit::IAdaptor& adaptor() {
    return *getAdaptor();
}
}  // namespace

void adaptorInitialize() {
    adaptor().initialize();
}

void adaptorShutdown() {
    adaptor().shutdown();
}

void adaptorFillHardwareInfo(daqkit::IHardwareInfo& hwInfo) {
    adaptor().fillHardwareInfo(hwInfo);
}

void adaptorFillAnalogInputInfo(daqkit::IDeviceInfo& device, daqkit::IAnalogInputInfo& info,
                                daqkit::IPropFactory& props) {
    adaptor().fillAnalogInputInfo(device, info, props);
}

void adaptorFillAnalogOutputInfo(daqkit::IDeviceInfo& device, daqkit::IAnalogOutputInfo& info,
                                 daqkit::IPropFactory& props) {
    adaptor().fillAnalogOutputInfo(device, info, props);
}

void adaptorFillDigitalIOInfo(daqkit::IDeviceInfo& device, daqkit::IDigitalIOInfo& info,
                              daqkit::IPropFactory& props) {
    adaptor().fillDigitalIOInfo(device, info, props);
}

// The adaptor's pointer is handed on as it is, as in the two creators below; nothing here keeps or
// deletes the object.
daqkit::IAnalogInput* adaptorCreateAnalogInput(daqkit::IEngineAnalogInput* engine,
                                               daqkit::IDeviceInfo* device,
                                               daqkit::IAnalogInputInfo* info) {
    return adaptor().createAnalogInput(engine, device, info);
}

daqkit::IAnalogOutput* adaptorCreateAnalogOutput(daqkit::IEngineAnalogOutput* engine,
                                                 daqkit::IDeviceInfo* device,
                                                 daqkit::IAnalogOutputInfo* info) {
    return adaptor().createAnalogOutput(engine, device, info);
}

daqkit::IDigitalIO* adaptorCreateDigitalIO(daqkit::IEngineDigitalIO* engine,
                                           daqkit::IDeviceInfo* device,
                                           daqkit::IDigitalIOInfo* info) {
    return adaptor().createDigitalIO(engine, device, info);
}

}  // namespace nidaqmxadaptor
