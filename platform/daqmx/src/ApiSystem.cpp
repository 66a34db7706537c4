// Entry points about the system, devices and error texts.
#include <cstring>

#include "ApiCall.h"
#include "ErrorText.h"
#include "ExtendedErrorInfo.h"

using namespace daqmxsim;

namespace {

// The error-text queries never fail into the extended information they report.
// The error queries record no error of their own, so they have a frame without one.
template <class Text>
int32 copyText(Text text, char* data, uInt32 bufferSize) noexcept {
    // The function is noexcept, so anything thrown while the text is built must be caught here; an
    // escaping exception would end the program.
    try {
        return copyString(text(), data, bufferSize);
    } catch (const DaqError& e) {
        // The status goes straight back to the caller and is not recorded, which leaves the
        // earlier extended error in place to be read.
        return e.status();
    } catch (...) {
        // Only building the text can fail otherwise.
        return DAQmxErrorPALMemoryFull;
    }
}

}  // namespace

DAQMX_API int32 DAQmxGetExtendedErrorInfo(char errorString[], uInt32 bufferSize) {
    // The text is passed as a function, so that it is built inside copyText's try block and not
    // while the argument is evaluated.
    return copyText([] { return extendedError(); }, errorString, bufferSize);
}

DAQMX_API int32 DAQmxGetErrorString(int32 errorCode, char errorString[], uInt32 bufferSize) {
    return copyText([&] { return errorText(errorCode); }, errorString, bufferSize);
}

DAQMX_API int32 DAQmxGetSysDevNames(char* data, uInt32 bufferSize) {
    return callDriver(__func__, [&](ApiCall& call) {
        std::string names;
        // The separator is left out while the list is still empty, so two devices give "Dev1,
        // Dev2" and no devices give an empty string.
        for (const auto& d : call.driver().devices())
            names += (names.empty() ? "" : ", ") + d->name();
        return copyString(names, data, bufferSize);
    });
}

DAQMX_API int32 DAQmxGetSysNIDAQMajorVersion(uInt32* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        *required(data, "data") = call.driver().majorVersion();
        return 0;
    });
}

DAQMX_API int32 DAQmxGetSysNIDAQMinorVersion(uInt32* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        *required(data, "data") = call.driver().minorVersion();
        return 0;
    });
}

DAQMX_API int32 DAQmxGetDevProductType(const char device[], char* data, uInt32 bufferSize) {
    return callDriver(__func__, [&](ApiCall& call) {
        return copyString(call.device(device).model().productType, data, bufferSize);
    });
}

DAQMX_API int32 DAQmxGetDevProductCategory(const char device[], int32* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        // The model is read before `data` is passed to required, so a failing device lookup leaves
        // the caller's variable untouched.
        int32 category = call.device(device).model().category;
        *required(data, "data") = category;
        return 0;
    });
}

DAQMX_API int32 DAQmxGetDevIsSimulated(const char device[], bool32* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        bool simulated = call.device(device).simulated();
        *required(data, "data") = simulated;
        return 0;
    });
}

DAQMX_API int32 DAQmxGetDevAnlgTrigSupported(const char device[], bool32* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        bool supported = call.device(device).model().ai.analogTrigger;
        *required(data, "data") = supported;
        return 0;
    });
}

DAQMX_API int32 DAQmxResetDevice(const char deviceName[]) {
    return callDriver(__func__, [&](ApiCall& call) {
        // The name is resolved before resetDevice is entered, so a lookup that throws resets
        // nothing.
        call.driver().resetDevice(call.device(deviceName));
        return 0;
    });
}
