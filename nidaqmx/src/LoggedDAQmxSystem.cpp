// The logged wrappers that ask about the installation and its devices.
#include "nidaqmx/LogValues.h"
#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NidaqmxAdaptor.h"

namespace nidaqmxadaptor {

using logvalues::text;
using logvalues::value;

// The driver writes a comma-separated list into the caller's buffer. Called with bufferSize 0 it
// returns the length needed, so a positive retVal can be a size and not a warning.
int32 loggedDAQmxGetSysDevNames(char* data, uInt32 bufferSize) {
    const int32 retVal = DAQmxGetSysDevNames(data, bufferSize);
    debugLog().writeString("DAQmxGetSysDevNames(data='%s', bufferSize=%u); retVal=%d", text(data),
                           bufferSize, retVal);
    return retVal;
}

// Major and minor versions come from separate calls, so a caller comparing versions needs both to
// succeed.
int32 loggedDAQmxGetSysNIDAQMajorVersion(uInt32* data) {
    const int32 retVal = DAQmxGetSysNIDAQMajorVersion(data);
    debugLog().writeString("DAQmxGetSysNIDAQMajorVersion(data=%u); retVal=%d", value(data), retVal);
    return retVal;
}

// Meaningful only together with the major number: minor 5 under major 9 is older than minor 0
// under major 10.
int32 loggedDAQmxGetSysNIDAQMinorVersion(uInt32* data) {
    const int32 retVal = DAQmxGetSysNIDAQMinorVersion(data);
    debugLog().writeString("DAQmxGetSysNIDAQMinorVersion(data=%u); retVal=%d", value(data), retVal);
    return retVal;
}

// The buffer belongs to the caller, and bufferSize must count the terminating null. The product
// type is logged without quotes, unlike the device name.
int32 loggedDAQmxGetDevProductType(const char device[], char* data, uInt32 bufferSize) {
    const int32 retVal = DAQmxGetDevProductType(device, data, bufferSize);
    debugLog().writeString("DAQmxGetDevProductType(device='%s', data=%s, bufferSize=%u); retVal=%d",
                           text(device), text(data), bufferSize, retVal);
    return retVal;
}

// The driver writes straight through data, so a caller can pass the address of a record field, as
// fillDigitalIOCapabilities does.
int32 loggedDAQmxGetDevProductCategory(const char device[], int32* data) {
    const int32 retVal = DAQmxGetDevProductCategory(device, data);
    debugLog().writeString("DAQmxGetDevProductCategory(device='%s', data=%d); retVal=%d",
                           text(device), value(data), retVal);
    return retVal;
}

// bool32 is an unsigned integer type, so it is cast to int to match %d.
int32 loggedDAQmxGetDevIsSimulated(const char device[], bool32* data) {
    const int32 retVal = DAQmxGetDevIsSimulated(device, data);
    debugLog().writeString("DAQmxGetDevIsSimulated(device='%s', data=%d); retVal=%d", text(device),
                           static_cast<int>(value(data)), retVal);
    return retVal;
}

// Support is reported through data, while retVal tells whether the question was answered; a 0 in
// data is not a failure.
int32 loggedDAQmxGetDevAnlgTrigSupported(const char device[], bool32* data) {
    const int32 retVal = DAQmxGetDevAnlgTrigSupported(device, data);
    debugLog().writeString("DAQmxGetDevAnlgTrigSupported(device=%s, data=%d); retVal=%d",
                           text(device), static_cast<int>(value(data)), retVal);
    return retVal;
}

}  // namespace nidaqmxadaptor
