/*
 * Builds the simulated system from a description and keeps the table of tasks that run on it.
 * Loading makes the devices first, then resolves what refers to them by name (modules, trigger
 * lines, wires, loopbacks), and only then drops the old tasks, so a description that fails leaves
 * the running system as it was. Task handles carry a number that is looked up in the table. The
 * methods here take no lock themselves; they count on the caller holding the driver's mutex.
 * Changes that a waiting call may depend on end by notifying the shared condition variable.
 */
#include "Driver.h"

#include <cstdio>
#include <cstdlib>

#include "ChassisSlots.h"
#include "DaqError.h"
#include "daqmxsim/Simulator.h"

namespace daqmxsim {

namespace {

// A trigger terminal that follows a digital line needs a line that exists.
void checkTriggerLine(const std::vector<std::unique_ptr<Device>>& devices, const std::string& path,
                      const std::string& terminal, const TriggerSource& source) {
    // Other kinds of source name no digital line, so there is nothing to look up.
    if (source.kind != TriggerSource::Kind::Line) return;
    bool ok = false;
    try {
        auto lines = parseChannelList(source.line);
        for (const auto& d : devices) {
            const auto& ports = d->model().portLines;
            const auto& l = lines.at(0);
            // Exactly one line must be named. "Dev1/port0/line3" passes if port 0 of Dev1 has at
            // least four lines; a range fails because its last line differs from its first, and a
            // whole port because its line number is negative.
            if (lines.size() == 1 && sameName(d->name(), l.device) && l.kind == "port" &&
                l.line >= 0 && l.line == l.lastLine && l.index < static_cast<int>(ports.size()) &&
                l.line < ports[l.index])
                ok = true;
        }
    } catch (const DaqError&) {
    }
    // Text that does not parse also ends here: the parser's error is swallowed above and `ok` is
    // still false, so the user gets the JSON path of the trigger instead.
    if (!ok)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .hint("JSON Path: " + path + "/triggers/" + terminal + "/line")
            .hint("System description: trigger " + terminal + " follows \"" + source.line +
                  "\", which is no digital line");
}

// Returns the error rather than throwing it, so that each check in wire() can throw it. The index
// counts from 0: the third wire is reported as /wiring/2.
DaqError badWire(const Wire& w, size_t index) {
    return DaqError(DAQmxErrorInvalidAttributeValue)
        .hint("JSON Path: /wiring/" + std::to_string(index))
        .hint("System description: cannot wire \"" + w.from + "\" to \"" + w.to + "\"");
}

std::string devicePath(size_t index) {
    return "/devices/" + std::to_string(index);
}

}  // namespace

// Constructed on the first call, once even if threads race for it. The environment variable is
// therefore read a single time, and changing it later has no effect.
Driver& Driver::instance() {
    static Driver driver;
    return driver;
}

// A file that cannot be used, also one that parses but describes an impossible system, makes
// every call fail with the reason rather than run on devices the user did not describe.
Driver::Driver() {
    // The default system goes in first, so there are devices and a clock even if the file fails: a
    // failed load() leaves what was loaded before in place.
    load(defaultSystem());
    const char* path = std::getenv(DAQMXSIM_SYSTEM_ENV);
    // A variable that is set but empty counts as unset.
    if (!path || !*path) return;
    try {
        load(readSystemFile(path));
    } catch (const DaqError& e) {
        // Kept rather than thrown, since the constructor has no caller to report to. A later
        // successful load() clears it.
        unusableSystem_ = e;
        // The file path is added only if the error does not name the file already, as a second
        // hint would repeat it.
        if (e.describe().find("System Description File: ") == std::string::npos)
            unusableSystem_->hint(std::string("System Description File: ") + path);
        std::fprintf(stderr, "libnidaqmx: %s=%s is not usable; every call fails:\n%s\n",
                     DAQMXSIM_SYSTEM_ENV, path, unusableSystem_->describe().c_str());
    }
}

// Works in two halves. Up to the end of the try block only the devices change, and they can be put
// back; after it nothing is validated any more and the state tied to the old system is dropped.
// Call counts, custom scales, power-up states and the next task number are left alone, so a handle
// from before the load does not soon name a new task.
void Driver::load(const SystemDescription& system) {
    std::vector<std::unique_ptr<Device>> previous;
    // The old devices must be out of the way before the new ones are added: findDevice() searches
    // this list, and a name used in both systems would otherwise look like a duplicate.
    previous.swap(devices_);
    try {
        for (size_t i = 0; i < system.devices.size(); ++i) {
            const auto& d = system.devices[i];
            // Finds only the devices added in earlier rounds, so the second of two equal names is
            // the one reported. Names that differ only in case are equal here.
            if (findDevice(d.name))
                throw DaqError(DAQmxErrorInvalidAttributeValue)
                    .hint("JSON Path: " + devicePath(i) + "/name")
                    .hint("System description: device " + d.name + " is listed twice");
            auto device = std::make_unique<Device>(d.name, d.model, d.simulated);
            for (const auto& [channel, signal] : d.signals) device->signal(channel) = signal;
            for (const auto& [terminal, source] : d.triggers)
                device->setTriggerSource(terminal, source);
            device->setEncoders(d.encoders);
            for (const auto& [channel, image] : d.teds) device->setTedsSensor(channel, image);
            devices_.push_back(std::move(device));
        }
        // From here on all devices exist, so a trigger, wire or loopback may refer to a device
        // that is listed after the one using it.
        placeModules(devices_, system);
        for (size_t i = 0; i < system.devices.size(); ++i)
            for (const auto& [terminal, source] : system.devices[i].triggers)
                checkTriggerLine(devices_, devicePath(i), terminal, source);
        for (size_t i = 0; i < system.wiring.size(); ++i) wire(system.wiring[i], i);
        // Runs after the wiring, because wire() only records the loopback's source name. It covers
        // loopbacks given in a device's own signals as well.
        for (auto& device : devices_)
            for (int c = 0; c < device->sampledChannels(); ++c) resolveLoopback(*device, c);
    } catch (...) {
        // Puts the old devices back and passes the error on. Tasks, reservations and the clock
        // have not been touched yet, so they still match these devices.
        devices_.swap(previous);
        throw;
    }
    // The old devices live on in `previous` until the function returns, so tasks can still reach
    // their device while they let go of it.
    for (auto& [id, task] : tasks_) task->release(*this);
    tasks_.clear();
    reservations_.clear();
    faults_.clear();
    held_.clear();
    unusableSystem_.reset();
    major_ = system.majorVersion;
    minor_ = system.minorVersion;
    clock_.setMode(system.clockMode);
    clock_.setSpeed(system.clockSpeed);
    // Wakes waiting calls, whose task is gone and whose clock may run differently now.
    changed_.notify_all();
}

// Accepts two kinds of wire: one AO channel to one AI channel, or a whole port to a whole port.
// Any other pairing, a list of several channels or an index beyond what the device model has is
// refused with the same error.
void Driver::wire(const Wire& w, size_t index) {
    std::vector<PhysicalChannel> from, to;
    try {
        from = parseChannelList(w.from);
        to = parseChannelList(w.to);
    } catch (const DaqError&) {
        throw badWire(w, index);
    }
    if (from.size() != 1 || to.size() != 1) throw badWire(w, index);
    Device* source = findDevice(from[0].device);
    Device* sink = findDevice(to[0].device);
    if (!source || !sink) throw badWire(w, index);
    const auto& f = from[0];
    const auto& t = to[0];
    if (f.kind == "ao" && t.kind == "ai" && f.index < source->model().ao.channels &&
        t.index < sink->model().ai.channels) {
        // Replaces whatever signal the AI channel was described with. The source stays a name
        // here; resolveLoopback() turns it into a pointer to the AO output.
        SignalSpec loop;
        loop.kind = SignalSpec::Kind::Loopback;
        loop.source = w.from;
        sink->signal(t.index) = loop;
        return;
    }
    int ports = static_cast<int>(source->model().portLines.size());
    int sinkPorts = static_cast<int>(sink->model().portLines.size());
    // A negative line number means that no line was named, so a wire between single lines does not
    // pass.
    if (f.kind == "port" && t.kind == "port" && f.line < 0 && t.line < 0 && f.index < ports &&
        t.index < sinkPorts) {
        sink->wirePortInput(t.index, source, f.index);
        return;
    }
    throw badWire(w, index);
}

void Driver::resolveLoopback(Device& device, int aiChannel) {
    const SignalSpec& s = device.signal(aiChannel);
    // Cleared first, so a channel that is no loopback, or one whose source turns out wrong, keeps
    // no pointer to an earlier output.
    device.setLoopback(aiChannel, nullptr);
    if (s.kind != SignalSpec::Kind::Loopback) return;
    std::vector<PhysicalChannel> source;
    try {
        source = parseChannelList(s.source);
    } catch (const DaqError&) {
    }
    // A source that failed to parse has left the list empty. That makes the owner null, and the
    // test below then stops before it touches source[0].
    Device* owner = source.size() == 1 ? findDevice(source[0].device) : nullptr;
    if (!owner || source[0].kind != "ao" || source[0].index >= owner->model().ao.channels)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .hint("Loopback source \"" + s.source + "\" is no AO channel");
    device.setLoopback(aiChannel, &owner->aoOutput(source[0].index));
}

// Gives a pointer that the driver still owns; it is valid until a load() replaces the devices.
// Null if no device has the name.
Device* Driver::findDevice(const std::string& name) const {
    for (const auto& d : devices_)
        if (sameName(d->name(), name)) return d.get();
    return nullptr;
}

bool Driver::nameTaken(const std::string& name) const {
    // Held names count as taken though no task in the table need bear them. Both lookups ignore
    // case.
    if (held_.count(name)) return true;
    for (const auto& [id, task] : tasks_)
        if (sameName(task->name(), name)) return true;
    return false;
}

// The task belongs to the table, and the reference is good until clearTask() or load(). An empty
// name asks for a generated one, while a given name that is in use is an error.
Task& Driver::createTask(const std::string& requested) {
    std::string name = requested;
    if (name.empty()) {
        // The counter moves on with each try, so a user's own task called "_unnamedTask<0>" just
        // makes the next candidate "_unnamedTask<1>".
        do name = "_unnamedTask<" + std::to_string(unnamed_++) + ">";
        while (nameTaken(name));
    } else if (nameTaken(name)) {
        throw DaqError(DAQmxErrorDuplicateTask).task(name);
    }
    uint32_t id = nextId_;
    // Wraps from UINT32_MAX to 1 and skips 0, which findTask() takes for no task.
    nextId_ = nextId_ == UINT32_MAX ? 1 : nextId_ + 1;
    auto& task = tasks_[id];
    task = std::make_unique<Task>(id, name);
    return *task;
}

// The handle is a task number in the shape of a pointer and is never dereferenced. A null handle,
// one too large for a number or one whose task has been cleared gives null.
Task* Driver::findTask(TaskHandle handle) const {
    auto value = reinterpret_cast<uintptr_t>(handle);
    if (value == 0 || value > UINT32_MAX) return nullptr;
    auto it = tasks_.find(static_cast<uint32_t>(value));
    return it != tasks_.end() ? it->second.get() : nullptr;
}

void Driver::clearTask(Task& task) {
    // Release comes before the erase, which destroys the task; the caller's reference is dead
    // afterwards.
    task.release(*this);
    tasks_.erase(task.id());
    changed_.notify_all();
}

// The tasks stay in the table, so their handles are still found and can answer with the reset
// error until they are cleared. They let go of the device before it is reset.
void Driver::resetDevice(Device& device) {
    for (const auto& [id, task] : tasks_) {
        if (task->device() != &device) continue;
        task->release(*this);
        task->markDeviceReset();
    }
    device.reset(now());
    changed_.notify_all();
}

uint64_t Driver::callCount(const std::string& function) const {
    uint64_t total = 0;
    // Counts are keyed by the address of the name, so the same text can stand under two addresses.
    // Comparing the text adds such entries up; an empty name adds up all functions.
    for (const auto& [name, count] : calls_)
        if (function.empty() || function == name) total += count;
    return total;
}

// Outputs go first, because an AI channel may be looped back to an AO output and should find it up
// to date. AO tasks are synced twice in one call, so their sync() has to bear being repeated at
// the same time.
void Driver::syncStreams() {
    for (const auto& [id, task] : tasks_)
        if (task->kind() == TaskKind::AnalogOutput) task->sync(*this);
    for (const auto& [id, task] : tasks_)
        if (task->kind() != TaskKind::AnalogOutput) task->sync(*this);
    // A generation that follows an input's clock finds the clock the input has just shown.
    for (const auto& [id, task] : tasks_)
        if (task->kind() == TaskKind::AnalogOutput) task->sync(*this);
}

}  // namespace daqmxsim
