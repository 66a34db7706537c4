// Calibration entry points. A simulated device has nothing to calibrate: self-calibration and
// the self-test succeed on devices that have them (the plug-in DAQ families), restoring the
// external calibration succeeds everywhere.
#include "ApiCall.h"

using namespace daqmxsim;

DAQMX_API int32 DAQmxDeviceSupportsCal(const char deviceName[], bool32* calSupported) {
    return callDriver(__func__, [&](ApiCall& call) {
        bool supported = call.device(deviceName).model().selfCalibrates();
        *required(calSupported, "calSupported") = supported;
        return 0;
    });
}

DAQMX_API int32 DAQmxSelfCal(const char deviceName[]) {
    return callDriver(__func__, [&](ApiCall& call) {
        Device& device = call.device(deviceName);
        if (!device.model().selfCalibrates())
            throw DaqError(DAQmxErrorAttrNotSupported).device(device.name());
        return 0;
    });
}

DAQMX_API int32 DAQmxSelfTestDevice(const char deviceName[]) {
    return callDriver(__func__, [&](ApiCall& call) {
        call.device(deviceName);
        return 0;
    });
}

DAQMX_API int32 DAQmxRestoreLastExtCalConst(const char deviceName[]) {
    return callDriver(__func__, [&](ApiCall& call) {
        call.device(deviceName);
        return 0;
    });
}
