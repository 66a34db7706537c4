// Entry points and attributes of TDMS logging.
#include <type_traits>

#include "ApiCall.h"
#include "Attribute.h"

using namespace daqmxsim;

namespace {

using Type = AttributeType;

// Logging belongs to input tasks.
Task& loggingTask(Task& task) {
    task.requireDevice();
    if (task.kind() == TaskKind::AnalogOutput || task.kind() == TaskKind::DigitalOutput)
        throw DaqError(DAQmxErrorLoggingNotSupportOnOutputTasks);
    return task;
}

// A Logging attribute kept in the task's settings; `check` refuses a value before it is kept.
template <class Field, class Check>
Attribute setting(int32 id, const char* name, Type type, Field field, Check check) {
    using Value = std::remove_reference_t<decltype(field(std::declval<LoggingSettings&>()))>;
    using Stored = std::conditional_t<std::is_same_v<Value, bool>, uInt32, Value>;
    auto value = [field](AttributeContext& c) -> Value& {
        return field(loggingTask(*c.task).log.settings);
    };
    return Attribute(
        AttributeGroup::Read, id, name, type,
        [value](AttributeContext& c) { return AttributeValue{static_cast<Stored>(value(c))}; },
        [value, check](AttributeContext& c, const AttributeValue& v) {
            Value& target = value(c);
            const auto given = std::get<Stored>(v);
            check(given);
            target = static_cast<Value>(given);
        },
        [value, field](AttributeContext& c) {
            LoggingSettings defaults;
            value(c) = field(defaults);
        });
}

auto any = [](const auto&) {};

}  // namespace

namespace daqmxsim {

std::vector<Attribute> loggingAttributes() {
    using S = LoggingSettings;
    return {
        setting(
            DAQmx_Logging_FilePath, "DAQmx_Logging_FilePath", Type::String,
            [](S& s) -> std::string& { return s.path; }, any),
        setting(
            DAQmx_Logging_Mode, "DAQmx_Logging_Mode", Type::Int32,
            [](S& s) -> int32& { return s.mode; },
            [](int32 v) {
                checkChoice("DAQmx_Logging_Mode", v,
                            {DAQmx_Val_Off, DAQmx_Val_Log, DAQmx_Val_LogAndRead});
            }),
        setting(
            DAQmx_Logging_TDMS_GroupName, "DAQmx_Logging_TDMS_GroupName", Type::String,
            [](S& s) -> std::string& { return s.group; }, any),
        setting(
            DAQmx_Logging_TDMS_Operation, "DAQmx_Logging_TDMS_Operation", Type::Int32,
            [](S& s) -> int32& { return s.operation; },
            [](int32 v) {
                checkChoice("DAQmx_Logging_TDMS_Operation", v,
                            {DAQmx_Val_Open, DAQmx_Val_OpenOrCreate, DAQmx_Val_CreateOrReplace,
                             DAQmx_Val_Create});
            }),
        setting(
            DAQmx_Logging_Pause, "DAQmx_Logging_Pause", Type::Bool,
            [](S& s) -> bool& { return s.pause; }, any),
        setting(
            DAQmx_Logging_SampsPerFile, "DAQmx_Logging_SampsPerFile", Type::UInt64,
            [](S& s) -> uInt64& { return s.sampsPerFile; }, any),
        setting(
            DAQmx_Logging_FileWriteSize, "DAQmx_Logging_FileWriteSize", Type::UInt32,
            [](S& s) -> uInt32& { return s.fileWriteSize; }, any),
        setting(
            DAQmx_Logging_FilePreallocationSize, "DAQmx_Logging_FilePreallocationSize",
            Type::UInt64, [](S& s) -> uInt64& { return s.preallocationSize; }, any),
    };
}

}  // namespace daqmxsim

DAQMX_API int32 DAQmxConfigureLogging(TaskHandle taskHandle, const char filePath[],
                                      int32 loggingMode, const char groupName[], int32 operation) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = loggingTask(call.task(taskHandle));
        task.checkSettable("DAQmx_Logging_Mode");
        task.log.configure(filePath, loggingMode, groupName, operation);
        return 0;
    });
}

DAQMX_API int32 DAQmxStartNewFile(TaskHandle taskHandle, const char filePath[]) {
    return callDriver(__func__, [&](ApiCall& call) {
        loggingTask(call.task(taskHandle)).log.startNewFile(filePath);
        return 0;
    });
}
