#include "Task.h"

#include <algorithm>
#include <cmath>

#include "ChannelNames.h"
#include "CounterRoutes.h"
#include "DaqError.h"
#include "Driver.h"
#include "SampleClock.h"

namespace daqmxsim {

namespace {

// The most samples (all channels) an output buffer may hold: 512 MB of doubles.
constexpr uint64_t kMaxOutputSamples = uint64_t{1} << 26;

bool namesMatch(const std::string& wanted, const std::string& name, const std::string& physical) {
    std::string_view w = wanted;
    if (w.size() > 1 && w[0] == '/' && sameName(w.substr(1), physical)) return true;
    return sameName(w, name) || sameName(w, physical);
}

template <class Channel>
std::vector<Channel*> select(std::vector<Channel>& channels, const char* names) {
    std::vector<Channel*> chosen;
    std::string list = names ? names : "";
    if (trim(list).empty()) {
        for (auto& ch : channels) chosen.push_back(&ch);
        if (chosen.empty()) throw DaqError(DAQmxErrorNoChansInTask);
        return chosen;
    }
    size_t start = 0;
    while (true) {
        size_t comma = list.find(',', start);
        std::string item = trim(list.substr(start, comma - start));
        auto it = std::find_if(channels.begin(), channels.end(), [&](const Channel& ch) {
            return namesMatch(item, ch.name(), ch.physical());
        });
        if (it == channels.end()) throw DaqError(DAQmxErrorChanNotInTask).channel(item);
        chosen.push_back(&*it);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return chosen;
}

const char* kindName(TaskKind kind) {
    switch (kind) {
        case TaskKind::AnalogInput:
            return "analog input";
        case TaskKind::AnalogOutput:
            return "analog output";
        case TaskKind::DigitalInput:
            return "digital input";
        case TaskKind::DigitalOutput:
            return "digital output";
        case TaskKind::CounterInput:
            return "counter input";
        case TaskKind::CounterOutput:
            return "counter output";
        case TaskKind::Empty:
            break;
    }
    return "no";
}

}  // namespace

uint64_t defaultInputBuffer(double rate, uint64_t requested) {
    uint64_t minimum = rate <= 100 ? 1000 : rate <= 10e3 ? 10000 : rate <= 1e6 ? 100000 : 1000000;
    return std::max(requested, minimum);
}

Task::Task(uint32_t id, std::string name) : id_(id), name_(std::move(name)) {}

Device& Task::requireDevice() const {
    if (!device_) throw DaqError(DAQmxErrorNoChansInTask);
    return *device_;
}

int Task::channelCount() const {
    return static_cast<int>(ai_.size() + ao_.size() + digital_.size() + counters.channels().size());
}

void Task::setKind(Device& device, TaskKind kind) {
    if (running()) throw DaqError(DAQmxErrorCannotPerformOpWhenTaskRunning);
    if (kind_ != TaskKind::Empty && (kind_ != kind || device_ != &device)) {
        throw DaqError(DAQmxErrorChanTypeMismatchForTask)
            .hint(std::string("Task holds ") + kindName(kind_) + " channels of " + device_->name());
    }
    kind_ = kind;
    device_ = &device;
    aoStream_.reset();  // its layout follows the channels
    if (state_ > TaskState::Verified) state_ = TaskState::Verified;
}

void Task::checkNewChannel(const std::string& name) {
    auto taken = [&](const auto& channels) {
        return std::any_of(channels.begin(), channels.end(),
                           [&](const auto& ch) { return ch.name() == name; });
    };
    bool digitalTaken = std::any_of(digital_.begin(), digital_.end(),
                                    [&](const DigitalChannel& ch) { return ch.name == name; });
    if (taken(ai_) || taken(ao_) || taken(counters.channels()) || digitalTaken)
        throw DaqError(DAQmxErrorChanAlreadyInTask).channel(name);
}

void Task::addAiChannel(Device& device, const PhysicalChannel& ch, const char* name, int32 config,
                        double min, double max) {
    const auto& model = device.model();
    const bool internal = ch.kind == kAoLoopbackKind;
    const int index = internal ? model.ai.channels + ch.index : ch.index;
    if (ch.index < 0 || index >= (internal ? device.sampledChannels() : model.ai.channels))
        throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).device(device.name()).channel(ch.name());
    PhysicalChannel named = ch;
    named.device = device.name();
    std::string physical = named.name();
    std::string assigned = name && *name ? name : physical;
    AiChannel channel(model, physical, assigned, index, config, min, max);
    setKind(device, TaskKind::AnalogInput);
    checkNewChannel(assigned);
    ai_.push_back(std::move(channel));
}

void Task::addAoChannel(Device& device, const PhysicalChannel& ch, const char* name, double min,
                        double max) {
    const auto& model = device.model();
    if (ch.index >= model.ao.channels)
        throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).device(device.name()).channel(ch.name());
    std::string physical = device.name() + "/ao" + std::to_string(ch.index);
    std::string assigned = name && *name ? name : physical;
    AoChannel channel(model, physical, assigned, ch.index, min, max);
    setKind(device, TaskKind::AnalogOutput);
    checkNewChannel(assigned);
    ao_.push_back(std::move(channel));
}

