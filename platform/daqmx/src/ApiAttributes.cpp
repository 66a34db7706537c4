// The generic attribute entry points: variadic, the value's type is the attribute's. Getters
// take a pointer, and for strings and arrays the buffer's size after it (size 0 answers the
// size needed); setters take the value itself.
#include <cstdarg>
#include <cstring>

#include "Attribute.h"

using namespace daqmxsim;

namespace {

// The entry points fill this with positional braces, so the field order group, task, names, id is
// part of the contract: reordering the fields changes what each entry point asks for. It holds the
// caller's pointers without copying the text, so they must stay valid until the call returns.
struct Request {
    AttributeGroup group;
    TaskHandle task = nullptr;
    const char* names = nullptr;  // device, physical channel, channel list or device names
    int32 id = 0;
};

// Written as a list of exclusions, so a group added to AttributeGroup counts as a task's group
// until it is named here. contextFor relies on this to decide whether to resolve a task handle or
// a device name.
bool taskGroup(AttributeGroup group) {
    return group != AttributeGroup::SystemInfo && group != AttributeGroup::Device &&
           group != AttributeGroup::PhysicalChan;
}

// Indices are zero-based and checked against the counts in the device's model: with 8 AI channels,
// index 7 exists and 8 does not.
bool physicalExists(const Device& device, const PhysicalChannel& ch) {
    const auto& m = device.model();
    if (ch.kind == "ai") return ch.index < m.ai.channels;
    if (ch.kind == "ao") return ch.index < m.ao.channels;
    // Anything other than ai, ao or port is refused here, and so is a port number past the model's
    // list. This must come before the next line, which indexes portLines with it.
    if (ch.kind != "port" || ch.index >= static_cast<int>(m.portLines.size())) return false;
    // The highest line asked for decides: on a port with 8 lines, a lastLine of 7 passes and 8
    // fails.
    return ch.lastLine < m.portLines[ch.index];
}

// An attribute that is the task's as a whole cannot be read for some of its devices.
void checkDeviceContext(const Request& r, const Attribute* a) {
    // Only the timing calls that take device names can fail here. The test is on the pointer, so a
    // null names means the whole task, while an empty string still counts as a device context. An
    // unknown attribute passes, leaving the caller to refuse it as unsupported.
    if (r.group == AttributeGroup::Timing && r.names && a && !a->perDevice)
        throw DaqError(DAQmxErrorOperationDoesNotSupportDeviceContext).property(a->name);
}

// Whether the call can go through the attribute's own entry point: a device context that the
// attribute does not have is refused in the frame instead.
bool forwarded(const Request& r, const Attribute* a, bool hasForward) {
    // The refusal condition mirrors checkDeviceContext, and the two must change together. When
    // this returns false for a device context, the caller goes on to contextFor, which throws the
    // matching error.
    return a && hasForward && !(r.group == AttributeGroup::Timing && r.names && !a->perDevice);
}

// Resolves the request into what an attribute's get, set or reset works on: a task with names, a
// device, or one physical channel. For SystemInfo neither branch applies, and the context carries
// only the call.
AttributeContext contextFor(ApiCall& call, const Request& r) {
    AttributeContext ctx{call};
    if (taskGroup(r.group)) {
        // The task is resolved before the device context is checked, so an error from that lookup
        // comes ahead of the device context error.
        ctx.task = &call.task(r.task);
        // A null channel or device list becomes an empty string here, so attribute code need not
        // handle null. Forwarded calls skip this and receive the pointer as the caller gave it.
        ctx.names = r.names ? r.names : "";
        checkDeviceContext(r, findAttribute(r.group, r.id));
        return ctx;
    }
    if (r.group == AttributeGroup::Device) {
        ctx.device = &call.device(r.names);
        ctx.names = trim(r.names);
    }
    if (r.group == AttributeGroup::PhysicalChan) {
        std::string text = trim(required(r.names, "physicalChannel"));
        auto list = parseChannelList(text);
        // The attribute belongs to a single channel, so text that parses to none or to several is
        // refused with the same error as a channel that does not exist.
        if (list.size() != 1) throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).channel(text);
        ctx.device = call.driver().findDevice(list[0].device);
        // The null test must stay first, because physicalExists is handed the dereferenced device.
        // An unknown device and an unknown channel on a known device give the same error.
        if (!ctx.device || !physicalExists(*ctx.device, list[0]))
            throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).channel(text);
        ctx.physical = list[0];
        // The device's own name replaces the one parsed from the caller's text before the full
        // channel name is built on the next line.
        ctx.physical.device = ctx.device->name();
        ctx.names = ctx.physical.name();
    }
    return ctx;
}

