#include "nidaqmx/NidaqmxAnalogOutput.h"

#include <cmath>
#include <mutex>
#include <string>
#include <utility>

#include "kit/AdaptorException.h"
#include "nidaqmx/NIDAQmxError.h"
#include "nidaqmx/NidaqmxAOChannel.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "nidaqmx/SampleRateWarning.h"
#include "nidaqmx/TextBuffer.h"
#include "nidaqmx/mxSystem.h"

namespace nidaqmxadaptor {

namespace {

// Applies only when the list of maximum rates is empty.
constexpr double defaultMaxSampleRate = 500.0;

}  // namespace

NidaqmxAnalogOutput::NidaqmxAnalogOutput(daqkit::IEngineAnalogOutput* engineOutput,
                                         mxDevice* outputDevice, std::vector<double> rates)
    : engine(engineOutput), device(outputDevice), maxSampleRates(std::move(rates)) {}

NidaqmxAnalogOutput::~NidaqmxAnalogOutput() {
    stop();
    // Stop threads call back into this object, so they must finish before its members go. The
    // generation is stopped first, which leaves a late thread nothing to do.
    stopThreads.waitForAll();
}

void NidaqmxAnalogOutput::getVendorDriverDescription(char* buffer, int bufferLength) {
    copyToBuffer(getSystem()->getDriverDescription(), buffer, bufferLength);
}

void NidaqmxAnalogOutput::getVendorDriverVersion(char* buffer, int bufferLength) {
    copyToBuffer(getSystem()->getDriverVersion(), buffer, bufferLength);
}

void NidaqmxAnalogOutput::open() {}

void NidaqmxAnalogOutput::close() {
    getAdaptor()->getAOTasks().discardCachedTask(this, false);
}

daqkit::IAOChannel* NidaqmxAnalogOutput::createChannel(daqkit::IEngineAOChannel* engineChannel) {
    return new NidaqmxAOChannel(engineChannel, device);
}

void NidaqmxAnalogOutput::putChannelValue(daqkit::IAOChannel* channel, double value) {
    // A task of its own: adding the channel to the cached task would change what PUTSAMPLE
    // writes. The device lock keeps another object's cached task off the device meanwhile.
    std::lock_guard guard(getAdaptor()->getAOTasks().deviceLock(this));
    discardCachedTask();
    auto task = createAOTask(*device);
    task->addChannel(*device, static_cast<NidaqmxAOChannel&>(*channel));
    task->writeScalar(value);
}

void NidaqmxAnalogOutput::putSingleValues(daqkit::IAOChannelList* channels, const double* values) {
    if (!device->onDemandTimingSupported) {
        throw daqkit::AdaptorException("daq:nidaq:clockedionotsupported",
                                       "This hardware does not support PUTSAMPLE. Use PUTDATA "
                                       "instead.");
    }
    // Held while the cached task is used: another object of the device may discard it.
    std::lock_guard guard(getAdaptor()->getAOTasks().deviceLock(this));
    try {
        writeCachedScan(*channels, values);
    } catch (const daqkit::AdaptorException& e) {
        if (!isDeviceReset(e)) {
            throw;
        }
        discardCachedTask();
        writeCachedScan(*channels, values);
    }
}

void NidaqmxAnalogOutput::writeCachedScan(daqkit::IAOChannelList& channels, const double* values) {
    cachedTask(channels).writeData(1, values, true, true);
}

// The channels argument matters only when nothing is cached; an existing task is reused unchecked.
// This relies on the change notifications below having discarded a task that no longer fits.
mxAOTask& NidaqmxAnalogOutput::cachedTask(daqkit::IAOChannelList& channels) {
    auto& cache = getAdaptor()->getAOTasks();
    if (mxTask* cached = cache.takeCachedTask(this)) {
        return static_cast<mxAOTask&>(*cached);
    }
    auto task = createAOTask(*device);
    task->addChannels(*device, channels);
    task->commit();
    // Taken before the move, because the unique_ptr is empty afterwards while the task lives on in
    // the cache.
    mxAOTask& made = *task;
    cache.cacheTask(this, std::move(task));
    return made;
}

void NidaqmxAnalogOutput::discardCachedTask() {
    getAdaptor()->getAOTasks().discardCachedTask(this, true);
}

void NidaqmxAnalogOutput::start() {
    std::lock_guard guard(lock);
    if (!generation) {
        RunOwner* owner = this;
        generation =
            std::make_unique<BackgroundGeneration>(engine->getChannelList(), engine, owner);
    }
}

// Under the lock, so that a generation that ends by itself at once is not deleted by its stop
// thread while trigger still waits on it.
void NidaqmxAnalogOutput::trigger() {
    std::lock_guard guard(lock);
    if (generation) {
        generation->trigger();
    }
}

// Under the lock: the stop thread may delete the generation at any time.
void NidaqmxAnalogOutput::getStatus(std::uint64_t* samplesOutput, bool* running) {
    std::lock_guard guard(lock);
    *running = generation != nullptr;
    *samplesOutput = generation ? generation->samplesOutput() : 0;
}

void NidaqmxAnalogOutput::stop() {
    stopGeneration(0);
}

void NidaqmxAnalogOutput::stopGeneration(std::uint64_t run) {
    std::lock_guard guard(lock);
    if (!generation || (run != 0 && run != generation->getRun())) {
        return;
    }
    std::unique_ptr<BackgroundGeneration> finished = std::move(generation);
    finished->stopGeneration();
    const std::uint64_t samples = finished->samplesOutput();
    finished.reset();
    engine->reportStop(samples);
}

void NidaqmxAnalogOutput::startStopThread(std::uint64_t run) {
    stopThreads.start([this, run] { stopGeneration(run); });
}

std::unique_ptr<mxAOTask> NidaqmxAnalogOutput::taskWithAllChannels() {
    auto task = createAOTask(*device);
    task->addChannels(*device, engine->getChannelList());
    return task;
}

// Tries the rate on a temporary task and returns what the driver made of it; the engine's own rate
// is not set here. Without channels the request is returned as it is.
double NidaqmxAnalogOutput::setSampleRate(double requested) {
    if (engine->getNumberOfChannels() == 0) {
        return requested;
    }
    auto task = taskWithAllChannels();
    task->setSampleClockRate(requested);
    return task->getSampleClockRate();
}

// A list shorter than the channel count gives its last rate to the channels beyond it.
double NidaqmxAnalogOutput::maxRateFor(int channels) const {
    if (maxSampleRates.empty()) {
        return defaultMaxSampleRate;
    }
    // With rates {1000, 800, 500}, two channels give index 1 and 800, and five channels are held
    // to index 2 and 500. Zero channels count as one, which keeps the subtraction from going below
    // zero.
    const auto index = static_cast<std::size_t>(std::max(channels, 1) - 1);
    return maxSampleRates[std::min(index, maxSampleRates.size() - 1)];
}

void NidaqmxAnalogOutput::checkSampleRate() {
    auto task = taskWithAllChannels();
    const int channels = engine->getNumberOfChannels();
    const double max = maxRateFor(channels);
    engine->setMaxSampleRate(max);
    // Read after the new maximum is set, so it is the rate the engine holds under that limit.
    const double requested = engine->getSampleRate();
    // The lower of the two: a maximum of 800 against 1000 requested gives 800 and leads to the
    // warning below, while 500 requested stays 500 and gives none.
    double target = max <= requested ? max : requested;
    // Only a task with channels has a sample clock to set; without them just the maximum is
    // updated.
    if (channels > 0) {
        try {
            task->setSampleClockRate(target);
            try {
                engine->setSampleRate(task->getSampleClockRate());
            } catch (const daqkit::AdaptorException&) {
                // The engine keeps its rate; the hardware answers at the start.
            }
        } catch (const daqkit::AdaptorException&) {
            target = requested;
            engine->setMaxSampleRate(requested);
        }
    }
    if (std::abs(requested - target) > 0.001 * requested) {
        engine->reportWarning(sampleRateWarning(requested, target));
    }
}

void NidaqmxAnalogOutput::addChannel(daqkit::IAOChannel*) {
    discardCachedTask();
    checkSampleRate();
}

void NidaqmxAnalogOutput::beginChannelReorder() {
    discardCachedTask();
    // Runs before the reorder, which leaves the number of channels, and so the maximum rate, the
    // same.
    checkSampleRate();
}

void NidaqmxAnalogOutput::reorderChannel(int, int, int) {}

void NidaqmxAnalogOutput::endChannelReorder() {}

void NidaqmxAnalogOutput::endChannelDelete() {
    discardCachedTask();
    checkSampleRate();
}

void NidaqmxAnalogOutput::outputRangeChanged() {
    // The range is part of the committed task, so the next PUTSAMPLE must build a new one; the
    // sample rate is not affected.
    discardCachedTask();
}

void NidaqmxAnalogOutput::hwChannelChanged() {
    discardCachedTask();
}

void NidaqmxAnalogOutput::defaultChannelValueChanged() {
    discardCachedTask();
}

}  // namespace nidaqmxadaptor
