/*
 * Holds task handles that the driver refused to clear, and tries them again on request.
 */
#include "UnclearedTasks.h"

#include <utility>

#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NidaqmxAdaptor.h"

namespace nidaqmxadaptor {

UnclearedTasks& UnclearedTasks::instance() {
    static UnclearedTasks tasks;
    return tasks;
}

void UnclearedTasks::keep(TaskHandle handle, const std::string& name, int32 status) {
    debugLog().writeString(
        "mxTask: task %s was not cleared (status %d); it is cleared again before the next task",
        name.c_str(), static_cast<int>(status));
    std::lock_guard guard(lock);
    tasks.push_back({handle, name});
}

void UnclearedTasks::clearAgain() {
    std::vector<Uncleared> pending;
    {
        std::lock_guard guard(lock);
        // The list is emptied first because keep takes the same lock, and a task that fails again
        // must go into the next round, not this one.
        pending.swap(tasks);
    }
    for (Uncleared& task : pending) {
        const int32 status = loggedDAQmxClearTask(task.handle);
        // Only negative statuses are errors; a warning counts as cleared.
        if (status < 0) {
            keep(task.handle, task.name, status);
        }
    }
}

}  // namespace nidaqmxadaptor