// Returns 0 after a copy, or the number of elements needed when the caller only asks. With three
// doubles, size 0 returns 3, size 2 throws with "Required Size: 3", and size 8 copies 24 bytes and
// returns 0. Sizes count elements, not bytes.
template <class T>
int32 copyArray(const std::vector<T>& values, void* data, uInt32 size) {
    auto needed = static_cast<uInt32>(values.size());
    if (!data || size == 0) return static_cast<int32>(needed);
    if (size < needed)
        throw DaqError(DAQmxErrorWriteBufferTooSmall)
            .hint("Required Size: " + std::to_string(needed));
    // An empty vector's data() may be null, and memcpy must not be given a null pointer even for
    // zero bytes.
    if (needed > 0) std::memcpy(data, values.data(), needed * sizeof(T));
    return 0;
}

// Writes exactly sizeof(T) bytes, so the caller's variable must have the attribute's type: a
// double attribute fills 8 bytes. std::get throws if the getter returned a value of another type
// than the attribute declares.
template <class T>
int32 copyScalar(const AttributeValue& value, void* data) {
    T v = std::get<T>(value);
    std::memcpy(required(data, "value"), &v, sizeof v);
    return 0;
}

// The declared type selects the variant alternative to unpack, so a getter must return the
// alternative matching its attribute's type. Strings and arrays may return a positive size instead
// of 0.
int32 copyOut(AttributeType type, const AttributeValue& value, void* data, uInt32 size) {
    switch (type) {
        case AttributeType::Int32:
            return copyScalar<int32>(value, data);
        case AttributeType::UInt32:
        // Booleans travel as uInt32, so the caller must supply a four-byte variable, not a C++
        // bool.
        case AttributeType::Bool:
            return copyScalar<uInt32>(value, data);
        case AttributeType::UInt64:
            return copyScalar<uInt64>(value, data);
        case AttributeType::Double:
            return copyScalar<double>(value, data);
        case AttributeType::String:
            return copyString(std::get<std::string>(value), static_cast<char*>(data), size);
        case AttributeType::Int32Array:
            return copyArray(std::get<std::vector<int32>>(value), data, size);
        case AttributeType::UInt32Array:
            return copyArray(std::get<std::vector<uInt32>>(value), data, size);
        case AttributeType::DoubleArray:
            return copyArray(std::get<std::vector<double>>(value), data, size);
        case AttributeType::UInt8Array: {
            // Byte arrays are held as uInt32 elements and narrowed before copying. Copying the
            // stored vector directly would write four bytes per element: the values 1 and 2 must
            // fill two bytes, not eight.
            const auto& bytes = std::get<std::vector<uInt32>>(value);
            return copyArray(std::vector<uInt8>(bytes.begin(), bytes.end()), data, size);
        }
    }
    return 0;
}

// Decides whether a getter has a size argument after its value pointer. It must cover the types
// for which copyOut uses size; one left out would have its size read as 0 and its null pointer
// refused.
bool sized(AttributeType type) {
    return type == AttributeType::String || type == AttributeType::Int32Array ||
           type == AttributeType::UInt32Array || type == AttributeType::DoubleArray ||
           type == AttributeType::UInt8Array;
}

// Looks the attribute up first because its type determines what the variable arguments hold. The
// value then comes either from the attribute's forward or from its get function run inside
// callDriver.
int32 getAttribute(const char* function, const Request& r, void* data, va_list args) {
    const Attribute* a = findAttribute(r.group, r.id);
    uInt32 size = 0;
    // Reading an argument the caller did not pass is undefined behaviour, so nothing is read for a
    // scalar or for an unknown ID.
    if (a && sized(a->type)) size = va_arg(args, uInt32);
    if (forwarded(r, a, a && a->forwardGet)) return a->forwardGet(r.task, r.names, data);
    return callDriver(function, [&](ApiCall& call) {
        AttributeContext ctx = contextFor(call, r);
        // contextFor has already run, so a bad physical channel is reported ahead of an
        // unsupported attribute.
        if (!a || !a->get) throw notSupported(r.group, r.id, a ? a->name : nullptr);
        // Checks the pointer before the getter runs. Strings and arrays are exempt because a null
        // buffer is how a caller asks for the size.
        if (!sized(a->type)) required(data, "value");
        return copyOut(a->type, a->get(ctx), data, size);
    });
}

