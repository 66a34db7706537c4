// The attributes of a task's reads, writes and buffers. Those that have their own entry point go
// through it.
#include <algorithm>
#include <bit>

#include "Attribute.h"

namespace daqmxsim {

namespace {

using Type = AttributeType;

// Makes a read-only attribute: the setter and reset are left empty for the caller to fill in where
// the attribute has them.
Attribute readWith(AttributeGroup group, int32 id, const char* name, Type type,
                   std::function<AttributeValue(Task&)> get) {
    return {group,
            id,
            name,
            type,
            [get](AttributeContext& c) {
                // Comes before get, so the getters passed in need not check for a device
                // themselves.
                c.task->requireDevice();
                return get(*c.task);
            },
            {},
            {}};
}

// Makes an attribute whose reading is handed to a public entry point. T must be the C type that
// belongs to `type`, because the caller's untyped pointer is cast to it without a check.
template <class T>
Attribute readThrough(AttributeGroup group, int32 id, const char* name, Type type,
                      int32 (*get)(TaskHandle, T*)) {
    Attribute a{group, id, name, type, {}, {}, {}};
    a.forwardGet = [get](TaskHandle task, const char*, void* data) {
        return get(task, static_cast<T*>(data));
    };
    return a;
}

// Adds forwarding for writes to an attribute made by either helper above. T must be the
// alternative the value holds, or std::get throws. Without a reset function, forwardReset stays
// empty.
template <class T>
void setThrough(Attribute& a, int32 (*set)(TaskHandle, T), int32 (*reset)(TaskHandle) = nullptr) {
    a.forwardSet = [set](TaskHandle task, const char*, const AttributeValue& v) {
        return set(task, std::get<T>(v));
    };
    if (reset) a.forwardReset = [reset](TaskHandle task, const char*) { return reset(task); };
}

// Refuses every kind of task but analog output, digital output included, and names the property in
// the error.
void requireOutput(const Task& t, const char* property) {
    if (t.kind() != TaskKind::AnalogOutput)
        throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext).property(property);
}

// The names in a fixed order: analog inputs, analog outputs, then digital channels. The same text
// is the value read, the value a set is compared with and the hint when that fails.
std::string allNames(Task& t) {
    std::vector<std::string> names;
    for (const auto& ch : t.aiChannels()) names.push_back(ch.name());
    for (const auto& ch : t.aoChannels()) names.push_back(ch.name());
    for (const auto& ch : t.digitalChannels()) names.push_back(ch.name);
    return joinNames(names);
}

}  // namespace

