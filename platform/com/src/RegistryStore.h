// The registry file: where it is, reading it (cached while the file is unchanged) and changing
// it under an exclusive file lock with a fresh read and an atomic replace.
// Thread-safe: a mutex guards the path and the cache; the file lock orders writers across
// processes (and, as each change opens its own lock descriptor, across threads too).
#pragma once

#include <sys/types.h>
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

    // Loads the file at path (an absent file is an empty registry).
    LONG load(const std::string& path, Snapshot& out);
    LONG store(const std::string& path, const RegistryTree& tree);
    LONG fail(LONG code, const std::string& message);

    std::mutex mutex_;
    std::string explicitPath_;
    Snapshot cache_;
    std::string reported_;  // last corruption written to stderr, so it is said once
};

void setRegistryLastError(const std::string& message);

}  // namespace daqcom