void Task::addDigitalChannels(Device& device, const PhysicalChannel& ch, ChannelNamer& names,
                              bool output, int32 grouping) {
    const auto& ports = device.model().portLines;
    bool exists = ch.kind == "port" && ch.index < static_cast<int>(ports.size()) &&
                  ch.lastLine < (ch.index < static_cast<int>(ports.size()) ? ports[ch.index] : 0);
    if (!exists)
        throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).device(device.name()).channel(ch.name());
    if (grouping != DAQmx_Val_ChanPerLine && grouping != DAQmx_Val_ChanForAllLines)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_DI_LineGrouping")
            .requested(std::to_string(grouping));
    int first = ch.line >= 0 ? ch.line : 0;
    int last = ch.line >= 0 ? ch.lastLine : ports[ch.index] - 1;
    std::string portName = device.name() + "/port" + std::to_string(ch.index);
    std::vector<DigitalChannel> added;
    auto mask = [](int from, int to) {
        uint32_t m = 0;
        for (int l = from; l <= to; ++l) m |= 1u << l;
        return m;
    };
    if (grouping == DAQmx_Val_ChanForAllLines) {
        PhysicalChannel named = ch;
        named.device = device.name();
        std::string physical = ch.line >= 0 ? named.name() : portName;
        // Several lines of a port are named after the first, as the driver does.
        std::string fallback = ch.line >= 0 && last > first
                                   ? portName + "/line" + std::to_string(first) + "..."
                                   : physical;
        added.push_back({physical, names.next(fallback), ch.index, mask(first, last)});
    } else {
        for (int l = first; l <= last; ++l) {
            std::string physical = portName + "/line" + std::to_string(l);
            added.push_back({physical, names.next(physical), ch.index, mask(l, l)});
        }
    }
    setKind(device, output ? TaskKind::DigitalOutput : TaskKind::DigitalInput);
    for (const auto& d : added) {
        checkNewChannel(d.name);
        digital_.push_back(d);
    }
}

void Task::addCounterChannel(Device& device, CounterChannel channel) {
    setKind(device, channel.output() ? TaskKind::CounterOutput : TaskKind::CounterInput);
    checkNewChannel(channel.name());
    counters.channels().push_back(std::move(channel));
}

void Task::rollback(const ChannelMark& mark) {
    aoStream_.reset();
    kind_ = mark.kind;
    device_ = mark.device;
    ai_.erase(ai_.begin() + static_cast<std::ptrdiff_t>(mark.ai), ai_.end());
    ao_.erase(ao_.begin() + static_cast<std::ptrdiff_t>(mark.ao), ao_.end());
    digital_.erase(digital_.begin() + static_cast<std::ptrdiff_t>(mark.digital), digital_.end());
    auto& ctr = counters.channels();
    ctr.erase(ctr.begin() + static_cast<std::ptrdiff_t>(mark.counter), ctr.end());
}

std::vector<AiChannel*> Task::aiChannels(const char* names) {
    requireDevice();
    if (kind_ != TaskKind::AnalogInput)
        throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext);
    return select(ai_, names);
}

std::vector<AoChannel*> Task::aoChannels(const char* names) {
    requireDevice();
    if (kind_ != TaskKind::AnalogOutput)
        throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext);
    return select(ao_, names);
}

void Task::checkSettable(const char* property) const {
    if (running()) throw DaqError(DAQmxErrorPropertyNotSettableWhenTaskRunning).property(property);
}

