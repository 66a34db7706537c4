#pragma once

#include <cstdint>

#include "nidaqmx/mxDevice.h"

namespace nidaqmxadaptor {

// How an analog input task is clocked, as mxAITask::configureTiming applies it. The engine's
// scan clock is the NI-DAQmx sample clock and the engine's sample clock is the NI-DAQmx AI
// convert clock; the names follow the engine. Terminals are engine terminal codes, 0 for none.
// A plain record filled and used by one thread.
struct AITimingConfig {
    const mxDevice& device;
    // Requested scan rate, Hz.
    double sampleRate = 0.0;
    // Twice the engine's buffer, samples per channel.
    std::int32_t bufferSamples = 0;
    bool continuous = false;
    // Samples per channel of a finite acquisition.
    std::uint64_t samplesPerTrigger = 0;
    // Engine ChannelSkewMode: 0 Minimum, 1 Equisample, 2 Manual, 3 None.
    std::int32_t skewMode = 0;
    // Seconds between channels, for Manual.
    double channelSkew = 0.0;
    bool convRateSettable = false;
    // External sample (scan) clock input.
    std::int32_t scanClockTerminal = 0;
    // External convert clock input.
    std::int32_t sampleClockTerminal = 0;
    // Where the start trigger, the convert clock and the sample clock are exported to.
    std::int32_t triggerDriveLine = 0;
    std::int32_t sampleClockDriveLine = 0;
    std::int32_t scanClockDriveLine = 0;
};

}  // namespace nidaqmxadaptor
