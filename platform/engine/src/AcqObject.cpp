/*
 * Runs one data acquisition object: it checks and stores settings, keeps the device's channels in
 * step, and carries a run from start through triggers to its end. Host calls take the device
 * mutex, validate, and then talk to the device. The device calls back through DaqEvent, PutBuffer
 * and GetBuffer, whose code here does not take that mutex; work that needs it is posted to the
 * dispatcher. A run opens in beginRun and closes in endRun, whichever of host, device or engine
 * ends it, and runMutex_ guards the flags that wait() sleeps on. A device must be attached before
 * settings, channels or runs are possible, and close() ends that for good.
 */
#include "engine/AcqObject.h"

#include <algorithm>
#include <cmath>

#include "com/ComFrame.h"
#include "com/SafeArray.h"
#include "engine/BaseProperties.h"
#include "engine/ChildProtocol.h"
#include "engine/EngineError.h"
#include "engine/Names.h"
#include "engine/PortLayout.h"
#include "engine/TriggerPlan.h"
#include "engine/VariantTools.h"
#include "numeric/SaturatingCast.h"

namespace daqengine {
namespace {

// Longer waits are made without a limit. At 1e9 seconds a wait is 1e18 nanoseconds, which still
// fits a signed 64-bit count (about 9.2e18); an infinite one would not.
constexpr double kForever = 1e9;  // seconds

std::string quoted(std::u16string_view name) {
    return "'" + narrow(name) + "'";
}

}  // namespace

CComPtr<AcqObject> AcqObject::create(ObjectKind kind) {
    return CComPtr<AcqObject>(new AcqObject(kind));
}

// rules_ is built from properties_ and children_, so the class has to declare it after both: C++
// initialises members in declaration order, whatever the order written here. makeStatusLive looks
// properties up by name and therefore has to wait until addBaseProperties has run.
AcqObject::AcqObject(ObjectKind kind)
    : kind_(kind),
      properties_(this),
      children_(this, &properties_, childType(kind), childNames(kind)),
      rules_(addBaseProperties(kind, properties_, children_)) {
    makeStatusLive();
    // Deletes by position, so three channels give the list 0, 1, 2. The caller expects an HRESULT,
    // which is why an EngineError is turned into E_FAIL here instead of passing through.
    children_.setDeleteAll([this] {
        std::vector<std::size_t> all(children_.count());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
        try {
            deleteChildren(all);
        } catch (const EngineError&) {
            return E_FAIL;
        }
        return S_OK;
    });
    // Through these the input side reports back: a trigger it found is counted and logged, and a
    // finished run goes to onComplete.
    input_.setSinks({[this](std::int64_t scan) { onTrigger(scan); }, [this] { onComplete(); }});
}

// Live properties are computed from the run's counters at the time they are read, so nothing has
// to update them during a run. A name that this kind of object lacks is skipped.
void AcqObject::makeStatusLive() {
    const auto live = [this](std::u16string_view name, std::function<double()> source) {
        if (auto property = properties_.property(name))
            property->setLive([source] { return CComVariant(source()); });
    };
    // Set up apart from the others because it is a LONG of 0 or 1, while live() produces doubles.
    if (auto running = properties_.property(u"Running"))
        running->setLive([this] { return longVariant(running_ ? 1 : 0); });
    live(u"TriggersExecuted", [this] { return static_cast<double>(triggersExecuted_); });
    live(u"SamplesAcquired", [this] { return static_cast<double>(input_.acquired()); });
    live(u"SamplesOutput", [this] { return static_cast<double>(output_.outputScans()); });
    if (kind_ == ObjectKind::AnalogInput)
        live(u"SamplesAvailable", [this] { return static_cast<double>(input_.available()); });
    else
        live(u"SamplesAvailable", [this] { return static_cast<double>(output_.queuedScans()); });
}

// The property and child containers are members of this object, yet the reference is counted on
// the object itself. Their Release must therefore lead back to this count, or the object would
// never be freed. IUnknown is answered with the IAcqEngine pointer, so that COM identity
// comparisons hold.
STDMETHODIMP AcqObject::QueryInterface(REFIID riid, void** ppv) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!ppv) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IAcqEngine)
            *ppv = static_cast<IAcqEngine*>(this);
        else if (riid == IID_IPropContainer)
            *ppv = static_cast<IPropContainer*>(&properties_);
        else if (riid == IID_IAcqChildContainer)
            *ppv = static_cast<IAcqChildContainer*>(&children_);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    });
}