uint64_t Task::outputBufferSize() const {
    if (bufferSize) return *bufferSize;
    return timing.samplesPerChannel;
}

AoStream& Task::outputBuffer() {
    if (!aoStream_) {
        AoStream::Config cfg;
        cfg.channels = static_cast<int>(ao_.size());
        cfg.rate = timing.rate;
        cfg.finite = timing.sampleMode == DAQmx_Val_FiniteSamps;
        cfg.total = timing.samplesPerChannel;
        cfg.bufferSize = outputBufferSize();
        cfg.regenerate = regenMode == DAQmx_Val_AllowRegen;
        if (cfg.bufferSize > kMaxOutputSamples / static_cast<uint64_t>(cfg.channels))
            throw DaqError(DAQmxErrorPALMemoryFull)
                .property("DAQmx_Buf_Output_BufSize")
                .requested(std::to_string(cfg.bufferSize))
                .hint("Maximum Value: " + std::to_string(kMaxOutputSamples / cfg.channels));
        aoStream_ = std::make_shared<AoStream>(cfg);
    }
    return *aoStream_;
}

void Task::discardOutputBuffer() {
    if (!running()) aoStream_.reset();
}

void Task::verifyTrigger() const {
    if (trigger.type != DAQmx_Val_AnlgEdge && trigger.type != DAQmx_Val_AnlgWin) return;
    const std::string& source = trigger.analogChannel();
    const bool window = trigger.type == DAQmx_Val_AnlgWin;
    const char* sourceProperty =
        window ? "DAQmx_AnlgWin_StartTrig_Src" : "DAQmx_AnlgEdge_StartTrig_Src";
    if (source.empty())
        throw DaqError(DAQmxErrorRouteSourceNotFound).property(sourceProperty).requested("\"\"");
    if (window && trigger.windowTop < trigger.windowBottom)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_AnlgWin_StartTrig_Btm")
            .requested(trigger.windowBottom)
            .hint("Maximum Value: " + formatValue(trigger.windowTop));
    auto it = std::find_if(ai_.begin(), ai_.end(), [&](const AiChannel& ch) {
        return namesMatch(source, ch.name(), ch.physical());
    });
    // An analog trigger input (APFI) is no channel of the scan list.
    const bool triggerInput = source.compare(source.rfind('/') + 1, 4, "APFI") == 0;
    if (device_->model().ai.triggerMustBeFirst && it != ai_.begin() && !triggerInput) {
        throw DaqError(DAQmxErrorAnalogTrigChanNotFirstInScanList)
            .property(sourceProperty)
            .requested(source)
            .device(device_->name());
    }
    if (it == ai_.end()) return;
    VoltageRange r = it->range();
    auto checkLevel = [&](const char* property, double v) {
        if (v >= r.low && v <= r.high) return;
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property(property)
            .requested(v)
            .hint(v > r.high ? "Maximum Value: " + formatValue(r.high)
                             : "Minimum Value: " + formatValue(r.low))
            .channel(it->physical());
    };
    if (trigger.type == DAQmx_Val_AnlgEdge) {
        checkLevel("DAQmx_AnlgEdge_StartTrig_Lvl", trigger.level);
    } else {
        checkLevel("DAQmx_AnlgWin_StartTrig_Top", trigger.windowTop);
        checkLevel("DAQmx_AnlgWin_StartTrig_Btm", trigger.windowBottom);
    }
}