// The value a setter passes, read as the attribute's type; nullopt for a NULL string.
std::optional<AttributeValue> readValue(AttributeType type, va_list args) {
    switch (type) {
        case AttributeType::Int32:
            return AttributeValue{va_arg(args, int32)};
        case AttributeType::UInt32:
        case AttributeType::Bool:
            return AttributeValue{va_arg(args, uInt32)};
        case AttributeType::UInt64:
            return AttributeValue{va_arg(args, uInt64)};
        // A float passed through the variable arguments is promoted to double, so both work. An
        // integer is not converted: the caller must write 5.0, not 5.
        case AttributeType::Double:
            return AttributeValue{va_arg(args, double)};
        case AttributeType::String: {
            const char* text = va_arg(args, const char*);
            if (!text) return std::nullopt;
            return AttributeValue{std::string(text)};
        }
        case AttributeType::DoubleArray: {
            // The pointer must be read before the count, in the order the caller passes them.
            const float64* values = va_arg(args, const float64*);
            const uInt32 count = va_arg(args, uInt32);
            // Null with a count of 0 is accepted and yields an empty vector; null with a count of
            // 3 is treated as a missing value.
            if (!values && count > 0) return std::nullopt;
            return AttributeValue{std::vector<double>(values, values + count)};
        }
        default:
            return std::nullopt;  // no other array attribute is settable
    }
}

int32 setAttribute(const char* function, const Request& r, va_list args) {
    const Attribute* a = findAttribute(r.group, r.id);
    std::optional<AttributeValue> value;
    // The arguments are read once, up front, since both the forward and the set function below use
    // the result. An attribute that cannot be set leaves them unread.
    if (a && (a->set || a->forwardSet)) value = readValue(a->type, args);
    // A missing value must not be forwarded, as dereferencing the empty optional is undefined. It
    // falls through to the null pointer error below.
    if (forwarded(r, a, a && a->forwardSet) && value) return a->forwardSet(r.task, r.names, *value);
    return callDriver(function, [&](ApiCall& call) {
        AttributeContext ctx = contextFor(call, r);
        // Unsupported is tested before the missing value, because value is also empty when the
        // attribute has no way to be set.
        if (!a || !(a->set || a->forwardSet))
            throw notSupported(r.group, r.id, a ? a->name : nullptr);
        if (!value) throw DaqError(DAQmxErrorNULLPtr).property(a->name).hint("Parameter: value");
        // set is non-null here even though an attribute may have only forwardSet: with a value
        // present, such an attribute was either forwarded above or refused by contextFor for its
        // device context.
        a->set(ctx, *value);
        return 0;
    });
}

// Follows the same path as the setter but without a value, so it needs no variable arguments and
// its entry points have fixed parameters.
int32 resetAttribute(const char* function, const Request& r) {
    const Attribute* a = findAttribute(r.group, r.id);
    if (forwarded(r, a, a && a->forwardReset)) return a->forwardReset(r.task, r.names);
    return callDriver(function, [&](ApiCall& call) {
        AttributeContext ctx = contextFor(call, r);
        if (!a || !a->reset) throw notSupported(r.group, r.id, a ? a->name : nullptr);
        a->reset(ctx);
        return 0;
    });
}

}  // namespace

// The bodies of the variadic entry points: a getter's variable part starts after its value
// pointer, a setter's after the attribute ID.
#define DAQMX_GET_ATTRIBUTE(request)                             \
    va_list args;                                                \
    va_start(args, value);                                       \
    int32 status = getAttribute(__func__, request, value, args); \
    va_end(args);                                                \
    return status

// Being a macro, it makes __func__ the name of the entry point it expands in. It also requires
// that function's last named parameter to be called attribute, as va_start must be given the last
// one.
#define DAQMX_SET_ATTRIBUTE(request)                      \
    va_list args;                                         \
    va_start(args, attribute);                            \
    int32 status = setAttribute(__func__, request, args); \
    va_end(args);                                         \
    return status