STDMETHODIMP_(ULONG) AcqObject::AddRef() {
    return refs_.addRef();
}

STDMETHODIMP_(ULONG) AcqObject::Release() {
    const ULONG left = refs_.release();
    if (left == 0) delete this;
    return left;
}

STDMETHODIMP AcqObject::IsRunning(LONG* running) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!running) return E_POINTER;
        *running = running_ ? 1 : 0;
        return S_OK;
    });
}

STDMETHODIMP AcqObject::WarningMessage(BSTR message) {
    return daqcom::comFrame([&]() -> HRESULT {
        // The call brings no sample position, so -1 is logged in its place.
        record(EventKind::Warning, -1, narrow(bstrView(message)));
        return S_OK;
    });
}

// Called by the device, possibly while a host call holds the device mutex. The handlers below do
// not wait for that mutex; the stop after an error is posted instead.
STDMETHODIMP AcqObject::DaqEvent(LONG type, double, LONGLONG sample, BSTR message) {
    return daqcom::comFrame([&]() -> HRESULT {
        std::string text = narrow(bstrView(message));
        switch (type) {
            case EVENT_STOP:
                onDeviceStop(sample);
                return S_OK;
            case EVENT_TRIGGER:
                // In a run whose triggers the engine counts itself, the device's report of the
                // same trigger would count it twice.
                if (!engineTriggered_) onTrigger(sample);
                return S_OK;
            case EVENT_ERROR:
                onDeviceError(sample, std::move(text));
                return S_OK;
            case EVENT_MESSAGE:
                record(EventKind::Message, sample, std::move(text));
                return S_OK;
            default:
                return E_INVALIDARG;
        }
    });
}

STDMETHODIMP AcqObject::GetBufferingConfig(LONG* samplesPerBuffer, LONG* bufferCount) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!samplesPerBuffer || !bufferCount) return E_POINTER;
        if (kind_ == ObjectKind::DigitalIO) return E_NOTIMPL;
        const auto [samples, count] = bufferingConfig();
        *samplesPerBuffer = static_cast<LONG>(samples);
        *bufferCount = static_cast<LONG>(count);
        return S_OK;
    });
}

// The kind decides which side owns the buffer; digital I/O has no buffered transfer and refuses
// here, in GetBuffer and in GetBufferingConfig.
STDMETHODIMP AcqObject::PutBuffer(tagBUFFER* buffer) {
    return daqcom::comFrame([&]() -> HRESULT {
        switch (kind_) {
            case ObjectKind::AnalogInput:
                return input_.putBuffer(buffer);
            case ObjectKind::AnalogOutput:
                return output_.putBuffer(buffer);
            default:
                return E_NOTIMPL;
        }
    });
}

STDMETHODIMP AcqObject::GetBuffer(LONG, tagBUFFER** buffer) {
    return daqcom::comFrame([&]() -> HRESULT {
        switch (kind_) {
            case ObjectKind::AnalogInput:
                return input_.getBuffer(buffer);
            case ObjectKind::AnalogOutput:
                return output_.getBuffer(buffer);
            default:
                return E_NOTIMPL;
        }
    });
}

void AcqObject::attach(IvxAdaptor* adaptor, IUnknown* device) {
    std::lock_guard lock(device_.mutex());
    device_.check(device_.attach(adaptor, device));
}

// The exchange lets one caller through, and from then on requireDevice refuses new work. stop()
// tests running_ and the attachment rather than closed_, so it still works at this point.
void AcqObject::close() {
    if (closed_.exchange(true)) return;
    try {
        stop();
    } catch (const EngineError&) {
        endRun();  // the device could not stop; the engine is done with the run anyway
    }
    // Posted tasks take the device mutex, so the shutdown comes before the lock: holding the mutex
    // while waiting for such a task would deadlock.
    dispatcher_.shutdown();
    std::lock_guard lock(device_.mutex());
    // The stop that onComplete posted may not have run before the shutdown; its flag is still set
    // in that case.
    stopPendingDevice();
    if (device_.attached()) {
        // Buffers are given back through the device that allocated them, so this has to precede
        // detach().
        input_.releaseBuffers(device_.device());
        output_.releaseBuffers(device_.device());
    }
    device_.detach();
    children_.assign({});
    properties_.clear();
    children_.templates().clear();
}

