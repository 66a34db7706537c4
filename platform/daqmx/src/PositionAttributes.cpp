// The attributes of where a clocked task's reads and writes go in its buffer, the input
// buffer's size, and the waits' sleep times.
#include <cmath>

#include "AiChannel.h"
#include "Attribute.h"

namespace daqmxsim {

namespace {

using Type = AttributeType;

bool analogInput(const Task& t) {
    return t.kind() == TaskKind::AnalogInput;
}
bool analogOutput(const Task& t) {
    return t.kind() == TaskKind::AnalogOutput;
}
// The tasks that take the general read settings; the stream positions and the buffer size below
// ask for analogInput instead.
bool input(const Task& t) {
    return t.kind() == TaskKind::AnalogInput || t.kind() == TaskKind::DigitalInput ||
           t.kind() == TaskKind::CounterInput;
}
// Used for the write sleep time, which covers digital and counter outputs too, while the write
// position settings are limited to analog output.
bool output(const Task& t) {
    return t.kind() == TaskKind::AnalogOutput || t.kind() == TaskKind::DigitalOutput ||
           t.kind() == TaskKind::CounterOutput;
}

// The task of a call, if it is one the attribute applies to.
Task& taskFor(AttributeContext& c, bool (*applies)(const Task&), AttributeGroup group, int32 id,
              const char* name) {
    // The device requirement comes before the kind test, so it is the first thing a call on an
    // unsuitable task runs into.
    c.task->requireDevice();
    if (!applies(*c.task)) throw notSupported(group, id, name);
    return *c.task;
}

// A setting held in a member of the task, checked by `check` before it is taken; `whileRunning`
// says whether a running task takes it.
template <class T>
Attribute member(AttributeGroup group, int32 id, const char* name, Type type,
                 bool (*applies)(const Task&), T& (*field)(Task&), T initial, bool whileRunning,
                 void (*check)(const char*, T)) {
    // The lambdas capture by value because the Attribute outlives this call. The name is captured
    // as a bare pointer, so callers must pass a string that lasts, such as a literal.
    auto task = [=](AttributeContext& c) -> Task& { return taskFor(c, applies, group, id, name); };
    // With whileRunning true the state of the task is not looked at here; otherwise checkSettable
    // decides, for a set and a reset alike.
    auto settable = [=](Task& t) {
        if (!whileRunning) t.checkSettable(name);
    };
    return Attribute(
        group, id, name, type, [=](AttributeContext& c) { return AttributeValue{field(task(c))}; },
        [=](AttributeContext& c, const AttributeValue& v) {
            // The value is stored last, so a throw from the task lookup, the state test or the
            // check leaves the old setting in place.
            Task& t = task(c);
            settable(t);
            check(name, valueAs<T>(v));
            field(t) = valueAs<T>(v);
        },
        [=](AttributeContext& c) {
            // A reset stores the initial value without passing it to the check, so the table must
            // give an initial value that the check would accept.
            Task& t = task(c);
            settable(t);
            field(t) = initial;
        });
}

// Takes the whole int32 range, negative offsets included. It exists because member() calls its
// check unconditionally and would crash on a null pointer.
void anyOffset(const char*, int32) {}

// A read can be placed relative to five points, including the reference trigger and the newest
// sample; the write side below accepts two.
void readBase(const char* name, int32 v) {
    checkChoice(name, v,
                {DAQmx_Val_FirstSample, DAQmx_Val_CurrReadPos, DAQmx_Val_RefTrig,
                 DAQmx_Val_FirstPretrigSamp, DAQmx_Val_MostRecentSamp});
}

// The initial value in the table, DAQmx_Val_CurrWritePos, is one of these two choices, so a reset
// can't leave a base that a set would refuse.
void writeBase(const char* name, int32 v) {
    checkChoice(name, v, {DAQmx_Val_FirstSample, DAQmx_Val_CurrWritePos});
}

// Both modes are accepted, but member() gets whileRunning false for this attribute, so a set also
// has to pass checkSettable.
void overwriteMode(const char* name, int32 v) {
    checkChoice(name, v, {DAQmx_Val_OverwriteUnreadSamps, DAQmx_Val_DoNotOverwriteUnreadSamps});
}

// Seconds a waiting read or write sleeps between looks in the sleep wait mode. This driver
// wakes when the samples are due instead, so the setting is kept only.
Attribute sleepTime(AttributeGroup group, int32 id, const char* name,
                    bool (*applies)(const Task&)) {
    // Starts from a plain kept setting of 0.001 s and replaces its setter with one that tests the
    // range first; reading and resetting stay as keptSetting made them.
    Attribute a = keptSetting(group, id, name, Type::Double, 0.001, applies);
    // The old setter is moved into the capture by copy before a.set is assigned. Looking up a.set
    // inside the lambda instead would make the setter call itself.
    a.set = [set = a.set, name](AttributeContext& c, const AttributeValue& v) {
        const double seconds = valueAs<double>(v);
        // Zero passes. The isfinite test is needed for NaN, which compares false with 0 and would
        // slip through the second condition, and for positive infinity.
        if (!std::isfinite(seconds) || seconds < 0)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property(name)
                .requested(seconds)
                .hint("Minimum Value: 0");
        set(c, v);
    };
    return a;
}

// Reading and writing are not symmetric: a set stores an explicit size in the task, while a get
// reports what the task works out for its current sample rate.
Attribute inputBufferSize() {
    constexpr auto B = AttributeGroup::Buffer;
    constexpr const char* name = "DAQmx_Buf_Input_BufSize";
    auto task = [](AttributeContext& c) -> Task& {
        return taskFor(c, analogInput, B, DAQmx_Buf_Input_BufSize, name);
    };
    return Attribute(
        B, DAQmx_Buf_Input_BufSize, name, Type::UInt32,
        [=](AttributeContext& c) {
            Task& t = task(c);
            // The size is 64 bits wide but the attribute holds 32, so it is capped: 2^32 samples
            // read as 4294967295, where a bare cast would give 0.
            return AttributeValue{static_cast<uInt32>(
                std::min<uint64_t>(t.inputBufferSize(t.timing.rate), UINT32_MAX))};
        },
        [=](AttributeContext& c, const AttributeValue& v) {
            Task& t = task(c);
            t.checkSettable(name);
            // A size of 0 is stored as an explicit setting, which differs from a reset, where no
            // size is set at all.
            t.inputBufSize = valueAs<uInt32>(v);
        },
        [=](AttributeContext& c) {
            Task& t = task(c);
            t.checkSettable(name);
            // Clearing the optional hands the choice back to Task::inputBufferSize(), so the next
            // get can differ from the last size set.
            t.inputBufSize.reset();
        });
}

// A position in samples per channel that the task's stream reports while it runs.
Attribute position(AttributeGroup group, int32 id, const char* name, bool (*applies)(const Task&),
                   uint64_t (*of)(Task&)) {
    // No setter or reset is passed, so the attribute has a getter alone.
    Attribute a(group, id, name, Type::UInt64, [=](AttributeContext& c) {
        Task& t = taskFor(c, applies, group, id, name);
        // The streams are synchronised before the position is taken; in the other order the count
        // could lag behind the moment of the call. A task of the wrong kind has already thrown by
        // then.
        c.call.driver().syncStreams();
        return AttributeValue{uInt64{of(t)}};
    });
    return a;
}

}  // namespace

// Builds the table afresh on each call. Base and offset of reads and writes may change during a
// run, whereas the overwrite mode and the buffer size go through checkSettable.
std::vector<Attribute> positionAttributes() {
    constexpr auto R = AttributeGroup::Read;
    constexpr auto W = AttributeGroup::Write;
    return {
        member<int32>(
            R, DAQmx_Read_RelativeTo, "DAQmx_Read_RelativeTo", Type::Int32, input,
            [](Task& t) -> int32& { return t.readPosition.relativeTo; }, DAQmx_Val_CurrReadPos,
            true, readBase),
        member<int32>(
            R, DAQmx_Read_Offset, "DAQmx_Read_Offset", Type::Int32, input,
            [](Task& t) -> int32& { return t.readPosition.offset; }, 0, true, anyOffset),
        member<int32>(
            R, DAQmx_Read_OverWrite, "DAQmx_Read_OverWrite", Type::Int32, input,
            [](Task& t) -> int32& { return t.readPosition.overwrite; },
            DAQmx_Val_DoNotOverwriteUnreadSamps, false, overwriteMode),
        member<int32>(
            W, DAQmx_Write_RelativeTo, "DAQmx_Write_RelativeTo", Type::Int32, analogOutput,
            [](Task& t) -> int32& { return t.writePosition.relativeTo; }, DAQmx_Val_CurrWritePos,
            true, writeBase),
        member<int32>(
            W, DAQmx_Write_Offset, "DAQmx_Write_Offset", Type::Int32, analogOutput,
            [](Task& t) -> int32& { return t.writePosition.offset; }, 0, true, anyOffset),
        position(R, DAQmx_Read_CurrReadPos, "DAQmx_Read_CurrReadPos", analogInput,
                 [](Task& t) -> uint64_t {
                     // A task that isn't running reports 0, even if it still has a stream. The
                     // write position below differs: it asks for a stream, not for a running task.
                     AiStream* s = t.running() ? t.aiStream() : nullptr;
                     return s ? s->readPosition() : 0;
                 }),
        position(R, DAQmx_Read_TotalSampPerChanAcquired, "DAQmx_Read_TotalSampPerChanAcquired",
                 analogInput,
                 [](Task& t) -> uint64_t {
                     // Counts what the stream has acquired, not what was read, with the same 0
                     // outside a run.
                     AiStream* s = t.running() ? t.aiStream() : nullptr;
                     return s ? s->acquired() : 0;
                 }),
        position(W, DAQmx_Write_CurrWritePos, "DAQmx_Write_CurrWritePos", analogOutput,
                 [](Task& t) -> uint64_t { return t.aoStream() ? t.aoStream()->written() : 0; }),
        sleepTime(R, DAQmx_Read_SleepTime, "DAQmx_Read_SleepTime", input),
        sleepTime(W, DAQmx_Write_SleepTime, "DAQmx_Write_SleepTime", output),
        inputBufferSize(),
    };
}

}  // namespace daqmxsim
