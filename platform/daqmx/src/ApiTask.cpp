// Entry points that create, control and clear tasks.
#include "ApiCall.h"

using namespace daqmxsim;

DAQMX_API int32 DAQmxCreateTask(const char taskName[], TaskHandle* taskHandle) {
    return callDriver(__func__, [&](ApiCall& call) {
        // The pointer goes through required before the task is created; a failure after creation
        // would leave a task whose handle the caller never received.
        required(taskHandle, "taskHandle");
        // A null name is treated like an empty one.
        std::string name = trim(taskName ? taskName : "");
        // The handle given out below is the task's id cast to the handle type, not the address of
        // the Task, so it must go through call.task and never be dereferenced.
        Task& task = call.driver().createTask(name);
        *taskHandle = reinterpret_cast<TaskHandle>(static_cast<uintptr_t>(task.id()));
        return 0;
    });
}

DAQMX_API int32 DAQmxClearTask(TaskHandle taskHandle) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle, true);
        // The wait is handed the call's lock, so the reference from before it is not relied on
        // afterwards: the handle is looked up again for clearTask.
        call.driver().events().waitForIdle(task.id(), call.lock());
        call.driver().clearTask(call.task(taskHandle, true));
        return 0;
    });
}

DAQMX_API int32 DAQmxStartTask(TaskHandle taskHandle) {
    return callDriver(__func__, [&](ApiCall& call) {
        call.driver().syncStreams();
        call.task(taskHandle).start(call.driver());
        return 0;
    });
}

DAQMX_API int32 DAQmxStopTask(TaskHandle taskHandle) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        call.driver().syncStreams();
        int32 status = task.stop(call.driver());
        // Waiters are woken before the status is examined, because the throw below would otherwise
        // skip the notification when stopping ends in an error.
        call.driver().changed().notify_all();
        // A negative status becomes an exception; zero and positive ones go through call.warn.
        if (status < 0) throw DaqError(status);
        return call.warn(status);
    });
}

DAQMX_API int32 DAQmxTaskControl(TaskHandle taskHandle, int32 action) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        call.driver().syncStreams();
        task.control(call.driver(), action);
        call.driver().changed().notify_all();
        return 0;
    });
}

DAQMX_API int32 DAQmxIsTaskDone(TaskHandle taskHandle, bool32* isTaskDone) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        required(isTaskDone, "isTaskDone");
        // The streams are brought up to date first, so that done judges the current state and not
        // that of the last call.
        call.driver().syncStreams();
        *isTaskDone = task.done(call.driver());
        return 0;
    });
}
