// Calibration entry points. A simulated device has nothing to calibrate: self-calibration
// succeeds on devices that have it (the plug-in DAQ families); the self-test and restoring the
// external calibration succeed everywhere.
#include "ApiCall.h"

using namespace daqmxsim;

// The device is looked up first, so an unknown name is reported even when calSupported is NULL as
// well.
DAQMX_API int32 DAQmxDeviceSupportsCal(const char deviceName[], bool32* calSupported) {
    return callDriver(__func__, [&](ApiCall& call) {
        bool supported = call.device(deviceName).model().selfCalibrates();
        *required(calSupported, "calSupported") = supported;
        return 0;
    });
}

// Stores nothing: the date that DAQmxGetSelfCalLastDateAndTime answers stays the model's and does
// not move on after a successful call.
DAQMX_API int32 DAQmxSelfCal(const char deviceName[]) {
    return callDriver(__func__, [&](ApiCall& call) {
        Device& device = call.device(deviceName);
        if (!device.model().selfCalibrates())
            throw DaqError(DAQmxErrorAttrNotSupported).device(device.name());
        return 0;
    });
}

namespace {

// `date` runs inside the frame, so it may throw a DaqError to refuse the device. It is a plain
// function pointer, so only lambdas without captures can be passed. The outputs are checked one by
// one as they are written: a NULL day fails the call after year and month are already set.
int32 lastCalibration(const char* function, const char* deviceName,
                      const CalibrationDate& (*date)(const Device&), uInt32* year, uInt32* month,
                      uInt32* day, uInt32* hour, uInt32* minute) {
    return callDriver(function, [&](ApiCall& call) {
        const CalibrationDate& d = date(call.device(deviceName));
        *required(year, "year") = d.year;
        *required(month, "month") = d.month;
        *required(day, "day") = d.day;
        *required(hour, "hour") = d.hour;
        *required(minute, "minute") = d.minute;
        return 0;
    });
}

}  // namespace

DAQMX_API int32 DAQmxGetSelfCalLastDateAndTime(const char deviceName[], uInt32* year, uInt32* month,
                                               uInt32* day, uInt32* hour, uInt32* minute) {
    // The return type must be spelled out. Without it the lambda would return a copy, and it would
    // no longer convert to the pointer type lastCalibration takes.
    auto date = [](const Device& d) -> const CalibrationDate& {
        if (!d.model().selfCalibrates())
            throw DaqError(DAQmxErrorAttrNotSupported).device(d.name());
        return d.model().calibration.selfCal;
    };
    return lastCalibration(__func__, deviceName, date, year, month, day, hour, minute);
}

DAQMX_API int32 DAQmxGetExtCalLastDateAndTime(const char deviceName[], uInt32* year, uInt32* month,
                                              uInt32* day, uInt32* hour, uInt32* minute) {
    auto date = [](const Device& d) -> const CalibrationDate& {
        // Does not ask whether the device calibrates itself, so every known device answers a date.
        return d.model().calibration.extCal;
    };
    return lastCalibration(__func__, deviceName, date, year, month, day, hour, minute);
}

DAQMX_API int32 DAQmxSelfTestDevice(const char deviceName[]) {
    return callDriver(__func__, [&](ApiCall& call) {
        // Called for what it throws: an unknown name or a fault injected for this device still
        // fails the call.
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