DAQMX_API int32 DAQmxGetSystemInfoAttribute(int32 attribute, void* value, ...) {
    // The extra parentheses keep the commas inside the braces from splitting the request into
    // several macro arguments.
    DAQMX_GET_ATTRIBUTE((Request{AttributeGroup::SystemInfo, nullptr, nullptr, attribute}));
}

DAQMX_API int32 DAQmxGetDeviceAttribute(const char device[], int32 attribute, void* value, ...) {
    DAQMX_GET_ATTRIBUTE((Request{AttributeGroup::Device, nullptr, device, attribute}));
}

DAQMX_API int32 DAQmxGetPhysicalChanAttribute(const char physicalChannel[], int32 attribute,
                                              void* value, ...) {
    DAQMX_GET_ATTRIBUTE(
        (Request{AttributeGroup::PhysicalChan, nullptr, physicalChannel, attribute}));
}

DAQMX_API int32 DAQmxGetTaskAttribute(TaskHandle taskHandle, int32 attribute, void* value, ...) {
    DAQMX_GET_ATTRIBUTE((Request{AttributeGroup::Task, taskHandle, nullptr, attribute}));
}

// A null channel is passed on as it is and becomes an empty string only in contextFor.
DAQMX_API int32 DAQmxGetChanAttribute(TaskHandle taskHandle, const char channel[], int32 attribute,
                                      void* value, ...) {
    DAQMX_GET_ATTRIBUTE((Request{AttributeGroup::Chan, taskHandle, channel, attribute}));
}

DAQMX_API int32 DAQmxSetChanAttribute(TaskHandle taskHandle, const char channel[], int32 attribute,
                                      ...) {
    DAQMX_SET_ATTRIBUTE((Request{AttributeGroup::Chan, taskHandle, channel, attribute}));
}

DAQMX_API int32 DAQmxResetChanAttribute(TaskHandle taskHandle, const char channel[],
                                        int32 attribute) {
    return resetAttribute(__func__,
                          (Request{AttributeGroup::Chan, taskHandle, channel, attribute}));
}

DAQMX_API int32 DAQmxGetTimingAttribute(TaskHandle taskHandle, int32 attribute, void* value, ...) {
    DAQMX_GET_ATTRIBUTE((Request{AttributeGroup::Timing, taskHandle, nullptr, attribute}));
}

DAQMX_API int32 DAQmxSetTimingAttribute(TaskHandle taskHandle, int32 attribute, ...) {
    DAQMX_SET_ATTRIBUTE((Request{AttributeGroup::Timing, taskHandle, nullptr, attribute}));
}

// The null names mark the request as the whole task's, so the device context check cannot refuse
// it.
DAQMX_API int32 DAQmxResetTimingAttribute(TaskHandle taskHandle, int32 attribute) {
    return resetAttribute(__func__,
                          (Request{AttributeGroup::Timing, taskHandle, nullptr, attribute}));
}

// Uses the same attribute group as DAQmxGetTimingAttribute; only the names differ. With null
// deviceNames the two requests are identical, and with a list only attributes marked perDevice are
// accepted.
DAQMX_API int32 DAQmxGetTimingAttributeEx(TaskHandle taskHandle, const char deviceNames[],
                                          int32 attribute, void* value, ...) {
    DAQMX_GET_ATTRIBUTE((Request{AttributeGroup::Timing, taskHandle, deviceNames, attribute}));
}

DAQMX_API int32 DAQmxSetTimingAttributeEx(TaskHandle taskHandle, const char deviceNames[],
                                          int32 attribute, ...) {
    DAQMX_SET_ATTRIBUTE((Request{AttributeGroup::Timing, taskHandle, deviceNames, attribute}));
}

DAQMX_API int32 DAQmxResetTimingAttributeEx(TaskHandle taskHandle, const char deviceNames[],
                                            int32 attribute) {
    return resetAttribute(__func__,
                          (Request{AttributeGroup::Timing, taskHandle, deviceNames, attribute}));
}

DAQMX_API int32 DAQmxGetTrigAttribute(TaskHandle taskHandle, int32 attribute, void* value, ...) {
    DAQMX_GET_ATTRIBUTE((Request{AttributeGroup::Trig, taskHandle, nullptr, attribute}));
}

