/*
 * Carries out the conversion clock operations of an analog input task for one C Series module.
 * Each one follows the same steps as its counterpart in mxAITask, but uses the driver calls that
 * also take a device name, because the attribute is kept per module. The module name is fixed at
 * construction, and a change to the logic in either class usually belongs in the other as well.
 */
#include "nidaqmx/mxAIcDaqTask.h"

#include <utility>

#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NIDAQmxError.h"
#include "nidaqmx/mxNaming.h"

namespace nidaqmxadaptor {

mxAIcDaqTask::mxAIcDaqTask(std::string moduleName) : deviceName(std::move(moduleName)) {}

bool mxAIcDaqTask::isConvRateUnsupported() {
    float64 rate = 0.0;
    return loggedDAQmxGetAIConvRateEx(getHandle(), device(), &rate) ==
           DAQmxErrorAttributeNotSupportedInTaskContext;
}

bool mxAIcDaqTask::canSetConvRate() {
    float64 rate = 0.0;
    const bool settable = loggedDAQmxGetAIConvRateEx(getHandle(), device(), &rate) >= 0 &&
                          loggedDAQmxSetAIConvRateEx(getHandle(), device(), rate) >= 0 &&
                          loggedDAQmxGetAIConvRateEx(getHandle(), device(), &rate) >= 0;
    // Undoes the trial write whatever its outcome, leaving the rate to the driver.
    checkNIDAQmxError(loggedDAQmxResetAIConvRateEx(getHandle(), device()));
    return settable;
}

void mxAIcDaqTask::setConvClockSource(std::int32_t terminal) {
    if (terminal > 0) {
        checkNIDAQmxError(
            loggedDAQmxSetAIConvSrcEx(getHandle(), device(), terminalName(terminal).c_str()));
    } else {
        checkNIDAQmxError(loggedDAQmxResetAIConvSrcEx(getHandle(), device()));
    }
}

double mxAIcDaqTask::getMaxConvRate() {
    float64 rate = 0.0;
    checkNIDAQmxError(loggedDAQmxGetAIConvMaxRateEx(getHandle(), device(), &rate));
    return rate;
}

double mxAIcDaqTask::getConvRate() {
    float64 rate = 0.0;
    checkNIDAQmxError(loggedDAQmxGetAIConvRateEx(getHandle(), device(), &rate));
    return rate;
}

void mxAIcDaqTask::setConvRate(double rate) {
    checkNIDAQmxError(loggedDAQmxSetAIConvRateEx(getHandle(), device(), rate));
}

}  // namespace nidaqmxadaptor