void Task::verifyAi() {
    const auto& model = device_->model().ai;
    for (const auto& ch : ai_) ch.range();
    if (!timed()) {
        if (trigger.type != DAQmx_Val_None || reference.type != DAQmx_Val_None)
            throw DaqError(DAQmxErrorTrigWhenOnDemandSampTiming)
                .property("DAQmx_SampTimingType")
                .requested(valueName(DAQmx_Val_OnDemand));
        if (!model.onDemand)
            throw DaqError(DAQmxErrorOnDemandNotSupportedForAI)
                .property("DAQmx_SampTimingType")
                .requested(valueName(DAQmx_Val_OnDemand))
                .device(device_->name());
        return;
    }
    int n = static_cast<int>(ai_.size());
    double maxRate = maxAiSampleRate(model, n);
    if (timing.source.empty() && timing.rate > maxRate * (1 + 1e-9)) {
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_SampClk_Rate")
            .requested(timing.rate)
            .hint("Maximum Value: " + formatValue(maxRate))
            .device(device_->name());
    }
    if (model.convertClock && timing.convertRate && !model.simultaneous &&
        *timing.convertRate * (1 + 1e-9) < timing.rate * n) {
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_AI_Conv_Rate")
            .requested(*timing.convertRate)
            .hint("Minimum Value: " + formatValue(timing.rate * n))
            .device(device_->name());
    }
    if (timing.sampleMode == DAQmx_Val_FiniteSamps && timing.samplesPerChannel < 2)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_SampQuant_SampPerChan")
            .requested(std::to_string(timing.samplesPerChannel))
            .hint("Minimum Value: 2")
            .device(device_->name());
    verifyTrigger();
    if (reference.type == DAQmx_Val_None) return;
    if (timing.sampleMode != DAQmx_Val_FiniteSamps)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_SampQuant_SampMode")
            .requested(valueName(timing.sampleMode))
            .hint("Possible Values: DAQmx_Val_FiniteSamps (with a reference trigger)");
    if (pretriggerSamples >= timing.samplesPerChannel)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_RefTrig_PretrigSamples")
            .requested(std::to_string(pretriggerSamples))
            .hint("Maximum Value: " + std::to_string(timing.samplesPerChannel - 1));
}

void Task::verify(Driver&) {
    if (kind_ == TaskKind::Empty) throw DaqError(DAQmxErrorNoChansInTask);
    if (trigger.type == DAQmx_Val_DigEdge && trigger.digitalSource.empty())
        throw DaqError(DAQmxErrorRouteSourceNotFound)
            .property("DAQmx_DigEdge_StartTrig_Src")
            .requested("\"\"");
    if (timed() && !timing.unroutedSource.empty())
        throw DaqError(DAQmxErrorRouteSourceNotFound)
            .property("DAQmx_SampClk_Src")
            .requested(timing.unroutedSource)
            .device(device_->name());
    if (kind_ == TaskKind::AnalogInput) verifyAi();
    if (kind_ == TaskKind::AnalogOutput) {
        for (const auto& ch : ao_) ch.dacRange();
        if (!timed() && !device_->model().ao.onDemand)
            throw DaqError(DAQmxErrorOnDemandNotSupportedForAO).device(device_->name());
    }
    if (state_ < TaskState::Verified) state_ = TaskState::Verified;
}

void Task::reserve(Driver& sim) {
    verify(sim);
    if (state_ >= TaskState::Reserved) return;
    const std::string& dev = device_->name();
    std::vector<Resource> resources;
    if (kind_ == TaskKind::AnalogInput) resources.push_back({dev + "/ai", false});
    if (kind_ == TaskKind::AnalogOutput) {
        if (timed()) resources.push_back({dev + "/aoTiming", false});
        for (const auto& ch : ao_) resources.push_back({ch.physical(), false});
    }
    for (const auto& ch : digital_)
        for (int l = 0; l < 32; ++l)
            if (ch.mask & (1u << l))
                resources.push_back(
                    {dev + "/port" + std::to_string(ch.port) + "/line" + std::to_string(l), false});
    for (const auto& ch : counters.channels()) resources.push_back({ch.physical(), false});
    for (const auto* term : {&exports.startTrigger, &exports.sampleClock, &exports.convertClock})
        if (!term->empty()) resources.push_back({dev + "/" + *term, true});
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
            if (state_ < TaskState::Committed) state_ = TaskState::Committed;
            return;
        case DAQmx_Val_Task_Reserve:
            reserve(sim);
            return;
        case DAQmx_Val_Task_Unreserve:
        case DAQmx_Val_Task_Abort:
            release(sim);
            if (kind_ != TaskKind::Empty) state_ = TaskState::Verified;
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
    TaskState before = state_;
    reserve(sim);
    try {
        beginRun(sim);
    } catch (...) {
        if (before < TaskState::Reserved) {
            sim.reservations().release(id_);
            state_ = TaskState::Verified;
        }
        throw;
    }
    stateBeforeStart_ = std::max(before, TaskState::Verified);
    state_ = TaskState::Running;
    events.restart();
}

