/*
 * Turns the saved text into an IniText and puts a changed one back, in the file at path_ or, when
 * that is empty, in the string memory_. A file-backed read or update takes a FileLock first and
 * holds it to the end, so an update's read, change and replacement are one step to other holders
 * of that lock. readUnlocked leaves locking to its callers. A change function must not call back
 * into a file-backed store: a second flock through a new descriptor would wait for the first.
 */
#include "SavedStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "DaqError.h"
#include "NIDAQmx.h"

namespace daqmxsim {

namespace {

DaqError fileFailure(const std::string& path, const char* action) {
    return DaqError(DAQmxErrorGenericFileIO)
        .hint("File Path: " + path)
        .hint(std::string("Reason: cannot ") + action + ": " + std::strerror(errno));
}

// An exclusive lock on "FILE.lock" for as long as it lives.
class FileLock {
  public:
    explicit FileLock(const std::string& path)
        : fd_(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) {
            // Built before close, which could change the errno that the reason is taken from.
            const DaqError e = fileFailure(path + ".lock", "lock");
            if (fd_ >= 0) ::close(fd_);
            throw e;
        }
    }
    ~FileLock() { ::close(fd_); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    int fd_;
};

void writeWhole(const std::string& path, const std::string& text) {
    // Beside the target, so that rename stays within one directory; the process ID keeps processes
    // apart.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw fileFailure(temporary, "create");
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal before any byte went out is retried; a short write only moves done on.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const bool written = done == text.size() && ::fsync(fd) == 0;
    // close may change errno, so the reason is kept first.
    const int error = errno;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int why = written ? errno : error;
        ::unlink(temporary.c_str());
        errno = why;
        throw fileFailure(path, "write");
    }
}

}  // namespace

SavedStore& SavedStore::instance() {
    static SavedStore store([] {
        const char* path = std::getenv("DAQMXSIM_STORAGE");
        return std::string(path ? path : "");
    }());
    return store;
}

IniText SavedStore::readUnlocked() const {
    if (path_.empty()) return IniText::parse(memory_, "(memory)");
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        // No file yet means nothing is saved.
        if (errno == ENOENT) return {};
        throw fileFailure(path_, "read");
    }
    std::string text{std::istreambuf_iterator<char>(in), {}};
    return IniText::parse(text, path_);
}

IniText SavedStore::read() const {
    if (path_.empty()) return readUnlocked();
    FileLock lock(path_);
    return readUnlocked();
}

void SavedStore::update(const std::function<void(IniText&)>& change) {
    if (path_.empty()) {
        IniText ini = readUnlocked();
        change(ini);
        // Reached only when change returned, so a throw leaves the old text.
        memory_ = ini.text();
        return;
    }
    FileLock lock(path_);
    IniText ini = readUnlocked();
    change(ini);
    writeWhole(path_, ini.text());
}

}  // namespace daqmxsim