// callbacks_ has its own mutex, so registering does not wait for a device call in progress.
void AcqObject::onEvent(EventCallback callback) {
    std::lock_guard lock(callbackMutex_);
    callbacks_.push_back(std::move(callback));
}

void AcqObject::requireDevice() const {
    // Tested first because a closed object has no device either, and would otherwise get the less
    // helpful message.
    if (closed_) throw EngineError("The object has been closed.");
    if (!device_.attached()) throw EngineError("The object has no device.");
}

void AcqObject::requireIdle(const char* action) const {
    if (running_)
        throw EngineError(std::string(action) + " is not possible while the object is running.");
}

CComPtr<Property> AcqObject::requireProperty(std::u16string_view name) const {
    auto found = properties_.property(name);
    if (!found) throw EngineError("There is no property named " + quoted(name) + ".");
    return found;
}

CComPtr<Child> AcqObject::requireChild(std::size_t position) const {
    auto found = children_.child(position);
    if (!found)
        throw EngineError("Index " + std::to_string(position) +
                          " is out of range: the object has " + std::to_string(children_.count()) +
                          ".");
    return found;
}

// Serves the object's own properties and, through the templates, the channel properties.
void AcqObject::checkSettable(const Property& property) const {
    if (property.readOnly())
        throw EngineError("Property " + quoted(property.name()) + " is read-only.");
    if (running_ && property.readOnlyRunning())
        throw EngineError("Property " + quoted(property.name()) +
                          " cannot be set while the object is running.");
}

// A channel's position becomes the channel object for TriggerChannel.
CComVariant AcqObject::userToEngine(const Property& property, const VARIANT& value) const {
    // An empty value or an interface pointer passes unchanged; anything else given for an object
    // property is taken as a position.
    if (property.type() != PropType::Object || value.vt == VT_EMPTY || value.vt == VT_UNKNOWN)
        return CComVariant(value);
    const auto position = toDouble(value);
    CComPtr<Child> child;
    // 2 is accepted, while -1 and 2.5 leave child null and are refused below. A whole number past
    // the last channel is refused too, because no child is found for it.
    if (position && *position >= 0 && *position == std::trunc(*position))
        child = children_.child(numeric::saturatingCast<std::size_t>(*position));
    if (!child)
        throw EngineError("Invalid value for property " + quoted(property.name()) +
                          ": it must be the position of one of the object's channels.");
    // Child has more than one COM interface and so more than one IUnknown base. Going through
    // IAcqChild picks the same one that Child::QueryInterface answers.
    return CComVariant(static_cast<IUnknown*>(static_cast<IAcqChild*>(child.get())));
}

// Validation comes first, then the device, then the stored value, so a refusal at any step before
// store() leaves the old value in place.
void AcqObject::setProperty(std::u16string_view name, const VARIANT& value) {
    std::lock_guard lock(device_.mutex());
    requireDevice();
    const auto property = requireProperty(name);
    checkSettable(*property);
    CComVariant checked;
    if (const auto refused = property->check(userToEngine(*property, value), checked))
        throw EngineError(*refused);
    rules_.properties.check(*property, checked);
    // The device gets the address of checked, so what is stored next is whatever the device leaves
    // there.
    device_.check(device_.device()->SetProperty(property->user(), &checked));
    property->store(checked);
    // Runs after store() so that the rules find the new value in the container.
    rules_.properties.afterSet(*property, properties_);
}

