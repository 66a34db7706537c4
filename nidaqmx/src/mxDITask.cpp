/*
 * Reads digital input ports and creates their channels through the logged driver calls, and picks
 * the task class from the device's product category.
 */
#include "nidaqmx/mxDITask.h"

#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NIDAQmxError.h"

namespace nidaqmxadaptor {

void mxDITask::readPorts(std::uint32_t* data) {
    int32 read = 0;
    // One sample per channel is asked for, so data must have room for getNumberOfChannels()
    // values, one 32-bit word per port.
    checkNIDAQmxError(
        loggedDAQmxReadDigitalU32(getHandle(), 1, getTimeout(), DAQmx_Val_GroupByScanNumber, data,
                                  static_cast<uInt32>(getNumberOfChannels()), &read, nullptr));
}

int32 mxDITask::createPortChannel(const char* physicalChannel) {
    return loggedDAQmxCreateDIChan(getHandle(), physicalChannel, nullptr,
                                   DAQmx_Val_ChanForAllLines);
}

std::unique_ptr<mxDITask> createDITask(const mxDevice& device) {
    if (device.productCategory == DAQmx_Val_CSeriesModule) {
        return std::make_unique<mxDIcDaqTask>();
    }
    return std::make_unique<mxDITask>();
}

}  // namespace nidaqmxadaptor
