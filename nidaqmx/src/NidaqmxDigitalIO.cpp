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
Task& cachedTask(DigitalTasks::Slot& cache, NidaqmxDigitalIO& owner,
                 std::unique_ptr<Task> (*create)(const mxDevice&), daqkit::IDIOPortList& ports) {
    if (mxTask* cached = cache.takeCachedTask(&owner)) {
        // Each of the two caches holds tasks of its own kind only.
        auto& task = static_cast<Task&>(*cached);
        if (task.coversPorts(ports)) {
            return task;
        }
        cache.discardCachedTask(true);
    }
    const mxDevice& device = *owner.getDevice();
    std::unique_ptr<Task> task = create(device);
    task->addPorts(device, ports);
    task->commit();
    Task& made = *task;
    cache.cacheTask(&owner, std::move(task));
    return made;
}

// The lines of a port are never held by both kinds of task at once; a task of the other kind on
// other ports may stay.
void discardTaskOnThesePorts(DigitalTasks::Slot& otherKind, daqkit::IDIOPortList& ports) {
    otherKind.discardCachedTaskIf(
        true, [&](mxTask& task) { return static_cast<mxPortTask&>(task).sharesPortWith(ports); });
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

// A read or write: the other kind's task on these ports goes, then the owner's task of this kind
// serves the request. Both slots stay locked throughout, so that between the two no other object
// of the device may cache a task that holds the same lines.
template <typename Task, typename Use>
void useCachedTask(DigitalTasks::Slot& kind, DigitalTasks::Slot& otherKind, NidaqmxDigitalIO& owner,
                   std::unique_ptr<Task> (*create)(const mxDevice&), daqkit::IDIOPortList& ports,
                   Use use) {
    const std::scoped_lock held(kind.lock(), otherKind.lock());
    discardTaskOnThesePorts(otherKind, ports);
    retryOnceAfterDeviceReset([&] { use(cachedTask(kind, owner, create, ports)); },
                              [&] { kind.discardCachedTask(true); });
}

}  // namespace

NidaqmxDigitalIO::NidaqmxDigitalIO(daqkit::IEngineDigitalIO* engineObject, mxDevice* record)
    : engine(engineObject),
      device(record),
      inputTasks(getAdaptor()->getDITasks().deviceSlot(this)),
      outputTasks(getAdaptor()->getDOTasks().deviceSlot(this)) {}

void NidaqmxDigitalIO::getVendorDriverDescription(char* buffer, int bufferSize) {
    copyToBuffer(getSystem()->getDriverDescription(), buffer, bufferSize);
}

void NidaqmxDigitalIO::getVendorDriverVersion(char* buffer, int bufferSize) {
    copyToBuffer(getSystem()->getDriverVersion(), buffer, bufferSize);
}

void NidaqmxDigitalIO::open() {}

void NidaqmxDigitalIO::close() {
    // The engine object is going away: nobody is left to hear of "HasCachedTask".
    inputTasks.discardCachedTask(false);
    outputTasks.discardCachedTask(false);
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
    useCachedTask(inputTasks, outputTasks, *this, &createDITask, *ports,
                  [&](mxDITask& task) { task.readPorts(data); });
}

void NidaqmxDigitalIO::writeValues(daqkit::IDIOPortList* ports, const std::uint32_t* data) {
    useCachedTask(outputTasks, inputTasks, *this, &createDOTask, *ports,
                  [&](mxDOTask& task) { task.writePorts(data); });
}

void NidaqmxDigitalIO::discardBothTasks() {
    inputTasks.discardCachedTask(true);
    outputTasks.discardCachedTask(true);
}

}  // namespace nidaqmxadaptor
