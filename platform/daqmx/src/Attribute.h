// The attributes that the generic entry points (DAQmxGetDeviceAttribute, DAQmxSetChanAttribute,
// ...) reach by ID: per group, the ID, the C name, the value type and the code that reads, sets
// or resets it. The table is built once and never changed, so any thread may look an attribute
// up; the accessors run inside a driver call, under the driver's lock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ApiCall.h"
#include "AttributeValue.h"
#include "PhysicalChannel.h"

namespace daqmxsim {

enum class AttributeGroup {
    SystemInfo,
    Device,
    PhysicalChan,
    Task,
    Chan,
    Timing,
    Trig,
    ExportedSignal,
    Read,
    Write,
    Buffer
};

enum class AttributeType {
    Int32,
    UInt32,
    UInt64,
    Double,
    Bool,
    String,
    Int32Array,
    UInt32Array,
    DoubleArray,
    UInt8Array  // kept as a std::vector<uInt32> of bytes
};

// What one call is about: the task (for the task groups), the device (Device, PhysicalChan and
// TimingEx), and the text the call names: a channel list, a physical channel or device names.
struct AttributeContext {
    explicit AttributeContext(ApiCall& c) : call(c) {}

    ApiCall& call;
    Task* task = nullptr;
    Device* device = nullptr;
    std::string names;
    PhysicalChannel physical;
};

struct Attribute {
    using Getter = std::function<AttributeValue(AttributeContext&)>;
    using Setter = std::function<void(AttributeContext&, const AttributeValue&)>;
    using Resetter = std::function<void(AttributeContext&)>;

    Attribute(AttributeGroup g, int32 i, const char* n, AttributeType t, Getter getter = {},
              Setter setter = {}, Resetter resetter = {})
        : group(g),
          id(i),
          name(n),
          type(t),
          get(std::move(getter)),
          set(std::move(setter)),
          reset(std::move(resetter)) {}

    AttributeGroup group;
    int32 id;
    const char* name;  // "DAQmx_AI_Max", for error texts
    AttributeType type;
    bool perDevice = false;  // may be read through DAQmxGetTimingAttributeEx for some devices
    Getter get;
    Setter set;      // empty: read-only
    Resetter reset;  // empty: not resettable
    // An attribute that has its own entry point is read, set and reset through it instead: the
    // same code in its own call frame. `names` is what the generic call named (NULL if nothing).
    std::function<int32(TaskHandle, const char* names, void* data)> forwardGet;
    std::function<int32(TaskHandle, const char* names, const AttributeValue&)> forwardSet;
    std::function<int32(TaskHandle, const char* names)> forwardReset;
};

// The attribute of a group with that ID, or nullptr.
const Attribute* findAttribute(AttributeGroup group, int32 id);

// The status for an attribute that the device or task does not have: the device groups answer
// DAQmxErrorAttrNotSupported, the task groups DAQmxErrorAttributeNotSupportedInTaskContext.
DaqError notSupported(AttributeGroup group, int32 id, const char* name = nullptr);

// A setting the simulation only keeps: read back as set, `initial` until then and after a
// reset. `applies` says whether the task has it.
Attribute keptSetting(AttributeGroup group, int32 id, const char* name, AttributeType type,
                      AttributeValue initial, std::function<bool(const Task&)> applies);

// The value of a setter as the type its attribute has.
template <class T>
T valueAs(const AttributeValue& value) {
    return std::get<T>(value);
}
inline bool flagOf(const AttributeValue& value) {
    return std::get<uInt32>(value) != 0;
}

// The tables of each area.
std::vector<Attribute> systemAttributes();
std::vector<Attribute> taskAttributes();
std::vector<Attribute> channelAttributes();
std::vector<Attribute> counterAttributes();
std::vector<Attribute> timingAttributes();
std::vector<Attribute> convertClockAttributes();
std::vector<Attribute> triggerAttributes();
std::vector<Attribute> streamAttributes();
std::vector<Attribute> positionAttributes();
std::vector<Attribute> loggingAttributes();

// "Dev1/ai0, Dev1/ai1" from a list of names, as the driver writes lists.
std::string joinNames(const std::vector<std::string>& names);

}  // namespace daqmxsim