// The template holds the definition and limits of a channel property, the child its value. The
// checks therefore go to the template and the result is stored in the child.
void AcqObject::setChildProperty(std::size_t position, std::u16string_view name,
                                 const VARIANT& value) {
    std::lock_guard lock(device_.mutex());
    requireDevice();
    const auto child = requireChild(position);
    const auto property = children_.templates().property(name);
    if (!property) throw EngineError("There is no channel property named " + quoted(name) + ".");
    checkSettable(*property);
    CComVariant checked;
    if (const auto refused = property->check(value, checked)) throw EngineError(*refused);
    rules_.children.check(*property, checked);
    // Moving a digital line affects two ports, the one it leaves and the one it joins, so it needs
    // the layout check and new direction masks.
    const bool moves = kind_ == ObjectKind::DigitalIO && PortLayout::movesLine(name);
    if (moves) PortLayout(hardwareInfo().get()).checkMove(*child, name, checked);
    device_.check(
        device_.device()->SetChannelProperty(property->user(), child->record(), &checked));
    CComVariant old;
    child->value(name, old);
    // Read before the store, which overwrites it. For a line going from port 0 to port 1, both
    // ports are then updated.
    const LONG oldPort = PortLayout::lineMember(*child, u"Port");
    // The direction masks are computed from the stored values, so the new value must be in place
    // first; the catch below puts the old one back if a direction is refused.
    child->store(name, checked);
    if (!moves) return;
    try {
        updatePortDirections({oldPort, PortLayout::lineMember(*child, u"Port")});
    } catch (const EngineError&) {
        child->store(name, old);
        throw;
    }
}

CComVariant AcqObject::property(std::u16string_view name) const {
    return properties_.requireMember(name);
}

CComVariant AcqObject::childProperty(std::size_t position, std::u16string_view name) const {
    CComVariant value;
    if (!requireChild(position)->value(name, value))
        throw EngineError("There is no channel property named " + quoted(name) + ".");
    return value;
}

// Every spec is checked and built before the device hears of any, so an error in the third spec
// leaves the first two unadded as well.
void AcqObject::addChildren(const std::vector<ChildSpec>& specs) {
    std::lock_guard lock(device_.mutex());
    requireDevice();
    requireIdle("Adding channels");
    auto& templates = children_.templates();
    const auto idProperty = templates.property(children_.names().hardwareId);
    std::vector<CComPtr<Child>> added;
    for (const auto& spec : specs) {
        CComVariant checked;
        if (const auto refused = idProperty->check(longVariant(spec.hardwareId), checked))
            throw EngineError(*refused);
        auto child = children_.makeChild(spec.hardwareId);
        for (const auto& [name, value] : spec.values) {
            const auto property = templates.property(name);
            if (!property)
                throw EngineError("There is no channel property named " + quoted(name) + ".");
            if (const auto refused = property->check(value, checked)) throw EngineError(*refused);
            rules_.children.check(*property, checked);
            // The child is not in the list yet, so this touches its own values without a call to
            // the device.
            child->store(name, checked);
        }
        added.push_back(child);
    }
    ChildProtocol(children_, device_).add(added);
    if (kind_ == ObjectKind::DigitalIO) {
        try {
            // Directions depend on all lines of a port, so they can be set only after the new
            // channels are in the list. If the device refuses, the channels just added are taken
            // out again.
            updatePortDirections(PortLayout::portsOf(added));
        } catch (const EngineError&) {
            std::vector<std::size_t> positions;
            // The positions are looked up now because the channels had none before add() put them
            // in the list.
            for (const auto& child : added)
                positions.push_back(static_cast<std::size_t>(children_.positionOf(child)));
            ChildProtocol(children_, device_).remove(positions);
            throw;
        }
    }
    afterChildrenChanged();
}

void AcqObject::deleteChildren(std::vector<std::size_t> positions) {
    std::lock_guard lock(device_.mutex());
    requireDevice();
    requireIdle("Deleting channels");
    // Holds references to the doomed channels, whose ports are still needed after they have left
    // the list.
    std::vector<CComPtr<Child>> removed;
    for (const auto position : positions)
        if (auto child = children_.child(position)) removed.push_back(child);
    ChildProtocol(children_, device_).remove(std::move(positions));
    // The masks are worked out from the channels that remain, for the ports that lost a line.
    if (kind_ == ObjectKind::DigitalIO) updatePortDirections(PortLayout::portsOf(removed));
    afterChildrenChanged();
}

void AcqObject::reorderChildren(const std::vector<std::size_t>& order) {
    std::lock_guard lock(device_.mutex());
    requireDevice();
    requireIdle("Re-indexing channels");
    ChildProtocol(children_, device_).reorder(order);
    afterChildrenChanged();
}

