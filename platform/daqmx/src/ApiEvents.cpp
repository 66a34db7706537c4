// Entry points that register event callbacks. A NULL callback unregisters; unregistering waits
// for a callback of the task that runs on another thread.
#include "ApiCall.h"

using namespace daqmxsim;

namespace {

// Used for registering only. The entry points handle a NULL callback before they come here,
// because unregistering from a running task has an error code of its own.
Task& eventTask(ApiCall& call, TaskHandle handle) {
    Task& task = call.task(handle);
    if (task.running()) throw DaqError(DAQmxErrorCannotRegisterEventWhileTaskIsRunning);
    return task;
}

// Unregisters the event held in `slot`: none is fine too.
template <class Event>
int32 unregister(ApiCall& call, Task& task, std::optional<Event>& slot) {
    // Only a registered event makes a running task refuse. Unregistering from an empty slot
    // succeeds even while the task runs.
    if (slot && task.running()) throw DaqError(DAQmxErrorCannotUnregisterEventWhileTaskIsRunning);
    // The wait comes before the reset, so the registration stays in place until the callback has
    // ended. It goes by the task's id, not by the event, so a callback for another event of the
    // same task delays it too.
    call.driver().events().waitForIdle(task.id(), call.lock());
    slot.reset();
    return 0;
}

// Tasks of other kinds count as output tasks when the direction of an every-N-samples event is
// checked.
bool inputTask(const Task& task) {
    return task.kind() == TaskKind::AnalogInput || task.kind() == TaskKind::DigitalInput;
}

}  // namespace

DAQMX_API int32 DAQmxRegisterEveryNSamplesEvent(TaskHandle task, int32 everyNsamplesEventType,
                                                uInt32 nSamples, uInt32 options,
                                                DAQmxEveryNSamplesEventCallbackPtr callbackFunction,
                                                void* callbackData) {
    (void)options;
    return callDriver(__func__, [&](ApiCall& call) {
        Task& t = call.task(task);
        // A NULL callback is settled before the other arguments are looked at, so the event type
        // and nSamples do not matter when unregistering.
        if (!callbackFunction) return unregister(call, t, t.events.everyN);
        eventTask(call, task).requireDevice();
        const bool acquired = everyNsamplesEventType == DAQmx_Val_Acquired_Into_Buffer;
        if (!acquired && everyNsamplesEventType != DAQmx_Val_Transferred_From_Buffer)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("everyNsamplesEventType")
                .requested(std::to_string(everyNsamplesEventType));
        // The event type must fit the direction of the task: input tasks acquire into the buffer,
        // the others transfer from it. Each mismatch has its own error code.
        if (acquired && !inputTask(t))
            throw DaqError(DAQmxErrorEveryNSampsAcqIntoBufferEventNotSupportedByDevice);
        if (!acquired && inputTask(t))
            throw DaqError(DAQmxErrorEveryNSampsTransferredFromBufferEventNotSupportedByDevice);
        // There is one slot per task, and a second registration does not replace the first; the
        // old one must be unregistered before. The direction has been checked by now, so the
        // requested type also names the registered one.
        if (t.events.everyN)
            throw DaqError(acquired
                               ? DAQmxErrorEveryNSampsAcqIntoBufferEventAlreadyRegistered
                               : DAQmxErrorEveryNSampsTransferredFromBufferEventAlreadyRegistered);
        if (nSamples == 0)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("nSamples")
                .requested("0")
                .hint("Minimum Value: 1");
        // Stored only after every check has passed, so a refused call leaves the slot as it was.
        t.events.everyN =
            EveryNSamplesEvent{everyNsamplesEventType, nSamples, callbackFunction, callbackData, 0};
        // Called after the slot is filled, so that whatever this wakes can find the new event.
        call.driver().events().wake();
        return 0;
    });
}

DAQMX_API int32 DAQmxRegisterDoneEvent(TaskHandle task, uInt32 options,
                                       DAQmxDoneEventCallbackPtr callbackFunction,
                                       void* callbackData) {
    (void)options;
    return callDriver(__func__, [&](ApiCall& call) {
        Task& t = call.task(task);
        if (!callbackFunction) return unregister(call, t, t.events.done);
        // Unlike the other two events, this one does not ask for a device.
        eventTask(call, task);
        if (t.events.done) throw DaqError(DAQmxErrorDoneEventAlreadyRegistered);
        t.events.done = DoneEvent{callbackFunction, callbackData, false};
        call.driver().events().wake();
        return 0;
    });
}

DAQMX_API int32 DAQmxRegisterSignalEvent(TaskHandle task, int32 signalID, uInt32 options,
                                         DAQmxSignalEventCallbackPtr callbackFunction,
                                         void* callbackData) {
    (void)options;
    return callDriver(__func__, [&](ApiCall& call) {
        Task& t = call.task(task);
        if (!callbackFunction) return unregister(call, t, t.events.signal);
        eventTask(call, task).requireDevice();
        // Only these two signals are supported, and a refused one is reported by its number.
        if (signalID != DAQmx_Val_SampleCompleteEvent && signalID != DAQmx_Val_SampleClock)
            throw DaqError(DAQmxErrorSignalEventTypeNotSupportedByChanTypesOrDevices)
                .requested(std::to_string(signalID));
        // Both signals share one slot, so a task with a sample clock event cannot take a sample
        // complete event as well.
        if (t.events.signal) throw DaqError(DAQmxErrorSignalEventAlreadyRegistered);
        t.events.signal = SignalEvent{signalID, callbackFunction, callbackData, 0};
        call.driver().events().wake();
        return 0;
    });
}
