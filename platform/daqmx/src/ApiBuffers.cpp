// Entry points for the input and output buffers of clocked tasks.
#include "ApiCall.h"

using namespace daqmxsim;

namespace {

// The order of the checks decides which error a bad handle gets: the lookup in call.task first,
// then requireDevice, then the task's kind. The setters below run it before checkSettable, so a
// task of another kind is refused before its state matters.
Task& outputTask(ApiCall& call, TaskHandle handle, const char* property) {
    Task& task = call.task(handle);
    task.requireDevice();
    if (task.kind() != TaskKind::AnalogOutput)
        throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext).property(property);
    return task;
}

// Refuses a task without buffered output before touching the streams. syncStreams runs before the
// task is handed back, so both getters below read the stream's counts after it and must not read
// them earlier.
Task& bufferedOutputTask(ApiCall& call, TaskHandle handle, const char* property) {
    Task& task = call.task(handle);
    if (!task.bufferedOutput())
        throw DaqError(DAQmxErrorAttrNotSupportedForNonBufferedOutput).property(property);
    call.driver().syncStreams();
    return task;
}

}  // namespace

DAQMX_API int32 DAQmxGetReadAvailSampPerChan(TaskHandle taskHandle, uInt32* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        required(data, "data");
        if (task.kind() != TaskKind::AnalogInput)
            throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
                .property("DAQmx_Read_AvailSampPerChan");
        call.driver().syncStreams();
        AiStream* stream = task.running() ? task.aiStream() : nullptr;
        // A task that is not running answers 0. Otherwise the count is capped at the buffer: 5000
        // samples waiting on a 1000-sample buffer are reported as 1000.
        uint64_t available = stream ? std::min(stream->available(), stream->bufferSize()) : 0;
        *data = static_cast<uInt32>(std::min<uint64_t>(available, UINT32_MAX));
        return 0;
    });
}

DAQMX_API int32 DAQmxSetBufOutputBufSize(TaskHandle taskHandle, uInt32 data) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = outputTask(call, taskHandle, "DAQmx_Buf_Output_BufSize");
        task.checkSettable("DAQmx_Buf_Output_BufSize");
        // An explicit 0 is kept as a set value, distinct from the unset state that the reset call
        // below restores.
        task.bufferSize = data;
        // The buffer in place belongs to the old size, so it goes together with the change.
        task.discardOutputBuffer();
        return 0;
    });
}

DAQMX_API int32 DAQmxResetBufOutputBufSize(TaskHandle taskHandle) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = outputTask(call, taskHandle, "DAQmx_Buf_Output_BufSize");
        task.checkSettable("DAQmx_Buf_Output_BufSize");
        task.bufferSize.reset();
        task.discardOutputBuffer();
        return 0;
    });
}

DAQMX_API int32 DAQmxSetWriteRegenMode(TaskHandle taskHandle, int32 data) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = outputTask(call, taskHandle, "DAQmx_Write_RegenMode");
        task.checkSettable("DAQmx_Write_RegenMode");
        // Checked before anything is stored, so a refused mode leaves both the old mode and the
        // buffer as they were.
        if (data != DAQmx_Val_AllowRegen && data != DAQmx_Val_DoNotAllowRegen)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("DAQmx_Write_RegenMode")
                .requested(valueName(data))
                .hint(possibleValues({DAQmx_Val_AllowRegen, DAQmx_Val_DoNotAllowRegen}));
        task.regenMode = data;
        task.discardOutputBuffer();
        return 0;
    });
}

DAQMX_API int32 DAQmxGetWriteSpaceAvail(TaskHandle taskHandle, uInt32* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = bufferedOutputTask(call, taskHandle, "DAQmx_Write_SpaceAvail");
        required(data, "data");
        // A stream that has failed answers with its own error instead of a space count; zero and
        // positive states go on to the count.
        if (task.streamError() < 0) throw DaqError(task.streamError());
        AoStream& buffer = task.outputBuffer();
        // On such models a task that is not running reports the whole buffer, whatever was written
        // to it: 1000 for a 1000-sample buffer. Once it runs, space() decides.
        bool fullUntilStart = task.device()->model().writeSpaceFullUntilStart && !task.running();
        uint64_t space = fullUntilStart ? buffer.bufferSize() : buffer.space();
        *data = static_cast<uInt32>(std::min<uint64_t>(space, UINT32_MAX));
        return 0;
    });
}

DAQMX_API int32 DAQmxGetWriteTotalSampPerChanGenerated(TaskHandle taskHandle, uInt64* data) {
    return callDriver(__func__, [&](ApiCall& call) {
        // A task that has no output stream yet answers 0 rather than an error.
        Task& task = bufferedOutputTask(call, taskHandle, "DAQmx_Write_TotalSampPerChanGenerated");
        *required(data, "data") = task.aoStream() ? task.aoStream()->totalGenerated() : 0;
        return 0;
    });
}
