// The registry file: where it is, reading it (cached while the file is unchanged) and changing
// it under an exclusive file lock with a fresh read and an atomic replace.
// Thread-safe: a mutex guards the path, the cache and the batch; the file lock orders writers
// across processes (and, as each change opens its own lock descriptor, across threads too).
// While a thread's batch is open, the others' changes wait for its end and their reads see the
// file as it was.
#pragma once

#include <sys/types.h>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "RegistryTree.h"
#include "com/Types.h"

namespace daqcom {

class RegistryStore {
  public:
    static RegistryStore& instance();

    std::string path();
    void setPath(const std::string& path);

    // Runs reader on the current contents; answers reader's code, or the error that kept the
    // file from being read (ERROR_REGISTRY_CORRUPT, ERROR_CANTREAD).
    LONG read(const std::function<LONG(const RegistryTree&)>& reader);
    // Runs writer on fresh contents under the file lock; when writer sets changed (and answers
    // ERROR_SUCCESS) the file is replaced. A file that cannot be read is left alone.
    LONG modify(const std::function<LONG(RegistryTree&, bool& changed)>& writer);

    // Gathers the calling thread's changes until the matching endBatch into one replace of the
    // file, made under the file lock held meanwhile; its reads see them at once. Batches of one
    // thread nest. Answers the error that kept the file from being locked or read: no batch is
    // open then, and each change meets that error itself.
    LONG beginBatch();
    // Ends the thread's batch; the outermost end replaces the file when a change was made and
    // answers that write's error.
    LONG endBatch();

  private:
    struct FileIdentity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        long long mtimeNs = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    struct Snapshot {
        std::string path;
        FileIdentity identity;
        std::shared_ptr<const RegistryTree> tree;
    };

    struct Batch;

    // Loads the file at path (an absent file is an empty registry).
    LONG load(const std::string& path, Snapshot& out);
    // Takes the file lock on lockFd and reads the file afresh under it.
    LONG lockAndLoad(const std::string& file, int& lockFd, Snapshot& out);
    // The file in use; the mutex is held.
    std::string currentPath() const;
    bool inOwnBatch() const;
    LONG modifyBatch(const std::function<LONG(RegistryTree&, bool& changed)>& writer);
    LONG store(const std::string& path, const RegistryTree& tree);
    LONG fail(LONG code, const std::string& message);

    std::mutex mutex_;
    std::condition_variable batchEnded_;
    std::string explicitPath_;
    Snapshot cache_;
    std::unique_ptr<Batch> batch_;
    std::string reported_;  // last corruption written to stderr, so it is said once
};

void setRegistryLastError(const std::string& message);

}  // namespace daqcom