// Queued output no longer fits the channels, and TriggerChannel may name a deleted channel.
void AcqObject::afterChildrenChanged() {
    output_.clear();
    if (auto triggerChannel = properties_.property(u"TriggerChannel")) {
        const CComVariant value = triggerChannel->value();
        // A negative position means that the object is not among the channels; the setting then
        // becomes empty. A channel that merely moved keeps its place as trigger channel, since the
        // object is compared and not its index.
        if (value.vt == VT_UNKNOWN && children_.positionOf(value.punkVal) < 0)
            triggerChannel->store(CComVariant());
    }
}

void AcqObject::updatePortDirections(const std::vector<LONG>& ports) {
    // Without a digital interface there is no direction to set, and the update counts as done.
    if (!device_.dio()) return;
    for (const auto& [port, outputs] : PortLayout::outputMasks(children_.children(), ports))
        device_.check(device_.dio()->SetPortDirection(port, outputs));
}

// A value that is not numeric reads as 0.
double AcqObject::number(std::u16string_view name) const {
    return toDouble(property(name)).value_or(0);
}

// The property holds two numbers, scans per buffer and then the number of buffers: [512 20] gives
// 20 buffers of 512 scans. Anything that is not a pair falls back to 1024 and 30.
std::pair<std::size_t, std::size_t> AcqObject::bufferingConfig() const {
    const auto config = toDoubles(property(u"BufferingConfig")).value_or(std::vector<double>{});
    if (config.size() != 2) return {1024, 30};
    return {numeric::saturatingCast<std::size_t>(config[0]),
            numeric::saturatingCast<std::size_t>(config[1])};
}

void AcqObject::start() {
    std::lock_guard lock(device_.mutex());
    requireDevice();
    if (kind_ == ObjectKind::DigitalIO)
        throw EngineError(
            "Digital I/O objects are read and written line by line; they have "
            "no run to start.");
    if (running_) throw EngineError("The object is already running.");
    // A run that onComplete ended may have left the device going; it has to be stopped before it
    // is prepared again.
    stopPendingDevice();
    if (children_.count() == 0)
        throw EngineError("At least one channel must be added before the object can start.");
    if (kind_ == ObjectKind::AnalogInput)
        startInput();
    else
        startOutput();
}

// The engine has all it needs: the run ends now, and the device, which should end by itself
// on the flagged buffer, is stopped from the event thread in any case.
void AcqObject::onComplete() {
    // Remembered so that the posted task can tell whether it is late. If run 7 completes and
    // start() opens run 8 first, the task finds 8 and leaves the new run alone; start() has
    // already done the pending stop.
    const std::uint64_t run = runId_;
    // Set before endRun(): once running_ is false another thread may call start(), which has to
    // see that a stop is due.
    stopPending_ = true;
    endRun();
    dispatcher_.post([this, run] {
        std::lock_guard lock(device_.mutex());
        if (run == runId_) stopPendingDevice();
    });
}

// The exchange makes one caller perform the stop, whether that is the posted task, the next start,
// a single read or close(). Callers hold the device mutex.
void AcqObject::stopPendingDevice() {
    if (stopPending_.exchange(false) && device_.attached()) device_.device()->Stop();
}

void AcqObject::startInput() {
    const auto plan = planTriggers(properties_, children_);
    const auto [scansPerBuffer, buffers] = bufferingConfig();
    device_.check(
        input_.prepare(device_.device(), children_.count(), scansPerBuffer, buffers, plan));
    // In modes other than KeepAll the engine picks the triggers itself, so DaqEvent ignores those
    // the device reports.
    engineTriggered_ = plan.mode != TriggerPlan::Mode::KeepAll;
    // The run is opened before Start() because the device may deliver buffers or events before
    // that call returns. They need the log and counters already reset and the input open.
    beginRun();
    input_.open();
    failStart(device_.device()->Start());
    // Not reached after a failed Start(), since failStart throws.
    if (triggersAtStart(kind_, properties_) && device_.input())
        failStart(device_.input()->Trigger());
}

