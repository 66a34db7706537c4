// The user API's objects: DaqObject is what analog input, analog output and digital I/O
// objects share (properties by name, channels or lines, hardware description, event log);
// ClockedObject adds the runs of the analog objects.
//
// An object owns its engine object and device and closes them when it goes. Thread-safety:
// every method may be called from any thread; event callbacks run on the object's event
// thread (a callback must not close its own object).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "engine/AcqObject.h"
#include "engine/Adaptor.h"
#include "engine/Value.h"

namespace daqengine {

struct PropertyInfo {
    std::string name;
    std::string type;  // "double", "logical", "long", "text", "enum", "array" or "channel"
    Value defaultValue;
    std::optional<std::pair<double, double>> range;
    std::vector<std::string> values;  // names of an enumerated property
    bool readOnly = false;
    bool readOnlyRunning = false;
};

// Every member of a description container ("daqhwinfo"), in order.
std::vector<std::pair<std::string, Value>> describe(const PropContainer& container);
// The hardware description of a listed adaptor.
std::vector<std::pair<std::string, Value>> adaptorInfo(const std::string& adaptorName);

class DaqObject {
  public:
    DaqObject(const DaqObject&) = delete;
    DaqObject& operator=(const DaqObject&) = delete;
    DaqObject(DaqObject&&) noexcept = default;
    DaqObject& operator=(DaqObject&&) noexcept = default;
    virtual ~DaqObject();

    // Checked against the property's type, range, values and read-only rules, then offered
    // to the device; an enumerated value is given by name (or number).
    void set(std::string_view name, const Value& value);
    Value get(std::string_view name) const;
    std::vector<std::string> propertyNames() const;
    PropertyInfo propertyInfo(std::string_view name) const;
    // The object's "daqhwinfo".
    std::vector<std::pair<std::string, Value>> hardwareInfo() const;
    Value hardwareInfo(std::string_view name) const;

    // Channels or lines, at 0-based positions.
    std::size_t childCount() const;
    void setChild(std::size_t position, std::string_view name, const Value& value);
    Value getChild(std::size_t position, std::string_view name) const;
    std::vector<std::string> childPropertyNames() const;
    PropertyInfo childPropertyInfo(std::string_view name) const;
    void deleteChildren(std::vector<std::size_t> positions);
    // order[i] is the current position of the child that moves to position i.
    void reorderChildren(const std::vector<std::size_t>& order);

    std::vector<EngineEvent> events() const;
    void onEvent(std::function<void(const EngineEvent&)> callback);

    // Stops a run and lets go of the device; the object is unusable afterwards.
    void close();
    AcqObject& engineObject() const { return *object_; }
    const Adaptor& adaptor() const { return *adaptor_; }

  protected:
    DaqObject(ObjectKind kind, std::shared_ptr<Adaptor> adaptor, const std::string& deviceId);
    std::size_t addChildren(const std::vector<ChildSpec>& specs);

    CComPtr<AcqObject> object_;
    std::shared_ptr<Adaptor> adaptor_;
};

class ClockedObject : public DaqObject {
  public:
    // Adds channels for the hardware channel IDs; answers the position of the first.
    std::size_t addChannels(const std::vector<long>& hardwareIds);
    void start();
    void trigger();
    void stop();
    // True once the run has ended; false when seconds passed first.
    bool wait(double seconds);
    bool isRunning() const;

  protected:
    using DaqObject::DaqObject;
};

}  // namespace daqengine
