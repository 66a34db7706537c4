/*
 * Runs one finite acquisition of 1000 scans on four channels and prints the minimum, maximum and
 * RMS of each. The task is given its channels, then its timing, and is started; readAll() collects
 * the block, and the task is stopped before the results are printed. Samples lie scan by scan in
 * one vector, a layout readAll() and printChannel() both rely on.
 */
#include "AcquisitionReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "kit/AdaptorException.h"
#include "nidaqmx/AITimingConfig.h"
#include "nidaqmx/mxAITask.h"
#include "nidaqmx/mxSystem.h"
#include "win32/Thread.h"

namespace daqfront {

namespace {

constexpr int channelCount = 4;
constexpr int scans = 1000;
constexpr double rate = 10000.0;

// Reads `scans` scans as they arrive; the task's own read time-out is short.
std::vector<double> readAll(nidaqmxadaptor::mxAITask& task) {
    std::vector<double> data(static_cast<size_t>(scans) * channelCount);
    int done = 0;
    while (done < scans) {
        // Capped at what is still missing, so the buffer cannot overrun: with 900 scans done and
        // 300 available, 100 are requested.
        const int ready = std::min<int>(scans - done, task.getAvailableSamplesPerChannel());
        if (ready == 0) {
            win32::Sleep(5);
            continue;
        }
        std::int32_t got = 0;
        // Each scan takes four values, so after 250 scans the next one goes to element 1000.
        double* at = data.data() + static_cast<size_t>(done) * channelCount;
        task.readScans(ready, at, static_cast<std::uint32_t>(ready * channelCount), &got);
        // Advances by the scans delivered, so a short read is continued where it ended.
        done += got;
    }
    return data;
}

void printChannel(const std::vector<double>& data, int channel) {
    // Starting from the first sample rather than 0 keeps the maximum right for a channel that is
    // negative throughout.
    double low = data[channel], high = data[channel], sumSquares = 0.0;
    for (int scan = 0; scan < scans; ++scan) {
        const double v = data[static_cast<size_t>(scan) * channelCount + channel];
        low = std::min(low, v);
        high = std::max(high, v);
        sumSquares += v * v;
    }
    std::printf("  ai%d  min %+.4f V  max %+.4f V  rms %.4f V\n", channel, low, high,
                std::sqrt(sumSquares / scans));
}

}  // namespace

int printAcquisition(const char* deviceName) {
    try {
        const nidaqmxadaptor::mxDevice& device =
            *nidaqmxadaptor::getSystem()->getDevice(deviceName);
        auto task = nidaqmxadaptor::createAITask(device);
        for (int channel = 0; channel < channelCount; ++channel) task->addChannel(device, channel);
        nidaqmxadaptor::AITimingConfig timing{device};
        timing.sampleRate = rate;
        // Room for 2000 scans, twice the block being acquired.
        timing.bufferSamples = 2 * scans;
        timing.samplesPerTrigger = scans;
        task->configureTiming(timing);
        // Shows the rate the task reports after configuration, which need not equal the requested
        // one.
        std::printf("\n%s: %d scans of ai0:%d at %.0f S/s (task %s)\n", deviceName, scans,
                    channelCount - 1, task->getSampleClockRate(), task->getName().c_str());
        task->start();
        const std::vector<double> data = readAll(*task);
        task->stop();
        for (int channel = 0; channel < channelCount; ++channel) printChannel(data, channel);
        return 0;
    } catch (const daqkit::AdaptorException& e) {
        std::printf("daqfront: the acquisition failed: %s (%s)\n", e.getMessage().c_str(),
                    e.getId().c_str());
        return 1;
    }
}

}  // namespace daqfront
