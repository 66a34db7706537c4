/*
 * Gives callers a plain C++ face on an acquisition object: names and values are converted to wide
 * strings and variants on the way in, and back on the way out. The constructor opens the device
 * through the adaptor and attaches it to object_, to which nearly all later calls are forwarded.
 * Property reads go through toUser, which needs the property's description and the child list to
 * turn raw engine values into readable ones. ClockedObject adds channels by hardware ID and the
 * start, trigger, stop and wait controls.
 */
#include "engine/DaqObject.h"

#include <limits>

#include "engine/EngineError.h"
#include "engine/Names.h"
#include "engine/VariantTools.h"

namespace daqengine {
namespace {

const char* typeName(PropType type) {
    switch (type) {
        case PropType::Double:
            return "double";
        case PropType::Bool:
            return "logical";
        case PropType::Long:
            return "long";
        case PropType::String:
            return "text";
        case PropType::Enum:
            return "enum";
        case PropType::DoubleArray:
            return "array";
        case PropType::Object:
            return "channel";
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return "unknown";
}

// What the user sees of an engine value: enumerations by name, channels by position.
Value toUser(const Property* property, const CComVariant& value, const ChildContainer& children) {
    // A null property is allowed and skips the name lookup. An enumeration value without a name
    // falls through and is shown as its number.
    if (property && property->type() == PropType::Enum && value.vt == VT_I4) {
        if (const auto name = property->enumName(value.lVal)) return Value(narrow(*name));
    }
    if (value.vt == VT_UNKNOWN) {
        // An object reference is matched against the children; one that is not among them becomes
        // an empty Value instead of an error.
        const long position = children.positionOf(value.punkVal);
        return position < 0 ? Value() : Value(position);
    }
    return Value::fromVariant(value);
}

PropertyInfo infoOf(const Property& property, const ChildContainer& children) {
    PropertyInfo info;
    info.name = narrow(property.name());
    info.type = typeName(property.type());
    // The default goes through the same conversion as a live value, so an enumeration's default
    // appears as a name that also occurs in info.values, provided the value has one.
    info.defaultValue = toUser(&property, property.defaultValue(), children);
    info.range = property.range();
    for (const auto& entry : property.enumValues()) info.values.push_back(narrow(entry.name));
    info.readOnly = property.readOnly();
    info.readOnlyRunning = property.readOnlyRunning();
    return info;
}

std::vector<std::string> namesOf(const PropContainer& container) {
    std::vector<std::string> names;
    for (const auto& property : container.properties()) names.push_back(narrow(property->name()));
    return names;
}

}  // namespace

// Reads the members as they stand, without toUser: a container of this kind offers no property
// description here, so enumerations and references are not translated.
std::vector<std::pair<std::string, Value>> describe(const PropContainer& container) {
    std::vector<std::pair<std::string, Value>> members;
    for (const auto& name : container.names()) {
        CComVariant value;
        container.member(name, value);
        members.emplace_back(narrow(name), Value::fromVariant(value));
    }
    return members;
}

std::vector<std::pair<std::string, Value>> adaptorInfo(const std::string& adaptorName) {
    return describe(Adaptor::open(adaptorName)->info());
}

// Opens the device with the interface ID that matches the kind and hands it the engine side of
// object_ for its callbacks. The object is closed by hand on the failures handled here, because
// C++ does not run the destructor of an object whose constructor threw.
DaqObject::DaqObject(ObjectKind kind, std::shared_ptr<Adaptor> adaptor, const std::string& deviceId)
    : object_(AcqObject::create(kind)), adaptor_(std::move(adaptor)) {
    // Indexed by the numeric value of ObjectKind, so the entries must stay in the order of its
    // enumerators: input, output, digital.
    static const IID* const kinds[] = {&IID_IvxInput, &IID_IvxOutput, &IID_IvxDIO};
    const IID& kindId = *kinds[static_cast<int>(kind)];
    CComVariant id = textVariant(wide(deviceId));
    CComPtr<IUnknown> device;
    const HRESULT hr = adaptor_->object()->OpenDevice(kindId, 1, &id, IID_IAcqEngine,
                                                      static_cast<IAcqEngine*>(object_.get()),
                                                      reinterpret_cast<void**>(&device));
    // A success code with a null device counts as a failure too, with its own text because there
    // is no error code to translate.
    if (FAILED(hr) || !device) {
        const std::string why = FAILED(hr) ? adaptor_->errorText(hr) : "no device was returned";
        object_->close();
        throw EngineError("The " + adaptor_->name() + " adaptor could not open device '" +
                          deviceId + "': " + why);
    }
    try {
        object_->attach(adaptor_->object(), device);
    } catch (const EngineError&) {
        object_->close();
        throw;
    }
}

DaqObject::~DaqObject() {
    close();
}

// The null check lets this run when object_ holds nothing; the destructor comes through here as
// well.
void DaqObject::close() {
    if (object_) object_->close();
}

void DaqObject::set(std::string_view name, const Value& value) {
    object_->setProperty(wide(name), value.toVariant());
}

// The name is looked up twice: once for the description, which toUser needs for enumeration names,
// and once for the value itself.
Value DaqObject::get(std::string_view name) const {
    const auto key = wide(name);
    const auto property = object_->properties().property(key);
    return toUser(property, object_->property(key), object_->children());
}

std::vector<std::string> DaqObject::propertyNames() const {
    return namesOf(object_->properties());
}

PropertyInfo DaqObject::propertyInfo(std::string_view name) const {
    const auto property = object_->properties().property(wide(name));
    if (!property) throw EngineError("There is no property named '" + std::string(name) + "'.");
    return infoOf(*property, object_->children());
}

std::vector<std::pair<std::string, Value>> DaqObject::hardwareInfo() const {
    const auto info = object_->hardwareInfo();
    // An object without a hardware description gives an empty list, whereas asking for a single
    // field of it throws.
    return info ? describe(*info) : std::vector<std::pair<std::string, Value>>{};
}

Value DaqObject::hardwareInfo(std::string_view name) const {
    CComVariant value;
    const auto info = object_->hardwareInfo();
    if (!info || !info->member(wide(name), value))
        throw EngineError("The hardware description has no field '" + std::string(name) + "'.");
    return Value::fromVariant(value);
}

std::size_t DaqObject::childCount() const {
    return object_->children().count();
}

void DaqObject::setChild(std::size_t position, std::string_view name, const Value& value) {
    object_->setChildProperty(position, wide(name), value.toVariant());
}

Value DaqObject::getChild(std::size_t position, std::string_view name) const {
    const auto key = wide(name);
    // Descriptions come from the templates shared by the children, the value from the child at the
    // given position.
    const auto property = object_->children().templates().property(key);
    return toUser(property, object_->childProperty(position, key), object_->children());
}

std::vector<std::string> DaqObject::childPropertyNames() const {
    return namesOf(object_->children().templates());
}

PropertyInfo DaqObject::childPropertyInfo(std::string_view name) const {
    const auto property = object_->children().templates().property(wide(name));
    if (!property)
        throw EngineError("There is no channel property named '" + std::string(name) + "'.");
    return infoOf(*property, object_->children());
}

void DaqObject::deleteChildren(std::vector<std::size_t> positions) {
    object_->deleteChildren(std::move(positions));
}

void DaqObject::reorderChildren(const std::vector<std::size_t>& order) {
    object_->reorderChildren(order);
}

std::vector<EngineEvent> DaqObject::events() const {
    return object_->events();
}

void DaqObject::onEvent(std::function<void(const EngineEvent&)> callback) {
    object_->onEvent(std::move(callback));
}

std::size_t DaqObject::addChildren(const std::vector<ChildSpec>& specs) {
    // Taken before the call, so it is the position of the first new child when children are
    // appended: with three present, the answer is 3.
    const std::size_t first = childCount();
    object_->addChildren(specs);
    return first;
}

// The whole list is checked before addChildren is called, so one invalid ID means that no channel
// is added.
std::size_t ClockedObject::addChannels(const std::vector<long>& hardwareIds) {
    std::vector<ChildSpec> specs;
    for (const long id : hardwareIds) {
        // Where long is wider than LONG, the cast below would silently cut off a larger ID.
        if (id < 0 || id > std::numeric_limits<LONG>::max())
            throw EngineError("Invalid hardware channel ID " + std::to_string(id) + ".");
        specs.push_back({static_cast<LONG>(id), {}});
    }
    return addChildren(specs);
}

void ClockedObject::start() {
    object_->start();
}

void ClockedObject::trigger() {
    object_->trigger();
}

void ClockedObject::stop() {
    object_->stop();
}

bool ClockedObject::wait(double seconds) {
    // The fractional count is passed on as a floating-point duration, so 0.25 means a quarter of a
    // second.
    return object_->wait(std::chrono::duration<double>(seconds));
}

bool ClockedObject::isRunning() const {
    return object_->running();
}

}  // namespace daqengine
