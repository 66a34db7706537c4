#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "kit/PropertyValue.h"
#include "nidaqmx/mxTask.h"

namespace nidaqmxadaptor {

// What a cache needs of a subsystem object: the device record it works on (the cache key is the
// record's name) and the engine object whose "HasCachedTask" property mirrors the cache.
template <typename T>
concept TaskOwner = requires(T& owner, const daqkit::PropertyValue& value) {
    { owner.getDevice()->name } -> std::convertible_to<std::string>;
    owner.getEngine()->setPropertyValue("HasCachedTask", value);
};

// The per-device cache of one idle NI-DAQmx task per subsystem kind. Building a task and its
// channels is slow, so a subsystem parks its finished task here and takes it back next time,
// unless another subsystem object of the same kind on the same device claimed the device in
// between. Owners are not owned; cached tasks are. Used from the engine's thread only; no lock.
template <typename T>
class NidaqmxTaskManager {
  public:
    NidaqmxTaskManager() = default;
    // T is checked where the cache is used rather than where it is declared: the adaptor
    // declares its caches while the subsystem classes are still incomplete.
    NidaqmxTaskManager(const NidaqmxTaskManager&) = delete;
    NidaqmxTaskManager& operator=(const NidaqmxTaskManager&) = delete;
    virtual ~NidaqmxTaskManager() = default;

    // Takes over the task. An earlier task of the device is cleared first: two live tasks would
    // keep the device reserved.
    void cacheTask(T* owner, std::unique_ptr<mxTask> task) {
        static_assert(TaskOwner<T>);
        const auto found = entries.find(key(owner));
        if (found != entries.end()) {
            discardCachedTask(owner, found->second.owner != owner);
        }
        setHasCachedTask(owner, true);
        entries[key(owner)] = Entry{owner, std::move(task)};
    }

    // The owner's own cached task (still owned by the cache), or null. A task that another
    // owner cached for the device is discarded, and that owner told so.
    mxTask* takeCachedTask(T* owner) {
        static_assert(TaskOwner<T>);
        const auto found = entries.find(key(owner));
        if (found == entries.end()) {
            return nullptr;
        }
        if (found->second.owner == owner) {
            return found->second.task.get();
        }
        discardCachedTask(owner, true);
        return nullptr;
    }

    // Clears the device's cached task, whoever cached it; with updateProperty its owner's
    // "HasCachedTask" goes false (not wanted while that owner is being destroyed).
    void discardCachedTask(T* owner, bool updateProperty) {
        static_assert(TaskOwner<T>);
        const auto found = entries.find(key(owner));
        if (found == entries.end()) {
            return;
        }
        Entry entry = std::move(found->second);
        entries.erase(found);
        if (updateProperty) {
            setHasCachedTask(entry.owner, false);
        }
    }

  private:
    struct Entry {
        T* owner = nullptr;
        std::unique_ptr<mxTask> task;
    };

    static std::string key(T* owner) { return owner->getDevice()->name; }

    static void setHasCachedTask(T* owner, bool cached) {
        daqkit::PropertyValue value;
        value.type = daqkit::PropertyValue::typeLogical;
        value.value.boolValue = cached;
        owner->getEngine()->setPropertyValue("HasCachedTask", value);
    }

    std::map<std::string, Entry> entries;
};

}  // namespace nidaqmxadaptor
