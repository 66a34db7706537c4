/*
 * Checks that a RegistryBatch holds back the registry changes of its thread and writes them to the
 * file together, at the commit or in the destructor. Reads through the API show what the calling
 * thread sees, which inside a batch can be ahead of the file. The file itself is watched by its
 * inode, which changes when the file is replaced, and by a search of its text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "TempRegistry.h"
#include "com/HResult.h"
#include "com/RegKey.h"
#include "com/Registry.h"
#include "com/Text.h"

namespace {

class RegistryBatchTest : public testing::Test {
  protected:
    // Makes the file exist before each test, so that inode() has a file to look at and a commit
    // has an earlier key to preserve.
    void SetUp() override { ASSERT_EQ(set(u"Before", u"0"), ERROR_SUCCESS); }

    static LONG set(const std::u16string& path, const std::u16string& value) {
        CRegKey key;
        const LONG rc = key.Create(HKEY_CLASSES_ROOT, path.c_str());
        return rc == ERROR_SUCCESS ? key.SetStringValue(nullptr, value) : rc;
    }
    static std::u16string read(const std::u16string& path) {
        return readClassesRoot(path.c_str(), nullptr);
    }
    // The file's inode: a replace of the file gives it a new one.
    ino_t inode() const {
        struct stat st {};
        return stat(registry_.file().c_str(), &st) == 0 ? st.st_ino : 0;
    }
    // Whether the file on disk holds the key (the stand-in writes key names as they are).
    bool fileHolds(const std::string& name) const {
        // The quotes are part of the search, so Key4 would not be found in a file that holds only
        // Key49.
        return registry_.contents().find('"' + name + '"') != std::string::npos;
    }

    TempRegistry registry_;
};

TEST_F(RegistryBatchTest, ChangesReachTheFileInOneReplaceAtTheCommit) {
    const ino_t before = inode();
    daqcom::RegistryBatch batch;
    for (int i = 0; i < 50; ++i) {
        const std::u16string path = u"Batch\\Key" + daqcom::toWide(std::to_string(i));
        ASSERT_EQ(set(path, u"value"), ERROR_SUCCESS);
        EXPECT_EQ(read(path), u"value");  // the thread sees its own changes at once
    }
    EXPECT_EQ(inode(), before);
    EXPECT_FALSE(fileHolds("Key49"));

    EXPECT_EQ(batch.commit(), ERROR_SUCCESS);
    EXPECT_NE(inode(), before);
    EXPECT_TRUE(fileHolds("Key0"));
    EXPECT_TRUE(fileHolds("Key49"));
    EXPECT_EQ(read(u"Before"), u"0");
}

TEST_F(RegistryBatchTest, OtherThreadsReadTheFileAndTheirChangesWaitForTheEnd) {
    daqcom::RegistryBatch batch;
    ASSERT_EQ(set(u"Mine", u"1"), ERROR_SUCCESS);
    std::u16string seenByOther = u"unread";
    std::thread([&] { seenByOther = read(u"Mine"); }).join();
    EXPECT_EQ(seenByOther, u"<no key>");

    std::atomic<bool> written{false};
    std::thread other([&] {
        EXPECT_EQ(set(u"Theirs", u"2"), ERROR_SUCCESS);
        written = true;
    });
    // The pause gives the other thread time to reach its write, which has to block as long as the
    // batch is open.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(written);  // a change made meanwhile would be lost at the commit

    EXPECT_EQ(batch.commit(), ERROR_SUCCESS);
    // The join must come after the commit: the other thread waits for the batch to end, so joining
    // first would hang the test.
    other.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(read(u"Mine"), u"1");
    EXPECT_EQ(read(u"Theirs"), u"2");
    EXPECT_TRUE(fileHolds("Mine"));
    EXPECT_TRUE(fileHolds("Theirs"));
}

TEST_F(RegistryBatchTest, AnInnerBatchLeavesTheWriteToTheOuterOne) {
    const ino_t before = inode();
    daqcom::RegistryBatch outer;
    {
        daqcom::RegistryBatch inner;
        ASSERT_EQ(set(u"Inner", u"1"), ERROR_SUCCESS);
        // The inner commit reports success although nothing has reached the disk yet; the
        // unchanged inode below shows that.
        EXPECT_EQ(inner.commit(), ERROR_SUCCESS);
    }
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(outer.commit(), ERROR_SUCCESS);
    EXPECT_TRUE(fileHolds("Inner"));
}

TEST_F(RegistryBatchTest, TheDestructorCommits) {
    {
        daqcom::RegistryBatch batch;
        ASSERT_EQ(set(u"Dropped", u"1"), ERROR_SUCCESS);
    }
    EXPECT_TRUE(fileHolds("Dropped"));
}

TEST_F(RegistryBatchTest, OverACorruptFileEachChangeFailsAsWithoutABatch) {
    registry_.write("{ not json");
    daqcom::RegistryBatch batch;
    EXPECT_EQ(set(u"Key", u"1"), ERROR_REGISTRY_CORRUPT);
    // The one change was refused, so the batch has nothing to write: the commit succeeds and
    // leaves the damaged file alone.
    EXPECT_EQ(batch.commit(), ERROR_SUCCESS);
    EXPECT_EQ(registry_.contents(), "{ not json");
}

TEST_F(RegistryBatchTest, ACommitThatCannotWriteSaysSo) {
    daqcom::RegistryBatch batch;
    ASSERT_EQ(set(u"Lost", u"1"), ERROR_SUCCESS);
    // With the whole folder gone the commit has nowhere to write. The change itself had succeeded,
    // so the commit is the first call that can report the loss.
    std::filesystem::remove_all(registry_.dir());
    EXPECT_EQ(batch.commit(), ERROR_CANTWRITE);
    EXPECT_NE(daqcom::registryLastError().find(registry_.file()), std::string::npos)
        << daqcom::registryLastError();
}

}  // namespace
