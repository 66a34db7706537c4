/*
 * Moves one task between its states and gathers what each state needs. Adding a channel goes
 * through claim(), which refuses a running task and drops any higher state to Verified. start()
 * goes through reserve(), and reserve() through verify(), so a caller may start an unverified task
 * directly. While the task runs, sync() brings the run up to the simulated clock, and stop() and
 * done() call it before they judge the run. stateBeforeStart_ links start() to stop(): it decides
 * which state returns and whether the reservations are kept.
 */
#include "Task.h"

#include <algorithm>

#include "AiConversion.h"
#include "DaqError.h"
#include "Driver.h"
#include "Reservations.h"
#include "SampleClock.h"
#include "TaskVerification.h"

namespace daqmxsim {

Task::Task(uint32_t id, std::string name) : id_(id), name_(std::move(name)) {}

// Dropping to Verified makes the next reserve() build its resource list again, with the new
// channel in it.
void Task::claim(Device& device, TaskKind kind) {
    if (running()) throw DaqError(DAQmxErrorCannotPerformOpWhenTaskRunning);
    channels_.claim(device, kind);
    run_.discardOutputBuffer();  // its layout follows the channels
    if (state_ > TaskState::Verified) state_ = TaskState::Verified;
}

void Task::addAiChannel(Device& device, const PhysicalChannel& ch, const char* name, int32 config,
                        double min, double max) {
    // The channel is made before claim(), so a throw here leaves the task's kind, state and output
    // buffer as they were. The other add methods that build channels keep the same order.
    AiChannel channel = TaskChannels::makeAi(device, ch, name, config, min, max);
    claim(device, TaskKind::AnalogInput);
    channels_.add(std::move(channel));
}

void Task::addAoChannel(Device& device, const PhysicalChannel& ch, const char* name, double min,
                        double max) {
    AoChannel channel = TaskChannels::makeAo(device, ch, name, min, max);
    claim(device, TaskKind::AnalogOutput);
    channels_.add(std::move(channel));
}

void Task::addDigitalChannels(Device& device, const PhysicalChannel& ch, ChannelNamer& names,
                              bool output, int32 grouping) {
    auto made = TaskChannels::makeDigital(device, ch, names, grouping);
    claim(device, output ? TaskKind::DigitalOutput : TaskKind::DigitalInput);
    for (const auto& d : made) channels_.add(d);
}

void Task::addDigitalChannel(Device& device, const DigitalChannel& channel, bool output) {
    claim(device, output ? TaskKind::DigitalOutput : TaskKind::DigitalInput);
    channels_.add(channel);
}

void Task::addCounterChannel(Device& device, CounterChannel channel) {
    claim(device, channel.output() ? TaskKind::CounterOutput : TaskKind::CounterInput);
    channels_.add(std::move(channel));
}

void Task::rollback(const ChannelMark& mark) {
    run_.discardOutputBuffer();
    channels_.rollback(mark);
}

void Task::checkSettable(const char* property) const {
    if (running()) throw DaqError(DAQmxErrorPropertyNotSettableWhenTaskRunning).property(property);
}

uint64_t Task::outputBufferSize() const {
    if (bufferSize) return *bufferSize;
    return timing.samplesPerChannel;
}

// A size that was set wins, even zero. Otherwise an untimed task gets 0, a finite one exactly its
// samples per channel (1000 by default), and a continuous one a default worked out from the rate
// and that count.
uint64_t Task::inputBufferSize(double rate) const {
    if (inputBufSize) return *inputBufSize;
    if (!timed()) return 0;
    const uint64_t total = timing.samplesPerChannel;
    return timing.sampleMode == DAQmx_Val_ContSamps ? defaultInputBuffer(rate, total) : total;
}

// Does nothing while running, where claim() would throw.
void Task::discardOutputBuffer() {
    if (running()) return;
    run_.discardOutputBuffer();
    digital.buffer().clear();
}

void Task::verify(Driver&) {
    TaskVerification(*this).check();
    if (state_ < TaskState::Verified) state_ = TaskState::Verified;
}

// The check runs even when the task is already reserved, so settings changed since then are looked
// at again before the early return.
void Task::reserve(Driver& sim) {
    verify(sim);
    if (state_ >= TaskState::Reserved) return;
    const std::string& dev = device()->name();
    std::vector<Resource> resources;
    if (kind() == TaskKind::AnalogInput) resources.push_back({dev + "/ai", false});
    // A clocked output task also names the device's one "aoTiming" entry, whatever its channels;
    // an on-demand task names only its channels.
    if (kind() == TaskKind::AnalogOutput) {
        if (timed()) resources.push_back({dev + "/aoTiming", false});
        for (const auto& ch : channels_.ao()) resources.push_back({ch.physical(), false});
    }
    const bool reads = kind() == TaskKind::DigitalInput;
    // Digital lines are reserved per port with a mask, so a channel spanning two ports adds two
    // entries. Parts without lines are skipped.
    for (const auto& ch : channels_.digital())
        for (const PortLines& part : ch.parts())
            if (part.mask != 0)
                resources.push_back(
                    {dev + "/port" + std::to_string(part.port), false, part.mask, reads});
    for (const auto& ch : channels_.counter()) resources.push_back({ch.physical(), false});
    for (const auto* term : {&exports.startTrigger, &exports.sampleClock, &exports.convertClock})
        if (!term->empty()) resources.push_back({dev + "/" + *term, true});
    // The state rises only after this returns; if it throws, the task is not marked Reserved.
    sim.reservations().reserve(id_, resources);
    state_ = TaskState::Reserved;
}

void Task::control(Driver& sim, int32 action) {
    switch (action) {
        case DAQmx_Val_Task_Start:
            start(sim);
            return;
        case DAQmx_Val_Task_Stop:
            stop(sim);
            return;
        case DAQmx_Val_Task_Verify:
            verify(sim);
            return;
        case DAQmx_Val_Task_Commit:
            reserve(sim);
            // The comparison keeps a running task Running, since reserve() returns early for it.
            if (state_ < TaskState::Committed) state_ = TaskState::Committed;
            return;
        case DAQmx_Val_Task_Reserve:
            reserve(sim);
            return;
        case DAQmx_Val_Task_Unreserve:
        case DAQmx_Val_Task_Abort:
            release(sim);
            if (kind() != TaskKind::Empty) state_ = TaskState::Verified;
            return;
        default:
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("action")
                .requested(std::to_string(action))
                .hint("Possible Values: DAQmx_Val_Task_Start to DAQmx_Val_Task_Abort (0 to 6)");
    }
}

void Task::start(Driver& sim) {
    if (running()) throw DaqError(DAQmxErrorCannotPerformOpWhenTaskRunning);
    // Taken before reserve() raises the state, to tell a reservation made by this call from one
    // the caller already held.
    TaskState before = state_;
    reserve(sim);
    try {
        run_.begin(sim, *this);
    } catch (...) {
        // A failed start gives back only what it reserved itself; a task that was Reserved or
        // Committed stays so.
        if (before < TaskState::Reserved) {
            sim.reservations().release(id_);
            state_ = TaskState::Verified;
        }
        throw;
    }
    // A task started from Unverified has passed verify() by now, so it comes back as Verified. One
    // started from Committed comes back as Committed and keeps its reservations.
    stateBeforeStart_ = std::max(before, TaskState::Verified);
    state_ = TaskState::Running;
    events.restart();
}

// The task must have a device. Each channel's offset is its position times the skew, which stays
// zero on a device that samples simultaneously.
std::vector<SampledChannel> Task::sampledChannels() const {
    Device& device = *channels_.device();
    const auto& model = device.model().ai;
    const auto& ai = channels_.ai();
    int n = static_cast<int>(ai.size());
    double skew = 0.0;
    if (!model.simultaneous) {
        double conv = model.convertClock
                          ? timing.convertRate.value_or(defaultConvertRate(model, n, timing.rate))
                          : model.maxAggregateRate;
        // The cap keeps the whole scan within one sample period. With 4 channels at 1000 Hz it is
        // 250 us: a convert rate of 10000 gives 100 us, but 2000 would give 500 us and is cut to
        // 250, putting the last channel at 750 us.
        skew = std::min(1.0 / conv, 1.0 / (timing.rate * n));
    }
    std::vector<SampledChannel> sampled;
    for (int c = 0; c < n; ++c) {
        const auto& ch = ai[c];
        const VoltageRange limits = signalLimits(ch);
        sampled.push_back(
            {withinLimits(device.signal(ch.index()), ch.index(), limits.low, limits.high),
             device.loopback(ch.index()), signalQuantizer(ch), c * skew});
    }
    return sampled;
}

int32 Task::stop(Driver& sim) {
    if (!running()) return 0;
    // Brings in and logs what is due up to now, before the status is taken and the run ended.
    sync(sim);
    int32 status = run_.stopStatus(*this);
    run_.end(sim, *this);
    log.close();
    state_ = stateBeforeStart_;
    // Below Reserved means start() made the reservation, so it ends with the run.
    if (state_ < TaskState::Reserved) sim.reservations().release(id_);
    return status;
}

// Unlike stop(), this does not sync first and reports no status, and it never returns to Reserved
// or Committed.
void Task::release(Driver& sim) {
    if (running()) run_.end(sim, *this);
    log.close();
    sim.reservations().release(id_);
    if (state_ > TaskState::Verified) state_ = TaskState::Verified;
}

// A log that cannot take the samples fails the call that brought them in; a stop then leaves
// the task running.
void Task::sync(Driver& sim) {
    if (!running()) return;
    if (kind() == TaskKind::Watchdog) watchdog.sync(*device(), sim.now());
    // Counter triggers are handled before the run is synced.
    if (kind() == TaskKind::CounterOutput || kind() == TaskKind::CounterInput)
        run_.triggerCounters(sim, *this);
    run_.sync(sim, *this);
    // Comes last, so that the log gets the samples the sync has just brought in.
    drainToLog();
}

bool Task::handshakes() const {
    const bool lines = kind() == TaskKind::DigitalInput || kind() == TaskKind::DigitalOutput;
    return lines && device() && device()->model().handshaking;
}

bool Task::done(Driver& sim) {
    if (!running()) return true;
    // An on-demand task has nothing to finish: each read or write is done when it returns.
    const bool counter = kind() == TaskKind::CounterInput || kind() == TaskKind::CounterOutput;
    // Counter tasks go on to the checks below even without a sample clock.
    if (!counter && !timed()) return true;
    sync(sim);
    if (kind() == TaskKind::CounterOutput) return counters.finished(sim.now());
    // A continuous digital run is never done; a finite one is once its completed count reaches the
    // total.
    if (digital.active())
        return digital.config().finite && digital.completed(sim.now()) >= digital.config().total;
    return run_.done();
}

}  // namespace daqmxsim