void AcqObject::startOutput() {
    if (output_.queuedScans() == 0)
        throw EngineError("No data is queued for output: queue data with putData first.");
    const double repeats = number(u"RepeatOutput");
    const auto [scansPerBuffer, buffers] = bufferingConfig();
    device_.check(output_.prepare(device_.device(), scansPerBuffer, buffers,
                                  numeric::saturatingCast<std::uint64_t>(repeats)));
    const auto type = numeric::saturatingCast<LONG>(number(u"TriggerType"));
    // For these two types the engine logs the trigger itself, here or in trigger(). For other
    // types the count comes from the device's trigger events.
    engineTriggered_ = type == kTriggerImmediate || type == kTriggerManual;
    beginRun();
    output_.open();
    failStart(device_.device()->Start());
    if (triggersAtStart(kind_, properties_) && device_.output()) {
        failStart(device_.output()->Trigger());
        // Logged after the device has accepted the trigger, so a refused one is not counted.
        if (engineTriggered_) onTrigger(0);
    }
}

// The new run number makes late tasks of earlier runs recognisable. Log, stop flag and trigger
// count are reset before running_ turns true, and clearing stopLogged_ allows this run its one
// Stop entry.
void AcqObject::beginRun() {
    ++runId_;
    log_.restart();
    stopLogged_ = false;
    triggersExecuted_ = 0;
    {
        // wait() tests running_ under this mutex.
        std::lock_guard lock(runMutex_);
        running_ = true;
    }
    record(EventKind::Start, 0);
}

// A failed start or trigger ends the run at once and reports the device's error; the output
// queued for it stays for the next start.
void AcqObject::failStart(HRESULT hr) {
    if (SUCCEEDED(hr)) return;
    // Fetched before Stop(), a further device call that could replace the error the device
    // remembers.
    const std::string text = device_.errorText(hr);
    device_.device()->Stop();
    output_.cancel();
    endRun();
    throw EngineError(text);
}

void AcqObject::trigger() {
    std::lock_guard lock(device_.mutex());
    requireDevice();
    if (!running_) throw EngineError("The object is not running.");
    if (numeric::saturatingCast<LONG>(number(u"TriggerType")) != kTriggerManual)
        throw EngineError("trigger is only for objects whose TriggerType is Manual.");
    if (kind_ == ObjectKind::AnalogInput && manualTriggerInEngine(properties_)) {
        // False means that the previous trigger is still collecting. On success the count and log
        // entry come through the sink set in the constructor, so this path returns without calling
        // onTrigger.
        if (!input_.trigger())
            throw EngineError("The previous trigger has not collected its samples yet.");
        return;
    }
    if (kind_ == ObjectKind::AnalogInput ? !device_.input() : !device_.output())
        throw EngineError("The device cannot be triggered.");
    const HRESULT hr =
        kind_ == ObjectKind::AnalogInput ? device_.input()->Trigger() : device_.output()->Trigger();
    // Throws when the device refused, so the trigger below is counted only on success.
    device_.check(hr);
    onTrigger(0);
}

// Stopping an object that is not running is no error. The run is ended before the device's answer
// is checked, so a failing Stop() still leaves the object idle and then reports the error.
void AcqObject::stop() {
    std::lock_guard lock(device_.mutex());
    if (!running_ || !device_.attached()) return;
    const HRESULT hr = device_.device()->Stop();
    endRun();
    device_.check(hr);
}

// Like stop(), but drops the device's answer: it runs as a posted task, where no caller is left to
// receive an exception.
void AcqObject::stopDevice() {
    std::lock_guard lock(device_.mutex());
    if (!running_ || !device_.attached()) return;
    device_.device()->Stop();
    endRun();
}

// Host, device and engine threads may all get here for the same run; the test and change of
// running_ under the mutex let one of them continue. runSettled_ stays false until the Stop entry
// is logged, which keeps wait() from returning too early.
void AcqObject::endRun() {
    {
        std::lock_guard lock(runMutex_);
        if (!running_) return;
        running_ = false;
        runSettled_ = false;
    }
    input_.close();
    output_.close();
    // Skipped when onDeviceStop has already logged the stop with the device's own position.
    if (!stopLogged_.exchange(true))
        record(EventKind::Stop,
               static_cast<std::int64_t>(kind_ == ObjectKind::AnalogInput ? input_.acquired()
                                                                          : output_.outputScans()));
    {
        std::lock_guard lock(runMutex_);
        runSettled_ = true;
    }
    runEnded_.notify_all();
}

