#include "nidaqmx/NidaqmxDigitalIO.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "kit/AdaptorException.h"
#include "nidaqmx/NIDAQmxError.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "nidaqmx/TextBuffer.h"
#include "nidaqmx/mxSystem.h"

namespace nidaqmxadaptor {

namespace {

using DigitalTasks = NidaqmxTaskManager<NidaqmxDigitalIO>;

// The owner's cached task of one kind when it serves exactly these ports; otherwise a new
// committed task for them, cached for the owner.
template <typename Task>
Task& cachedTask(DigitalTasks& cache, NidaqmxDigitalIO& owner,
                 std::unique_ptr<Task> (*create)(const mxDevice&), daqkit::IDIOPortList& ports) {
    if (mxTask* cached = cache.takeCachedTask(&owner)) {
        // Each of the two caches holds tasks of its own kind only.
        auto& task = static_cast<Task&>(*cached);
        if (task.coversPorts(ports)) {
            return task;
        }
        cache.discardCachedTask(&owner, true);
    }
    const mxDevice& device = *owner.getDevice();
    std::unique_ptr<Task> task = create(device);
    task->addPorts(device, ports);
    task->commit();
    Task& made = *task;
    cache.cacheTask(&owner, std::move(task));
    return made;
}

// An externally reset device invalidates its tasks: the operation runs once more after
// `discard` has dropped the stale task. Any other failure, and a second one, is thrown.
template <typename Operation, typename Discard>
void retryOnceAfterDeviceReset(Operation operation, Discard discard) {
    try {
        operation();
    } catch (const daqkit::AdaptorException& e) {
        if (!isDeviceReset(e)) {
            throw;
        }
        discard();
        operation();
    }
}

}  // namespace

NidaqmxDigitalIO::NidaqmxDigitalIO(daqkit::IEngineDigitalIO* engineObject, mxDevice* record)
    : engine(engineObject), device(record) {}

void NidaqmxDigitalIO::getVendorDriverDescription(char* buffer, int bufferSize) {
    copyToBuffer(getSystem()->getDriverDescription(), buffer, bufferSize);
}

void NidaqmxDigitalIO::getVendorDriverVersion(char* buffer, int bufferSize) {
    copyToBuffer(getSystem()->getDriverVersion(), buffer, bufferSize);
}

void NidaqmxDigitalIO::open() {}

void NidaqmxDigitalIO::close() {
    // The engine object is going away: nobody is left to hear of "HasCachedTask".
    getAdaptor()->getDITasks().discardCachedTask(this, false);
    getAdaptor()->getDOTasks().discardCachedTask(this, false);
}

void NidaqmxDigitalIO::setPortDirection(int, int) {
    discardBothTasks();
}

void NidaqmxDigitalIO::hwLineChanged() {
    discardBothTasks();
}

void NidaqmxDigitalIO::addLine() {
    discardBothTasks();
}

void NidaqmxDigitalIO::deleteLine() {
    discardBothTasks();
}

void NidaqmxDigitalIO::readValues(daqkit::IDIOPortList* ports, std::uint32_t* data) {
    const auto held = lockDeviceCaches();
    discardTaskOnThesePorts(getAdaptor()->getDOTasks(), *ports);
    retryOnceAfterDeviceReset([&] { cachedInputTask(*ports).readPorts(data); },
                              [&] { discardInputTask(); });
}

void NidaqmxDigitalIO::writeValues(daqkit::IDIOPortList* ports, const std::uint32_t* data) {
    const auto held = lockDeviceCaches();
    discardTaskOnThesePorts(getAdaptor()->getDITasks(), *ports);
    retryOnceAfterDeviceReset([&] { cachedOutputTask(*ports).writePorts(data); },
                              [&] { discardOutputTask(); });
}

// Both kinds at once: between dropping the task of one kind and using the other, no other object
// of the device may cache a task that holds the same lines.
std::scoped_lock<std::recursive_mutex, std::recursive_mutex> NidaqmxDigitalIO::lockDeviceCaches() {
    return std::scoped_lock(getAdaptor()->getDITasks().deviceLock(this),
                            getAdaptor()->getDOTasks().deviceLock(this));
}

mxDITask& NidaqmxDigitalIO::cachedInputTask(daqkit::IDIOPortList& ports) {
    return cachedTask(getAdaptor()->getDITasks(), *this, &createDITask, ports);
}

mxDOTask& NidaqmxDigitalIO::cachedOutputTask(daqkit::IDIOPortList& ports) {
    return cachedTask(getAdaptor()->getDOTasks(), *this, &createDOTask, ports);
}

// The lines of a port are never held by both kinds of task at once; a task of the other kind on
// other ports may stay.
void NidaqmxDigitalIO::discardTaskOnThesePorts(NidaqmxTaskManager<NidaqmxDigitalIO>& otherKind,
                                               daqkit::IDIOPortList& ports) {
    otherKind.discardCachedTaskIf(this, true, [&](mxTask& task) {
        return static_cast<mxPortTask&>(task).sharesPortWith(ports);
    });
}

void NidaqmxDigitalIO::discardInputTask() {
    getAdaptor()->getDITasks().discardCachedTask(this, true);
}

void NidaqmxDigitalIO::discardOutputTask() {
    getAdaptor()->getDOTasks().discardCachedTask(this, true);
}

void NidaqmxDigitalIO::discardBothTasks() {
    discardInputTask();
    discardOutputTask();
}

}  // namespace nidaqmxadaptor
