/*
 * Takes snapshots of the simulator's injected-fault counters and turns them into the number of
 * faults that should have surfaced as errors. A snapshot holds the overall total and one count per
 * listed driver function, tied to its function only by position in the list. A caller takes one
 * snapshot before a run and one after, subtracts the first from the second, and asks the
 * difference for its reportable part. That part is the total less the counts of the few functions
 * whose failures the adaptor keeps to itself.
 */
#include "RunFaults.h"

#include <cstring>
#include <stdexcept>

#include "daqmxsim/Simulator.h"

namespace soak {

namespace {

// A null name asks for the total over all functions. A negative status throws, so a failed query
// can't pass for a count of zero.
std::uint64_t count(const char* function) {
    uInt64 fired = 0;
    if (DAQmxSimGetFaultCount(function, &fired) < 0) {
        throw std::runtime_error("the simulator does not count its faults");
    }
    return fired;
}

}  // namespace

// The list is built once, on the first call, and its order gives perFunction its meaning. A
// function left out still counts in the total, so its faults are treated as reportable.
const std::vector<const char*>& FaultCounts::functions() {
    // Every driver function of the adaptor's call layer.
    static const std::vector<const char*> names{
        "DAQmxCfgAnlgEdgeStartTrig",
        "DAQmxCfgSampClkTiming",
        "DAQmxClearTask",
        "DAQmxCreateAIVoltageChan",
        "DAQmxCreateAOVoltageChan",
        "DAQmxCreateDIChan",
        "DAQmxCreateDOChan",
        "DAQmxCreateTask",
        "DAQmxDisableStartTrig",
        "DAQmxGetAIConvMaxRate",
        "DAQmxGetAIConvMaxRateEx",
        "DAQmxGetAIConvRate",
        "DAQmxGetAIConvRateEx",
        "DAQmxGetAICoupling",
        "DAQmxGetAIMax",
        "DAQmxGetAIMin",
        "DAQmxGetAIResolution",
        "DAQmxGetAITermCfg",
        "DAQmxGetAODACRngHigh",
        "DAQmxGetAODACRngLow",
        "DAQmxGetAOResolution",
        "DAQmxGetAOResolutionUnits",
        "DAQmxGetDevAnlgTrigSupported",
        "DAQmxGetDevIsSimulated",
        "DAQmxGetDevProductCategory",
        "DAQmxGetDevProductType",
        "DAQmxGetReadAvailSampPerChan",
        "DAQmxGetSampClkMaxRate",
        "DAQmxGetSampClkRate",
        "DAQmxGetSampTimingType",
        "DAQmxGetStartTrigType",
        "DAQmxGetSysDevNames",
        "DAQmxGetSysNIDAQMajorVersion",
        "DAQmxGetSysNIDAQMinorVersion",
        "DAQmxGetWriteSpaceAvail",
        "DAQmxGetWriteTotalSampPerChanGenerated",
        "DAQmxIsTaskDone",
        "DAQmxReadAnalogF64",
        "DAQmxReadAnalogScalarF64",
        "DAQmxReadDigitalU32",
        "DAQmxResetAIConvRate",
        "DAQmxResetAIConvRateEx",
        "DAQmxResetAIConvSrc",
        "DAQmxResetAIConvSrcEx",
        "DAQmxResetAODataXferMech",
        "DAQmxResetBufOutputBufSize",
        "DAQmxResetExportedAIConvClkOutputTerm",
        "DAQmxResetExportedSampClkOutputTerm",
        "DAQmxResetExportedStartTrigOutputTerm",
        "DAQmxResetSampTimingType",
        "DAQmxSetAIADCTimingMode",
        "DAQmxSetAIAutoZeroMode",
        "DAQmxSetAIConvRate",
        "DAQmxSetAIConvRateEx",
        "DAQmxSetAIConvSrc",
        "DAQmxSetAIConvSrcEx",
        "DAQmxSetAICoupling",
        "DAQmxSetAIMax",
        "DAQmxSetAIMin",
        "DAQmxSetAITermCfg",
        "DAQmxSetAODACRngHigh",
        "DAQmxSetAODACRngLow",
        "DAQmxSetAOIdleOutputBehavior",
        "DAQmxSetAOMax",
        "DAQmxSetAOMin",
        "DAQmxSetAnlgEdgeStartTrigHyst",
        "DAQmxSetAnlgEdgeStartTrigLvl",
        "DAQmxSetAnlgEdgeStartTrigSlope",
        "DAQmxSetAnlgEdgeStartTrigSrc",
        "DAQmxSetAnlgWinStartTrigBtm",
        "DAQmxSetAnlgWinStartTrigSrc",
        "DAQmxSetAnlgWinStartTrigTop",
        "DAQmxSetAnlgWinStartTrigWhen",
        "DAQmxSetBufOutputBufSize",
        "DAQmxSetDigEdgeStartTrigEdge",
        "DAQmxSetDigEdgeStartTrigSrc",
        "DAQmxSetExportedAIConvClkOutputTerm",
        "DAQmxSetExportedSampClkOutputTerm",
        "DAQmxSetExportedStartTrigOutputTerm",
        "DAQmxSetSampClkRate",
        "DAQmxSetSampTimingType",
        "DAQmxSetStartTrigType",
        "DAQmxSetWriteRegenMode",
        "DAQmxStartTask",
        "DAQmxStopTask",
        "DAQmxTaskControl",
        "DAQmxWriteAnalogF64",
        "DAQmxWriteAnalogScalarF64",
        "DAQmxWriteDigitalU32",
    };
    return names;
}

bool FaultCounts::unreportedByDesign(const char* function) {
    for (const char* name : {"DAQmxClearTask", "DAQmxGetAIConvRate", "DAQmxSetAOIdleOutputBehavior",
                             "DAQmxGetWriteTotalSampPerChanGenerated"}) {
        // Compares the text, since equal string literals need not share an address.
        if (std::strcmp(function, name) == 0) {
            return true;
        }
    }
    return false;
}

// With 5 faults in all, 2 of them in DAQmxClearTask and 3 in DAQmxStartTask, this gives 5 - 2 = 3.
std::uint64_t FaultCounts::reportable() const {
    std::uint64_t ignored = 0;
    for (std::size_t i = 0; i < perFunction.size(); ++i) {
        ignored += unreportedByDesign(functions()[i]) ? perFunction[i] : 0;
    }
    return all - ignored;
}

// The counters are read one call at a time, so the total and the parts agree only if no fault is
// injected meanwhile.
FaultCounts FaultCounts::now() {
    FaultCounts counts;
    counts.all = count(nullptr);
    for (const char* function : functions()) {
        counts.perFunction.push_back(count(function));
    }
    return counts;
}

// The counts are unsigned, so the older snapshot must be on the right. Both sides should come from
// now(): the loop indexes the older vector by the newer one's size.
FaultCounts FaultCounts::operator-(const FaultCounts& earlier) const {
    FaultCounts difference{all - earlier.all, {}};
    for (std::size_t i = 0; i < perFunction.size(); ++i) {
        // Appending in list order keeps the difference usable by reportable().
        difference.perFunction.push_back(perFunction[i] - earlier.perFunction[i]);
    }
    return difference;
}

}  // namespace soak
