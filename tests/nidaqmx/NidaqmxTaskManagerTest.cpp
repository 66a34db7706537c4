/*
 * Tests the cache that keeps a finished task for a device so that its owner can use it again.
 * Owners stand in for subsystem objects: the cache asks them for their device and reports to their
 * engine whether they have a cached task. The engine logs those reports and the task sets a flag
 * in its destructor, so a test sees both effects of an eviction. Entries are matched by device,
 * not by the address of the device record, which is why two owners hold separate copies of the
 * same one.
 */
#include "nidaqmx/NidaqmxTaskManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nidaqmx/mxDevice.h"

namespace nidaqmxadaptor {
namespace {

// Records the "HasCachedTask" values the cache sets.
class RecordingEngine {
  public:
    // A failed ASSERT returns from this function, so a value with the wrong name or type is not
    // recorded, and the later comparison of the log fails as well.
    void setPropertyValue(const char* name, const daqkit::PropertyValue& value) {
        ASSERT_STREQ(name, "HasCachedTask");
        ASSERT_EQ(value.type, daqkit::PropertyValue::typeLogical);
        hasCachedTask.push_back(value.value.boolValue);
    }
    std::vector<bool> hasCachedTask;
};

// A subsystem object as far as the cache is concerned.
class Owner {
  public:
    // Keeps a plain pointer; the device record must outlive the owner.
    explicit Owner(mxDevice* ownerDevice) : device(ownerDevice) {}
    mxDevice* getDevice() { return device; }
    RecordingEngine* getEngine() { return &engine; }
    RecordingEngine engine;

  private:
    mxDevice* device;
};

// Tells the test when the cache deletes it.
class WatchedTask : public mxTask {
  public:
    explicit WatchedTask(bool* deletedFlag) : deleted(deletedFlag) {}
    ~WatchedTask() override { *deleted = true; }
    int getNumberOfChannels() override { return 0; }

  private:
    bool* deleted;
};

class TaskCache : public ::testing::Test {
  protected:
    mxDevice dev1{"Dev1", "PCI-6221"};
    mxDevice dev2{"Dev2", "USB-6008"};
    // Two records of the same device, as two subsystem objects can hold.
    mxDevice dev1Copy{dev1};
    Owner first{&dev1};
    Owner second{&dev1Copy};
    Owner other{&dev2};
    // Declared after the owners and therefore destroyed before them, so they still exist while the
    // cache deletes what it holds.
    NidaqmxTaskManager<Owner> cache;
    bool firstDeleted = false;
    bool secondDeleted = false;
};

// Taking a task does not transfer ownership: a second call returns the same pointer and the task
// stays alive. The caller must not delete it.
TEST_F(TaskCache, GivesTheOwnerItsTaskBackAndKeepsIt) {
    auto task = std::make_unique<WatchedTask>(&firstDeleted);
    mxTask* cached = task.get();
    cache.cacheTask(&first, std::move(task));

    EXPECT_EQ(first.engine.hasCachedTask, std::vector<bool>{true});
    EXPECT_EQ(cache.takeCachedTask(&first), cached);
    EXPECT_EQ(cache.takeCachedTask(&first), cached);
    EXPECT_FALSE(firstDeleted);
}

TEST_F(TaskCache, HasNothingForADeviceNobodyCached) {
    cache.cacheTask(&first, std::make_unique<WatchedTask>(&firstDeleted));
    EXPECT_EQ(cache.takeCachedTask(&other), nullptr);
    EXPECT_FALSE(firstDeleted);
}

// Merely asking as another owner of the device drops the task. The report false goes to the first
// owner, who cached it, and the one who asked hears nothing; the cache therefore needs the earlier
// owner to be alive.
TEST_F(TaskCache, ASecondOwnerOfTheDeviceEvictsTheFirstOnesTask) {
    cache.cacheTask(&first, std::make_unique<WatchedTask>(&firstDeleted));

    EXPECT_EQ(cache.takeCachedTask(&second), nullptr);
    EXPECT_TRUE(firstDeleted);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // argument at the comma inside the braces.
    EXPECT_EQ(first.engine.hasCachedTask, (std::vector<bool>{true, false}));
    EXPECT_TRUE(second.engine.hasCachedTask.empty());
    EXPECT_EQ(cache.takeCachedTask(&first), nullptr);
}

TEST_F(TaskCache, DiscardClearsTheDevicesTaskWhoeverCachedIt) {
    cache.cacheTask(&first, std::make_unique<WatchedTask>(&firstDeleted));

    cache.discardCachedTask(&second, true);
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(first.engine.hasCachedTask, (std::vector<bool>{true, false}));
    EXPECT_EQ(cache.takeCachedTask(&first), nullptr);
}

TEST_F(TaskCache, DiscardWithoutUpdateLeavesThePropertyAlone) {
    cache.cacheTask(&first, std::make_unique<WatchedTask>(&firstDeleted));

    cache.discardCachedTask(&first, false);
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(first.engine.hasCachedTask, std::vector<bool>{true});
    // With the entry already gone, a discard that asks for the update has no one to report to, so
    // the log still holds the single true.
    cache.discardCachedTask(&first, true);
    EXPECT_EQ(first.engine.hasCachedTask, std::vector<bool>{true});
}

TEST_F(TaskCache, CachingAgainReplacesTheDevicesEarlierTask) {
    cache.cacheTask(&first, std::make_unique<WatchedTask>(&firstDeleted));
    auto replacement = std::make_unique<WatchedTask>(&secondDeleted);
    mxTask* cached = replacement.get();

    // The device is the same, so the first owner's task is deleted and reported as gone before the
    // test looks, and the second owner gets its own true.
    cache.cacheTask(&second, std::move(replacement));
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(first.engine.hasCachedTask, (std::vector<bool>{true, false}));
    EXPECT_EQ(second.engine.hasCachedTask, std::vector<bool>{true});
    EXPECT_EQ(cache.takeCachedTask(&second), cached);
}

TEST_F(TaskCache, KeepsOneEntryPerDevice) {
    bool otherDeleted = false;
    cache.cacheTask(&first, std::make_unique<WatchedTask>(&firstDeleted));
    cache.cacheTask(&other, std::make_unique<WatchedTask>(&otherDeleted));

    // Deleting this task inside the test matters: its destructor writes to the local otherDeleted,
    // while the cache is a fixture member and outlives the test body.
    cache.discardCachedTask(&other, true);
    EXPECT_TRUE(otherDeleted);
    EXPECT_FALSE(firstDeleted);
    EXPECT_NE(cache.takeCachedTask(&first), nullptr);
}

TEST_F(TaskCache, DeletesWhatItStillHoldsWhenDestroyed) {
    {
        NidaqmxTaskManager<Owner> shortLived;
        shortLived.cacheTask(&first, std::make_unique<WatchedTask>(&firstDeleted));
    }
    EXPECT_TRUE(firstDeleted);
}

}  // namespace
}  // namespace nidaqmxadaptor
