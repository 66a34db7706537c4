/*
 * Keeps the registry tree in one JSON file that several processes and threads share. read runs a
 * function on a snapshot of the tree; modify takes the file lock, reloads the file, runs a
 * function on a copy and stores the result if it changed. A batch holds the file lock over many
 * changes by one thread, gathers them in memory and stores them once at its end. Meanwhile other
 * threads read the state in the file, and their writes wait. mutex_ guards the path, the cache and
 * the batch.
 */
#include "RegistryStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "com/HResult.h"
#include "com/Registry.h"

namespace daqcom {
namespace {

// One per thread, so a failure on another thread does not replace the message.
thread_local std::string lastError;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string defaultPath() {
    // The first variable with non-empty text wins. The user database supplies the home folder only
    // when HOME is missing or empty.
    if (auto explicitFile = environment("DAQCOM_REGISTRY"); !explicitFile.empty())
        return explicitFile;
    if (auto config = environment("XDG_CONFIG_HOME"); !config.empty())
        return config + "/daqstack/registry.json";
    std::string home = environment("HOME");
    if (home.empty())
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    return home + "/.config/daqstack/registry.json";
}

// Closes the lock descriptor, which drops the lock.
struct FileLock {
    int fd = -1;
    ~FileLock() {
        if (fd >= 0) close(fd);
    }
};

std::string errnoText() {
    return std::strerror(errno);
}

// Temporary files "<file>.tmp.<pid>.<n>" of writers that were killed before their rename. Called
// under the file lock, so a live writer's temporary file (its process exists) is left alone.
void removeStaleTemporaries(const std::string& file) {
    namespace fs = std::filesystem;
    const fs::path path(file);
    const std::string prefix = path.filename().string() + ".tmp.";
    std::error_code ec;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const auto dot = rest.find('.');
        // The rest must start with digits followed by a dot: 4242.0 passes, .0 and x1.0 do not. An
        // empty pid would convert to 0, and kill(0, 0) asks about the caller's own process group.
        if (dot == 0 || dot == std::string::npos || rest.find_first_not_of("0123456789") != dot)
            continue;
        const pid_t writer = static_cast<pid_t>(std::strtol(rest.c_str(), nullptr, 10));
        // Signal 0 only tests for the process. kill can also fail for one that exists, with EPERM,
        // hence the check for ESRCH.
        if (writer != getpid() && kill(writer, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace

// While batch_ is set, its lock keeps other processes from writing, and file fixes the target even
// if setPath is called in between.
struct RegistryStore::Batch {
    std::thread::id owner;
    int depth = 1;
    std::string file;
    FileLock lock;
    std::shared_ptr<const RegistryTree> tree;
    bool changed = false;
};

void setRegistryLastError(const std::string& message) {
    lastError = message;
}

std::string registryPath() {
    return RegistryStore::instance().path();
}

void setRegistryPath(const std::string& path) {
    RegistryStore::instance().setPath(path);
}

std::string registryLastError() {
    return lastError;
}

RegistryStore& RegistryStore::instance() {
    static RegistryStore store;
    return store;
}

std::string RegistryStore::path() {
    std::lock_guard lock(mutex_);
    return currentPath();
}

std::string RegistryStore::currentPath() const {
    // The default is worked out on each call, so it follows changes in the environment.
    return explicitPath_.empty() ? defaultPath() : explicitPath_;
}

void RegistryStore::setPath(const std::string& path) {
    std::lock_guard lock(mutex_);
    explicitPath_ = path;
}

LONG RegistryStore::fail(LONG code, const std::string& message) {
    setRegistryLastError(message);
    return code;
}

LONG RegistryStore::load(const std::string& path, Snapshot& out) {
    out.path = path;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        // No file yet means an empty registry, not an error.
        if (errno != ENOENT)
            return fail(ERROR_CANTREAD, "registry file '" + path + "': " + errnoText());
        out.identity = {};
        out.tree = std::make_shared<const RegistryTree>();
        return ERROR_SUCCESS;
    }
    // Taken before the file is read: if another process replaces the file in between, the newer
    // text is cached under the older identity and the next load reads again. The time is in
    // nanoseconds, 5 s and 7 ns giving 5000000007.
    const FileIdentity identity{st.st_dev, st.st_ino, st.st_size,
                                st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    if (cache_.tree && cache_.path == path && cache_.identity == identity) {
        out = cache_;
        return ERROR_SUCCESS;
    }
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    if (!file) return fail(ERROR_CANTREAD, "registry file '" + path + "' cannot be read");
    std::string reason;
    auto tree = RegistryTree::fromJson(text.str(), reason);
    if (!tree) {
        const std::string message = "registry file '" + path + "' is corrupt (" + reason +
                                    "); it is left unchanged: repair or remove it";
        // A corrupt file fails on each access, so a message equal to the last one is not printed
        // again.
        if (reported_ != message) std::fprintf(stderr, "daqcom: %s\n", message.c_str());
        reported_ = message;
        return fail(ERROR_REGISTRY_CORRUPT, message);
    }
    out.identity = identity;
    out.tree = std::make_shared<const RegistryTree>(std::move(*tree));
    cache_ = out;
    return ERROR_SUCCESS;
}

LONG RegistryStore::store(const std::string& path, const RegistryTree& tree) {
    static std::atomic<unsigned> counter{0};
    // The temporary file sits in the same folder because rename can replace a file in one step
    // only within a filesystem. Readers, which take no file lock, thus see the old text or the
    // new, not a mixture. Pid and counter keep the names of different writers apart.
    const std::string temp =
        path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter.fetch_add(1));
    const std::string text = tree.toJson();
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(ERROR_CANTWRITE, "registry file '" + temp + "': " + errnoText());
    bool ok = true;
    // write may take only part of the text: after 4096 of 10000 bytes the loop goes on at offset
    // 4096.
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before rename, or a crash could leave an incomplete file under
    // the final name.
    ok = ok && fsync(fd) == 0;
    // close stands first so that it also runs after a failed write.
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
        // Saved before unlink can change errno.
        const std::string reason = errnoText();
        unlink(temp.c_str());
        return fail(ERROR_CANTWRITE, "registry file '" + path + "' cannot be written: " + reason);
    }
    return ERROR_SUCCESS;
}

LONG RegistryStore::read(const std::function<LONG(const RegistryTree&)>& reader) {
    Snapshot snapshot;
    {
        // The mutex is held only while the snapshot is taken; the shared pointer keeps that tree
        // alive while reader runs. A thread in its own batch sees its unsaved changes.
        std::lock_guard lock(mutex_);
        if (inOwnBatch()) {
            snapshot.tree = batch_->tree;
        } else {
            const LONG rc = load(currentPath(), snapshot);
            if (rc != ERROR_SUCCESS) return rc;
        }
    }
    return reader(*snapshot.tree);
}

LONG RegistryStore::lockAndLoad(const std::string& file, int& lockFd, Snapshot& out) {
    std::error_code ec;
    const auto parent = std::filesystem::path(file).parent_path();
    // create_directories also returns false for a folder that already exists, so ec decides.
    if (!parent.empty() && !std::filesystem::create_directories(parent, ec) && ec)
        return fail(ERROR_CANTWRITE,
                    "registry folder '" + parent.string() + "' cannot be made: " + ec.message());
    // The lock has its own file because store replaces the registry file: a lock on the replaced
    // file would not stop a process that opens the new one. The descriptor goes straight into the
    // caller's FileLock, which closes it on the error returns below.
    lockFd = open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd < 0)
        return fail(ERROR_CANTWRITE, "registry folder '" +
                                         (parent.empty() ? std::string(".") : parent.string()) +
                                         "' takes no lock file: " + errnoText());
    if (flock(lockFd, LOCK_EX) != 0)
        return fail(ERROR_CANTWRITE, "registry lock '" + file + ".lock': " + errnoText());
    removeStaleTemporaries(file);
    cache_ = {};  // re-read under the lock: another process may have just written
    return load(file, out);
}

bool RegistryStore::inOwnBatch() const {
    return batch_ && batch_->owner == std::this_thread::get_id();
}

LONG RegistryStore::modify(const std::function<LONG(RegistryTree&, bool& changed)>& writer) {
    std::unique_lock lock(mutex_);
    if (inOwnBatch()) return modifyBatch(writer);
    batchEnded_.wait(lock, [this] { return !batch_; });
    const std::string file = currentPath();
    FileLock fileLock;
    Snapshot snapshot;
    LONG rc = lockAndLoad(file, fileLock.fd, snapshot);
    if (rc != ERROR_SUCCESS) return rc;
    // The snapshot's tree may be shared with the cache, so the writer gets a copy. It runs under
    // the file lock and must not call modify itself.
    RegistryTree tree = *snapshot.tree;
    bool changed = false;
    rc = writer(tree, changed);
    if (rc != ERROR_SUCCESS || !changed) return rc;
    return store(file, tree);
}

LONG RegistryStore::modifyBatch(const std::function<LONG(RegistryTree&, bool& changed)>& writer) {
    // Working on a copy leaves the batch's tree as it was when the writer fails halfway.
    RegistryTree tree = *batch_->tree;
    bool changed = false;
    const LONG rc = writer(tree, changed);
    if (rc == ERROR_SUCCESS && changed) {
        batch_->tree = std::make_shared<const RegistryTree>(std::move(tree));
        batch_->changed = true;
    }
    return rc;
}

LONG RegistryStore::beginBatch() {
    std::unique_lock lock(mutex_);
    if (inOwnBatch()) {
        // Nested batches join the outer one: begin, begin, end leaves depth 1 and stores nothing;
        // the second end stores.
        ++batch_->depth;
        return ERROR_SUCCESS;
    }
    batchEnded_.wait(lock, [this] { return !batch_; });
    auto batch = std::make_unique<Batch>();
    batch->owner = std::this_thread::get_id();
    batch->file = currentPath();
    Snapshot snapshot;
    const LONG rc = lockAndLoad(batch->file, batch->lock.fd, snapshot);
    // Returning here destroys the local batch, which drops its file lock, and batch_ stays null.
    if (rc != ERROR_SUCCESS) return rc;
    batch->tree = snapshot.tree;
    batch_ = std::move(batch);
    return ERROR_SUCCESS;
}

LONG RegistryStore::endBatch() {
    std::unique_ptr<Batch> ended;
    LONG rc = ERROR_SUCCESS;
    {
        std::lock_guard lock(mutex_);
        if (!inOwnBatch()) return ERROR_INVALID_FUNCTION;
        if (--batch_->depth > 0) return ERROR_SUCCESS;
        // Emptying batch_ before store means the batch is over even when the file cannot be
        // written; the caller gets the error.
        ended = std::move(batch_);
        if (ended->changed) rc = store(ended->file, *ended->tree);
    }
    ended.reset();  // drops the file lock before the waiting threads go on
    batchEnded_.notify_all();
    return rc;
}

RegistryBatch::RegistryBatch() : open_(RegistryStore::instance().beginBatch() == ERROR_SUCCESS) {}

RegistryBatch::~RegistryBatch() {
    // The result is dropped here, so a caller that needs to know whether the changes were stored
    // calls commit itself.
    commit();
}

LONG RegistryBatch::commit() {
    if (!open_) return ERROR_SUCCESS;
    // Cleared so that the destructor, after an explicit commit, does not end an enclosing batch of
    // the same thread.
    open_ = false;
    return RegistryStore::instance().endBatch();
}

}  // namespace daqcom
