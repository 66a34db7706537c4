#include "engine/AcqObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "com/SafeArray.h"
#include "engine/BaseProperties.h"
#include "engine/ChildProtocol.h"
#include "engine/EngineError.h"
#include "engine/Names.h"
#include "engine/PortLayout.h"
#include "engine/Value.h"
#include "engine/VariantTools.h"

namespace daqengine {
namespace {

constexpr LONG kTriggerImmediate = 0;
constexpr LONG kTriggerManual = 1;
constexpr LONG kTriggerSoftware = 2;
constexpr double kForever = 1e9;  // seconds
// Counts of scans stay within 2^53, so that they are exact as doubles and their sums and
// differences fit in 64 bits.
constexpr double kMaxCount = 9007199254740992.0;

std::string quoted(std::u16string_view name) {
    return "'" + narrow(name) + "'";
}

}  // namespace

CComPtr<AcqObject> AcqObject::create(ObjectKind kind) {
    return CComPtr<AcqObject>(new AcqObject(kind));
}

AcqObject::AcqObject(ObjectKind kind)
    : kind_(kind),
      properties_(this),
      children_(this, &properties_, childType(kind), childNames(kind)) {
    addBaseProperties(kind, properties_, children_);
    makeStatusLive();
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
    input_.setSinks({[this](std::int64_t scan) { onTrigger(scan); }, [this] { onComplete(); }});
}

void AcqObject::makeStatusLive() {
    const auto live = [this](std::u16string_view name, std::function<double()> source) {
        if (auto property = properties_.property(name))
            property->setLive([source] { return CComVariant(source()); });
    };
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

STDMETHODIMP AcqObject::QueryInterface(REFIID riid, void** ppv) {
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
    if (!running) return E_POINTER;
    *running = running_ ? 1 : 0;
    return S_OK;
}

STDMETHODIMP AcqObject::WarningMessage(BSTR message) {
    record(EventKind::Warning, -1, narrow(bstrView(message)));
    return S_OK;
}

STDMETHODIMP AcqObject::DaqEvent(LONG type, double, LONGLONG sample, BSTR message) {
    std::string text = narrow(bstrView(message));
    switch (type) {
        case EVENT_STOP:
            onDeviceStop(sample);
            return S_OK;
        case EVENT_TRIGGER:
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
}

STDMETHODIMP AcqObject::GetBufferingConfig(LONG* samplesPerBuffer, LONG* bufferCount) {
    if (!samplesPerBuffer || !bufferCount) return E_POINTER;
    if (kind_ == ObjectKind::DigitalIO) return E_NOTIMPL;
    const auto [samples, count] = bufferingConfig();
    *samplesPerBuffer = static_cast<LONG>(samples);
    *bufferCount = static_cast<LONG>(count);
    return S_OK;
}

STDMETHODIMP AcqObject::PutBuffer(tagBUFFER* buffer) {
    switch (kind_) {
        case ObjectKind::AnalogInput:
            return input_.putBuffer(buffer);
        case ObjectKind::AnalogOutput:
            return output_.putBuffer(buffer);
        default:
            return E_NOTIMPL;
    }
}

STDMETHODIMP AcqObject::GetBuffer(LONG, tagBUFFER** buffer) {
    switch (kind_) {
        case ObjectKind::AnalogInput:
            return input_.getBuffer(buffer);
        case ObjectKind::AnalogOutput:
            return output_.getBuffer(buffer);
        default:
            return E_NOTIMPL;
    }
}

void AcqObject::attach(IvxAdaptor* adaptor, IUnknown* device) {
    std::lock_guard lock(device_.mutex());
    device_.check(device_.attach(adaptor, device));
}

void AcqObject::close() {
    if (closed_.exchange(true)) return;
    try {
        stop();
    } catch (const EngineError&) {
        endRun();  // the device could not stop; the engine is done with the run anyway
    }
    dispatcher_.shutdown();
    std::lock_guard lock(device_.mutex());
    stopPendingDevice();
    if (device_.attached()) {
        input_.releaseBuffers(device_.device());
        output_.releaseBuffers(device_.device());
    }
    device_.detach();
    children_.assign({});
    properties_.clear();
    children_.templates().clear();
}

void AcqObject::onEvent(EventCallback callback) {
    std::lock_guard lock(callbackMutex_);
    callbacks_.push_back(std::move(callback));
}

void AcqObject::requireDevice() const {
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

void AcqObject::checkSettable(const Property& property) const {
    if (property.readOnly())
        throw EngineError("Property " + quoted(property.name()) + " is read-only.");
    if (running_ && property.readOnlyRunning())
        throw EngineError("Property " + quoted(property.name()) +
                          " cannot be set while the object is running.");
}

// A channel's position becomes the channel object for TriggerChannel.
CComVariant AcqObject::userToEngine(const Property& property, const VARIANT& value) const {
    if (property.type() != PropType::Object || value.vt == VT_EMPTY || value.vt == VT_UNKNOWN)
        return CComVariant(value);
    const auto position = toDouble(value);
    CComPtr<Child> child;
    if (position && *position >= 0 && *position == std::trunc(*position))
        child = children_.child(static_cast<std::size_t>(*position));
    if (!child)
        throw EngineError("Invalid value for property " + quoted(property.name()) +
                          ": it must be the position of one of the object's channels.");
    return CComVariant(static_cast<IUnknown*>(static_cast<IAcqChild*>(child.get())));
}

void AcqObject::validate(const Property& property, const VARIANT& value) const {
    static const char16_t* const counts[] = {u"SamplesPerTrigger", u"TriggerRepeat",
                                             u"RepeatOutput"};
    for (const auto* count : counts) {
        const double number = toDouble(value).value_or(0);
        if (!sameName(property.name(), count) || std::isinf(number)) continue;
        if (number != std::trunc(number))
            throw EngineError("Invalid value for property " + quoted(property.name()) +
                              ": a whole number (or Inf) is expected.");
        if (number > kMaxCount)
            throw EngineError("Invalid value for property " + quoted(property.name()) + ": " +
                              Value(number).toString() + " is more than 2^53 (Inf sets no limit).");
    }
    if (sameName(property.name(), u"TriggerConditionValue")) {
        const auto count = toDoubles(value).value_or(std::vector<double>{}).size();
        if (count != 1 && count != 2)
            throw EngineError(
                "Invalid value for property 'TriggerConditionValue': it must hold one or two "
                "trigger levels.");
    }
    if (sameName(property.name(), u"BufferingConfig")) {
        const auto numbers = toDoubles(value).value_or(std::vector<double>{});
        const bool whole =
            numbers.size() == 2 && std::all_of(numbers.begin(), numbers.end(),
                                               [](double v) { return v == std::trunc(v); });
        if (!whole)
            throw EngineError(
                "Invalid value for property 'BufferingConfig': it must be [samples per buffer, "
                "number of buffers], two whole numbers.");
    }
}

// Devices read channel ranges as [min max] pairs.
void AcqObject::validateChild(const Property& property, const VARIANT& value) const {
    static const char16_t* const pairs[] = {u"InputRange", u"OutputRange", u"SensorRange",
                                            u"UnitsRange"};
    for (const auto* pair : pairs) {
        if (sameName(property.name(), pair) &&
            toDoubles(value).value_or(std::vector<double>{}).size() != 2)
            throw EngineError("Invalid value for property " + quoted(property.name()) +
                              ": it must be [min max], two numbers.");
    }
}

// Back on one of the engine's trigger types, the device may have left its hardware
// conditions in TriggerCondition.
void AcqObject::afterSet(const Property& property, const VARIANT& value) {
    if (!sameName(property.name(), u"TriggerType") || value.lVal > kTriggerSoftware) return;
    if (auto condition = properties_.property(u"TriggerCondition")) {
        condition->setEnumValues(engineTriggerConditions());
        const CComVariant current = condition->value();
        if (!condition->enumName(current.lVal)) condition->store(longVariant(0));
    }
}

void AcqObject::setProperty(std::u16string_view name, const VARIANT& value) {
    std::lock_guard lock(device_.mutex());
    requireDevice();
    const auto property = requireProperty(name);
    checkSettable(*property);
    CComVariant checked;
    if (const auto refused = property->check(userToEngine(*property, value), checked))
        throw EngineError(*refused);
    validate(*property, checked);
    device_.check(device_.device()->SetProperty(property->user(), &checked));
    property->store(checked);
    afterSet(*property, property->value());
}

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
    validateChild(*property, checked);
    const bool moves = kind_ == ObjectKind::DigitalIO && movesLine(name);
    if (moves) checkLineMove(*child, name, checked);
    device_.check(
        device_.device()->SetChannelProperty(property->user(), child->record(), &checked));
    CComVariant old;
    child->value(name, old);
    const LONG oldPort = lineMember(*child, u"Port");
    child->store(name, checked);
    if (!moves) return;
    try {
        updatePortDirections({oldPort, lineMember(*child, u"Port")});
    } catch (const EngineError&) {
        child->store(name, old);
        throw;
    }
}

bool AcqObject::movesLine(std::u16string_view name) {
    return sameName(name, u"HwLine") || sameName(name, u"Port") || sameName(name, u"Direction");
}

LONG AcqObject::lineMember(const Child& line, std::u16string_view name) {
    CComVariant value;
    line.value(name, value);
    return static_cast<LONG>(toDouble(value).value_or(0));
}

// A line given another port, line number or direction must be one the device has.
void AcqObject::checkLineMove(const Child& line, std::u16string_view name,
                              const VARIANT& value) const {
    const auto member = [&](std::u16string_view which) {
        if (!sameName(which, name)) return lineMember(line, which);
        return static_cast<LONG>(toDouble(value).value_or(0));
    };
    PortLayout(hardwareInfo().get())
        .checkLine(member(u"Port"), member(u"HwLine"), member(u"Direction") == 1);
}

CComVariant AcqObject::property(std::u16string_view name) const {
    CComVariant value;
    if (!properties_.member(name, value))
        throw EngineError("There is no property named " + quoted(name) + ".");
    return value;
}

CComVariant AcqObject::childProperty(std::size_t position, std::u16string_view name) const {
    CComVariant value;
    if (!requireChild(position)->value(name, value))
        throw EngineError("There is no channel property named " + quoted(name) + ".");
    return value;
}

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
            validateChild(*property, checked);
            child->store(name, checked);
        }
        added.push_back(child);
    }
    ChildProtocol(children_, device_).add(added);
    if (kind_ == ObjectKind::DigitalIO) {
        std::vector<LONG> ports;
        for (const auto& child : added) {
            CComVariant port;
            child->value(u"Port", port);
            ports.push_back(port.lVal);
        }
        try {
            updatePortDirections(ports);
        } catch (const EngineError&) {
            std::vector<std::size_t> positions;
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
    std::vector<LONG> ports;
    for (const auto position : positions) {
        CComVariant port;
        if (auto child = children_.child(position); child && child->value(u"Port", port))
            ports.push_back(port.lVal);
    }
    ChildProtocol(children_, device_).remove(std::move(positions));
    if (kind_ == ObjectKind::DigitalIO) updatePortDirections(ports);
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
        if (value.vt == VT_UNKNOWN && children_.positionOf(value.punkVal) < 0)
            triggerChannel->store(CComVariant());
    }
}

void AcqObject::updatePortDirections(const std::vector<LONG>& ports) {
    std::set<LONG> distinct(ports.begin(), ports.end());
    if (!device_.dio()) return;
    const auto lines = children_.children();
    for (const LONG port : distinct) {
        ULONG outputs = 0;
        for (const auto& line : lines) {
            CComVariant linePort, direction, hwLine;
            line->value(u"Port", linePort);
            line->value(u"Direction", direction);
            line->value(u"HwLine", hwLine);
            if (linePort.lVal == port && direction.lVal == 1 && hwLine.lVal < 32)
                outputs |= ULONG{1} << hwLine.lVal;
        }
        device_.check(device_.dio()->SetPortDirection(port, outputs));
    }
}

double AcqObject::number(std::u16string_view name) const {
    return toDouble(property(name)).value_or(0);
}

std::pair<std::size_t, std::size_t> AcqObject::bufferingConfig() const {
    const auto config = toDoubles(property(u"BufferingConfig")).value_or(std::vector<double>{});
    if (config.size() != 2) return {1024, 30};
    return {static_cast<std::size_t>(config[0]), static_cast<std::size_t>(config[1])};
}

TriggerPlan AcqObject::triggerPlan() const {
    TriggerPlan plan;
    const auto type = static_cast<LONG>(number(u"TriggerType"));
    const double perTrigger = number(u"SamplesPerTrigger");
    const double repeat = number(u"TriggerRepeat");
    plan.samplesPerTrigger = std::isinf(perTrigger) ? 0 : static_cast<std::int64_t>(perTrigger);
    plan.triggers = std::isinf(repeat) ? 0 : static_cast<std::int64_t>(repeat) + 1;
    const double delay = std::round(number(u"TriggerDelay") * number(u"SampleRate"));
    if (!(std::abs(delay) <= kMaxCount))
        throw EngineError("TriggerDelay x SampleRate is more than 2^53 scans.");
    plan.delayScans = static_cast<std::int64_t>(delay);
    switch (type) {
        case kTriggerImmediate:
            if (plan.delayScans < 0)
                throw EngineError(
                    "A negative TriggerDelay needs a Manual or Software trigger: an Immediate "
                    "trigger has no samples before it.");
            plan.mode = TriggerPlan::Mode::Immediate;
            break;
        case kTriggerManual:
            plan.mode =
                plan.delayScans != 0 ? TriggerPlan::Mode::Manual : TriggerPlan::Mode::KeepAll;
            break;
        case kTriggerSoftware: {
            plan.mode = TriggerPlan::Mode::Software;
            const CComVariant channel = property(u"TriggerChannel");
            const long position =
                channel.vt == VT_UNKNOWN ? children_.positionOf(channel.punkVal) : 0;
            plan.channel = static_cast<std::size_t>(std::max<long>(position, 0));
            plan.condition = static_cast<TriggerCondition>(
                std::clamp<LONG>(static_cast<LONG>(number(u"TriggerCondition")), 0, 3));
            const auto values =
                toDoubles(property(u"TriggerConditionValue")).value_or(std::vector<double>{0});
            plan.low = values.empty() ? 0 : values.front();
            plan.high = values.size() > 1 ? values[1] : plan.low;
            if (plan.low > plan.high) std::swap(plan.low, plan.high);
            break;
        }
        default:
            plan.mode = TriggerPlan::Mode::KeepAll;
            break;
    }
    if (plan.mode == TriggerPlan::Mode::KeepAll) plan.delayScans = 0;
    return plan;
}

// Every trigger type but Manual without a delay starts the device's trigger with the run.
bool AcqObject::triggersAtStart() const {
    const auto type = static_cast<LONG>(number(u"TriggerType"));
    return type != kTriggerManual ||
           (kind_ == ObjectKind::AnalogInput && number(u"TriggerDelay") != 0);
}

void AcqObject::start() {
    std::lock_guard lock(device_.mutex());
    requireDevice();
    if (kind_ == ObjectKind::DigitalIO)
        throw EngineError(
            "Digital I/O objects are read and written line by line; they have "
            "no run to start.");
    if (running_) throw EngineError("The object is already running.");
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
    const std::uint64_t run = runId_;
    stopPending_ = true;
    endRun();
    dispatcher_.post([this, run] {
        std::lock_guard lock(device_.mutex());
        if (run == runId_) stopPendingDevice();
    });
}

void AcqObject::stopPendingDevice() {
    if (stopPending_.exchange(false) && device_.attached()) device_.device()->Stop();
}

void AcqObject::startInput() {
    const auto plan = triggerPlan();
    const auto [scansPerBuffer, buffers] = bufferingConfig();
    device_.check(
        input_.prepare(device_.device(), children_.count(), scansPerBuffer, buffers, plan));
    engineTriggered_ = plan.mode != TriggerPlan::Mode::KeepAll;
    beginRun();
    input_.open();
    failStart(device_.device()->Start());
    if (triggersAtStart() && device_.input()) failStart(device_.input()->Trigger());
}

void AcqObject::startOutput() {
    if (output_.queuedScans() == 0)
        throw EngineError("No data is queued for output: queue data with putData first.");
    const double repeats = number(u"RepeatOutput");
    const auto [scansPerBuffer, buffers] = bufferingConfig();
    device_.check(output_.prepare(device_.device(), scansPerBuffer, buffers,
                                  static_cast<std::uint64_t>(repeats)));
    const auto type = static_cast<LONG>(number(u"TriggerType"));
    engineTriggered_ = type == kTriggerImmediate || type == kTriggerManual;
    beginRun();
    output_.open();
    failStart(device_.device()->Start());
    if (triggersAtStart() && device_.output()) {
        failStart(device_.output()->Trigger());
        if (engineTriggered_) onTrigger(0);
    }
}

void AcqObject::beginRun() {
    ++runId_;
    log_.restart();
    stopLogged_ = false;
    triggersExecuted_ = 0;
    {
        std::lock_guard lock(runMutex_);
        running_ = true;
    }
    record(EventKind::Start, 0);
}

// A failed start or trigger ends the run at once and reports the device's error; the output
// queued for it stays for the next start.
void AcqObject::failStart(HRESULT hr) {
    if (SUCCEEDED(hr)) return;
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
    if (static_cast<LONG>(number(u"TriggerType")) != kTriggerManual)
        throw EngineError("trigger is only for objects whose TriggerType is Manual.");
    if (kind_ == ObjectKind::AnalogInput && number(u"TriggerDelay") != 0) {
        if (!input_.trigger())
            throw EngineError("The previous trigger has not collected its samples yet.");
        return;
    }
    if (kind_ == ObjectKind::AnalogInput ? !device_.input() : !device_.output())
        throw EngineError("The device cannot be triggered.");
    const HRESULT hr =
        kind_ == ObjectKind::AnalogInput ? device_.input()->Trigger() : device_.output()->Trigger();
    device_.check(hr);
    onTrigger(0);
}

void AcqObject::stop() {
    std::lock_guard lock(device_.mutex());
    if (!running_ || !device_.attached()) return;
    const HRESULT hr = device_.device()->Stop();
    endRun();
    device_.check(hr);
}

void AcqObject::stopDevice() {
    std::lock_guard lock(device_.mutex());
    if (!running_ || !device_.attached()) return;
    device_.device()->Stop();
    endRun();
}

void AcqObject::endRun() {
    {
        std::lock_guard lock(runMutex_);
        if (!running_) return;
        running_ = false;
    }
    input_.close();
    output_.close();
    if (!stopLogged_.exchange(true))
        record(EventKind::Stop,
               static_cast<std::int64_t>(kind_ == ObjectKind::AnalogInput ? input_.acquired()
                                                                          : output_.outputScans()));
    runEnded_.notify_all();
}

// Time-outs beyond any clock's reach (Inf among them) wait for the end itself.
bool AcqObject::wait(std::chrono::duration<double> timeout) {
    if (!(timeout.count() >= 0))
        throw EngineError("The time to wait must be zero seconds or more.");
    const auto ended = [this] { return !running_; };
    std::unique_lock lock(runMutex_);
    if (timeout.count() > kForever) {
        runEnded_.wait(lock, ended);
        return true;
    }
    return runEnded_.wait_for(lock, timeout, ended);
}

void AcqObject::onTrigger(std::int64_t scan) {
    ++triggersExecuted_;
    record(EventKind::Trigger, scan);
}

void AcqObject::onDeviceStop(std::int64_t sample) {
    if (kind_ == ObjectKind::AnalogOutput && running_ && sample >= 0)
        output_.setOutputCount(static_cast<std::uint64_t>(sample));
    if (!running_ || stopLogged_.exchange(true)) return;
    record(EventKind::Stop, sample);
    endRun();
}

// The device is stopped before the error reaches callbacks, so a callback sees the run over.
void AcqObject::onDeviceError(std::int64_t sample, std::string message) {
    const auto event = log_.record(EventKind::Error, sample, std::move(message));
    dispatcher_.post([this] { stopDevice(); });
    deliver(event);
}

void AcqObject::record(EventKind kind, std::int64_t sample, std::string message) {
    deliver(log_.record(kind, sample, std::move(message)));
}

void AcqObject::deliver(const EngineEvent& event) {
    {
        std::lock_guard lock(callbackMutex_);
        if (callbacks_.empty()) return;
    }
    dispatcher_.post([this, event] {
        std::vector<EventCallback> callbacks;
        {
            std::lock_guard lock(callbackMutex_);
            callbacks = callbacks_;
        }
        for (const auto& callback : callbacks) callback(event);
    });
}

std::vector<double> AcqObject::getSingleValues() {
    std::lock_guard lock(device_.mutex());
    requireDevice();
    if (!device_.input()) throw EngineError("The device has no analog input interface.");
    if (children_.count() == 0) throw EngineError("The object has no channels to read.");
    CComVariant values;
    device_.check(device_.input()->GetSingleValues(&values));
    auto numbers = toDoubles(values);
    if (!numbers || numbers->size() != children_.count())
        throw EngineError("The device answered a sample with the wrong number of values.");
    return *numbers;
}

void AcqObject::putSingleValues(const std::vector<double>& values) {
    std::lock_guard lock(device_.mutex());
    requireDevice();
    requireIdle("Writing single values");
    if (!device_.output()) throw EngineError("The device has no analog output interface.");
    if (values.size() != children_.count() || values.empty())
        throw EngineError("One value per channel is needed: the object has " +
                          std::to_string(children_.count()) + " channels, " +
                          std::to_string(values.size()) + " values were given.");
    CComVariant array = doublesVariant(values);
    device_.check(device_.output()->PutSingleValues(&array));
}

}  // namespace daqengine