std::vector<SampledChannel> Task::sampledChannels() const {
    const auto& model = device_->model().ai;
    int n = static_cast<int>(ai_.size());
    double skew = 0.0;
    if (!model.simultaneous) {
        double conv = model.convertClock
                          ? timing.convertRate.value_or(defaultConvertRate(model, n, timing.rate))
                          : model.maxAggregateRate;
        skew = std::min(1.0 / conv, 1.0 / (timing.rate * n));
    }
    std::vector<SampledChannel> channels;
    for (int c = 0; c < n; ++c) {
        const auto& ch = ai_[c];
        channels.push_back({withinLimits(device_->signal(ch.index()), ch.index(), ch.requestedMin(),
                                         ch.requestedMax()),
                            device_->loopback(ch.index()), Quantizer(ch.range(), ch.resolution()),
                            c * skew});
    }
    return channels;
}

TriggerWatch Task::digitalWatch(Driver& sim, const StartTrigger& settings) const {
    Terminal terminal;
    parseTerminal(settings.digitalSource, terminal);
    TriggerSource source = device_->triggerSource(terminal.name());
    const Device* lineDevice = nullptr;
    int port = 0, line = 0;
    if (source.kind == TriggerSource::Kind::Line) {
        auto lines = parseChannelList(source.line);
        lineDevice = sim.findDevice(lines.at(0).device);
        port = lines[0].index;
        line = std::max(lines[0].line, 0);
    }
    return TriggerWatch(source, lineDevice, port, line, settings.digitalEdge == DAQmx_Val_Rising);
}

TriggerWatch Task::analogWatch(const StartTrigger& settings,
                               const std::vector<SampledChannel>& channels) const {
    const std::string& source = settings.analogChannel();
    for (size_t c = 0; c < ai_.size(); ++c)
        if (namesMatch(source, ai_[c].name(), ai_[c].physical()))
            return TriggerWatch(settings, channels[c]);
    // An analog trigger input with nothing simulated on it reads 0 V.
    if (source.compare(source.rfind('/') + 1, 4, "APFI") == 0) {
        SignalSpec ground;
        ground.kind = SignalSpec::Kind::Dc;
        return TriggerWatch(settings,
                            SampledChannel{ground, nullptr, Quantizer({-10, 10}, 16), 0.0});
    }
    auto parsed = parseChannelList(source);
    int index = parsed.at(0).index;
    const auto& terminal = device_->model().ai.terminals.front();
    SampledChannel ch{device_->signal(index), device_->loopback(index),
                      Quantizer(terminal.ranges.back(), terminal.resolution), 0.0};
    return TriggerWatch(settings, ch);
}

TriggerWatch Task::watchFor(Driver& sim, const StartTrigger& settings,
                            const std::vector<SampledChannel>& channels) const {
    if (settings.type == DAQmx_Val_DigEdge) return digitalWatch(sim, settings);
    if (settings.type == DAQmx_Val_AnlgEdge || settings.type == DAQmx_Val_AnlgWin)
        return analogWatch(settings, channels);
    return TriggerWatch();
}

void Task::beginAiRun(Driver& sim) {
    auto channels = sampledChannels();
    TriggerWatch watch = watchFor(sim, trigger, channels);
    std::optional<TriggerWatch> referenceWatch;
    if (reference.type != DAQmx_Val_None) referenceWatch = watchFor(sim, reference, channels);
    AiStream::Config cfg;
    cfg.pretrigger = pretriggerSamples;
    cfg.rate = timing.rate;
    cfg.finite = timing.sampleMode != DAQmx_Val_ContSamps;
    cfg.total = timing.samplesPerChannel;
    cfg.bufferSize = cfg.finite ? cfg.total : defaultInputBuffer(cfg.rate, cfg.total);
    cfg.startTime = sim.now();
    aiStream_ = std::make_unique<AiStream>(cfg, std::move(channels), std::move(watch),
                                           std::move(referenceWatch));
}

void Task::beginAoRun(Driver& sim) {
    AoStream& stream = outputBuffer();
    if (stream.written() == 0) throw DaqError(DAQmxErrorWriteBufferEmptyAtStart);
    if (stream.written() < 2 && regenMode == DAQmx_Val_DoNotAllowRegen)
        throw DaqError(DAQmxErrorNotEnoughSampsWrittenForInitialXferRqstCondition);
    stream.start(sim.now());
    aoTrigger_.reset();
    if (trigger.type == DAQmx_Val_DigEdge)
        aoTrigger_ = digitalWatch(sim, trigger);
    else
        stream.trigger(sim.now());
    for (size_t c = 0; c < ao_.size(); ++c)
        device_->aoOutput(ao_[c].index()).attach(&stream, static_cast<int>(c));
}

