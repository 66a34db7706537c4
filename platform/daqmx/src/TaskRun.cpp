/*
 * Carries a task through one run. begin() makes the analog stream or starts the task's own
 * counter, digital or watchdog object; sync() then brings the analog streams up to the simulator's
 * time, and end() takes the run down. An output stream may exist before begin(), because samples
 * are written to it before the start. For analog runs, publish() shows the sample clock to the
 * device, with clockSerial_ 0 meaning that none is published. error_ keeps the first failure of
 * the run until done() throws it or stopStatus() reports it.
 */
#include "TaskRun.h"

#include <algorithm>

#include "CounterRoutes.h"
#include "DaqError.h"
#include "Driver.h"
#include "Task.h"
#include "TaskTriggers.h"

namespace daqmxsim {

namespace {

// The most samples (all channels) an output buffer may hold: 512 MB of doubles.
constexpr uint64_t kMaxOutputSamples = uint64_t{1} << 26;

}  // namespace

// The limits are inclusive and a larger request wins: at a rate of 10000 a request for 500 gives
// 10000, and one for 50000 stays 50000.
uint64_t defaultInputBuffer(double rate, uint64_t requested) {
    uint64_t minimum = rate <= 100 ? 1000 : rate <= 10e3 ? 10000 : rate <= 1e6 ? 100000 : 1000000;
    return std::max(requested, minimum);
}

AoStream& TaskRun::outputBuffer(const Task& task) {
    // The first call fixes the settings: changes to the task's timing or buffer size after it do
    // not reach this stream. A new one is made only after end() has dropped it.
    if (aoStream_) return *aoStream_;
    AoStream::Config cfg;
    cfg.channels = static_cast<int>(task.channels().ao().size());
    cfg.rate = task.timing.rate;
    cfg.finite = task.timing.sampleMode == DAQmx_Val_FiniteSamps;
    cfg.total = task.timing.samplesPerChannel;
    cfg.bufferSize = task.outputBufferSize();
    cfg.regenerate = task.regenMode == DAQmx_Val_AllowRegen;
    cfg.retriggerable = task.trigger.retriggerable;
    // The limit is divided rather than the size multiplied, so a huge buffer size cannot overflow
    // the check. With 4 channels the most is 67108864 / 4 = 16777216 samples each. The task must
    // have at least one output channel, or this divides by zero.
    if (cfg.bufferSize > kMaxOutputSamples / static_cast<uint64_t>(cfg.channels))
        throw DaqError(DAQmxErrorPALMemoryFull)
            .property("DAQmx_Buf_Output_BufSize")
            .requested(std::to_string(cfg.bufferSize))
            .hint("Maximum Value: " + std::to_string(kMaxOutputSamples / cfg.channels));
    aoStream_ = std::make_shared<AoStream>(cfg);
    return *aoStream_;
}

void TaskRun::begin(Driver& sim, Task& task) {
    error_ = 0;
    if (task.kind() == TaskKind::CounterInput || task.kind() == TaskKind::CounterOutput)
        beginCounters(sim, task);
    if (task.kind() == TaskKind::Watchdog) task.watchdog.start(sim.now());
    // Counters and the watchdog are started above this line because they also run without timing.
    if (!task.timed()) return;
    TaskTriggers triggers(sim, task);
    // Must be set before the begin functions below: they look at follower_ to decide whether the
    // task waits for its own trigger or for another engine.
    follower_ = triggers.follower(sim.now(), triggers.clockRate(task.timing.rate));
    if (task.kind() == TaskKind::AnalogInput) beginAi(sim, task);
    if (task.kind() == TaskKind::AnalogOutput) beginAo(sim, task);
    if (task.kind() == TaskKind::DigitalInput || task.kind() == TaskKind::DigitalOutput)
        beginDigital(sim, task);
    // Only the analog streams have a clock to publish here; counter and digital runs leave with
    // clockSerial_ still 0.
    if (!aiStream_ && !aoStream_) return;
    clockSerial_ = task.device()->nextClockSerial();
    publish(task);
}

void TaskRun::follow(const Task& task) {
    // The streams are given the followed clock once. Until lock() returns one, each sync() tries
    // again.
    if (!follower_ || follower_->locked()) return;
    auto clock = follower_->lock(*task.device());
    if (!clock) return;
    if (aiStream_) aiStream_->follow(*clock);
    if (aoStream_) aoStream_->follow(*clock);
}

// Called again at each sync() with the same serial, so the device's record of this run gains the
// first and reference ticks as they become known. `end` is given only when the run stops.
void TaskRun::publish(const Task& task, std::optional<int64_t> end) {
    ClockRun run;
    run.serial = clockSerial_;
    if (aiStream_) {
        run.origin = aiStream_->clockOrigin();
        run.rate = aiStream_->clockRate();
        if (aiStream_->triggered()) run.first = aiStream_->triggerTick();
        run.reference = aiStream_->referenceTick();
    } else if (aoStream_) {
        run.origin = aoStream_->clockOrigin();
        run.rate = aoStream_->clockRate();
        if (aoStream_->triggered()) run.first = aoStream_->firstTick();
    }
    if (end) run.end = *end;
    task.device()->publishClock(engineName(task.kind()), run);
}

void TaskRun::beginAi(Driver& sim, const Task& task) {
    auto channels = task.sampledChannels();
    TaskTriggers triggers(sim, task);
    // A follower's first tick comes from the engine it follows.
    TriggerWatch watch = follower_ ? TriggerWatch::never() : triggers.watch(task.trigger, channels);
    std::optional<TriggerWatch> referenceWatch;
    if (task.reference.type != DAQmx_Val_None)
        referenceWatch = triggers.watch(task.reference, channels);
    AiStream::Config cfg;
    cfg.pretrigger = task.pretriggerSamples;
    cfg.rate = triggers.clockRate(task.timing.rate);
    cfg.finite = task.timing.sampleMode != DAQmx_Val_ContSamps;
    cfg.total = task.timing.samplesPerChannel;
    cfg.bufferSize = task.inputBufferSize(cfg.rate);
    cfg.overwrite = task.readPosition.overwrite == DAQmx_Val_OverwriteUnreadSamps;
    cfg.retriggerable = task.trigger.retriggerable;
    // A retriggerable acquisition needs a finite record to repeat and no reference trigger. The
    // check comes before the stream is made, so a refused start leaves no input stream behind.
    if (cfg.retriggerable && (task.timing.sampleMode != DAQmx_Val_FiniteSamps || referenceWatch))
        throw DaqError(DAQmxErrorRetriggeringInvalidForGivenSettings)
            .property("DAQmx_StartTrig_Retriggerable")
            .hint(referenceWatch ? "The task has a reference trigger"
                                 : "The task does not acquire a finite number of samples");
    cfg.startTime = sim.now();
    aiStream_ =
        std::make_shared<AiStream>(cfg, std::move(channels), AiConversion(task.channels().ai()),
                                   std::move(watch), std::move(referenceWatch));
}

void TaskRun::beginAo(Driver& sim, Task& task) {
    AoStream& stream = outputBuffer(task);
    // outputBuffer() makes an empty stream if nothing was written yet, so a start without data is
    // caught here.
    if (stream.written() == 0) throw DaqError(DAQmxErrorWriteBufferEmptyAtStart);
    if (task.trigger.retriggerable && task.timing.sampleMode != DAQmx_Val_FiniteSamps)
        throw DaqError(DAQmxErrorRetriggeringInvalidForGivenSettings)
            .property("DAQmx_StartTrig_Retriggerable")
            .hint("The task does not generate a finite number of samples");
    // Without regeneration a single sample is not enough to start; with it, one sample will do.
    if (stream.written() < 2 && task.regenMode == DAQmx_Val_DoNotAllowRegen)
        throw DaqError(DAQmxErrorNotEnoughSampsWrittenForInitialXferRqstCondition);
    stream.start(sim.now());
    aoTrigger_.reset();
    // A follower is triggered by the engine it follows.
    if (!follower_ && task.trigger.type == DAQmx_Val_DigEdge)
        aoTrigger_ = TaskTriggers(sim, task).digital(task.trigger);
    else if (!follower_)
        stream.trigger(sim.now());
    const auto& ao = task.channels().ao();
    // Each physical output shares the stream and reads its own column `c`, the channel's place in
    // the task, which need not be its index on the device.
    for (size_t c = 0; c < ao.size(); ++c)
        task.device()->aoOutput(ao[c].index()).attach(aoStream_, static_cast<int>(c), sim.now());
}

void TaskRun::beginCounters(Driver& sim, Task& task) {
    const auto& channels = task.counterChannels();
    // Called only for its check: the result is dropped, and a missing route fails the start.
    if (task.kind() == TaskKind::CounterInput)
        for (const auto& ch : channels) counterInputs(sim, *task.device(), ch);  // routes exist
    // Without timing a counter output makes one pulse.
    const Timing& t = task.timing;
    // Only implicit timing gives a number of pulses: the samples per channel when finite, endless
    // otherwise.
    uint64_t pulses = t.type != DAQmx_Val_Implicit            ? 1
                      : t.sampleMode == DAQmx_Val_FiniteSamps ? t.samplesPerChannel
                                                              : PulseTrain::kEndless;
    const bool output = task.kind() == TaskKind::CounterOutput;
    // Comes before counters.begin(), so refused trigger settings do not leave counters running.
    checkTriggers(task);
    const bool armed = task.counterTriggers.armType == DAQmx_Val_DigEdge;
    // An arm start trigger holds back inputs and outputs alike, a start trigger only outputs.
    const bool triggered = armed || (output && task.trigger.type == DAQmx_Val_DigEdge);
    const bool retriggerable =
        output && task.trigger.type == DAQmx_Val_DigEdge && task.trigger.retriggerable;
    // An endless train has no end after which a new trigger could start it again.
    if (retriggerable && pulses == PulseTrain::kEndless)
        throw DaqError(DAQmxErrorRetriggeringInvalidForGivenSettings)
            .property("DAQmx_StartTrig_Retriggerable")
            .hint("The task generates pulses continuously");
    task.counters.begin(channels, *task.device(), sim.now(), pulses, triggered, retriggerable);
}

// Outputs may have an arm start or a start trigger but not both, and no pause trigger. Inputs may
// have a pause trigger only without a sample clock, with edge counts alone and with a source
// named.
void TaskRun::checkTriggers(const Task& task) {
    const CounterTriggers& triggers = task.counterTriggers;
    if (triggers.armType == DAQmx_Val_DigEdge && triggers.armSource.empty())
        throw DaqError(DAQmxErrorRouteSourceNotFound)
            .property("DAQmx_DigEdge_ArmStartTrig_Src")
            .requested("\"\"");
    if (task.kind() == TaskKind::CounterOutput) {
        const bool both = triggers.armType != DAQmx_Val_None && task.trigger.type != DAQmx_Val_None;
        if (both || triggers.pauseType != DAQmx_Val_None)
            throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
                .property(both ? "DAQmx_ArmStartTrig_Type" : "DAQmx_PauseTrig_Type")
                .hint(both ? "A counter output's arm start and start triggers together are not "
                             "simulated"
                           : "A counter output's pause trigger is not simulated");
        return;
    }
    if (triggers.pauseType == DAQmx_Val_None) return;
    if (task.timing.type == DAQmx_Val_SampClk)
        throw DaqError(DAQmxErrorCounterInputPauseTriggerAndSampleClockInvalid)
            .property("DAQmx_PauseTrig_Type");
    for (const auto& ch : task.counterChannels())
        if (ch.type() != DAQmx_Val_CountEdges)
            throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
                .property("DAQmx_PauseTrig_Type")
                .hint("A pause trigger holds an edge count only")
                .channel(ch.name());
    if (triggers.pauseSource.empty())
        throw DaqError(DAQmxErrorRouteSourceNotFound)
            .property("DAQmx_DigLvl_PauseTrig_Src")
            .requested("\"\"");
}

void TaskRun::triggerCounters(const Driver& sim, Task& task) {
    CounterRun& counters = task.counters;
    // checkTriggers() has refused an output with both triggers, so at most one of the two sources
    // is in use.
    const bool start =
        task.kind() == TaskKind::CounterOutput && task.trigger.type == DAQmx_Val_DigEdge;
    const std::string& source = start ? task.trigger.digitalSource : task.counterTriggers.armSource;
    const int32 edge = start ? task.trigger.digitalEdge : task.counterTriggers.armEdge;
    // A retriggerable output may have ended and started again several times since last seen.
    while (true) {
        // Starting one before armed() lets an edge at that very instant count.
        auto since = counters.waiting() ? std::optional<int64_t>(counters.armed() - 1)
                                        : counters.retriggerableSince(sim.now());
        if (!since) return;
        auto wave = startTriggerWave(sim, *task.device(), source, counters.armed());
        if (!wave) return;
        auto at = edgeAfter(*wave, *since, edge == DAQmx_Val_Rising);
        // An edge still to come is left for a later call. One already past starts the counters at
        // its own time, not at the time of this call, so late calls do not shift the pulses.
        if (!at || *at > sim.now()) return;
        counters.trigger(task.counterChannels(), *task.device(), *at);
    }
}

void TaskRun::beginDigital(Driver& sim, Task& task) {
    for (const auto& ch : task.channels().digital())
        if (ch.port != 0 || !ch.more.empty())
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("DAQmx_SampTimingType")
                .requested(valueName(DAQmx_Val_SampClk))
                .hint("Only port0 has a sample clock")
                .channel(ch.name);
    DigitalRun::Config cfg;
    cfg.output = task.kind() == TaskKind::DigitalOutput;
    cfg.channels = task.channels().digital().size();
    cfg.rate = task.timing.rate;
    cfg.finite = task.timing.sampleMode == DAQmx_Val_FiniteSamps;
    cfg.total = task.timing.samplesPerChannel;
    cfg.regenerate = task.regenMode == DAQmx_Val_AllowRegen;
    // The samples must be written before the start; they are kept in task.digital, not in a stream
    // of this class.
    if (cfg.output && task.digital.buffer().empty())
        throw DaqError(DAQmxErrorWriteBufferEmptyAtStart);
    task.digital.begin(*task.device(), cfg, sim.now(), follower_);
}

void TaskRun::endDigital(Driver& sim, Task& task) {
    if (!task.digital.active()) return;
    // The lines keep the sample under way when the generation stops.
    Device& device = *task.device();
    const auto& channels = task.channels().digital();
    // The sample must be read while the run is still active, so the lines are driven before
    // digital.end(). An input task drives nothing.
    if (auto sample = task.digital.sampleAt(sim.now()); sample && task.digital.config().output)
        for (size_t c = 0; c < channels.size(); ++c)
            device.driveLines(channels[c].port, channels[c].mask, task.digital.output(c, *sample),
                              sim.now());
    task.digital.end(device, sim.now());
}

void TaskRun::end(Driver& sim, Task& task) {
    endDigital(sim, task);
    task.watchdog.stop();
    task.counters.end(task.counterChannels(), *task.device(), sim.now());
    // The end time is published while the streams still exist, because publish() reads the clock
    // from them; only then may the serial go back to 0.
    if (clockSerial_ != 0) publish(task, sim.now());
    clockSerial_ = 0;
    follower_.reset();
    aiStream_.reset();
    if (aoStream_) {
        // Brings the generation up to the stop first, so that the values read below are those of
        // this moment and not of the last sync().
        aoStream_->sync(sim.now(), sim.unpaced());
        Device& device = *task.device();
        const auto& ao = task.channels().ao();
        for (size_t c = 0; c < ao.size(); ++c) {
            auto& out = device.aoOutput(ao[c].index());
            // A device model without idle behaviour keeps the value, whatever the channel says.
            int32 idle = device.model().ao.idleBehavior ? ao[c].idleBehavior()
                                                        : DAQmx_Val_MaintainExistingValue;
            // What is on the output at the stop stays, unless the channel goes to 0 V; unpaced,
            // every sample has been put out.
            const double now = sim.unpaced() ? aoStream_->lastGenerated(static_cast<int>(c))
                                                   .value_or(out.valueNow(sim.now()))
                                             : out.valueNow(sim.now());
            out.set(idle == DAQmx_Val_MaintainExistingValue ? now : 0.0, sim.now());
        }
        aoStream_.reset();
    }
    aoTrigger_.reset();
    error_ = 0;
}

// Must be asked before end(), which clears the error and the streams it reads. An error counts
// only for analog output; otherwise a finite run cut short gives a warning. A retriggerable output
// gives none, since it has no last sample to wait for.
int32 TaskRun::stopStatus(const Task& task) const {
    int32 status = error_ < 0 && task.kind() == TaskKind::AnalogOutput ? error_ : 0;
    if (status == 0 && aiStream_ && aiStream_->finite() && !aiStream_->acquisitionComplete())
        status = DAQmxWarningStoppedBeforeDone;
    if (status == 0 && aoStream_ && task.timing.sampleMode == DAQmx_Val_FiniteSamps &&
        !aoStream_->retriggerable() && !aoStream_->finished())
        status = DAQmxWarningStoppedBeforeDone;
    return status;
}

bool TaskRun::done() const {
    if (error_ < 0) throw DaqError(error_);
    if (aiStream_) return aiStream_->acquisitionComplete();
    // A retriggerable output is never done, as another trigger can start it again.
    if (aoStream_) return !aoStream_->retriggerable() && aoStream_->finished();
    return false;
}

void TaskRun::checkUnderflow(Driver& sim, const Task& task) {
    // The first error of a run stays, so waiters are woken once for it and not at each later
    // sync().
    if (!aoStream_ || !aoStream_->ranDry() || error_ != 0) return;
    error_ = task.device()->model().ao.underflowStatus;
    sim.changed().notify_all();
}

void TaskRun::triggerOutput(int64_t now, const Task& task) {
    if (!aoTrigger_) return;
    const auto clock = ClockRun::from(aoStream_->startTime(), task.timing.rate);
    // One past the current tick, as the bound itself is left out: if tickAt(now) is 5, `upTo` is 6
    // and a trigger at tick 5 is still taken.
    const uint64_t upTo = clock.tickAt(now) + 1;
    if (!aoStream_->triggered()) {
        auto tick = aoTrigger_->find(clock.origin, clock.rate, upTo);
        if (!tick) return;
        aoStream_->trigger(clock.timeOf(*tick));
    }
    // A retriggerable generation starts again at each trigger after it has all its samples out.
    while (aoStream_->retriggerable() && aoStream_->recordEnd() <= now) {
        const uint64_t from = clock.tickAtOrAfter(aoStream_->recordEnd());
        auto tick = aoTrigger_->findAgain(clock.origin, clock.rate, from, upTo);
        if (!tick || *tick >= upTo) return;
        aoStream_->retrigger(clock.timeOf(*tick));
    }
}

void TaskRun::sync(Driver& sim, const Task& task) {
    follow(task);
    // A follower goes no further than the end of the engine it follows, even if the simulator's
    // time has moved on.
    const int64_t now = follower_ ? std::min(sim.now(), follower_->end(*task.device())) : sim.now();
    if (aiStream_) {
        aiStream_->sync(now, sim.unpaced());
        if (aiStream_->overflowed() && error_ == 0) error_ = DAQmxErrorSamplesNoLongerAvailable;
    }
    if (aoStream_) {
        // The trigger is looked for before the stream moves on, so samples due since a trigger go
        // out in this same call; running dry can only be seen after that.
        triggerOutput(now, task);
        aoStream_->sync(now, sim.unpaced());
        checkUnderflow(sim, task);
    }
    // Comes last, so the device sees any trigger found in this call.
    if (clockSerial_ != 0) publish(task);
}

}  // namespace daqmxsim
