#include "nidaqmx/NidaqmxAnalogInput.h"

#include <cmath>
#include <exception>
#include <mutex>
#include <string>
#include <utility>

#include "kit/AdaptorException.h"
#include "kit/IValidChannelIDList.h"
#include "nidaqmx/AIEngineSettings.h"
#include "nidaqmx/NIDAQmxError.h"
#include "nidaqmx/NidaqmxAIChannel.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "nidaqmx/SampleRateWarning.h"
#include "nidaqmx/TextBuffer.h"
#include "nidaqmx/mxSystem.h"
#include "win32/Wait.h"

namespace nidaqmxadaptor {

namespace {

using namespace aisetting;

// getValidChannelIds classes.
constexpr int singleEndedIds = 1;
constexpr int differentialIds = 2;

NidaqmxAIChannel& own(daqkit::IAIChannel* channel) {
    return asNidaqmxAIChannel(*channel);
}

// Pseudodifferential inputs share the channel list of the single-ended types; a type outside these
// four throws instead of falling back to either list.
int channelIdClass(int inputType) {
    switch (inputType) {
        case DAQmx_Val_Diff:
            return differentialIds;
        case DAQmx_Val_NRSE:
        case DAQmx_Val_RSE:
        case DAQmx_Val_PseudoDiff:
            return singleEndedIds;
        default:
            throw daqkit::AdaptorException("daq:nidaq:invalid",
                                           "The current input type is not valid.");
    }
}

}  // namespace

NidaqmxAnalogInput::NidaqmxAnalogInput(daqkit::IEngineAnalogInput* engineInput,
                                       mxDevice* inputDevice)
    : engine(engineInput), device(inputDevice) {}

NidaqmxAnalogInput::~NidaqmxAnalogInput() {
    try {
        stop();
    } catch (const daqkit::AdaptorException&) {
        // The acquisition is gone all the same; nobody is left to tell.
    }
    // A stop thread uses this object and its lock, so it must end before the members are
    // destroyed. The lock is free again here, and a thread that comes late finds no acquisition
    // and returns.
    stopThreads.waitForAll();
}

void NidaqmxAnalogInput::getVendorDriverDescription(char* buffer, int bufferLength) {
    copyToBuffer(getSystem()->getDriverDescription(), buffer, bufferLength);
}

void NidaqmxAnalogInput::getVendorDriverVersion(char* buffer, int bufferLength) {
    copyToBuffer(getSystem()->getDriverVersion(), buffer, bufferLength);
}

void NidaqmxAnalogInput::open() {}

void NidaqmxAnalogInput::close() {
    getAdaptor()->getAITasks().discardCachedTask(this, false);
}

daqkit::IAIChannel* NidaqmxAnalogInput::createChannel(daqkit::IEngineAIChannel* engineChannel) {
    // Read before the channel takes over the engine channel: nothing may fail after that.
    const int inputType = engine->getInputType();
    return new NidaqmxAIChannel(engineChannel, device, inputType);
}

double NidaqmxAnalogInput::getChannelValue(daqkit::IAIChannel* channel) {
    // A task of its own: adding the channel to the cached task would change what GETSAMPLE
    // reads. The device lock keeps another object's cached task off the device meanwhile.
    std::lock_guard guard(getAdaptor()->getAITasks().deviceLock(this));
    discardCachedTask();
    auto task = createAITask(*device);
    task->addChannel(*device, own(channel));
    return task->readScalar();
}

void NidaqmxAnalogInput::getSingleValues(daqkit::IAIChannelList* channels, double* values,
                                         int count) {
    if (!device->onDemandTimingSupported) {
        throw daqkit::AdaptorException("daq:nidaq:clockedionotsupportedCHANGETHIS",
                                       "This hardware does not support GETSAMPLE. Use GETDATA "
                                       "instead.");
    }
    // Held while the cached task is used: another object of the device may discard it.
    std::lock_guard guard(getAdaptor()->getAITasks().deviceLock(this));
    try {
        readCachedScan(*channels, values, count);
    } catch (const daqkit::AdaptorException& e) {
        if (!isDeviceReset(e)) {
            throw;
        }
        discardCachedTask();
        readCachedScan(*channels, values, count);
    }
}

void NidaqmxAnalogInput::readCachedScan(daqkit::IAIChannelList& channels, double* values,
                                        int count) {
    cachedTask(channels).readOneScan(values, count);
}

// A cached task is returned without comparing its channels with the argument, so whatever changes
// the channels or their settings must discard it first.
mxAITask& NidaqmxAnalogInput::cachedTask(daqkit::IAIChannelList& channels) {
    auto& cache = getAdaptor()->getAITasks();
    if (mxTask* cached = cache.takeCachedTask(this)) {
        return static_cast<mxAITask&>(*cached);
    }
    auto task = createAITask(*device);
    task->addChannels(*device, channels);
    task->commit();
    // The reference is taken before ownership moves to the cache; the task itself stays where it
    // is. Caching comes last, so a task that fails in addChannels or commit is never kept.
    mxAITask& made = *task;
    cache.cacheTask(this, std::move(task));
    return made;
}

void NidaqmxAnalogInput::discardCachedTask() {
    getAdaptor()->getAITasks().discardCachedTask(this, true);
}

void NidaqmxAnalogInput::start() {
    std::lock_guard guard(lock);
    if (!acquisition) {
        RunOwner* owner = this;
        acquisition =
            std::make_unique<BackgroundAcquisition>(engine->getChannelList(), engine, owner);
    }
}

// Under the lock, so that an acquisition that ends by itself at once is not deleted by its stop
// thread while trigger still waits on it.
void NidaqmxAnalogInput::trigger() {
    std::lock_guard guard(lock);
    if (acquisition) {
        acquisition->trigger();
    }
}

void NidaqmxAnalogInput::stop() {
    std::lock_guard guard(lock);
    // Moving the pointer out leaves the member null, so a repeated stop does nothing and start can
    // make a new acquisition, even if this stop throws.
    stopAcquisition(std::move(acquisition));
}

void NidaqmxAnalogInput::stopRun(std::uint64_t run) {
    std::lock_guard guard(lock);
    // A stop thread may get the lock only after its acquisition has been stopped and another
    // started. A thread carrying run 7 then finds run 8 and leaves it alone.
    if (acquisition && acquisition->getRun() == run) {
        stopAcquisition(std::move(acquisition));
    }
}

// Callers hold the lock and hand over ownership; null means there was nothing to stop.
void NidaqmxAnalogInput::stopAcquisition(std::unique_ptr<BackgroundAcquisition> finished) {
    if (!finished) {
        return;
    }
    // The engine gets exactly one stop for every acquisition, also when the task would not stop.
    std::exception_ptr failure;
    try {
        finished->stopAcquisition();
    } catch (const daqkit::AdaptorException&) {
        failure = std::current_exception();
    }
    // The count has to be read before the acquisition is deleted, and the engine hears of the stop
    // only after the deletion. A failure is held back until then, so it cannot suppress the
    // report.
    const std::uint64_t samples = finished->getSamplesAcquired();
    finished.reset();
    engine->reportStop(samples);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void NidaqmxAnalogInput::startStopThread(std::uint64_t run) {
    stopThreads.start([this, run] {
        try {
            stopRun(run);
        } catch (const daqkit::AdaptorException& e) {
            // No caller waits for this thread's result, so a failed stop is passed to the engine
            // as an error.
            engine->reportError(0, e.getMessage());
        }
    });
}

std::unique_ptr<mxAITask> NidaqmxAnalogInput::taskWithAllChannels() {
    auto task = createAITask(*device);
    task->addChannels(*device, engine->getChannelList());
    return task;
}

// Rate and skew mode are parameters, so that a value can be tried before the engine holds it; the
// rest comes from the engine and the device. The buffer holds two engine buffers: a buffer size of
// 1000 gives 2000 samples.
AITimingConfig NidaqmxAnalogInput::timingConfig(double rate, int skewMode) {
    AITimingConfig config{*device};
    config.sampleRate = rate;
    config.bufferSamples = 2 * engine->getBufferSize();
    config.continuous = engine->isInfiniteAcquisition();
    config.samplesPerTrigger = static_cast<std::uint64_t>(engine->getSamplesPerTrigger());
    config.skewMode = skewMode;
    config.channelSkew = engine->getChannelSkew();
    config.convRateSettable = device->convRateSettable;
    return config;
}

// Needs a task whose timing is already configured, since the convert rate is read back from it. A
// rate of 250000 per second gives a skew of 0.000004 s. In modes where the skew does not follow
// that rate, the engine's value stays.
void NidaqmxAnalogInput::reportChannelSkew(mxAITask& task, int skewMode) {
    if (skewFollowsConvertRate(skewMode)) {
        engine->setChannelSkew(1.0 / task.getConvRate());
    }
}

double NidaqmxAnalogInput::setSampleRate(double requested) {
    // Without channels there is no task to ask, so the rate is accepted unchanged.
    if (engine->getNumberOfChannels() == 0) {
        return requested;
    }
    auto task = taskWithAllChannels();
    const int skewMode = engine->getChannelSkewMode();
    task->configureTiming(timingConfig(requested, skewMode));
    reportChannelSkew(*task, skewMode);
    return task->getSampleClockRate();
}

void NidaqmxAnalogInput::setChannelSkewMode(int mode) {
    // With no channels the skew is estimated from the engine's rates alone: equisample at 1000
    // samples per second gives 0.001 s, while the other listed modes use the maximum rate. An
    // unlisted mode leaves the skew as it was.
    if (engine->getNumberOfChannels() == 0) {
        if (mode == skewEquisample) {
            engine->setChannelSkew(1.0 / engine->getSampleRate());
        } else if (mode == skewMinimum || mode == skewManual || mode == skewNone) {
            engine->setChannelSkew(1.0 / engine->getMaxSampleRate());
        }
        return;
    }
    auto task = taskWithAllChannels();
    task->configureTiming(timingConfig(engine->getSampleRate(), mode));
    reportChannelSkew(*task, mode);
}

// Returns true, with no channel changed, when channels exist and the first is not yet differential
// but the new type is. Otherwise every channel takes the new type and the result is false, as when
// going from differential to RSE.
bool NidaqmxAnalogInput::setInputType(int type) {
    discardCachedTask();
    const std::vector<daqkit::IAIChannel*>& channels = engine->getChannelList().getChannels();
    if (!channels.empty() && type == DAQmx_Val_Diff &&
        own(channels.front()).getTerminalConfig() != DAQmx_Val_Diff) {
        return true;
    }
    for (daqkit::IAIChannel* channel : channels) {
        own(channel).setTerminalConfig(type);
    }
    return false;
}

void NidaqmxAnalogInput::addChannel(daqkit::IAIChannel* channel) {
    discardCachedTask();
    const int idClass = channelIdClass(engine->getInputType());
    const std::unique_ptr<daqkit::IValidChannelIDList> ids(engine->getValidChannelIds(idClass));
    // Checked before any rate is negotiated, so a refused channel leaves the engine's rates
    // untouched.
    if (!ids->contains(channel->getEngineChannel()->getHwChannel())) {
        throw daqkit::AdaptorException(
            "daq:nidaq:invalidchannel",
            "The channel(s) being added are invalid for the current input type.");
    }
    renegotiateSampleRate();
}

// Needs at least one channel. The requested rate is read before the new maximum is set, and the
// timing uses the rate read again afterwards, so an adjustment the engine makes in between is both
// used and noticed.
void NidaqmxAnalogInput::renegotiateSampleRate() {
    const double requested = engine->getSampleRate();
    auto task = taskWithAllChannels();
    engine->setMaxSampleRate(task->getSampleClockMaxRate());
    const int skewMode = engine->getChannelSkewMode();
    task->configureTiming(timingConfig(engine->getSampleRate(), skewMode));
    reportChannelSkew(*task, skewMode);
    engine->setSampleRate(task->getSampleClockRate());
    const double actual = engine->getSampleRate();
    // Deviations up to 0.1 percent pass silently: for 1000 requested, 1000.5 gives no warning but
    // 1002 does.
    if (std::abs(requested - actual) > 0.001 * requested) {
        engine->reportWarning(sampleRateWarning(requested, actual));
    }
}

void NidaqmxAnalogInput::beginChannelReorder() {
    // The cached task holds its channels in the order they were added, so it cannot outlive a
    // reorder.
    discardCachedTask();
}

void NidaqmxAnalogInput::reorderChannel(int, int, int) {}

void NidaqmxAnalogInput::endChannelReorder() {}

void NidaqmxAnalogInput::endChannelDelete() {
    discardCachedTask();
    // A task without channels has no rate to negotiate.
    if (engine->getNumberOfChannels() > 0) {
        renegotiateSampleRate();
    }
}

void NidaqmxAnalogInput::inputRangeChanged() {
    discardCachedTask();
}

void NidaqmxAnalogInput::hwChannelChanged() {
    discardCachedTask();
}

void NidaqmxAnalogInput::couplingChanged() {
    discardCachedTask();
}

}  // namespace nidaqmxadaptor