void Task::beginRun(Driver& sim) {
    streamError_ = 0;
    if (kind_ == TaskKind::CounterInput)
        for (const auto& ch : counters.channels()) counterInputs(sim, *device_, ch);
    if (kind_ == TaskKind::CounterInput || kind_ == TaskKind::CounterOutput)
        counters.begin(device_->model(), sim.now(), pulsesToGenerate());
    if (!timed()) return;
    if (kind_ == TaskKind::AnalogInput) beginAiRun(sim);
    if (kind_ == TaskKind::AnalogOutput) beginAoRun(sim);
}

uint64_t Task::pulsesToGenerate() const {
    // Without timing a counter output makes one pulse.
    if (timing.type != DAQmx_Val_Implicit) return 1;
    return timing.sampleMode == DAQmx_Val_FiniteSamps ? timing.samplesPerChannel
                                                      : PulseTrain::kEndless;
}

void Task::endRun(Driver& sim) {
    counters.end(sim.now());
    aiStream_.reset();
    if (aoStream_) {
        aoStream_->sync(sim.now(), sim.unpaced());
        for (size_t c = 0; c < ao_.size(); ++c) {
            auto& out = device_->aoOutput(ao_[c].index());
            auto last = aoStream_->lastGenerated(static_cast<int>(c));
            int32 idle = device_->model().ao.idleBehavior ? ao_[c].idleBehavior()
                                                          : DAQmx_Val_MaintainExistingValue;
            double hold = idle == DAQmx_Val_MaintainExistingValue
                              ? last.value_or(out.valueNow(sim.now()))
                              : 0.0;
            out.set(hold, sim.now());
            out.retire(aoStream_, static_cast<int>(c), sim.now());
        }
        aoStream_.reset();
    }
    aoTrigger_.reset();
}

int32 Task::stop(Driver& sim) {
    if (!running()) return 0;
    sync(sim);
    int32 status = streamError_ < 0 && kind_ == TaskKind::AnalogOutput ? streamError_ : 0;
    if (status == 0 && aiStream_ && aiStream_->finite() && !aiStream_->acquisitionComplete())
        status = DAQmxWarningStoppedBeforeDone;
    if (status == 0 && aoStream_ && timing.sampleMode == DAQmx_Val_FiniteSamps &&
        !aoStream_->finished())
        status = DAQmxWarningStoppedBeforeDone;
    endRun(sim);
    streamError_ = 0;
    state_ = stateBeforeStart_;
    if (state_ < TaskState::Reserved) sim.reservations().release(id_);
    return status;
}

void Task::release(Driver& sim) {
    if (running()) endRun(sim);
    sim.reservations().release(id_);
    if (state_ > TaskState::Verified) state_ = TaskState::Verified;
    streamError_ = 0;
}

void Task::checkUnderflow(Driver& sim) {
    if (!aoStream_ || !aoStream_->ranDry() || streamError_ != 0) return;
    streamError_ = device_->model().ao.underflowStatus;
    sim.changed().notify_all();
}

void Task::sync(Driver& sim) {
    if (!running()) return;
    int64_t now = sim.now();
    if (aiStream_) {
        aiStream_->sync(now, sim.unpaced());
        if (aiStream_->overflowed() && streamError_ == 0)
            streamError_ = DAQmxErrorSamplesNoLongerAvailable;
    }
    if (aoStream_) {
        if (aoTrigger_ && !aoStream_->triggered()) {
            auto start = aoStream_->startTime();
            auto ticks =
                static_cast<uint64_t>(std::max<long double>(0, (now - start) * timing.rate / 1e9L));
            if (auto tick = aoTrigger_->find(start, timing.rate, ticks + 1))
                aoStream_->trigger(start +
                                   static_cast<int64_t>(std::llround(
                                       static_cast<long double>(*tick) * 1e9L / timing.rate)));
        }
        aoStream_->sync(now, sim.unpaced());
        checkUnderflow(sim);
    }
}

bool Task::done(Driver& sim) {
    if (!running()) return true;
    sync(sim);
    if (streamError_ < 0) throw DaqError(streamError_);
    if (aiStream_) return aiStream_->acquisitionComplete();
    if (aoStream_) return aoStream_->finished();
    if (kind_ == TaskKind::CounterOutput) return counters.finished(sim.now());
    return false;
}

}  // namespace daqmxsim
