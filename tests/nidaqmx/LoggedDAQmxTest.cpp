// Each wrapper writes exactly its line. The driver function is made to fail by fault injection,
// so it touches no output: the line then shows the inputs as passed and the outputs as the caller
// prepared them, and the injected status.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "nidaqmx/LoggedDAQmx.h"
#include "support/DebugLogReader.h"
#include "support/FaultInjection.h"
#include "support/SimulatedSystem.h"

namespace nidaqmxadaptor {
namespace {

using nidaqmxtest::DebugLogReader;
using nidaqmxtest::InjectedFault;
using ::testing::ElementsAre;

// Not a task made by the driver. The cases make their driver function fail, so the value only has
// to be recognisable in the log, where it reads taskHandle=7.
const TaskHandle task = reinterpret_cast<TaskHandle>(7);
// The status injected into the driver functions and returned by customEntry. The expected lines
// spell it out as retVal=-200452, so changing the constant means changing those literals as well.
constexpr int32 failure = DAQmxErrorAttributeNotSupportedInTaskContext;

// Plays the part of a plug-in's entry. It ignores its arguments and returns the failure status,
// which lets a test see that the wrapper called it and passed its result on.
extern "C" int32 customEntry(TaskHandle, const char*, const char*, int32, float64, float64, int32,
                             const char*) {
    return failure;
}

// One wrapper call together with the line it must write. The function member is used twice: it
// selects the driver function that is made to fail, and it becomes the name of the test. It must
// therefore be the exact driver name and occur in one case only.
struct WrapperCase {
    const char* function;
    // Takes no arguments, so each lambda brings its own inputs and outputs. Output variables
    // declared inside it stay alive until the wrapper has returned.
    std::function<int32()> call;
    // Compared as a whole with the logged text, so spaces, quotes and punctuation in the literal
    // all count.
    const char* line;
};

// GoogleTest finds this overload through argument-dependent lookup when it prints a parameter.
// Without it a case would be shown as a dump of its bytes.
void PrintTo(const WrapperCase& wrapperCase, std::ostream* out) {
    *out << wrapperCase.function;
}

// Cases for the life of a task, from creation to clearing. The lambdas capture nothing and use
// only namespace-level constants, so the cases can be copied into another list and called later
// without dangling references.
std::vector<WrapperCase> taskCases() {
    return {
        {"DAQmxCreateTask",
         [] {
             // A local copy, because the wrapper takes the address of a handle. The failing driver
             // function does not replace it, so the line shows 7.
             TaskHandle handle = task;
             return loggedDAQmxCreateTask("VXDAT0042", &handle);
         },
         "DAQmxCreateTask(taskName='VXDAT0042', taskHandle=7); retVal=-200452"},
        {"DAQmxClearTask", [] { return loggedDAQmxClearTask(task); },
         "DAQmxClearTask(taskHandle=7); retVal=-200452"},
        {"DAQmxStartTask", [] { return loggedDAQmxStartTask(task); },
         "DAQmxStartTask(taskHandle=7); retVal=-200452"},
        {"DAQmxStopTask", [] { return loggedDAQmxStopTask(task); },
         "DAQmxStopTask(taskHandle=7); retVal=-200452"},
        {"DAQmxTaskControl", [] { return loggedDAQmxTaskControl(task, DAQmx_Val_Task_Commit); },
         "DAQmxTaskControl(taskHandle=7, action=3); retVal=-200452"},
        {"DAQmxIsTaskDone",
         [] {
             // Preset to 1 so that the line shows the value behind the pointer; a wrapper that
             // printed a constant zero would not match.
             bool32 done = 1;
             return loggedDAQmxIsTaskDone(task, &done);
         },
         "DAQmxIsTaskDone(taskHandle=7, isTaskDone=1); retVal=-200452"},
    };
}

// Cases for conversion rate, clock source and sample timing. The forms ending in Ex take a device
// name as well, which has to appear in the line between the handle and the value, if there is one.
std::vector<WrapperCase> timingCases() {
    return {
        {"DAQmxGetAIConvRate",
         [] {
             // Floating-point values are logged with six decimals, so 1.5 is expected as 1.500000.
             float64 data = 1.5;
             return loggedDAQmxGetAIConvRate(task, &data);
         },
         "DAQmxGetAIConvRate(taskHandle=7, data=1.500000); retVal=-200452"},
        {"DAQmxSetAIConvRate", [] { return loggedDAQmxSetAIConvRate(task, 2000.25); },
         "DAQmxSetAIConvRate(taskHandle=7, data=2000.250000); retVal=-200452"},
        {"DAQmxResetAIConvRate", [] { return loggedDAQmxResetAIConvRate(task); },
         "DAQmxResetAIConvRate(taskHandle=7); retVal=-200452"},
        {"DAQmxGetAIConvRateEx",
         [] {
             float64 data = 3.0;
             return loggedDAQmxGetAIConvRateEx(task, "Dev1", &data);
         },
         "DAQmxGetAIConvRateEx(taskHandle=7, deviceNames='Dev1', data=3.000000); retVal=-200452"},
        {"DAQmxSetAIConvRateEx", [] { return loggedDAQmxSetAIConvRateEx(task, "Dev2", 4.0); },
         "DAQmxSetAIConvRateEx(taskHandle=7, deviceNames='Dev2', data=4.000000); retVal=-200452"},
        {"DAQmxResetAIConvRateEx", [] { return loggedDAQmxResetAIConvRateEx(task, "Dev3"); },
         "DAQmxResetAIConvRateEx(taskHandle=7, deviceNames='Dev3'); retVal=-200452"},
        {"DAQmxGetAIConvMaxRate",
         [] {
             // Large values stay in plain decimal notation: 250000.0 is expected as 250000.000000,
             // without an exponent.
             float64 data = 250000.0;
             return loggedDAQmxGetAIConvMaxRate(task, &data);
         },
         "DAQmxGetAIConvMaxRate(taskHandle=7, data=250000.000000); retVal=-200452"},
        {"DAQmxGetAIConvMaxRateEx",
         [] {
             float64 data = 5.0;
             return loggedDAQmxGetAIConvMaxRateEx(task, "Dev1", &data);
         },
         "DAQmxGetAIConvMaxRateEx(taskHandle=7, deviceNames='Dev1', data=5.000000); "
         "retVal=-200452"},
        {"DAQmxSetAIConvSrc", [] { return loggedDAQmxSetAIConvSrc(task, "PFI2"); },
         "DAQmxSetAIConvSrc(taskHandle=7, data='PFI2'); retVal=-200452"},
        {"DAQmxResetAIConvSrc", [] { return loggedDAQmxResetAIConvSrc(task); },
         "DAQmxResetAIConvSrc(taskHandle=7); retVal=-200452"},
        {"DAQmxSetAIConvSrcEx", [] { return loggedDAQmxSetAIConvSrcEx(task, "Dev1", "PFI3"); },
         "DAQmxSetAIConvSrcEx(taskHandle=7, deviceNames='Dev1', data='PFI3'); retVal=-200452"},
        {"DAQmxResetAIConvSrcEx", [] { return loggedDAQmxResetAIConvSrcEx(task, "Dev1"); },
         "DAQmxResetAIConvSrcEx(taskHandle=7, deviceNames='Dev1'); retVal=-200452"},
        {"DAQmxGetSampTimingType",
         [] {
             // Enumerated settings are logged as numbers. The on-demand constant reads 10390 here,
             // and the sample clock constant reads 10388 in the setter's case that follows.
             int32 data = DAQmx_Val_OnDemand;
             return loggedDAQmxGetSampTimingType(task, &data);
         },
         "DAQmxGetSampTimingType(taskHandle=7, data=10390); retVal=-200452"},
        {"DAQmxSetSampTimingType",
         [] { return loggedDAQmxSetSampTimingType(task, DAQmx_Val_SampClk); },
         "DAQmxSetSampTimingType(taskHandle=7, data=10388); retVal=-200452"},
        {"DAQmxResetSampTimingType", [] { return loggedDAQmxResetSampTimingType(task); },
         "DAQmxResetSampTimingType(taskHandle=7); retVal=-200452"},
        {"DAQmxGetSampClkMaxRate",
         [] {
             float64 data = 6.0;
             return loggedDAQmxGetSampClkMaxRate(task, &data);
         },
         "DAQmxGetSampClkMaxRate(taskHandle=7, data=6.000000); retVal=-200452"},
        {"DAQmxGetSampClkRate",
         [] {
             // A rate with a fraction, expected as 17559.260000. A wrapper that printed whole
             // numbers or dropped decimals would be noticed here.
             float64 data = 17559.26;
             return loggedDAQmxGetSampClkRate(task, &data);
         },
         "DAQmxGetSampClkRate(taskHandle=7, data=17559.260000); retVal=-200452"},
        {"DAQmxSetSampClkRate", [] { return loggedDAQmxSetSampClkRate(task, 1000.0); },
         "DAQmxSetSampClkRate(taskHandle=7, data=1000.000000); retVal=-200452"},
        {"DAQmxCfgSampClkTiming",
         [] {
             // The sample count is larger than 4294967295, the highest unsigned 32-bit value. If
             // the wrapper narrowed it on the way to the log, the line would show 705032704
             // instead of 5000000000.
             return loggedDAQmxCfgSampClkTiming(task, "OnboardClock", 1000.0, DAQmx_Val_Rising,
                                                DAQmx_Val_FiniteSamps, 5000000000ULL);
         },
         "DAQmxCfgSampClkTiming(taskHandle=7, source='OnboardClock', rate=1000.000000, "
         "activeEdge=10280,sampleMode=10178, sampsPerChan=5000000000); retVal=-200452 "},
    };
}

// Cases for start triggers and exported signals. Apart from the trigger type getter these calls
// have no output, so their lines simply repeat the arguments passed in.
std::vector<WrapperCase> triggerCases() {
    return {
        {"DAQmxGetStartTrigType",
         [] {
             // The digital edge constant reads 10150 in the line, while the setter after it passes
             // the constant for no trigger and expects 10230. Different values keep a mix-up
             // between the two wrappers visible.
             int32 data = DAQmx_Val_DigEdge;
             return loggedDAQmxGetStartTrigType(task, &data);
         },
         "DAQmxGetStartTrigType(taskHandle=7, data=10150); retVal=-200452"},
        {"DAQmxSetStartTrigType", [] { return loggedDAQmxSetStartTrigType(task, DAQmx_Val_None); },
         "DAQmxSetStartTrigType(taskHandle=7, data=10230); retVal=-200452"},
        {"DAQmxDisableStartTrig", [] { return loggedDAQmxDisableStartTrig(task); },
         "DAQmxDisableStartTrig(taskHandle=7); retVal=-200452"},
        {"DAQmxSetDigEdgeStartTrigSrc",
         [] { return loggedDAQmxSetDigEdgeStartTrigSrc(task, "PFI0"); },
         "DAQmxSetDigEdgeStartTrigSrc(taskHandle=7, data='PFI0'); retVal=-200452"},
        {"DAQmxSetDigEdgeStartTrigEdge",
         [] { return loggedDAQmxSetDigEdgeStartTrigEdge(task, DAQmx_Val_Falling); },
         "DAQmxSetDigEdgeStartTrigEdge(taskHandle=7, data=10171); retVal=-200452"},
        {"DAQmxCfgAnlgEdgeStartTrig",
         [] { return loggedDAQmxCfgAnlgEdgeStartTrig(task, "Dev1/ai0", DAQmx_Val_Rising, 0.5); },
         "DAQmxCfgAnlgEdgeStartTrig(taskHandle=7, triggerSource='Dev1/ai0', triggerSlope=10280, "
         "triggerLevel=0.500000); retVal=-200452"},
        {"DAQmxSetAnlgEdgeStartTrigSrc",
         [] { return loggedDAQmxSetAnlgEdgeStartTrigSrc(task, "Dev1/ai1"); },
         "DAQmxSetAnlgEdgeStartTrigSrc(taskHandle=7, data='Dev1/ai1'); retVal=-200452"},
        {"DAQmxSetAnlgEdgeStartTrigSlope",
         [] { return loggedDAQmxSetAnlgEdgeStartTrigSlope(task, DAQmx_Val_Rising); },
         "DAQmxSetAnlgEdgeStartTrigSlope(taskHandle=7, data=10280); retVal=-200452"},
        {"DAQmxSetAnlgEdgeStartTrigLvl",
         [] { return loggedDAQmxSetAnlgEdgeStartTrigLvl(task, -1.25); },
         "DAQmxSetAnlgEdgeStartTrigLvl(taskHandle=7, data=-1.250000); retVal=-200452"},
        {"DAQmxSetAnlgEdgeStartTrigHyst",
         [] { return loggedDAQmxSetAnlgEdgeStartTrigHyst(task, 0.1); },
         "DAQmxSetAnlgEdgeStartTrigHyst(taskHandle=7, data=0.100000); retVal=-200452"},
        {"DAQmxSetAnlgWinStartTrigSrc",
         [] { return loggedDAQmxSetAnlgWinStartTrigSrc(task, "Dev1/ai2"); },
         "DAQmxSetAnlgWinStartTrigSrc(taskHandle=7, data='Dev1/ai2'); retVal=-200452"},
        {"DAQmxSetAnlgWinStartTrigWhen",
         [] { return loggedDAQmxSetAnlgWinStartTrigWhen(task, DAQmx_Val_EnteringWin); },
         "DAQmxSetAnlgWinStartTrigWhen(taskHandle=7, data=10163); retVal=-200452"},
        {"DAQmxSetAnlgWinStartTrigTop", [] { return loggedDAQmxSetAnlgWinStartTrigTop(task, 2.0); },
         "DAQmxSetAnlgWinStartTrigTop(taskHandle=7, data=2.000000); retVal=-200452"},
        {"DAQmxSetAnlgWinStartTrigBtm",
         [] { return loggedDAQmxSetAnlgWinStartTrigBtm(task, -2.0); },
         "DAQmxSetAnlgWinStartTrigBtm(taskHandle=7, data=-2.000000); retVal=-200452"},
        {"DAQmxSetExportedStartTrigOutputTerm",
         [] { return loggedDAQmxSetExportedStartTrigOutputTerm(task, "RTSI0"); },
         "DAQmxSetExportedStartTrigOutputTerm(taskHandle=7, data='RTSI0'); retVal=-200452"},
        {"DAQmxResetExportedStartTrigOutputTerm",
         [] { return loggedDAQmxResetExportedStartTrigOutputTerm(task); },
         "DAQmxResetExportedStartTrigOutputTerm(taskHandle=7); retVal=-200452"},
        {"DAQmxSetExportedSampClkOutputTerm",
         [] { return loggedDAQmxSetExportedSampClkOutputTerm(task, "PFI7"); },
         "DAQmxSetExportedSampClkOutputTerm(taskHandle=7, data='PFI7'); retVal=-200452"},
        {"DAQmxResetExportedSampClkOutputTerm",
         [] { return loggedDAQmxResetExportedSampClkOutputTerm(task); },
         "DAQmxResetExportedSampClkOutputTerm(taskHandle=7); retVal=-200452"},
        {"DAQmxSetExportedAIConvClkOutputTerm",
         [] { return loggedDAQmxSetExportedAIConvClkOutputTerm(task, "PFI8"); },
         "DAQmxSetExportedAIConvClkOutputTerm(taskHandle=7, data='PFI8'); retVal=-200452"},
        {"DAQmxResetExportedAIConvClkOutputTerm",
         [] { return loggedDAQmxResetExportedAIConvClkOutputTerm(task); },
         "DAQmxResetExportedAIConvClkOutputTerm(taskHandle=7); retVal=-200452"},
    };
}

// Cases for creating and configuring analog input channels. These calls address one channel of the
// task, so its name follows the handle in quotes in each line.
std::vector<WrapperCase> aiChannelCases() {
    return {
        {"DAQmxCreateAIVoltageChan",
         [] {
             // The two optional texts are passed in different ways: the channel name is empty and
             // is logged as '', while the scale name is a null pointer and is logged as '(null)'.
             // The line keeps the two apart.
             return loggedDAQmxCreateAIVoltageChan(task, "Dev1/ai0", "", DAQmx_Val_Diff, -10.0,
                                                   10.0, DAQmx_Val_Volts, nullptr);
         },
         "DAQmxCreateAIVoltageChan(taskHandle=7, physicalChannel='Dev1/ai0', "
         "nameToAssignToChannel='', terminalConfig=10106, minVal=-10.000000, maxVal=10.000000, "
         "units=10348, customScaleName='(null)'); retVal=-200452"},
        {"DAQmxSetAIADCTimingMode",
         [] { return loggedDAQmxSetAIADCTimingMode(task, "Dev1/ai1", DAQmx_Val_HighSpeed); },
         "DAQmxSetAIADCTimingMode(taskHandle=7, channel='Dev1/ai1', data=14712); retVal=-200452"},
        {"DAQmxSetAIAutoZeroMode",
         [] { return loggedDAQmxSetAIAutoZeroMode(task, "Dev1/ai1", DAQmx_Val_Once); },
         "DAQmxSetAIAutoZeroMode(taskHandle=7, channel='Dev1/ai1', data=10244); retVal=-200452"},
        {"DAQmxGetAICoupling",
         [] {
             // AC coupling reads 10045 here; the setter's case passes DC and expects 10050.
             int32 data = DAQmx_Val_AC;
             return loggedDAQmxGetAICoupling(task, "Dev1/ai2", &data);
         },
         "DAQmxGetAICoupling(taskHandle=7, channel='Dev1/ai2', data=10045); retVal=-200452"},
        {"DAQmxSetAICoupling",
         [] { return loggedDAQmxSetAICoupling(task, "Dev1/ai2", DAQmx_Val_DC); },
         "DAQmxSetAICoupling(taskHandle=7, channel='Dev1/ai2', data=10050); retVal=-200452"},
        {"DAQmxGetAIResolution",
         [] {
             // The value is a float64 even though it is a whole number, so the line must show
             // 16.000000 and not 16.
             float64 data = 16.0;
             return loggedDAQmxGetAIResolution(task, "Dev1/ai3", &data);
         },
         "DAQmxGetAIResolution(taskHandle=7, channel='Dev1/ai3', data=16.000000); retVal=-200452"},
        {"DAQmxGetAIMax",
         [] {
             // The getters for the upper and lower limit use opposite signs, 10.0 here and -10.0
             // for the minimum, so exchanging the two values would change the line.
             float64 data = 10.0;
             return loggedDAQmxGetAIMax(task, "Dev1/ai0", &data);
         },
         "DAQmxGetAIMax(taskHandle=7, channel='Dev1/ai0', data=10.000000); retVal=-200452"},
        {"DAQmxSetAIMax", [] { return loggedDAQmxSetAIMax(task, "Dev1/ai0", 5.0); },
         "DAQmxSetAIMax(taskHandle=7, channel='Dev1/ai0', data=5.000000); retVal=-200452"},
        {"DAQmxGetAIMin",
         [] {
             float64 data = -10.0;
             return loggedDAQmxGetAIMin(task, "Dev1/ai0", &data);
         },
         "DAQmxGetAIMin(taskHandle=7, channel='Dev1/ai0', data=-10.000000); retVal=-200452"},
        {"DAQmxSetAIMin", [] { return loggedDAQmxSetAIMin(task, "Dev1/ai0", -5.0); },
         "DAQmxSetAIMin(taskHandle=7, channel='Dev1/ai0', data=-5.000000); retVal=-200452"},
        {"DAQmxGetAITermCfg",
         [] {
             // The getter's constant reads 10083, and the setter below uses another one, which
             // reads 10078.
             int32 data = DAQmx_Val_RSE;
             return loggedDAQmxGetAITermCfg(task, "Dev1/ai4", &data);
         },
         "DAQmxGetAITermCfg(taskHandle=7, channel='Dev1/ai4', data=10083); retVal=-200452"},
        {"DAQmxSetAITermCfg",
         [] { return loggedDAQmxSetAITermCfg(task, "Dev1/ai4", DAQmx_Val_NRSE); },
         "DAQmxSetAITermCfg(taskHandle=7, channel='Dev1/ai4', data=10078); retVal=-200452"},
    };
}

// Cases for analog output channels and for digital lines. The digital calls log their arguments
// under other labels, lines and nameToAssignToLines, and take a grouping in place of a voltage
// range.
std::vector<WrapperCase> aoAndDigitalChannelCases() {
    return {
        {"DAQmxCreateAOVoltageChan",
         [] {
             // Here the channel does get a name and the scale name is an empty string instead of a
             // null pointer, so the line shows 'out' and '' where the analog input case shows ''
             // and '(null)'.
             return loggedDAQmxCreateAOVoltageChan(task, "Dev1/ao0", "out", -10.0, 10.0,
                                                   DAQmx_Val_Volts, "");
         },
         "DAQmxCreateAOVoltageChan(taskHandle=7, physicalChannel='Dev1/ao0', "
         "nameToAssignToChannel='out', minVal=-10.000000, maxVal=10.000000, units=10348, "
         "customScaleName=''); retVal=-200452"},
        {"DAQmxGetAOResolution",
         [] {
             float64 data = 12.0;
             return loggedDAQmxGetAOResolution(task, "Dev1/ao0", &data);
         },
         "DAQmxGetAOResolution(taskHandle=7, channel='Dev1/ao0', data=12.000000); retVal=-200452"},
        {"DAQmxGetAOResolutionUnits",
         [] {
             // The units come from a call of their own and are logged as a number: the constant
             // for bits reads 10109, next to the 12.000000 expected for the resolution itself.
             int32 data = DAQmx_Val_Bits;
             return loggedDAQmxGetAOResolutionUnits(task, "Dev1/ao0", &data);
         },
         "DAQmxGetAOResolutionUnits(taskHandle=7, channel='Dev1/ao0', data=10109); "
         "retVal=-200452"},
        {"DAQmxGetAODACRngLow",
         [] {
             // A negative bound, so the sign has to survive formatting: the line shows -5.000000.
             float64 data = -5.0;
             return loggedDAQmxGetAODACRngLow(task, "Dev1/ao1", &data);
         },
         "DAQmxGetAODACRngLow(taskHandle=7, channel='Dev1/ao1', data=-5.000000); retVal=-200452"},
        {"DAQmxGetAODACRngHigh",
         [] {
             float64 data = 5.0;
             return loggedDAQmxGetAODACRngHigh(task, "Dev1/ao1", &data);
         },
         "DAQmxGetAODACRngHig(taskHandle=7, channel='Dev1/ao1', data=5.000000); retVal=-200452"},
        {"DAQmxSetAODACRngHigh", [] { return loggedDAQmxSetAODACRngHigh(task, "Dev1/ao1", 10.0); },
         "DAQmxSetAODACRngHigh(taskHandle=7, channel='Dev1/ao1', data=10.000000); retVal=-200452"},
        {"DAQmxSetAODACRngLow", [] { return loggedDAQmxSetAODACRngLow(task, "Dev1/ao1", -10.0); },
         "DAQmxSetAODACRngLow(taskHandle=7, channel='Dev1/ao1', data=-10.000000); retVal=-200452"},
        {"DAQmxSetAOMax", [] { return loggedDAQmxSetAOMax(task, "Dev1/ao0", 4.5); },
         "DAQmxSetAOMax(taskHandle=7, channel='Dev1/ao0', data=4.500000); retVal=-200452"},
        {"DAQmxSetAOMin", [] { return loggedDAQmxSetAOMin(task, "Dev1/ao0", 0.5); },
         "DAQmxSetAOMin(taskHandle=7, channel='Dev1/ao0', data=0.500000); retVal=-200452"},
        {"DAQmxSetAOIdleOutputBehavior",
         [] { return loggedDAQmxSetAOIdleOutputBehavior(task, "Dev1/ao0", DAQmx_Val_ZeroVolts); },
         "DAQmxSetAOIdleOutputBehavior(taskHandle=7, channel='Dev1/ao0', data=12526); "
         "retVal=-200452"},
        {"DAQmxResetAODataXferMech",
         [] { return loggedDAQmxResetAODataXferMech(task, "Dev1/ao0"); },
         "DAQmxResetAODataXferMech(taskHandle=7, channel='Dev1/ao0'); retVal=-200452"},
        {"DAQmxCreateDIChan",
         [] {
             // One channel for all lines is logged as lineGrouping=1; the output case below asks
             // for one channel per line and expects 0.
             return loggedDAQmxCreateDIChan(task, "Dev1/port0", "in", DAQmx_Val_ChanForAllLines);
         },
         "DAQmxCreateDIChan(taskHandle=7, lines='Dev1/port0', nameToAssignToLines='in', "
         "lineGrouping=1); retVal=-200452"},
        {"DAQmxCreateDOChan",
         [] { return loggedDAQmxCreateDOChan(task, "Dev1/port1", "", DAQmx_Val_ChanPerLine); },
         "DAQmxCreateDOChan(taskHandle=7, lines='Dev1/port1', nameToAssignToLines='', "
         "lineGrouping=0); retVal=-200452"},
    };
}

// Cases for reading, writing and buffer state. An array argument is represented in the line by its
// first element only, so the arrays here are prepared with a recognisable value in front.
std::vector<WrapperCase> streamCases() {
    return {
        {"DAQmxReadAnalogF64",
         [] {
             // Only 0.25 reaches the line, as readArray=0.250000; the 9.0 behind it must not
             // appear.
             float64 samples[2] = {0.25, 9.0};
             // The failing driver function does not update this count, so sampsPerChanRead shows
             // the 2 placed here.
             int32 read = 2;
             return loggedDAQmxReadAnalogF64(task, 2, 0.1, DAQmx_Val_GroupByScanNumber, samples, 2,
                                             &read, nullptr);
         },
         "DAQmxReadAnalogF64(taskHandle=7, numSampsPerChan=2, timeout=0.100000, fillMode=1, "
         "readArray=0.250000, arraySizeInSamps=2, sampsPerChanRead=2); retVal=-200452"},
        {"DAQmxReadAnalogScalarF64",
         [] {
             float64 value = 3.75;
             // The null pointer at the end is the driver's reserved argument, which has no place
             // in the line.
             return loggedDAQmxReadAnalogScalarF64(task, 1.0, &value, nullptr);
         },
         "DAQmxReadAnalogScalarF64(taskHandle=7, timeout=1.000000, value=3.750000); "
         "retVal=-200452"},
        {"DAQmxReadDigitalU32",
         [] {
             // All 32 bits are set, so the line shows whether the value is printed as unsigned:
             // 4294967295 is expected, whereas a signed format would give -1.
             uInt32 values[1] = {0xFFFFFFFFu};
             int32 read = 1;
             return loggedDAQmxReadDigitalU32(task, 1, 0.5, DAQmx_Val_GroupByChannel, values, 1,
                                              &read, nullptr);
         },
         "DAQmxReadDigitalU32(taskHandle=7, numSampsPerChan=1, timeout=0.500000, fillMode=0, "
         "readArray=4294967295, arraySizeInSamps=1, sampsPerChanRead=1); retVal=-200452"},
        {"DAQmxWriteAnalogF64",
         [] {
             // The first sample is negative and differs from the others, so
             // writeArray[0]=-1.500000 can only come from the front of the array.
             const float64 samples[3] = {-1.5, 0.0, 1.5};
             // Stays 0 because the failing call writes nothing, although three samples are
             // offered; the line shows both numbers.
             int32 written = 0;
             return loggedDAQmxWriteAnalogF64(task, 3, 0, 10.0, DAQmx_Val_GroupByChannel, samples,
                                              &written, nullptr);
         },
         "DAQmxWriteAnalogF64(taskHandle=7, numSampsPerChan=3, autoStart=0, timeout=10.000000, "
         "dataLayout=0, writeArray[0]=-1.500000, sampsPerChanWritten=0); retVal=-200452"},
        {"DAQmxWriteAnalogScalarF64",
         [] { return loggedDAQmxWriteAnalogScalarF64(task, 1, 0.1, 2.5, nullptr); },
         "DAQmxWriteAnalogScalarF64(taskHandle=7, autoStart=1, timeout=0.100000, value=2.500000); "
         "retVal=-200452"},
        {"DAQmxWriteDigitalU32",
         [] {
             // The highest bit is set here as well. Printed as unsigned the value is 2147483649; a
             // signed format would show -2147483647.
             const uInt32 values[1] = {0x80000001u};
             int32 written = 0;
             return loggedDAQmxWriteDigitalU32(task, 1, 1, 0.1, DAQmx_Val_GroupByScanNumber, values,
                                               &written, nullptr);
         },
         "DAQmxWriteDigitalU32(taskHandle=7, numSampsPerChan=1, autoStart=1, timeout=0.100000, "
         "dataLayout=1, writeArray[0]=2147483649, sampsPerChanWritten=0); retVal=-200452"},
        {"DAQmxGetReadAvailSampPerChan",
         [] {
             // The two queries for available room use different numbers, 512 for reading and 1024
             // for writing, so each line can be traced to its own variable.
             uInt32 data = 512;
             return loggedDAQmxGetReadAvailSampPerChan(task, &data);
         },
         "DAQmxGetReadAvailSampPerChan(taskHandle=7, data=512); retVal=-200452"},
        {"DAQmxGetWriteSpaceAvail",
         [] {
             uInt32 data = 1024;
             return loggedDAQmxGetWriteSpaceAvail(task, &data);
         },
         "DAQmxGetWriteSpaceAvail(taskHandle=7, data=1024); retVal=-200452"},
        {"DAQmxGetWriteTotalSampPerChanGenerated",
         [] {
             // A 64-bit counter above the 32-bit range. Cut down to 32 bits it would be logged as
             // 1705032704 instead of 6000000000.
             uInt64 data = 6000000000ULL;
             return loggedDAQmxGetWriteTotalSampPerChanGenerated(task, &data);
         },
         "DAQmxGetWriteTotalSampPerChanGenerated(taskHandle=7, data=6000000000); retVal=-200452"},
        {"DAQmxSetBufOutputBufSize", [] { return loggedDAQmxSetBufOutputBufSize(task, 4096); },
         "DAQmxSetBufOutputBufSize(taskHandle=7, data=4096); retVal=-200452"},
        {"DAQmxResetBufOutputBufSize", [] { return loggedDAQmxResetBufOutputBufSize(task); },
         "DAQmxResetBufOutputBufSize(taskHandle=7); retVal=-200452"},
        {"DAQmxSetWriteRegenMode",
         [] { return loggedDAQmxSetWriteRegenMode(task, DAQmx_Val_DoNotAllowRegen); },
         "DAQmxSetWriteRegenMode(taskHandle=7, data=10158); retVal=-200452"},
    };
}

// Cases for queries about the driver and its devices. They take no task, so their lines have no
// taskHandle and begin with the device or with the data.
std::vector<WrapperCase> systemCases() {
    return {
        {"DAQmxGetSysDevNames",
         [] {
             // The buffer is longer than its text, so the line can tell the two apart: bufferSize
             // must be the 32 bytes of the array and not the 10 characters in use.
             char names[32] = "Dev1, Dev2";
             return loggedDAQmxGetSysDevNames(names, sizeof names);
         },
         "DAQmxGetSysDevNames(data='Dev1, Dev2', bufferSize=32); retVal=-200452"},
        {"DAQmxGetSysNIDAQMajorVersion",
         [] {
             // Major and minor version are given different numbers, 8 and 9, so a wrapper that
             // logged or called the wrong one would not match.
             uInt32 data = 8;
             return loggedDAQmxGetSysNIDAQMajorVersion(&data);
         },
         "DAQmxGetSysNIDAQMajorVersion(data=8); retVal=-200452"},
        {"DAQmxGetSysNIDAQMinorVersion",
         [] {
             uInt32 data = 9;
             return loggedDAQmxGetSysNIDAQMinorVersion(&data);
         },
         "DAQmxGetSysNIDAQMinorVersion(data=9); retVal=-200452"},
        {"DAQmxGetDevProductType",
         [] {
             // As with the device names, the size logged is that of the array, 100, and not the
             // length of the 8-character text.
             char type[100] = "PCI-6221";
             return loggedDAQmxGetDevProductType("Dev1", type, sizeof type);
         },
         "DAQmxGetDevProductType(device='Dev1', data=PCI-6221, bufferSize=100); retVal=-200452"},
        {"DAQmxGetDevProductCategory",
         [] {
             // The category is another enumerated value logged as a number; this constant reads
             // 14643.
             int32 data = DAQmx_Val_MSeriesDAQ;
             return loggedDAQmxGetDevProductCategory("Dev1", &data);
         },
         "DAQmxGetDevProductCategory(device='Dev1', data=14643); retVal=-200452"},
        {"DAQmxGetDevIsSimulated",
         [] {
             // Set to 1 here and to 0 in the analog trigger case below, so both states of a flag
             // are seen in a line.
             bool32 data = 1;
             return loggedDAQmxGetDevIsSimulated("Dev2", &data);
         },
         "DAQmxGetDevIsSimulated(device='Dev2', data=1); retVal=-200452"},
        {"DAQmxGetDevAnlgTrigSupported",
         [] {
             bool32 data = 0;
             return loggedDAQmxGetDevAnlgTrigSupported("Dev3", &data);
         },
         "DAQmxGetDevAnlgTrigSupported(device=Dev3, data=0); retVal=-200452"},
    };
}

// Joins the groups into the list that the parameterised test runs over. A new group has to be
// named here, or its cases are built by nobody and do not run.
std::vector<WrapperCase> allCases() {
    std::vector<WrapperCase> cases;
    for (auto group : {taskCases(), timingCases(), triggerCases(), aiChannelCases(),
                       aoAndDigitalChannelCases(), streamCases(), systemCases()}) {
        cases.insert(cases.end(), group.begin(), group.end());
    }
    return cases;
}

// Needs no state of its own; it only ties the test to its parameter type, which GetParam then
// returns.
class LoggedWrapperLine : public ::testing::TestWithParam<WrapperCase> {};

// Runs one case under an injected failure and checks two things: the wrapper returns the driver's
// status unchanged, and it writes its line even though the call failed.
TEST_P(LoggedWrapperLine, FailingCallWritesItsLineAndPassesTheStatusOn) {
    const WrapperCase& wrapperCase = GetParam();
    // Created before the call, so that newLines gives back what this case wrote and not the lines
    // of cases that ran earlier in the same process.
    DebugLogReader log;
    int32 status = 0;
    {
        // The fault lives as long as this block. The status is declared outside it, so the checks
        // run after the driver function works normally again.
        const InjectedFault fault(wrapperCase.function, failure);
        status = wrapperCase.call();
    }
    EXPECT_EQ(status, failure);
    // Exactly one line is accepted, so a wrapper that logged twice or not at all fails as well.
    EXPECT_THAT(log.newLines(), ElementsAre(wrapperCase.line));
}

// Creates one test for each case in the list, so a failure points to a single wrapper.
INSTANTIATE_TEST_SUITE_P(EveryWrapper, LoggedWrapperLine, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<WrapperCase>& test) {
                             // Names the test after the driver function instead of numbering it.
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs the names to be unique, which is why two cases may not share
                             // a function.
                             return std::string(test.param.function);
                         });

// Kept out of the table because the wrapper receives the function to call as its first argument.
// No fault has to be injected, since customEntry itself returns the failure status.
TEST(LoggedCustomChannel, CallsTheEntryWithItsArgumentsAndLogsItsStatus) {
    DebugLogReader log;
    // The entry's address is not part of the line, which starts with the task handle like the
    // others and carries a fixed call name.
    const int32 status = loggedDAQmxCustomAddChannelAI(
        customEntry, task, "Dev1/ai5", "chan", DAQmx_Val_RSE, -1.0, 1.0, DAQmx_Val_Volts, "");
    EXPECT_EQ(status, failure);
    EXPECT_THAT(log.newLines(),
                ElementsAre("DAQmxCustomAddChannelAI(taskHandle=7, physicalChannel='Dev1/ai5', "
                            "nameToAssignToChannel='chan', terminalConfig=10083, "
                            "minVal=-1.000000, maxVal=1.000000, units=10348, "
                            "customScaleName=''); retVal=-200452"));
}

// With no samples there is no first element to show, so the wrappers must print a zero in its
// place and leave the null pointers alone.
TEST(LoggedArrays, EmptyArraysShowZeroInsteadOfReadingPastThem) {
    DebugLogReader log;
    {
        // Each fault has its own block, so it applies to one driver function at a time and is gone
        // before the next call.
        const InjectedFault fault("DAQmxReadAnalogF64", failure);
        // Both the sample array and the count of samples read are null. The line is expected to
        // show readArray=0.000000 and sampsPerChanRead=0.
        loggedDAQmxReadAnalogF64(task, 0, 0.0, DAQmx_Val_GroupByChannel, nullptr, 0, nullptr,
                                 nullptr);
    }
    {
        const InjectedFault fault("DAQmxWriteDigitalU32", failure);
        // The same for an integer array that is written: its replacement is a plain 0 without
        // decimals, and the null count is logged as 0 too.
        loggedDAQmxWriteDigitalU32(task, 0, 0, 0.0, DAQmx_Val_GroupByChannel, nullptr, nullptr,
                                   nullptr);
    }
    // Both lines are collected in one read, so their order is checked along with their text.
    EXPECT_THAT(log.newLines(),
                ElementsAre("DAQmxReadAnalogF64(taskHandle=7, numSampsPerChan=0, "
                            "timeout=0.000000, fillMode=0, readArray=0.000000, "
                            "arraySizeInSamps=0, sampsPerChanRead=0); retVal=-200452",
                            "DAQmxWriteDigitalU32(taskHandle=7, numSampsPerChan=0, autoStart=0, "
                            "timeout=0.000000, dataLayout=0, writeArray[0]=0, "
                            "sampsPerChanWritten=0); retVal=-200452"));
}

}  // namespace
}  // namespace nidaqmxadaptor

