// The frame of every driver entry point: takes the driver's lock, applies injected faults,
// finds the task or device a call is about, and turns a thrown DaqError into the status with
// the calling thread's extended error information. One per call, on the calling thread.
//
// Locks, in the order they are taken: the driver's lock (Driver::mutex), then at most one of
// the leaves, an AI stream's ramp lock or the event notifier's thread lock, under which nothing
// else is taken. A call holds the driver's lock from start to end except while it waits and
// while an AI read renders and converts the samples it took from a self-contained stream
// (unlocked): so reads of tasks on different devices move their samples at once. Such a read
// keeps the stream by its reference and touches nothing else of the driver's, so a clear, stop,
// reset or reload meanwhile ends the run without pulling the samples from under it; it takes the
// lock again before it looks at the task.
#pragma once

#include <chrono>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>

#include "DaqError.h"
#include "Driver.h"

#define DAQMX_API extern "C" __attribute__((visibility("default")))

namespace daqmxsim {

class ApiCall {
  public:
    explicit ApiCall(const char* function);
    // Applies the faults injected for every call of this function.
    void begin();

    Driver& driver() { return driver_; }
    // The driver's lock, held for the whole call.
    std::unique_lock<std::mutex>& lock() { return lock_; }
    // The task of a handle: DAQmxErrorInvalidTask for a handle that names none,
    // DAQmxErrorDeviceResetExternally for a task whose device was reset (unless the call is
    // the one that clears it).
    Task& task(TaskHandle handle, bool evenIfReset = false);
    // DAQmxErrorInvalidDeviceID for a name that is no device.
    Device& device(const char* name);
    // Runs `work` with the driver's lock released, taking it again after: work only on what the
    // call took out of the driver's state (a kept stream, the caller's arrays).
    template <class Work>
    void unlocked(Work&& work) {
        struct Relock {
            std::unique_lock<std::mutex>& lock;
            ~Relock() { lock.lock(); }
        };
        lock_.unlock();
        Relock relock{lock_};
        work();
    }
    // Waits (releasing the lock) until notified or `until`; false once `until` has passed.
    bool waitUntil(std::chrono::steady_clock::time_point until);
    // Records the extended error information of a failure or warning; answers its status.
    int32 fail(DaqError& error);
    // The same for a failure that is no DaqError; `internalError` (if any) goes into the text.
    // Never throws: it runs where nothing may leave the call.
    int32 failWith(int32 status, const char* internalError) noexcept;
    // A call that succeeded with a warning records it as the driver does; 0 passes unchanged.
    int32 warn(int32 status);

  private:
    void checkFaults(std::initializer_list<std::string_view> targets);

    Driver& driver_;
    std::unique_lock<std::mutex> lock_;
    const char* function_;
    uint32_t taskId_ = 0;  // the task the call is about, for the error text
};

// Runs the body of a call in its frame; a failure becomes the status it stands for. Nothing may
// cross the C boundary, so any other exception is an internal error whose text says what it was.
template <class Body>
int32 guarded(ApiCall& call, Body&& body) {
    try {
        return body(call);
    } catch (DaqError& e) {
        return call.fail(e);
    } catch (const std::bad_alloc&) {
        return call.failWith(DAQmxErrorPALMemoryFull, "");
    } catch (const std::length_error&) {
        return call.failWith(DAQmxErrorPALMemoryFull, "");
    } catch (const std::exception& e) {
        return call.failWith(DAQmxErrorPALSoftwareFault, e.what());
    } catch (...) {
        return call.failWith(DAQmxErrorPALSoftwareFault, "unknown exception");
    }
}

template <class Body>
int32 callDriver(const char* function, Body&& body) {
    ApiCall call(function);
    return guarded(call, [&](ApiCall& c) {
        c.begin();
        return body(c);
    });
}

// The simulator's own controls: the same frame without fault injection.
template <class Body>
int32 callSimulator(Body&& body) {
    ApiCall call(nullptr);
    return guarded(call, body);
}

template <class T>
T* required(T* pointer, const char* what) {
    if (!pointer) throw DaqError(DAQmxErrorNULLPtr).hint(std::string("Parameter: ") + what);
    return pointer;
}

// The driver's string rules: NULL buffer or size 0 answers the size needed (terminator
// included); a buffer too small is DAQmxErrorBufferTooSmallForString.
int32 copyString(const std::string& text, char* data, uInt32 bufferSize);

}  // namespace daqmxsim