// Builds the table in two steps: attributes that need more than one helper are put together as
// locals first, then the returned list copies them in beside the simple ones. Any change to a
// local must therefore come before the return.
std::vector<Attribute> streamAttributes() {
    constexpr auto R = AttributeGroup::Read;
    constexpr auto W = AttributeGroup::Write;
    constexpr auto B = AttributeGroup::Buffer;
    Attribute regen =
        readWith(W, DAQmx_Write_RegenMode, "DAQmx_Write_RegenMode", Type::Int32, [](Task& t) {
            requireOutput(t, "DAQmx_Write_RegenMode");
            return AttributeValue{t.regenMode};
        });
    // Reading takes the task's field directly, while setting goes through the entry point, so both
    // ways of setting share one path.
    setThrough<int32>(regen, DAQmxSetWriteRegenMode);
    Attribute outputSize = readWith(
        B, DAQmx_Buf_Output_BufSize, "DAQmx_Buf_Output_BufSize", Type::UInt32, [](Task& t) {
            requireOutput(t, "DAQmx_Buf_Output_BufSize");
            return AttributeValue{static_cast<uInt32>(t.outputBufferSize())};
        });
    setThrough<uInt32>(outputSize, DAQmxSetBufOutputBufSize, DAQmxResetBufOutputBufSize);
    Attribute toRead = readWith(R, DAQmx_Read_ChannelsToRead, "DAQmx_Read_ChannelsToRead",
                                Type::String, [](Task& t) { return AttributeValue{allNames(t)}; });
    // Reads always take every channel: only a list naming all of them can be set.
    toRead.set = [](AttributeContext& c, const AttributeValue& v) {
        c.task->requireDevice();
        std::string wanted = trim(valueAs<std::string>(v));
        // An empty list passes as meaning all channels. Nothing is stored in either case, since
        // the getter works the names out afresh.
        if (!wanted.empty() && !sameName(wanted, allNames(*c.task)))
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("DAQmx_Read_ChannelsToRead")
                .requested(wanted)
                .hint("Possible Values: " + allNames(*c.task));
    };
    // There is no stored choice to undo, but a task without a device is still an error.
    toRead.reset = [](AttributeContext& c) { c.task->requireDevice(); };
    Attribute defaultCount = readWith(
        R, DAQmx_Read_DefaultNumberOfSamplesToRead, "DAQmx_Read_DefaultNumberOfSamplesToRead",
        Type::UInt32, [](Task& t) {
            // readAllAvailable makes a finite task count like a continuous one.
            bool finite = t.timing.sampleMode == DAQmx_Val_FiniteSamps && !t.readAllAvailable;
            AiStream* stream = t.running() ? t.aiStream() : nullptr;
            // Without a running stream, a finite task answers its samples per channel and any
            // other 0. With one, a finite task answers what remains, and any other what is
            // available, up to the buffer size: 2500 available in a buffer of 1000 gives 1000.
            uint64_t count = !stream  ? (finite ? t.timing.samplesPerChannel : 0)
                             : finite ? stream->remaining()
                                      : std::min(stream->available(), stream->bufferSize());
            // Capped before the cast, which would otherwise wrap a count beyond 32 bits to a small
            // number.
            return AttributeValue{static_cast<uInt32>(std::min<uint64_t>(count, UINT32_MAX))};
        });
    // Wraps the getter made above, because that one sees only the task and syncStreams needs the
    // call. The capture copies the old getter before the assignment replaces it. The sync has to
    // come first, as the counts are read from the stream afterwards.
    defaultCount.get = [get = defaultCount.get](AttributeContext& c) {
        c.call.driver().syncStreams();
        return get(c);
    };
    Attribute allAvailable =
        readWith(R, DAQmx_Read_ReadAllAvailSamp, "DAQmx_Read_ReadAllAvailSamp", Type::Bool,
                 [](Task& t) { return AttributeValue{uInt32{t.readAllAvailable}}; });
    allAvailable.set = [](AttributeContext& c, const AttributeValue& v) {
        c.task->requireDevice();
        // This flag also changes what DAQmx_Read_DefaultNumberOfSamplesToRead answers.
        c.task->readAllAvailable = flagOf(v);
    };
    allAvailable.reset = [](AttributeContext& c) {
        c.task->requireDevice();
        c.task->readAllAvailable = false;
    };
    // One byte per line of the widest digital channel; an output task reads back what it drives.
    auto linesPerChannel = [](bool output, int32 id, const char* name) {
        // Captures by value, since the getter outlives this call; `name` is kept as a pointer, so
        // it must be a literal or live as long.
        return readWith(output ? W : R, id, name, Type::UInt32, [=](Task& t) {
            // The write attribute wants a digital output task; the read one takes digital input or
            // output.
            const bool fits = t.kind() == TaskKind::DigitalOutput ||
                              (!output && t.kind() == TaskKind::DigitalInput);
            if (!fits) throw notSupported(output ? W : R, id, name);
            // Channels of 3 and 8 lines give 8.
            uInt32 widest = 0;
            for (const auto& ch : t.digitalChannels())
                widest = std::max(widest, static_cast<uInt32>(ch.lineCount()));
            return AttributeValue{widest};
        });
    };
    auto channels = [](Task& t) { return AttributeValue{static_cast<uInt32>(t.channelCount())}; };
    return {
        readThrough<uInt32>(R, DAQmx_Read_AvailSampPerChan, "DAQmx_Read_AvailSampPerChan",
                            Type::UInt32, DAQmxGetReadAvailSampPerChan),
        readWith(R, DAQmx_Read_NumChans, "DAQmx_Read_NumChans", Type::UInt32, channels),
        readWith(W, DAQmx_Write_NumChans, "DAQmx_Write_NumChans", Type::UInt32, channels),
        readThrough<uInt32>(W, DAQmx_Write_SpaceAvail, "DAQmx_Write_SpaceAvail", Type::UInt32,
                            DAQmxGetWriteSpaceAvail),
        readThrough<uInt64>(W, DAQmx_Write_TotalSampPerChanGenerated,
                            "DAQmx_Write_TotalSampPerChanGenerated", Type::UInt64,
                            DAQmxGetWriteTotalSampPerChanGenerated),
        regen,
        outputSize,
        toRead,
        defaultCount,
        allAvailable,
        linesPerChannel(false, DAQmx_Read_DigitalLines_BytesPerChan,
                        "DAQmx_Read_DigitalLines_BytesPerChan"),
        linesPerChannel(true, DAQmx_Write_DigitalLines_BytesPerChan,
                        "DAQmx_Write_DigitalLines_BytesPerChan"),
    };
}

}  // namespace daqmxsim