namespace nidaqmxadaptor {
namespace {

// Successful calls: the line shows what the driver wrote into the outputs.
TEST(LoggedOutputs, ShowTheValuesTheDriverReturned) {
    // A simulated device with a constant 1.5 on ai0 and no noise makes the reading predictable,
    // and the driver version is fixed so that the major number is known to be 8.
    nidaqmxtest::loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCI-6221",
        "signals": {"ai0": {"type": "dc", "value": 1.5, "noise": 0}}}],
        "driverVersion": {"major": 8, "minor": 9}})");
    TaskHandle handle = nullptr;
    // The setup calls the driver directly instead of going through the wrappers and comes before
    // the log reader, so the expected list holds just the two wrapped calls.
    ASSERT_EQ(DAQmxCreateTask("outputs", &handle), 0);
    ASSERT_EQ(DAQmxCreateAIVoltageChan(handle, "Dev1/ai0", "", DAQmx_Val_Cfg_Default, -10.0, 10.0,
                                       DAQmx_Val_Volts, nullptr),
              0);
    // The driver chooses this handle, so its decimal text is taken at run time and built into the
    // expected line.
    const std::string taskText = std::to_string(reinterpret_cast<std::intptr_t>(handle));
    DebugLogReader log;

    uInt32 major = 0;
    EXPECT_EQ(loggedDAQmxGetSysNIDAQMajorVersion(&major), 0);
    // Filled with a value far from the signal, so a first element that was not overwritten cannot
    // pass for the 1.5 of the channel.
    float64 samples[4] = {-7.0, -7.0, -7.0, -7.0};
    int32 read = 0;
    // Asks for one sample but offers room for four; the line must report these separately, as
    // numSampsPerChan=1 and arraySizeInSamps=4, with one sample read.
    EXPECT_EQ(loggedDAQmxReadAnalogF64(handle, 1, 1.0, DAQmx_Val_GroupByChannel, samples, 4, &read,
                                       nullptr),
              0);
    // Read before the task is cleared, so nothing the clean-up might log can end up among the
    // lines compared.
    const auto lines = log.newLines();
    DAQmxClearTask(handle);

    // The driver quantises the signal to its resolution.
    EXPECT_NEAR(samples[0], 1.5, 0.001);
    char firstSample[32];
    // The sample is close to 1.5 but need not equal it, so the expected text is formatted from the
    // value actually read, with the same six decimals as the log.
    std::snprintf(firstSample, sizeof firstSample, "%f", samples[0]);
    EXPECT_THAT(lines, ElementsAre("DAQmxGetSysNIDAQMajorVersion(data=8); retVal=0",
                                   "DAQmxReadAnalogF64(taskHandle=" + taskText +
                                       ", numSampsPerChan=1, timeout=1.000000, fillMode=0, "
                                       "readArray=" +
                                       firstSample +
                                       ", arraySizeInSamps=4, sampsPerChanRead=1); retVal=0"));
}

}  // namespace
}  // namespace nidaqmxadaptor
