#include "bravlog/AsyncFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "bravlog/LinePrefix.h"

namespace bravlog {
namespace {

constexpr std::chrono::milliseconds gatherTime{1};

// The live writers, each with the process that made it, drained by an exit handler. Any thread;
// one mutex guards the list. Never destroyed, so that the handler and writers destroyed late in
// the exit find it intact.
class LiveWriters {
  public:
    static LiveWriters& instance() {
        static LiveWriters* const writers = new LiveWriters();
        return *writers;
    }

    void add(AsyncFileWriter* writer) {
        std::lock_guard lock(mutex);
        writers.emplace(writer, ::getpid());
    }

    void remove(AsyncFileWriter* writer) {
        std::lock_guard lock(mutex);
        writers.erase(writer);
    }

  private:
    LiveWriters() {
        std::atexit([] { instance().drainAll(); });
    }

    // A forked child has copies of its parent's writers but not their threads: it leaves those
    // alone.
    void drainAll() {
        std::lock_guard lock(mutex);
        for (const auto& [writer, process] : writers) {
            if (process == ::getpid()) {
                writer->drain();
            }
        }
    }

    std::mutex mutex;
    std::map<AsyncFileWriter*, pid_t> writers;
};

}  // namespace

AsyncFileWriter::AsyncFileWriter(int fd, std::size_t capacity, int echoFd, LogRotation rotation)
    : fd(fd), echoFd(echoFd), capacity(capacity), rotation(std::move(rotation)) {
    struct stat status {};
    if (::fstat(fd, &status) == 0) {
        fileBytes = static_cast<std::uint64_t>(status.st_size);
    }
    fileHasLines = fileBytes > 0;
    try {
        pending.reserve(capacity);
        LiveWriters::instance().add(this);
        thread = std::thread([this] { run(); });
    } catch (...) {
        LiveWriters::instance().remove(this);
        ::close(fd);
        throw;
    }
}

AsyncFileWriter::~AsyncFileWriter() {
    LiveWriters::instance().remove(this);
    drain();
    ::close(fd);
}

void AsyncFileWriter::drain() {
    if (!thread.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void AsyncFileWriter::append(std::string_view line) {
    bool wasEmpty;
    {
        std::lock_guard lock(mutex);
        if (direct) {
            writeBatch(line, 0);
            return;
        }
        wasEmpty = pending.empty();
        if (!wasEmpty && pending.size() + line.size() > capacity) {
            ++unreportedDrops;
            ++totalDrops;
            return;
        }
        pending.append(line);
    }
    // Only the first line of a batch can find the writer asleep.
    if (wasEmpty) {
        wake.notify_one();
    }
}

std::uint64_t AsyncFileWriter::droppedLines() const {
    std::lock_guard lock(mutex);
    return totalDrops;
}

void AsyncFileWriter::run() {
    std::string batch;
    batch.reserve(capacity);
    for (;;) {
        std::uint64_t drops;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return !pending.empty() || stopping; });
            // Let a burst gather into one write; the callers' next lines then find the writer
            // busy rather than asleep, and need not wake it.
            wake.wait_for(lock, gatherTime, [this] { return stopping; });
            // Drops happen only while lines are pending, so an empty queue has none to report.
            if (pending.empty()) {
                direct = true;
                return;
            }
            batch.swap(pending);
            drops = std::exchange(unreportedDrops, 0);
        }
        writeBatch(batch, drops);
        batch.clear();
    }
}

// The dropped lines came after the batch that filled the queue, so their count follows it.
void AsyncFileWriter::writeBatch(std::string_view batch, std::uint64_t drops) {
    std::string notice;
    if (drops > 0) {
        char prefix[linePrefixCapacity];
        notice.assign(prefix, writeLinePrefix(prefix));
        notice +=
            "bravlog: " + std::to_string(drops) + " lines dropped, the log writer fell behind\n";
    }
    writeToFile(batch);
    writeToFile(notice);
    if (echoFd >= 0) {
        writeAll(echoFd, batch.data(), batch.size());
        writeAll(echoFd, notice.data(), notice.size());
    }
}

void AsyncFileWriter::writeToFile(std::string_view lines) {
    if (rotation.path.empty()) {
        writeAll(fd, lines.data(), lines.size());
        return;
    }
    while (!lines.empty()) {
        // As many whole lines as the file still takes; at least one into a fresh file.
        std::size_t take = 0;
        for (std::size_t end = lines.find('\n'); end != std::string_view::npos;
             end = lines.find('\n', end + 1)) {
            if (fileBytes + end + 1 > rotation.maxBytes) {
                break;
            }
            take = end + 1;
        }
        if (take == 0) {
            if (fileHasLines) {
                rotate();
                continue;
            }
            take = std::min(lines.find('\n'), lines.size() - 1) + 1;
        }
        writeAll(fd, lines.data(), take);
        fileBytes += take;
        fileHasLines = true;
        lines.remove_prefix(take);
    }
}

void AsyncFileWriter::rotate() {
    const std::string older = rotation.path + ".1";
    const int fresh = ::rename(rotation.path.c_str(), older.c_str()) == 0
                          ? ::open(rotation.path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644)
                          : -1;
    if (fresh < 0) {
        // Writing on into the full file is better than losing the lines.
        if (!std::exchange(writeFailed, true)) {
            std::fprintf(stderr, "bravlog: cannot rotate %s: %s\n", rotation.path.c_str(),
                         std::strerror(errno));
        }
        fileHasLines = false;
        return;
    }
    ::close(fd);
    fd = fresh;
    char prefix[linePrefixCapacity];
    std::string notice(prefix, writeLinePrefix(prefix));
    notice += "bravlog: the log reached " + std::to_string(rotation.maxBytes) +
              " bytes; the lines before are in " + older + "\n";
    writeAll(fd, notice.data(), notice.size());
    fileBytes = notice.size();
    fileHasLines = false;
}

void AsyncFileWriter::writeAll(int target, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(target, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (!std::exchange(writeFailed, true)) {
                std::fprintf(stderr, "bravlog: cannot write the log: %s\n", std::strerror(errno));
            }
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace bravlog
