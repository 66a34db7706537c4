#include "nidaqmx/NIDAQmxError.h"

#include <vector>

#include "nidaqmx/AdaptorSettings.h"
#include "nidaqmx/MxAdaptorException.h"

namespace nidaqmxadaptor {

namespace {
const char* const deviceResetId = "daq:nidaq:devicereset";
}  // namespace

namespace {

std::string hardwareErrorText() {
    return "\nA hardware error has occurred. To help us address this issue, please e-mail\n"
           "the contents of the entire error message below, the name of the device\n"
           "you are using, and the results of running:\n"
           "   daqsupport\n"
           "at the command window to " +
           supportEmailAddress() + "\n\n";
}

[[noreturn]] void raise(const char* id, const std::string& message, int32 status) {
    throw MxAdaptorException(id, message, status);
}

}  // namespace

std::string getNIDAQmxErrorText() {
    const std::string prefix = "NIDAQmx error : ";
    const std::string noInformation = "No additional information from NIDAQmx driver available.";
    // Called without a buffer, the driver answers with the number of bytes its text needs, or with
    // a negative code.
    const int32 size = DAQmxGetExtendedErrorInfo(nullptr, 0);
    if (size < 0) {
        return prefix + noInformation;
    }
    // The extra zero byte keeps the text terminated even if the driver fills all size bytes; for a
    // size of 120 the buffer holds 121.
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
    if (DAQmxGetExtendedErrorInfo(buffer.data(), static_cast<uInt32>(size)) < 0) {
        return prefix + noInformation;
    }
    return prefix + buffer.data();
}

int32 checkNIDAQmxError(int32 status) {
    if (status >= 0) {
        return status;
    }
    const std::string extendedText = getNIDAQmxErrorText();
    switch (status) {
        case DAQmxErrorOnDemandNotSupportedForAO:
            raise("daq:nidaq:clockedionotsupported",
                  "This hardware does not support PUTSAMPLE. Use PUTDATA instead.", status);
        case DAQmxErrorOnDemandNotSupportedForAI:
            raise("daq:nidaq:clockedionotsupportedCHANGETHIS",
                  "This hardware does not support GETSAMPLE. Use GETDATA instead.", status);
        case DAQmxErrorNotEnoughSampsWrittenForInitialXferRqstCondition:
            raise("daq:nidaq:aonotenoughsamples", hardwareErrorText() + extendedText, status);
        case DAQmxErrorResourcesInUseForRoute:
            raise("daq:nidaq:termdriventwice",
                  "Two or more properties that drive a line are set to the same terminal.  Check "
                  "the settings of properties ending in 'DriveLine'.",
                  status);
        case DAQmxErrorDeviceResetExternally:
            raise(deviceResetId,
                  "The device has been reset externally. Delete and recreate the object and try "
                  "again.",
                  status);
        case DAQmxErrorResourceReserved:
            raise("daq:nidaq:devicesubsystemreserved",
                  "The hardware you are trying to use is already reserved, either by another "
                  "object in this NUMIRA session, or possibly by another application. To "
                  "unreserve the device if held by this session of NUMIRA or another NUMIRA "
                  "session, delete the object that may have it reserved, or run daqreset.  As a "
                  "last resort, use National Instrument's Measurement & Automation Explorer to "
                  "reset the device.",
                  status);
        default:
            raise("daq:nidaq:drivererror", extendedText, status);
    }
}

bool isDeviceReset(const daqkit::AdaptorException& e) {
    return e.getId() == deviceResetId;
}

}  // namespace nidaqmxadaptor