// Time-outs beyond any clock's reach (Inf among them) wait for the end itself.
bool AcqObject::wait(std::chrono::duration<double> timeout) {
    // Written as a negation so that NaN is refused too: every comparison with NaN is false. Zero
    // is allowed and just reports the present state.
    if (!(timeout.count() >= 0))
        throw EngineError("The time to wait must be zero seconds or more.");
    // Over only once its Stop is logged, so events() after wait() holds it.
    const auto ended = [this] { return !running_ && runSettled_; };
    // The device mutex is not taken, so another thread can stop the object while this one waits.
    std::unique_lock lock(runMutex_);
    if (timeout.count() > kForever) {
        runEnded_.wait(lock, ended);
        return true;
    }
    // False means that the time ran out before the run ended.
    return runEnded_.wait_for(lock, timeout, ended);
}

// Callers make sure that a trigger belongs to them, engine or device, before they report it here.
void AcqObject::onTrigger(std::int64_t scan) {
    ++triggersExecuted_;
    record(EventKind::Trigger, scan);
}

void AcqObject::onDeviceStop(std::int64_t sample) {
    // The device knows how many scans it really put out, so its number replaces the engine's
    // count; a negative one is ignored.
    if (kind_ == ObjectKind::AnalogOutput && running_ && sample >= 0)
        output_.setOutputCount(static_cast<std::uint64_t>(sample));
    // Claiming the flag here gives the log the device's position, and endRun() then adds no second
    // Stop. A stop reported outside a run leaves the flag untouched.
    if (!running_ || stopLogged_.exchange(true)) return;
    record(EventKind::Stop, sample);
    endRun();
}

// The device is stopped before the error reaches callbacks, so a callback sees the run over.
void AcqObject::onDeviceError(std::int64_t sample, std::string message) {
    // Logged at once, so the entry keeps its place among the events, while its delivery is queued
    // behind the stop.
    const auto event = log_.record(EventKind::Error, sample, std::move(message));
    // Posted because this runs inside a call from the device, and stopDevice needs the device
    // mutex, which a host call may be holding.
    dispatcher_.post([this] { stopDevice(); });
    deliver(event);
}

void AcqObject::record(EventKind kind, std::int64_t sample, std::string message) {
    deliver(log_.record(kind, sample, std::move(message)));
}

// A repeat counted in an earlier entry reaches no callback: each distinct problem is told once.
void AcqObject::deliver(const std::optional<EngineEvent>& event) {
    if (!event) return;
    {
        std::lock_guard lock(callbackMutex_);
        // With nobody listening the event stays in the log and no task is queued.
        if (callbacks_.empty()) return;
    }
    dispatcher_.post([this, event = *event] {
        std::vector<EventCallback> callbacks;
        {
            std::lock_guard lock(callbackMutex_);
            // Copied so that the callbacks run without the lock; a callback may then call onEvent
            // without deadlock. One registered between the posting and this point also receives
            // the event.
            callbacks = callbacks_;
        }
        for (const auto& callback : callbacks) callback(event);
    });
}

// Allowed during a run, unlike putSingleValues, which requires an idle object.
std::vector<double> AcqObject::getSingleValues() {
    std::lock_guard lock(device_.mutex());
    requireDevice();
    if (!device_.input()) throw EngineError("The device has no analog input interface.");
    if (children_.count() == 0) throw EngineError("The object has no channels to read.");
    // A run the engine has ended may still hold the hardware until its device is stopped.
    stopPendingDevice();
    CComVariant values;
    device_.check(device_.input()->GetSingleValues(&values));
    auto numbers = toDoubles(values);
    // One number per channel is expected, so two channels answered with three values is an error.
    if (!numbers || numbers->size() != children_.count())
        throw EngineError("The device answered a sample with the wrong number of values.");
    return *numbers;
}

void AcqObject::putSingleValues(const std::vector<double>& values) {
    std::lock_guard lock(device_.mutex());
    requireDevice();
    requireIdle("Writing single values");
    if (!device_.output()) throw EngineError("The device has no analog output interface.");
    // An empty list is refused separately, since with no channels its size would match.
    if (values.size() != children_.count() || values.empty())
        throw EngineError("One value per channel is needed: the object has " +
                          std::to_string(children_.count()) + " channels, " +
                          std::to_string(values.size()) + " values were given.");
    CComVariant array = doublesVariant(values);
    device_.check(device_.output()->PutSingleValues(&array));
}

}  // namespace daqengine