DAQMX_API int32 DAQmxSetTrigAttribute(TaskHandle taskHandle, int32 attribute, ...) {
    DAQMX_SET_ATTRIBUTE((Request{AttributeGroup::Trig, taskHandle, nullptr, attribute}));
}

DAQMX_API int32 DAQmxResetTrigAttribute(TaskHandle taskHandle, int32 attribute) {
    return resetAttribute(__func__,
                          (Request{AttributeGroup::Trig, taskHandle, nullptr, attribute}));
}

DAQMX_API int32 DAQmxGetExportedSignalAttribute(TaskHandle taskHandle, int32 attribute, void* value,
                                                ...) {
    DAQMX_GET_ATTRIBUTE((Request{AttributeGroup::ExportedSignal, taskHandle, nullptr, attribute}));
}

DAQMX_API int32 DAQmxSetExportedSignalAttribute(TaskHandle taskHandle, int32 attribute, ...) {
    DAQMX_SET_ATTRIBUTE((Request{AttributeGroup::ExportedSignal, taskHandle, nullptr, attribute}));
}

DAQMX_API int32 DAQmxResetExportedSignalAttribute(TaskHandle taskHandle, int32 attribute) {
    return resetAttribute(
        __func__, (Request{AttributeGroup::ExportedSignal, taskHandle, nullptr, attribute}));
}

DAQMX_API int32 DAQmxGetReadAttribute(TaskHandle taskHandle, int32 attribute, void* value, ...) {
    DAQMX_GET_ATTRIBUTE((Request{AttributeGroup::Read, taskHandle, nullptr, attribute}));
}

DAQMX_API int32 DAQmxSetReadAttribute(TaskHandle taskHandle, int32 attribute, ...) {
    DAQMX_SET_ATTRIBUTE((Request{AttributeGroup::Read, taskHandle, nullptr, attribute}));
}

DAQMX_API int32 DAQmxResetReadAttribute(TaskHandle taskHandle, int32 attribute) {
    return resetAttribute(__func__,
                          (Request{AttributeGroup::Read, taskHandle, nullptr, attribute}));
}

DAQMX_API int32 DAQmxGetWriteAttribute(TaskHandle taskHandle, int32 attribute, void* value, ...) {
    DAQMX_GET_ATTRIBUTE((Request{AttributeGroup::Write, taskHandle, nullptr, attribute}));
}

DAQMX_API int32 DAQmxSetWriteAttribute(TaskHandle taskHandle, int32 attribute, ...) {
    DAQMX_SET_ATTRIBUTE((Request{AttributeGroup::Write, taskHandle, nullptr, attribute}));
}

DAQMX_API int32 DAQmxResetWriteAttribute(TaskHandle taskHandle, int32 attribute) {
    return resetAttribute(__func__,
                          (Request{AttributeGroup::Write, taskHandle, nullptr, attribute}));
}

DAQMX_API int32 DAQmxGetBufferAttribute(TaskHandle taskHandle, int32 attribute, void* value, ...) {
    DAQMX_GET_ATTRIBUTE((Request{AttributeGroup::Buffer, taskHandle, nullptr, attribute}));
}

DAQMX_API int32 DAQmxSetBufferAttribute(TaskHandle taskHandle, int32 attribute, ...) {
    DAQMX_SET_ATTRIBUTE((Request{AttributeGroup::Buffer, taskHandle, nullptr, attribute}));
}

DAQMX_API int32 DAQmxResetBufferAttribute(TaskHandle taskHandle, int32 attribute) {
    return resetAttribute(__func__,
                          (Request{AttributeGroup::Buffer, taskHandle, nullptr, attribute}));
}

// The calibration attributes are the device's, kept in its calibration storage.
DAQMX_API int32 DAQmxGetCalInfoAttribute(const char deviceName[], int32 attribute, void* value,
                                         ...) {
    // Shares the Device group with DAQmxGetDeviceAttribute, so either call reaches the same
    // attributes by ID.
    DAQMX_GET_ATTRIBUTE((Request{AttributeGroup::Device, nullptr, deviceName, attribute}));
}

// The only setter here for the Device group. The request carries no task, so the set function
// finds its target in the context's device.
DAQMX_API int32 DAQmxSetCalInfoAttribute(const char deviceName[], int32 attribute, ...) {
    DAQMX_SET_ATTRIBUTE((Request{AttributeGroup::Device, nullptr, deviceName, attribute}));
}
