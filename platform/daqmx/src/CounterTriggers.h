// The triggers of counter tasks: the arm start trigger, at whose edge an input starts counting
// (an output without a start trigger starts generating), and the pause trigger, which holds an
// input's edge count while its terminal is at a level.
// The settings are a value type, part of their task; the attributes read and set them under the
// driver's lock.
#pragma once

#include <string>
#include <vector>

#include "NIDAQmx.h"

namespace daqmxsim {

struct Attribute;

struct CounterTriggers {
    int32 armType = DAQmx_Val_None;  // or DAQmx_Val_DigEdge
    std::string armSource;           // terminal, "PFI0"
    int32 armEdge = DAQmx_Val_Rising;
    int32 pauseType = DAQmx_Val_None;  // or DAQmx_Val_DigLvl
    std::string pauseSource;
    int32 pauseWhen = DAQmx_Val_High;
};

// DAQmx_ArmStartTrig_*, DAQmx_DigEdge_ArmStartTrig_*, DAQmx_PauseTrig_Type and
// DAQmx_DigLvl_PauseTrig_*, which counter tasks have.
std::vector<Attribute> counterTriggerAttributes();

}  // namespace daqmxsim
