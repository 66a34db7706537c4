// The logged wrappers that create channels and read or set channel attributes.
#include "nidaqmx/LogValues.h"
#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "nidaqmx/mxSystem.h"

namespace nidaqmxadaptor {

using logvalues::handle;
using logvalues::text;
using logvalues::value;

// The driver is called first and the line written second, because the line reports the result code
// as well as the arguments. That code goes back unchanged: a failure is logged here but neither
// thrown nor translated, so the caller has to check it. The other wrappers below keep the same
// order and the same contract.
int32 loggedDAQmxCreateAIVoltageChan(TaskHandle taskHandle, const char physicalChannel[],
                                     const char nameToAssignToChannel[], int32 terminalConfig,
                                     float64 minVal, float64 maxVal, int32 units,
                                     const char customScaleName[]) {
    const int32 retVal =
        DAQmxCreateAIVoltageChan(taskHandle, physicalChannel, nameToAssignToChannel, terminalConfig,
                                 minVal, maxVal, units, customScaleName);
    // The adjacent literals join into one format with nine conversions, matched by position to the
    // nine arguments. A parameter that is added or moved has to change in both places, with %f for
    // float64 and %d for int32.
    debugLog().writeString(
        "DAQmxCreateAIVoltageChan(taskHandle=%d, physicalChannel='%s', "
        "nameToAssignToChannel='%s', terminalConfig=%d, minVal=%f, maxVal=%f, units=%d, "
        "customScaleName='%s'); retVal=%d",
        handle(taskHandle), text(physicalChannel), text(nameToAssignToChannel), terminalConfig,
        minVal, maxVal, units, text(customScaleName), retVal);
    return retVal;
}

// Calls through a function pointer that takes the same arguments as the standard voltage channel
// call. The pointer is used without a test, so it must not be null; createAIVoltageChannel makes
// that check before coming here.
int32 loggedDAQmxCustomAddChannelAI(CustomAIChannelEntry entry, TaskHandle taskHandle,
                                    const char physicalChannel[],
                                    const char nameToAssignToChannel[], int32 terminalConfig,
                                    float64 minVal, float64 maxVal, int32 units,
                                    const char customScaleName[]) {
    const int32 retVal = entry(taskHandle, physicalChannel, nameToAssignToChannel, terminalConfig,
                               minVal, maxVal, units, customScaleName);
    // The function name in the line is fixed text, so it reads the same whichever function entry
    // points to. It also lets a log reader tell this route from the standard one, since the
    // argument part is identical.
    debugLog().writeString(
        "DAQmxCustomAddChannelAI(taskHandle=%d, physicalChannel='%s', "
        "nameToAssignToChannel='%s', terminalConfig=%d, minVal=%f, maxVal=%f, units=%d, "
        "customScaleName='%s'); retVal=%d",
        handle(taskHandle), text(physicalChannel), text(nameToAssignToChannel), terminalConfig,
        minVal, maxVal, units, text(customScaleName), retVal);
    return retVal;
}

// Picks one of two ways to create the channel and logs through the wrapper that was picked. A
// caller sees the same arguments and the same kind of result code either way, so it need not know
// which route ran.
int32 createAIVoltageChannel(TaskHandle taskHandle, const char physicalChannel[],
                             const char nameToAssignToChannel[], int32 terminalConfig,
                             float64 minVal, float64 maxVal, int32 units,
                             const char customScaleName[]) {
    // The entry is looked up again for each channel, so a change in what getSystem() reports takes
    // effect on the next call.
    const CustomAIChannelEntry entry = getSystem()->getCustomChannelEntry();
    // A registered custom entry replaces the standard call. If it fails, its code is returned as
    // it is and the standard call is not tried as a fallback.
    if (entry != nullptr) {
        return loggedDAQmxCustomAddChannelAI(entry, taskHandle, physicalChannel,
                                             nameToAssignToChannel, terminalConfig, minVal, maxVal,
                                             units, customScaleName);
    }
    return loggedDAQmxCreateAIVoltageChan(taskHandle, physicalChannel, nameToAssignToChannel,
                                          terminalConfig, minVal, maxVal, units, customScaleName);
}

// The mode is a driver constant passed on without a range check. A value the device does not
// support shows up as the driver's result code, next to the number that caused it.
int32 loggedDAQmxSetAIADCTimingMode(TaskHandle taskHandle, const char channel[], int32 data) {
    const int32 retVal = DAQmxSetAIADCTimingMode(taskHandle, channel, data);
    debugLog().writeString(
        "DAQmxSetAIADCTimingMode(taskHandle=%d, channel='%s', data=%d); retVal=%d",
        handle(taskHandle), text(channel), data, retVal);
    return retVal;
}

// Works like the ADC timing setter: the constant is logged as a plain number, so it has to be
// looked up in the driver header when reading a log.
int32 loggedDAQmxSetAIAutoZeroMode(TaskHandle taskHandle, const char channel[], int32 data) {
    const int32 retVal = DAQmxSetAIAutoZeroMode(taskHandle, channel, data);
    debugLog().writeString(
        "DAQmxSetAIAutoZeroMode(taskHandle=%d, channel='%s', data=%d); retVal=%d",
        handle(taskHandle), text(channel), data, retVal);
    return retVal;
}

// The driver fills data before the line is written, which is why the log can show the answer.
// After a failed call the logged number says nothing about the channel, so read retVal first.
int32 loggedDAQmxGetAICoupling(TaskHandle taskHandle, const char channel[], int32* data) {
    const int32 retVal = DAQmxGetAICoupling(taskHandle, channel, data);
    debugLog().writeString("DAQmxGetAICoupling(taskHandle=%d, channel='%s', data=%d); retVal=%d",
                           handle(taskHandle), text(channel), value(data), retVal);
    return retVal;
}

// Here data is the value itself, not a pointer, so it goes into the line without value(). Getter
// and setter lines share one layout and differ in the function name.
int32 loggedDAQmxSetAICoupling(TaskHandle taskHandle, const char channel[], int32 data) {
    const int32 retVal = DAQmxSetAICoupling(taskHandle, channel, data);
    debugLog().writeString("DAQmxSetAICoupling(taskHandle=%d, channel='%s', data=%d); retVal=%d",
                           handle(taskHandle), text(channel), data, retVal);
    return retVal;
}

// The result is a float64, so the line needs %f where the coupling getter uses %d; value() takes
// its type from the pointer it is given.
int32 loggedDAQmxGetAIResolution(TaskHandle taskHandle, const char channel[], float64* data) {
    const int32 retVal = DAQmxGetAIResolution(taskHandle, channel, data);
    debugLog().writeString("DAQmxGetAIResolution(taskHandle=%d, channel='%s', data=%f); retVal=%d",
                           handle(taskHandle), text(channel), value(data), retVal);
    return retVal;
}

// Reads the upper limit the driver holds for the channel, which lets a caller compare it with the
// limit it asked for.
int32 loggedDAQmxGetAIMax(TaskHandle taskHandle, const char channel[], float64* data) {
    const int32 retVal = DAQmxGetAIMax(taskHandle, channel, data);
    debugLog().writeString("DAQmxGetAIMax(taskHandle=%d, channel='%s', data=%f); retVal=%d",
                           handle(taskHandle), text(channel), value(data), retVal);
    return retVal;
}

// Changes the upper limit alone. No comparison with the lower limit is made here, so a caller that
// moves both ends has to choose an order the driver accepts. Setting 5.0 with result 0 logs
// "data=5.000000); retVal=0".
int32 loggedDAQmxSetAIMax(TaskHandle taskHandle, const char channel[], float64 data) {
    const int32 retVal = DAQmxSetAIMax(taskHandle, channel, data);
    debugLog().writeString("DAQmxSetAIMax(taskHandle=%d, channel='%s', data=%f); retVal=%d",
                           handle(taskHandle), text(channel), data, retVal);
    return retVal;
}

// Counterpart of the maximum getter. The two limits come from separate driver calls, so each has
// its own result code to check.
int32 loggedDAQmxGetAIMin(TaskHandle taskHandle, const char channel[], float64* data) {
    const int32 retVal = DAQmxGetAIMin(taskHandle, channel, data);
    debugLog().writeString("DAQmxGetAIMin(taskHandle=%d, channel='%s', data=%f); retVal=%d",
                           handle(taskHandle), text(channel), value(data), retVal);
    return retVal;
}

// Changes the lower limit alone; the upper one stays as it was until loggedDAQmxSetAIMax is
// called.
int32 loggedDAQmxSetAIMin(TaskHandle taskHandle, const char channel[], float64 data) {
    const int32 retVal = DAQmxSetAIMin(taskHandle, channel, data);
    debugLog().writeString("DAQmxSetAIMin(taskHandle=%d, channel='%s', data=%f); retVal=%d",
                           handle(taskHandle), text(channel), data, retVal);
    return retVal;
}

// Returns the terminal configuration as the driver's integer constant, the same kind of value that
// the create call takes as terminalConfig.
int32 loggedDAQmxGetAITermCfg(TaskHandle taskHandle, const char channel[], int32* data) {
    const int32 retVal = DAQmxGetAITermCfg(taskHandle, channel, data);
    debugLog().writeString("DAQmxGetAITermCfg(taskHandle=%d, channel='%s', data=%d); retVal=%d",
                           handle(taskHandle), text(channel), value(data), retVal);
    return retVal;
}

// Changes the wiring mode of a channel that already exists, so the channel need not be created
// again with another terminalConfig.
int32 loggedDAQmxSetAITermCfg(TaskHandle taskHandle, const char channel[], int32 data) {
    const int32 retVal = DAQmxSetAITermCfg(taskHandle, channel, data);
    debugLog().writeString("DAQmxSetAITermCfg(taskHandle=%d, channel='%s', data=%d); retVal=%d",
                           handle(taskHandle), text(channel), data, retVal);
    return retVal;
}

// Output channels have no terminal configuration, so the list is one argument shorter than for
// analog input. There is no custom entry for them here either: this wrapper goes straight to the
// driver.
int32 loggedDAQmxCreateAOVoltageChan(TaskHandle taskHandle, const char physicalChannel[],
                                     const char nameToAssignToChannel[], float64 minVal,
                                     float64 maxVal, int32 units, const char customScaleName[]) {
    const int32 retVal = DAQmxCreateAOVoltageChan(
        taskHandle, physicalChannel, nameToAssignToChannel, minVal, maxVal, units, customScaleName);
    debugLog().writeString(
        "DAQmxCreateAOVoltageChan(taskHandle=%d, physicalChannel='%s', "
        "nameToAssignToChannel='%s', minVal=%f, maxVal=%f, units=%d, customScaleName='%s'); "
        "retVal=%d",
        handle(taskHandle), text(physicalChannel), text(nameToAssignToChannel), minVal, maxVal,
        units, text(customScaleName), retVal);
    return retVal;
}

// The number has no fixed unit. Its meaning depends on what loggedDAQmxGetAOResolutionUnits
// reports for the same channel, so the two results belong together.
int32 loggedDAQmxGetAOResolution(TaskHandle taskHandle, const char channel[], float64* data) {
    const int32 retVal = DAQmxGetAOResolution(taskHandle, channel, data);
    debugLog().writeString("DAQmxGetAOResolution(taskHandle=%d, channel='%s', data=%f); retVal=%d",
                           handle(taskHandle), text(channel), value(data), retVal);
    return retVal;
}

// Gives the unit constant needed to interpret the resolution. It is an int32, hence %d here and %f
// for the resolution itself.
int32 loggedDAQmxGetAOResolutionUnits(TaskHandle taskHandle, const char channel[], int32* data) {
    const int32 retVal = DAQmxGetAOResolutionUnits(taskHandle, channel, data);
    debugLog().writeString(
        "DAQmxGetAOResolutionUnits(taskHandle=%d, channel='%s', data=%d); retVal=%d",
        handle(taskHandle), text(channel), value(data), retVal);
    return retVal;
}

// Reads the lower end of the converter's range, a different attribute from the channel minimum set
// by loggedDAQmxSetAOMin.
int32 loggedDAQmxGetAODACRngLow(TaskHandle taskHandle, const char channel[], float64* data) {
    const int32 retVal = DAQmxGetAODACRngLow(taskHandle, channel, data);
    debugLog().writeString("DAQmxGetAODACRngLow(taskHandle=%d, channel='%s', data=%f); retVal=%d",
                           handle(taskHandle), text(channel), value(data), retVal);
    return retVal;
}

// The line names "DAQmxGetAODACRngHig": existing log readers look for that spelling.
int32 loggedDAQmxGetAODACRngHigh(TaskHandle taskHandle, const char channel[], float64* data) {
    // The driver function is called by its full name; the shorter spelling appears in the log text
    // alone.
    const int32 retVal = DAQmxGetAODACRngHigh(taskHandle, channel, data);
    debugLog().writeString("DAQmxGetAODACRngHig(taskHandle=%d, channel='%s', data=%f); retVal=%d",
                           handle(taskHandle), text(channel), value(data), retVal);
    return retVal;
}

// This line uses the full spelling, unlike the getter above, so a log search for one spelling does
// not find both calls.
int32 loggedDAQmxSetAODACRngHigh(TaskHandle taskHandle, const char channel[], float64 data) {
    const int32 retVal = DAQmxSetAODACRngHigh(taskHandle, channel, data);
    debugLog().writeString("DAQmxSetAODACRngHigh(taskHandle=%d, channel='%s', data=%f); retVal=%d",
                           handle(taskHandle), text(channel), data, retVal);
    return retVal;
}

// The low and high ends are set by separate calls. If the second one fails, the first stays in
// force, because nothing here rolls it back.
int32 loggedDAQmxSetAODACRngLow(TaskHandle taskHandle, const char channel[], float64 data) {
    const int32 retVal = DAQmxSetAODACRngLow(taskHandle, channel, data);
    debugLog().writeString("DAQmxSetAODACRngLow(taskHandle=%d, channel='%s', data=%f); retVal=%d",
                           handle(taskHandle), text(channel), data, retVal);
    return retVal;
}

// Limits the values expected on the channel, leaving the converter range to the DACRng setters.
int32 loggedDAQmxSetAOMax(TaskHandle taskHandle, const char channel[], float64 data) {
    const int32 retVal = DAQmxSetAOMax(taskHandle, channel, data);
    debugLog().writeString("DAQmxSetAOMax(taskHandle=%d, channel='%s', data=%f); retVal=%d",
                           handle(taskHandle), text(channel), data, retVal);
    return retVal;
}

// A negative minimum such as -10.0 is passed on as given and logged as "data=-10.000000".
int32 loggedDAQmxSetAOMin(TaskHandle taskHandle, const char channel[], float64 data) {
    const int32 retVal = DAQmxSetAOMin(taskHandle, channel, data);
    debugLog().writeString("DAQmxSetAOMin(taskHandle=%d, channel='%s', data=%f); retVal=%d",
                           handle(taskHandle), text(channel), data, retVal);
    return retVal;
}

// Selects by driver constant what the output does while idle. Devices differ in what they support,
// so a refusal in retVal is a result the caller should expect.
int32 loggedDAQmxSetAOIdleOutputBehavior(TaskHandle taskHandle, const char channel[], int32 data) {
    const int32 retVal = DAQmxSetAOIdleOutputBehavior(taskHandle, channel, data);
    debugLog().writeString(
        "DAQmxSetAOIdleOutputBehavior(taskHandle=%d, channel='%s', data=%d); retVal=%d",
        handle(taskHandle), text(channel), data, retVal);
    return retVal;
}

// A reset takes no value, so the line has no data field; the driver goes back to its own default
// transfer mechanism.
int32 loggedDAQmxResetAODataXferMech(TaskHandle taskHandle, const char channel[]) {
    const int32 retVal = DAQmxResetAODataXferMech(taskHandle, channel);
    debugLog().writeString("DAQmxResetAODataXferMech(taskHandle=%d, channel='%s'); retVal=%d",
                           handle(taskHandle), text(channel), retVal);
    return retVal;
}

// One call can cover several lines, since lines is a driver channel string. lineGrouping decides
// whether they form one channel or one channel each, which affects how later reads lay out their
// data.
int32 loggedDAQmxCreateDIChan(TaskHandle taskHandle, const char lines[],
                              const char nameToAssignToLines[], int32 lineGrouping) {
    const int32 retVal = DAQmxCreateDIChan(taskHandle, lines, nameToAssignToLines, lineGrouping);
    debugLog().writeString(
        "DAQmxCreateDIChan(taskHandle=%d, lines='%s', nameToAssignToLines='%s', "
        "lineGrouping=%d); retVal=%d",
        handle(taskHandle), text(lines), text(nameToAssignToLines), lineGrouping, retVal);
    return retVal;
}

// Takes the same arguments in the same order as the input version, so the function name is what
// separates the two in the log. Direction is fixed by which of them is called.
int32 loggedDAQmxCreateDOChan(TaskHandle taskHandle, const char lines[],
                              const char nameToAssignToLines[], int32 lineGrouping) {
    const int32 retVal = DAQmxCreateDOChan(taskHandle, lines, nameToAssignToLines, lineGrouping);
    debugLog().writeString(
        "DAQmxCreateDOChan(taskHandle=%d, lines='%s', nameToAssignToLines='%s', "
        "lineGrouping=%d); retVal=%d",
        handle(taskHandle), text(lines), text(nameToAssignToLines), lineGrouping, retVal);
    return retVal;
}

}  // namespace nidaqmxadaptor
