/*
 * Turns parsed physical channels into the channel objects of a task and keeps them in one list per
 * kind. The make functions check a channel against the device model and return it without storing
 * it. claim ties the task to one kind and one device, and add stores a channel once its name is
 * known to be free. add does not look at the kind, so claim has to come first for that rule to
 * hold. rollback returns the task to an earlier Mark, and the select functions find stored
 * channels by name.
 */
#include "TaskChannels.h"

#include <algorithm>
#include <bit>

#include "ChannelNames.h"
#include "DaqError.h"

namespace daqmxsim {

namespace {

// The pointers lead into the vector itself, so they are valid only until a channel is added or
// removed. A null or blank list selects all channels and throws if there are none.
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
        // Without a further comma the length is npos - start, which substr cuts to the rest of the
        // string. For "a, b" the items are "a" and, after trimming, "b".
        std::string item = trim(list.substr(start, comma - start));
        auto it = std::find_if(channels.begin(), channels.end(), [&](const Channel& ch) {
            return namesMatch(item, ch.name(), ch.physical());
        });
        // An empty item, as in "a,,b", is looked up like any other name and not skipped.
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
        case TaskKind::Watchdog:
            return "watchdog";
        case TaskKind::Empty:
            break;
    }
    return "no";
}

uint32_t lineMask(int from, int to) {
    uint32_t m = 0;
    for (int l = from; l <= to; ++l) m |= 1u << l;
    return m;
}

}  // namespace

const char* engineName(TaskKind kind) {
    switch (kind) {
        case TaskKind::AnalogInput:
            return "ai";
        case TaskKind::AnalogOutput:
            return "ao";
        case TaskKind::DigitalInput:
            return "di";
        case TaskKind::DigitalOutput:
            return "do";
        case TaskKind::CounterInput:
        case TaskKind::CounterOutput:
            return "ctr";  // each counter is an engine of its own: "ctr0", ...
        case TaskKind::Watchdog:
        case TaskKind::Empty:
            break;
    }
    return "";
}

// The leading slash is ignored only against the physical name, so "/Dev1/ai0" matches "Dev1/ai0".
// An assigned name is compared with the text exactly as it was passed.
bool namesMatch(const std::string& wanted, const std::string& name, const std::string& physical) {
    std::string_view w = wanted;
    if (w.size() > 1 && w[0] == '/' && sameName(w.substr(1), physical)) return true;
    return sameName(w, name) || sameName(w, physical);
}

// The device is set by claim together with the kind, so a null pointer is reported as a task
// without channels.
Device& TaskChannels::requireDevice() const {
    if (!device_) throw DaqError(DAQmxErrorNoChansInTask);
    return *device_;
}

int TaskChannels::count() const {
    return static_cast<int>(ai_.size() + ao_.size() + digital_.size() + counter_.size());
}

AiChannel TaskChannels::makeAi(Device& device, const PhysicalChannel& ch, const char* name,
                               int32 config, double min, double max) {
    const auto& model = device.model();
    const bool internal = ch.kind == kAoLoopbackKind;
    const bool board = ch.kind == kBoardTemperatureKind;
    const bool dmm = ch.kind == kDmmKind;
    // Loopback channels are numbered after the ordinary ones: with 16 AI channels, loopback 1 gets
    // index 17.
    const int index = board      ? device.boardTemperatureChannel()
                      : dmm      ? device.dmmChannel()
                      : internal ? model.ai.channels + ch.index
                                 : ch.index;
    const int loopbacks = model.ai.aoLoopbackChannels ? model.ao.channels : 0;
    // With 16 channels and 2 loopbacks, index 17 exists and 18 does not. ch.index is tested by
    // itself because loopback -1 would otherwise become 15 and pass as an ordinary channel.
    const bool exists =
        board ? device.hasBoardTemperature()
        : dmm ? device.hasDmm()
              : ch.index >= 0 && index < model.ai.channels + (internal ? loopbacks : 0);
    if (!exists)
        throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).device(device.name()).channel(ch.name());
    // The physical name is built from a copy that carries the device's own name, so it does not
    // depend on how the caller wrote it.
    PhysicalChannel named = ch;
    named.device = device.name();
    std::string physical = named.name();
    std::string assigned = name && *name ? name : physical;
    return AiChannel(model, physical, assigned, index, config, min, max);
}

AoChannel TaskChannels::makeAo(Device& device, const PhysicalChannel& ch, const char* name,
                               double min, double max) {
    const auto& model = device.model();
    if (ch.index >= model.ao.channels)
        throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).device(device.name()).channel(ch.name());
    std::string physical = device.name() + "/ao" + std::to_string(ch.index);
    std::string assigned = name && *name ? name : physical;
    return AoChannel(model, physical, assigned, ch.index, min, max);
}

