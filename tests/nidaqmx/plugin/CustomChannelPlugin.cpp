// A custom-channel plug-in as a site would write one: it makes the channel itself, here with
// the same driver call the adaptor would have used.
#include <NIDAQmx.h>

extern "C" __attribute__((visibility("default"))) int32 AddCustomAIChannel(
    TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[],
    int32 terminalConfig, float64 minVal, float64 maxVal, int32 units,
    const char customScaleName[]) {
    return DAQmxCreateAIVoltageChan(taskHandle, physicalChannel, nameToAssignToChannel,
                                    terminalConfig, minVal, maxVal, units, customScaleName);
}
