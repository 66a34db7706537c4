#include "nidaqmx/mxDOTask.h"

#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NIDAQmxError.h"

namespace nidaqmxadaptor {

void mxDOTask::writePorts(const std::uint32_t* data) {
    int32 written = 0;
    checkNIDAQmxError(loggedDAQmxWriteDigitalU32(getHandle(), 1, true, getTimeout(),
                                                 DAQmx_Val_GroupByScanNumber,
                                                 valuesPerChannel(data), &written, nullptr));
}

std::uint32_t mxDOTask::linesOf(daqkit::IDIOPort& port) {
    return port.getOutputLines();
}

int32 mxDOTask::createPortChannel(const char* physicalChannel) {
    return loggedDAQmxCreateDOChan(getHandle(), physicalChannel, nullptr,
                                   DAQmx_Val_ChanForAllLines);
}

std::unique_ptr<mxDOTask> createDOTask(const mxDevice& device) {
    if (device.productCategory == DAQmx_Val_CSeriesModule) {
        return std::make_unique<mxDOcDaqTask>();
    }
    return std::make_unique<mxDOTask>();
}

}  // namespace nidaqmxadaptor