std::vector<DigitalChannel> TaskChannels::makeDigital(Device& device, const PhysicalChannel& ch,
                                                      ChannelNamer& names, int32 grouping) {
    const auto& ports = device.model().portLines;
    bool exists = ch.kind == "port" && ch.index < static_cast<int>(ports.size()) &&
                  ch.lastLine < (ch.index < static_cast<int>(ports.size()) ? ports[ch.index] : 0);
    if (!exists)
        throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).device(device.name()).channel(ch.name());
    if (grouping != DAQmx_Val_ChanPerLine && grouping != DAQmx_Val_ChanForAllLines)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_DI_LineGrouping")
            .requested(std::to_string(grouping));
    // A port given without a line stands for all its lines: a port of 8 lines runs from 0 to 7.
    int first = ch.line >= 0 ? ch.line : 0;
    int last = ch.line >= 0 ? ch.lastLine : ports[ch.index] - 1;
    std::string portName = device.name() + "/port" + std::to_string(ch.index);
    std::vector<DigitalChannel> made;
    if (grouping == DAQmx_Val_ChanForAllLines) {
        PhysicalChannel named = ch;
        named.device = device.name();
        std::string physical = ch.line >= 0 ? named.name() : portName;
        // Several lines of a port are named after the first, as the driver does.
        std::string fallback = ch.line >= 0 && last > first
                                   ? portName + "/line" + std::to_string(first) + "..."
                                   : physical;
        made.push_back({physical, names.next(fallback), ch.index, lineMask(first, last), {}, {}});
        return made;
    }
    // Each line becomes a channel with a single mask bit, and takes its name from names in
    // ascending line order.
    for (int l = first; l <= last; ++l) {
        std::string physical = portName + "/line" + std::to_string(l);
        made.push_back({physical, names.next(physical), ch.index, lineMask(l, l), {}, {}});
    }
    return made;
}

DigitalChannel TaskChannels::makeDigitalList(Device& device,
                                             const std::vector<PhysicalChannel>& list,
                                             ChannelNamer& names) {
    DigitalChannel channel;
    std::string physical;
    for (const PhysicalChannel& entry : list) {
        if (!sameName(entry.device, device.name()))
            throw DaqError(DAQmxErrorPhysicalChanDoesNotExist)
                .channel(entry.name())
                .hint("One channel for all lines takes the lines of one device");
        // makeDigital always asks for a name, so it gets a throwaway namer. The caller's namer is
        // then used once, for the finished channel.
        ChannelNamer unnamed(nullptr, 1);
        const DigitalChannel lines =
            makeDigital(device, entry, unnamed, DAQmx_Val_ChanForAllLines).front();
        // physical is still empty only at the first entry, so the channel takes its port from
        // there.
        if (physical.empty()) channel.port = lines.port;
        channel.append(lines.port, lines.mask);
        physical += (physical.empty() ? "" : ", ") + lines.physical;
    }
    channel.physical = physical;
    // Named after its first line, as a channel of several lines of one port is.
    const int first = std::countr_zero(channel.mask);
    channel.name = names.next(device.name() + "/port" + std::to_string(channel.port) + "/line" +
                              std::to_string(first) + "...");
    return channel;
}

void TaskChannels::claim(Device& device, TaskKind kind) {
    // The first claim is accepted as it is; later ones must bring the same kind and the same
    // Device object. The check comes before the assignments, so a refused claim changes nothing.
    if (kind_ != TaskKind::Empty && (kind_ != kind || device_ != &device)) {
        throw DaqError(DAQmxErrorChanTypeMismatchForTask)
            .hint(std::string("Task holds ") + kindName(kind_) + " channels of " + device_->name());
    }
    kind_ = kind;
    device_ = &device;
}

// A name must be unique across all four lists, not just within its kind. Digital channels are
// searched separately because their name is a field and not a method.
void TaskChannels::checkNewName(const std::string& name) const {
    auto taken = [&](const auto& channels) {
        return std::any_of(channels.begin(), channels.end(),
                           [&](const auto& ch) { return ch.name() == name; });
    };
    bool digitalTaken = std::any_of(digital_.begin(), digital_.end(),
                                    [&](const DigitalChannel& ch) { return ch.name == name; });
    if (taken(ai_) || taken(ao_) || taken(counter_) || digitalTaken)
        throw DaqError(DAQmxErrorChanAlreadyInTask).channel(name);
}

// The name is checked before the channel is moved into the list, so a duplicate throws and leaves
// the list as it was.
void TaskChannels::add(AiChannel channel) {
    checkNewName(channel.name());
    ai_.push_back(std::move(channel));
}

void TaskChannels::add(AoChannel channel) {
    checkNewName(channel.name());
    ao_.push_back(std::move(channel));
}

void TaskChannels::add(const DigitalChannel& channel) {
    checkNewName(channel.name);
    digital_.push_back(channel);
}

void TaskChannels::add(CounterChannel channel) {
    checkNewName(channel.name());
    counter_.push_back(std::move(channel));
}

// Channels are only appended, so cutting each list back to its marked length removes exactly those
// added since. The marked lengths must not exceed the current ones. Unlike resize, erase needs no
// default constructor.
void TaskChannels::rollback(const Mark& mark) {
    kind_ = mark.kind;
    device_ = mark.device;
    ai_.erase(ai_.begin() + static_cast<std::ptrdiff_t>(mark.ai), ai_.end());
    ao_.erase(ao_.begin() + static_cast<std::ptrdiff_t>(mark.ao), ao_.end());
    digital_.erase(digital_.begin() + static_cast<std::ptrdiff_t>(mark.digital), digital_.end());
    counter_.erase(counter_.begin() + static_cast<std::ptrdiff_t>(mark.counter), counter_.end());
}

// The device is checked first, so an empty task reports that it has no channels, while a task of
// another kind reports an unsupported attribute.
std::vector<AiChannel*> TaskChannels::selectAi(const char* names) {
    requireDevice();
    if (kind_ != TaskKind::AnalogInput)
        throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext);
    return select(ai_, names);
}

// Follows the same order of checks as selectAi, and its pointers likewise end with the next add or
// rollback.
std::vector<AoChannel*> TaskChannels::selectAo(const char* names) {
    requireDevice();
    if (kind_ != TaskKind::AnalogOutput)
        throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext);
    return select(ao_, names);
}

}  // namespace daqmxsim
