#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <mutex>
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
// between. Owners are not owned; cached tasks are.
//
// Threads: any. Each device has a slot of its own with a recursive lock, which every operation
// takes; a subsystem holds it (deviceLock, or Slot::lock) for as long as it uses a task it took,
// since another owner of the device, on another thread, may discard that task at any time. A
// short lock guards the table of slots, so calls for different devices never wait for each
// other's driver calls; a caller that works on one device several times in a call finds its
// slot once (deviceSlot). "HasCachedTask" is set under the device lock; the engine's property
// store takes no lock of the adaptor's, so this cannot deadlock.
template <typename T>
class NidaqmxTaskManager {
  public:
    // One device's cached task and the lock that guards it. Made on first use and kept for the
    // life of the manager.
    class Slot {
      public:
        std::recursive_mutex& lock() { return mutex; }

        // Takes over the task. An earlier task of the device is cleared first: two live tasks
        // would keep the device reserved.
        void cacheTask(T* owner, std::unique_ptr<mxTask> task) {
            static_assert(TaskOwner<T>);
            std::lock_guard guard(mutex);
            if (entry.owner != nullptr) {
                discard(entry.owner != owner);
            }
            setHasCachedTask(owner, true);
            entry = Entry{owner, std::move(task)};
        }

        // The owner's own cached task (still owned by the cache, valid while the caller holds
        // the lock), or null. A task that another owner cached for the device is discarded, and
        // that owner told so.
        mxTask* takeCachedTask(T* owner) {
            static_assert(TaskOwner<T>);
            std::lock_guard guard(mutex);
            if (entry.owner == nullptr) {
                return nullptr;
            }
            if (entry.owner == owner) {
                return entry.task.get();
            }
            discard(true);
            return nullptr;
        }

        // Clears the device's cached task, whoever cached it; with updateProperty its owner's
        // "HasCachedTask" goes false (not wanted while that owner is being destroyed).
        void discardCachedTask(bool updateProperty) {
            static_assert(TaskOwner<T>);
            std::lock_guard guard(mutex);
            if (entry.owner != nullptr) {
                discard(updateProperty);
            }
        }

        // The same, only when `inTheWay(task)` says the device's cached task must go.
        template <typename Predicate>
        void discardCachedTaskIf(bool updateProperty, Predicate inTheWay) {
            static_assert(TaskOwner<T>);
            std::lock_guard guard(mutex);
            if (entry.owner != nullptr && inTheWay(*entry.task)) {
                discard(updateProperty);
            }
        }

      private:
        struct Entry {
            T* owner = nullptr;
            std::unique_ptr<mxTask> task;
        };

        // Under the lock.
        void discard(bool updateProperty) {
            Entry dropped = std::move(entry);
            entry = Entry{};
            if (updateProperty) {
                setHasCachedTask(dropped.owner, false);
            }
        }

        static void setHasCachedTask(T* owner, bool cached) {
            daqkit::PropertyValue value;
            value.type = daqkit::PropertyValue::typeLogical;
            value.value.boolValue = cached;
            owner->getEngine()->setPropertyValue("HasCachedTask", value);
        }

        std::recursive_mutex mutex;
        Entry entry;
    };

    NidaqmxTaskManager() = default;
    // T is checked where the cache is used rather than where it is declared: the adaptor
    // declares its caches while the subsystem classes are still incomplete.
    NidaqmxTaskManager(const NidaqmxTaskManager&) = delete;
    NidaqmxTaskManager& operator=(const NidaqmxTaskManager&) = delete;
    virtual ~NidaqmxTaskManager() = default;

    // The slot of the owner's device. A map's nodes never move, so the reference stays valid
    // without the table lock.
    Slot& deviceSlot(T* owner) {
        std::lock_guard guard(tableLock);
        return slots[owner->getDevice()->name];
    }

    // The lock of the owner's device, to hold while using a task taken from the cache.
    std::recursive_mutex& deviceLock(T* owner) { return deviceSlot(owner).lock(); }

    void cacheTask(T* owner, std::unique_ptr<mxTask> task) {
        deviceSlot(owner).cacheTask(owner, std::move(task));
    }

    mxTask* takeCachedTask(T* owner) { return deviceSlot(owner).takeCachedTask(owner); }

    void discardCachedTask(T* owner, bool updateProperty) {
        deviceSlot(owner).discardCachedTask(updateProperty);
    }

  private:
    std::mutex tableLock;
    std::map<std::string, Slot> slots;
};

}  // namespace nidaqmxadaptor
