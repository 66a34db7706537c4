/*
 * Turns terminal names into waves that a counter can measure or be triggered by. seenOn() does the
 * central lookup: it splits a name into device and terminal, then tries timebases, counter outputs
 * and PFI lines, throwing for a name the device lacks but giving a null wave for a known terminal
 * that is silent. counterInputs() asks it for each terminal of a measurement; startTriggerWave()
 * sorts out engine and RTSI terminals first and falls back on the trigger source given to a line.
 * Pulse trains that belong to a task are borrowed, not owned, so a result must not be kept past
 * the call.
 */
#include "CounterRoutes.h"

#include <algorithm>
#include <cmath>

#include "DaqError.h"
#include "DeviceTerminals.h"
#include "Driver.h"
#include "LineWave.h"
#include "PulseSpec.h"

namespace daqmxsim {

namespace {

// Searched for anywhere in the name, since the counter number stands before it, as in
// "Ctr0InternalOutput".
constexpr const char* kInternalOutput = "InternalOutput";

// A wave a task owns, lent for the length of one call.
std::shared_ptr<const DigitalWave> lent(const DigitalWave* wave) {
    // Sharing with an empty pointer gives a pointer that owns nothing, so the task's train is not
    // deleted when the last copy goes. A null wave stays null.
    return std::shared_ptr<const DigitalWave>(std::shared_ptr<const DigitalWave>(), wave);
}

// A counter of 0 or more selects by number and the terminal is ignored; a negative one selects by
// terminal name. Trains of stopped tasks are found too, as a task keeps them after its run.
const PulseTrain* outputFrom(const Driver& driver, const Device& device, int counter,
                             const std::string& terminal) {
    const PulseTrain* found = nullptr;
    for (const auto& [id, task] : driver.tasks()) {
        if (task->kind() != TaskKind::CounterOutput || task->device() != &device) continue;
        const auto& channels = task->counterChannels();
        const PulseTrain* train = counter >= 0 ? task->counters.outputOf(channels, counter)
                                               : task->counters.outputOn(channels, terminal);
        // A running generation drives the line over one that has stopped.
        if (train && (!found || task->running())) found = train;
    }
    return found;
}

struct Seen {
    std::shared_ptr<const DigitalWave> wave;
    int direction = 1;
};

// The DIO line a PFI terminal shares, as a DO task on it (or on the port wired to it) drives it;
// nothing while no task holds the line and nothing has driven it.
std::shared_ptr<const DigitalWave> lineOf(const Driver& driver, const Device& device, int pfi) {
    // A PFI terminal without a DIO line behind it carries nothing from here.
    auto line = pfiLine(device.model(), pfi);
    if (!line) return nullptr;
    // If the port is wired to another device's port, both the device and the port number are
    // replaced, and the checks below look at the driving side.
    const auto [from, fromPort] = device.portSource(line->first);
    const Device& source = from ? *from : device;
    const int port = from ? fromPort : line->first;
    const uint32_t bit = 1u << line->second;
    // A line driven earlier still counts as held without a task on it.
    bool held = (source.drivenLines(port) & bit) != 0;
    for (const auto& [id, task] : driver.tasks())
        for (const auto& ch : task->channels().digital())
            for (const PortLines& part : ch.parts())
                held =
                    held || (task->kind() == TaskKind::DigitalOutput && task->device() == &source &&
                             part.port == port && (part.mask & bit));
    if (!held) return nullptr;
    return std::make_shared<LineWave>(source, port, line->second);
}

DaqError noRoute(const Device& device, const std::string& terminal) {
    return DaqError(DAQmxErrorRouteSourceNotFound).requested(terminal).device(device.name());
}

Seen seenOn(const Driver& driver, const Device& device, const std::string& terminal) {
    // "/Dev1/PFI12" splits into "PFI12" and "Dev1". A bare "PFI12" has no slash, so the whole text
    // is the name and the owner is the asking device.
    std::string name = terminal.substr(terminal.rfind('/') + 1);
    std::string owner = terminal.size() > name.size() + 1
                            ? terminal.substr(1, terminal.size() - name.size() - 2)
                            : device.name();
    // Terminals of other devices are not routed here, even if such a device exists.
    if (!sameName(owner, device.name())) throw noRoute(device, terminal);
    if (auto rate = timebaseRate(name))
        return {std::make_shared<PulseTrain>(PulseTrain::clock(*rate))};
    if (name.size() > 3 && sameName(name.substr(0, 3), "Ctr") &&
        name.find(kInternalOutput) != std::string::npos) {
        // Reading stops at the first non-digit, so "Ctr1InternalOutput" gives 1.
        int counter = std::atoi(name.c_str() + 3);
        if (counter >= device.model().counters) throw noRoute(device, terminal);
        // No output on an existing counter is not an error: the wave is null and the input sees
        // nothing.
        return {lent(outputFrom(driver, device, counter, ""))};
    }
    Terminal t;
    if (!parseTerminal(name, t) || t.kind != "PFI" || t.number >= device.model().terminals.pfi)
        throw noRoute(device, terminal);
    // From here on the order is the precedence: a counter output on the line hides an encoder
    // phase, which hides the DIO line. Output terminals are compared in full form, so the device
    // name is put back.
    if (const PulseTrain* train = outputFrom(driver, device, -1, "/" + device.name() + "/" + name))
        return {lent(train)};
    for (const auto& encoder : device.encoders())
        if (auto wave = encoder.waveOn(name)) return {wave, encoder.direction()};
    return {lineOf(driver, device, t.number)};
}

// A pulse `width` ns wide `delay` ns after `start`.
std::shared_ptr<const DigitalWave> pulseAt(int64_t start, int64_t delay, int64_t width) {
    // At a timebase of 1e9 one tick is 1 ns, so the times pass as tick counts. A negative delay
    // becomes 0 and a width below 1 becomes 1; the train idles low and has a single pulse.
    return std::make_shared<PulseTrain>(
        start, 1e9, static_cast<uint64_t>(std::max<int64_t>(0, delay)),
        PulseShape{static_cast<uint64_t>(std::max<int64_t>(1, width)), 1}, false, 1);
}

std::shared_ptr<const DigitalWave> givenSource(const Driver& driver, const Device& device,
                                               const std::string& terminal, int64_t armed) {
    const TriggerSource source = device.triggerSource(terminal);
    // The source's times are in seconds: a delay of 0.002 becomes 2000000 ns after arming.
    if (source.kind == TriggerSource::Kind::Pulse)
        return pulseAt(armed, std::llround(source.delay * 1e9), std::llround(source.width * 1e9));
    if (source.kind == TriggerSource::Kind::Never) return nullptr;
    auto lines = parseChannelList(source.line);
    const Device* owner = driver.findDevice(lines.at(0).device);
    if (!owner) return nullptr;
    return std::make_shared<LineWave>(*owner, lines[0].index, std::max(lines[0].line, 0));
}

}  // namespace

std::shared_ptr<const DigitalWave> startTriggerWave(const Driver& driver, const Device& device,
                                                    const std::string& terminal, int64_t armed) {
    auto ref = DeviceTerminals(device).find(terminal);
    if (!ref) return nullptr;
    if (ref->kind == TerminalRef::Kind::Engine) {
        // An engine's start trigger is derived from its clock: a 100 ns pulse at the time of the
        // run's first tick. Without a run, or before a first tick is known, there is no wave.
        const ClockRun* run = device.currentClock(ref->engine);
        if (ref->signal != "StartTrigger" || !run || !run->first) return nullptr;
        return pulseAt(run->timeOf(*run->first), 0, 100);
    }
    // RTSI lines go straight to their given source, since seenOn() knows no such terminals and
    // would throw.
    if (ref->kind == TerminalRef::Kind::Rtsi) return givenSource(driver, device, ref->name, armed);
    // What a task or encoder really drives wins over the source given to a PFI line.
    if (auto wave = seenOn(driver, device, "/" + device.name() + "/" + ref->name).wave) return wave;
    if (ref->kind != TerminalRef::Kind::Pfi) return nullptr;
    return givenSource(driver, device, ref->name, armed);
}

int32 inputTerminalId(int32 measurement) {
    switch (measurement) {
        case DAQmx_Val_Freq:
            return DAQmx_CI_Freq_Term;
        case DAQmx_Val_Period:
            return DAQmx_CI_Period_Term;
        case DAQmx_Val_CountEdges:
            return DAQmx_CI_CountEdges_Term;
        case DAQmx_Val_PulseWidth:
            return DAQmx_CI_PulseWidth_Term;
        case DAQmx_Val_SemiPeriod:
            return DAQmx_CI_SemiPeriod_Term;
        case DAQmx_Val_TwoEdgeSep:
            return DAQmx_CI_TwoEdgeSep_FirstTerm;
        case DAQmx_Val_PulseFrequency:
            return DAQmx_CI_Pulse_Freq_Term;
        case DAQmx_Val_PulseTime:
            return DAQmx_CI_Pulse_Time_Term;
        case DAQmx_Val_PulseTicks:
            return DAQmx_CI_Pulse_Ticks_Term;
        case DAQmx_Val_DutyCycle:
            return DAQmx_CI_DutyCycle_Term;
        // The remaining measurement types are taken as encoder ones, whose main input is phase A.
        default:
            return DAQmx_CI_Encoder_AInputTerm;
    }
}

CounterInputs counterInputs(const Driver& driver, const Device& device,
                            const CounterChannel& channel) {
    auto on = [&](int32 id) { return seenOn(driver, device, channel.textOf(id)); };
    CounterInputs inputs;
    Seen main = on(inputTerminalId(channel.type()));
    inputs.main = main.wave;
    inputs.direction = main.direction;
    // The meaning of the second wave depends on the measurement: the second edge's line, encoder
    // phase B, or the count reset. The third is used for encoder phase Z alone.
    if (channel.type() == DAQmx_Val_TwoEdgeSep) {
        inputs.second = on(DAQmx_CI_TwoEdgeSep_SecondTerm).wave;
    } else if (channel.has(DAQmx_CI_Encoder_BInputTerm)) {
        inputs.second = on(DAQmx_CI_Encoder_BInputTerm).wave;
        inputs.third = on(DAQmx_CI_Encoder_ZInputTerm).wave;
    } else if (channel.has(DAQmx_CI_CountEdges_CountReset_Term)) {
        inputs.second = on(DAQmx_CI_CountEdges_CountReset_Term).wave;
    }
    return inputs;
}

double inputTimebase(const CounterChannel& channel) {
    const std::string& source = channel.textOf(DAQmx_CI_CtrTimebaseSrc);
    // A named internal timebase sets the rate itself; for other sources the rate set on the
    // channel is believed.
    return timebaseRate(source).value_or(channel.realOf(DAQmx_CI_CtrTimebaseRate));
}

}  // namespace daqmxsim
