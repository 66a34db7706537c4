#include <gtest/gtest.h>

#include "TestRig.h"
#include "engine/AnalogInput.h"
#include "engine/BufferPool.h"

namespace {

using daqengine::BufferPool;

// The buffer a reader has just emptied is still in its core's cache; handing it straight back
// to the device's thread would make that thread wait for it.
TEST(BufferPoolTest, HandsOutTheBufferFreedLongestAgoFirst) {
    enginetest::TestRig rig;
    daqengine::AnalogInput ai{rig.engineAdaptor, "Dev1"};
    BufferPool pool;
    ASSERT_EQ(pool.allocate(&rig.device(), 3, 64), S_OK);

    BufferPool::Slot* first = pool.take();
    BufferPool::Slot* second = pool.take();
    ASSERT_NE(first, second);
    pool.recycle(second);
    pool.recycle(first);

    BufferPool::Slot* third = pool.take();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(pool.take(), second);
    EXPECT_EQ(pool.take(), first);
    EXPECT_EQ(pool.take(), nullptr);
    EXPECT_EQ(pool.freeCount(), 0u);
    pool.free(&rig.device());
}

}  // namespace
