/*
 * Carries an entry point from taking the driver's lock to the status it returns. The constructor
 * locks and counts the call, begin() applies the checks that need no target, and task() or
 * device() finds the target and applies the faults meant for it. task() also notes the task's id,
 * which fail() uses later to name the task in the error text. Calls of the simulator's own
 * controls have no function name, so they are neither counted nor given faults.
 */
#include "ApiCall.h"

#include <cstring>

#include "ExtendedErrorInfo.h"

namespace daqmxsim {

ApiCall::ApiCall(const char* function)
    : driver_(Driver::instance()), lock_(driver_.mutex()), function_(function) {
    if (function_) driver_.countCall(function_);
}

void ApiCall::begin() {
    // An unusable system is reported ahead of any injected fault.
    if (const auto& unusable = driver_.unusableSystem()) throw DaqError(*unusable);
    checkFaults({});
}

void ApiCall::checkFaults(std::initializer_list<std::string_view> targets) {
    if (function_) driver_.faults().check(function_, targets);
}

Task& ApiCall::task(TaskHandle handle, bool evenIfReset) {
    Task* task = driver_.findTask(handle);
    if (!task) throw DaqError(DAQmxErrorInvalidTask);
    // Noted before the checks below can throw, so their errors already carry the task's name.
    taskId_ = task->id();
    if (task->device())
        checkFaults({task->name(), task->device()->name()});
    else
        checkFaults({task->name()});
    if (task->deviceReset() && !evenIfReset)
        throw DaqError(DAQmxErrorDeviceResetExternally).device(task->device()->name());
    return *task;
}

Device& ApiCall::device(const char* name) {
    required(name, "device");
    Device* device = driver_.findDevice(trim(name));
    if (!device) throw DaqError(DAQmxErrorInvalidDeviceID).device(name);
    checkFaults({device->name()});
    return *device;
}

bool ApiCall::waitUntil(std::chrono::steady_clock::time_point until) {
    // With the time already past, the lock is not released at all. A true result only means that a
    // wait took place, so the caller must test its condition again.
    if (std::chrono::steady_clock::now() >= until) return false;
    driver_.changed().wait_until(lock_, until);
    return true;
}

int32 ApiCall::warn(int32 status) {
    // Only positive statuses are warnings; errors and 0 pass unrecorded.
    if (status <= 0) return status;
    DaqError warning(status);
    return fail(warning);
}

int32 ApiCall::fail(DaqError& error) {
    if (error.status() != 0) {
        // Looked up again by id instead of keeping a pointer, since the task may be gone after a
        // wait that released the lock.
        const Task* task =
            driver_.findTask(reinterpret_cast<TaskHandle>(static_cast<uintptr_t>(taskId_)));
        if (error.taskName().empty() && task) error.task(task->name());
        recordExtendedError(error.describe());
    }
    return error.status();
}

int32 ApiCall::failWith(int32 status, const char* internalError) noexcept {
    try {
        DaqError error(status);
        if (internalError[0] != '\0') error.hint(std::string("Internal Error: ") + internalError);
        return fail(error);
    } catch (...) {
        // No memory left even for the text: the status alone still tells the caller.
        return status;
    }
}

int32 copyString(const std::string& text, char* data, uInt32 bufferSize) {
    auto needed = static_cast<uInt32>(text.size() + 1);
    // A size query succeeds with a positive number: "Dev1" answers 5.
    if (!data || bufferSize == 0) return static_cast<int32>(needed);
    if (bufferSize < needed)
        throw DaqError(DAQmxErrorBufferTooSmallForString)
            .hint("Required Size: " + std::to_string(needed));
    std::memcpy(data, text.c_str(), needed);
    return 0;
}

}  // namespace daqmxsim
